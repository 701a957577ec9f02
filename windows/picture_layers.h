// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

#include "mark.h"
#include "picture_view.h"

class PicturePyramid;
class QPainter;

// What the layers are rendered for: a view onto the picture, the area's size
// in logical pixels and the screen's device pixel ratio.
struct LayerFrame {
    PictureView view;
    QSize size;
    double ratio = 1;
    friend bool operator==(const LayerFrame&, const LayerFrame&) = default;
};

// How texts are written: in this font and colour, with a transparent background.
struct MarkStyle {
    QFont font;
    QColor text;
};

// The picture and the marks of a picture area rendered into two images of
// the frame's device pixels, kept until they are asked for under another
// frame, so that a repaint is a copy. Not a widget: it renders for whatever
// it is given, and holds no image before the first one is asked for.
//
// Below actual size the picture is averaged down to the area's pixels from
// the nearest reduced copy at least as large (a PicturePyramid, made in the
// background as a view first needs it; until it is there the picture itself
// is scaled down, unless that would read as many of the picture's pixels as
// making the copy, as at the fit of a picture just shown: then the copy is
// waited for); at 1x and above every device pixel takes the picture pixel
// under its centre.
class PictureLayers {
public:
    PictureLayers();
    ~PictureLayers();
    PictureLayers(const PictureLayers&) = delete;
    PictureLayers& operator=(const PictureLayers&) = delete;

    // The picture under `frame` over `background`, rendered unless the last
    // rendering was for the same picture, frame and background. `settled`:
    // with the reduced copy the view needs, waiting for it if need be.
    const QImage& picture(const QImage& picture, const LayerFrame& frame, QColor background,
                          bool settled = false);
    // Called when a reduced copy arrives that the last rendering lacked: the
    // picture layer is out of date and the area should be repainted.
    void setOnCopyReady(std::function<void()> ready) { copyReady_ = std::move(ready); }
    // `marks` under `frame`, rendered unless the layer is current for the
    // frame: it is kept current by clearMarks and drawMark.
    const QImage& marks(const Marks& marks, const LayerFrame& frame, const MarkStyle& style);

    // Empties the marks' layer where it has the frame's size, else leaves it
    // to be rendered from the list at the next `marks`.
    void clearMarks(const LayerFrame& frame);
    // Draws `mark` over the marks' layer if it is current for `frame`, and
    // says whether it did; if not, the layer is rendered at the next `marks`.
    bool drawMark(const Mark& mark, const LayerFrame& frame, const MarkStyle& style);
    // Both layers are rendered again at their next use.
    void invalidate();
    // As invalidate, and the reduced copies of the picture before go at
    // once rather than at the next render, with the picture they share.
    void forgetPicture();

    // The bytes of the rendered images and reduced copies held.
    [[nodiscard]] long long bytes() const;

    // The screen rectangle `mark` may touch under `view` in an area of `size`.
    [[nodiscard]] static QRect markBounds(const Mark& mark, const PictureView& view, QSize size,
                                          const QFont& font);

private:
    void renderPicture(const QImage& picture, const LayerFrame& frame, QColor background,
                       bool settled);
    // Averages the picture down from a reduced copy; says whether it had the copy.
    bool renderReduced(const QImage& picture, const LayerFrame& frame, bool settled);
    void levelArrived();
    void renderMarks(const Marks& marks, const LayerFrame& frame, const MarkStyle& style);
    void paintMark(QPainter& painter, const Mark& mark, const LayerFrame& frame,
                   const MarkStyle& style);
    // Draws go through one painter on the marks' image, opened by the first
    // draw and closed before the image is shown, read or rebuilt: opening a
    // painter per mark would cost more than the marks themselves.
    QPainter& drawingPainter();
    void endDrawing();
    // A ready-drawn circle for a screen `centre`'s position within its device pixel.
    const QImage& circleSprite(QPointF centre, double radius, const QColor& colour, double width,
                               double ratio, QPoint& topLeft);

    QImage pictureLayer_;
    qint64 pictureKey_ = 0;
    LayerFrame pictureFrame_;
    QRgb background_ = 0;
    bool pictureValid_ = false;
    // The reduced copy the last rendering lacked and scaled the picture
    // itself for, if any (0: none).
    int awaitingCopy_ = 0;
    std::unique_ptr<PicturePyramid> pyramid_;  // made as a view first needs it
    std::function<void()> copyReady_;

    QImage marksLayer_;
    LayerFrame marksFrame_;
    bool marksValid_ = false;
    std::unique_ptr<QPainter> painter_;

    struct Sprite {
        QRgb colour;
        double radius;
        double width;
        double ratio;
        int phaseX;
        int phaseY;
        QImage image;
    };
    std::vector<Sprite> sprites_;
};
