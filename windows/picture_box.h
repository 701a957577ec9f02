#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

// A picture area: a picture shown at its top-left corner without scaling, and
// a drawing layer over it that keeps every circle, line and text drawn until
// the drawing is cleared. The layer lives in an image at the screen's device
// pixel ratio, so marks stay crisp on a high-density screen and survive being
// covered. Positions are logical pixels from the top-left corner; fractions are
// kept as the pointer delivers them.
class QPainter;

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Replaces the picture (a null image shows an empty area) and removes all marks.
    void setPicture(const QImage& picture);
    // Takes the picture of `other`; its marks are not copied.
    void setPictureFrom(const PictureBox& other);
    [[nodiscard]] const QImage& picture() const { return picture_; }

    // Removes the marks; the picture stays.
    void clearDrawing();

    // Pen of circles and lines, in logical pixels.
    void setDrawWidth(double width);
    void setDrawStyle(Qt::PenStyle style);

    // An unfilled circle of `radius` around `centre`.
    void drawCircle(QPointF centre, double radius, const QColor& colour);
    void drawLine(QPointF from, QPointF to, const QColor& colour);
    // The position where the next text's top-left corner goes.
    void setTextPosition(QPointF position) { textPosition_ = position; }
    // Writes `text` at the text position in the widget's font and text colour,
    // with a transparent background.
    void writeText(const QString& text);

    // The pointer shape shown over the area.
    void setPointerShape(Qt::CursorShape shape) { setCursor(shape); }

    // What the area shows: background, picture and marks, at the drawing
    // layer's resolution (its device pixel ratio is set on the image).
    [[nodiscard]] QImage composedImage() const;

signals:
    // Every press of a button, the second of a double click included.
    void buttonDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    void pointerMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Draws go through one painter on the drawing layer, opened by the first
    // draw and closed before the layer is shown, read or changed otherwise:
    // opening a painter per mark would cost more than the marks themselves.
    QPainter& drawingPainter();
    void endDrawing() const;
    // Matches the drawing layer to the area's size and device pixel ratio,
    // which Qt may change at any time before the next drawing or painting.
    void fitDrawingLayer() const;
    void compose(QPainter& painter) const;
    // A ready-drawn circle for `centre`'s position within its device pixel.
    const QImage& circleSprite(QPointF centre, double radius, const QColor& colour,
                               QPoint& topLeft);

    QImage picture_;
    mutable QImage drawing_;
    mutable std::unique_ptr<QPainter> painter_;
    struct Sprite {
        QRgb colour;
        double radius;
        double width;
        Qt::PenStyle style;
        double ratio;
        int phaseX;
        int phaseY;
        QImage image;
    };
    std::vector<Sprite> sprites_;
    QPointF textPosition_;
    double drawWidth_ = 1;
    Qt::PenStyle drawStyle_ = Qt::SolidLine;
};
