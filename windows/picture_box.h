// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

#include "mark.h"
#include "picture_view.h"

// A picture area: a picture shown through a view (a zoom and the picture
// position at the area's top-left corner), and marks over it (circles, lines,
// texts) that stay until the drawing is cleared. At the start and after every
// new picture the view is actual size from the top-left corner.
//
// Every position going in or out is a picture position in picture pixels,
// fractions kept: a press at area position w is reported at origin + w / zoom.
// Marks sit on their picture positions and keep their size on the screen at
// every zoom. The area renders the picture and the marks for the current view
// into two images at the screen's device pixel ratio, kept until the view, the
// size or the picture changes, so a repaint is a copy; a new mark is drawn
// into its image and repaints only the rectangle it touches.
//
// The user moves the view: Ctrl + wheel, pinch, Ctrl + Plus / Minus zoom,
// Ctrl + 0 returns to actual size; the wheel (Shift: sideways), a touchpad,
// Space + drag, Page Up / Down and Ctrl + arrows scroll. Key M switches a
// loupe; the arrow keys move a keyboard cross-hair and Enter presses at it.
class QPainter;

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // Replaces the picture (a null image shows an empty area), removes all
    // marks and returns to actual size at the top-left corner. A picture in
    // the format the area draws (RGB32, or premultiplied ARGB32 with alpha)
    // is shared, not copied.
    void setPicture(const QImage& picture);
    // Takes the picture of `other`; its marks are not copied and the view
    // stays where it is (as far as the new picture's extent allows).
    void setPictureFrom(const PictureBox& other);
    [[nodiscard]] const QImage& picture() const { return picture_; }

    // Removes the marks; the picture and the view stay.
    void clearDrawing();

    // Replaces the marks by `marks`, drawn in their order over the picture,
    // and repaints the whole area. Circles and lines take their mark's colour
    // and pen; texts are written in the area's font and text colour, with a
    // transparent background, their colour unused.
    void setMarks(const Marks& marks);
    // Draws `marks` over those shown, in their order, and repaints only the
    // rectangles they touch.
    void appendMarks(const Marks& marks);
    [[nodiscard]] const Marks& marks() const { return marks_; }

    // The pointer shape shown over the area (the hand replaces it while Space is held).
    void setPointerShape(Qt::CursorShape shape);

    // What the area shows of the picture and the marks under the current
    // view, at the area's resolution (its device pixel ratio is set on the
    // image). The scroll indicators, the loupe and the keyboard cross-hair are
    // drawn over it on the screen only.
    [[nodiscard]] QImage composedImage() const;

    [[nodiscard]] const PictureView& view() const { return view_; }
    // Shows the picture through `view`, brought within the zoom range and
    // the picture's extent.
    void setView(const PictureView& view);
    // Zooms `steps` levels in (negative: out) around the area position `fixed`.
    void zoomAround(int steps, QPointF fixed);
    // Zoom 1 at the top-left corner, as after loading.
    void showActualSize();

    [[nodiscard]] bool loupeShown() const { return loupeShown_; }
    void setLoupeShown(bool shown);

signals:
    // Every press of a button, the second of a double click included, and
    // Enter at the keyboard cross-hair.
    void buttonDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    // The pointer or the keyboard cross-hair over a picture position; also
    // after the view moved under a resting pointer.
    void pointerMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF position);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Space, wherever it is pressed, while it moves the picture.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMark(const Mark& mark);
    void paintMark(QPainter& painter, const Mark& mark) const;
    // The screen rectangle `mark` may touch under the current view.
    [[nodiscard]] QRect markBounds(const Mark& mark) const;
    [[nodiscard]] QPointF screenAt(QPointF picture) const;
    [[nodiscard]] QPointF pictureAtScreen(QPointF area) const;

    // Draws go through one painter on the marks' image, opened by the first
    // draw and closed before the image is shown, read or rebuilt: opening a
    // painter per mark would cost more than the marks themselves.
    QPainter& drawingPainter();
    void endDrawing() const;
    // Rebuilds the two images when the view, the size, the device pixel
    // ratio or the picture changed since they were drawn.
    void renderLayers() const;
    void renderPicture() const;
    void renderMarks() const;
    // Both images need a rebuild and the whole area a repaint.
    void invalidateView();
    void paintOverlays(QPainter& painter) const;
    // A ready-drawn circle for a screen `centre`'s position within its device pixel.
    const QImage& circleSprite(QPointF centre, double radius, const QColor& colour, double width,
                               QPoint& topLeft) const;

    void scrollBy(QPointF areaPixels);
    void applyPointer();
    void setSpaceHeld(bool held);
    // The area position the loupe and the keyboard cross-hair follow, if any.
    [[nodiscard]] bool trackedPosition(QPointF& at) const;
    [[nodiscard]] QRect loupeRect() const;
    [[nodiscard]] QRect keyboardCrossRect() const;
    void moveKeyboardCross(QPointF by, Qt::KeyboardModifiers modifiers);
    // The loupe and the keyboard cross-hair as they are now.
    [[nodiscard]] QRegion trackedRegion() const;
    // Repaints what the loupe and the cross-hair covered before and cover now.
    void repaintTracked(const QRegion& before);
    [[nodiscard]] ViewExtent extent() const;

    QImage picture_;
    PictureView view_;
    Marks marks_;

    mutable QImage pictureLayer_;
    mutable QImage drawing_;
    mutable bool pictureValid_ = false;
    mutable bool marksValid_ = false;
    mutable std::unique_ptr<QPainter> painter_;
    struct Sprite {
        QRgb colour;
        double radius;
        double width;
        double ratio;
        int phaseX;
        int phaseY;
        QImage image;
    };
    mutable std::vector<Sprite> sprites_;
    // A whole-area repaint is pending, so single marks need not ask for theirs.
    bool wholeAreaPending_ = false;

    Qt::CursorShape pointerShape_ = Qt::ArrowCursor;

    QPointF pointer_;  // last pointer position over the area
    bool pointerSeen_ = false;
    bool pointerInside_ = false;
    QPointF keyboardCross_;  // area position of the keyboard cross-hair
    bool keyboardCrossShown_ = false;
    bool spaceHeld_ = false;
    bool panning_ = false;
    QPointF panStart_;
    ViewPoint panOrigin_;
    int wheelZoomRemainder_ = 0;
    bool loupeShown_ = false;
};
