// SPDX-License-Identifier: MIT
#include "picture_layers.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "picture_pyramid.h"
#include "picture_reduction.h"

namespace {

// Circles are placed to a quarter of a device pixel; finer is not visible.
constexpr int kSubpixelSteps = 4;
// The sprites are searched one by one, so this also bounds the cost of a lookup.
constexpr std::size_t kMaxSprites = 64;

// Measuring in markBounds and drawing in paintMark share these flags, so that the bounds fit the
// text as it is drawn.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

QPointF toPoint(ViewPoint at) {
    return {at.x, at.y};
}

QColor toColour(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Where a mark's picture position lies on the area.
QPointF screenAt(const PictureView& view, ViewPoint point) {
    return toPoint(areaOfPoint(view, point));
}

// Rounded to whole pixels: a width of 101 at a ratio of 1.25 is 126.25 and gives 126. Both the
// making and the checking of a layer use this, so they agree on the rounding.
QSize devicePixels(const LayerFrame& frame) {
    return (QSizeF(frame.size) * frame.ratio).toSize();
}

bool matches(const QImage& image, const LayerFrame& frame) {
    return !image.isNull() && image.size() == devicePixels(frame) &&
           image.devicePixelRatio() == frame.ratio;
}

// A layer of another size or ratio is made anew.
void fit(QImage& layer, const LayerFrame& frame, QImage::Format format) {
    if (!matches(layer, frame)) {
        // The new image's pixels are undefined until written, so whoever calls this has to fill or
        // cover the whole layer.
        layer = QImage(devicePixels(frame), format);
        layer.setDevicePixelRatio(frame.ratio);
    }
}

// Whether the picture lies under every pixel of the area.
bool covers(const QImage& picture, const LayerFrame& frame) {
    const ViewPoint end =
        pictureAt(frame.view, {double(frame.size.width()), double(frame.size.height())});
    return frame.view.origin.x >= 0 && frame.view.origin.y >= 0 && end.x <= picture.width() &&
           end.y <= picture.height();
}

// The picture's pixels under the area, at most all of them.
long long visiblePixels(const QImage& picture, const PictureView& view, QSize size) {
    const ViewPoint end = pictureAt(view, {double(size.width()), double(size.height())});
    // Clipped to the picture on both sides; where the area lies wholly beside the picture this
    // comes out negative.
    const double width = std::min(end.x, double(picture.width())) - std::max(view.origin.x, 0.0);
    const double height = std::min(end.y, double(picture.height())) - std::max(view.origin.y, 0.0);
    // Each side is tested before the product is used, since two negative sides would multiply to a
    // positive count.
    return width <= 0 || height <= 0 ? 0 : (long long)(width * height);
}

// The room a text is laid out in: from its top-left corner, larger than the area.
QRectF textRoom(const Mark& mark, const PictureView& view, QSize size) {
    // For a text, `to` is an offset in screen pixels from the mark's position. It is added after
    // the conversion, so the distance stays the same at every zoom.
    return {screenAt(view, mark.at) + toPoint(mark.to),
            QSizeF(size.width() + 100.0, size.height() + 100.0)};
}

// Every device pixel of `target` that lies on the picture takes the picture
// pixel under its centre: the crisp pixels of a zoom of 1 or more.
void samplePicture(const QImage& picture, const PictureView& view, QImage& target) {
    // Picture pixels per device pixel: a ratio of 2 and a zoom of 1.5 give a third.
    const double step = 1.0 / (target.devicePixelRatio() * view.zoom);
    const auto sources = [step](double origin, int count, int limit) {
        std::vector<int> index(std::size_t(count), -1);
        for (int i = 0; i < count; ++i) {
            // Half a step leads to the pixel's centre. The floor comes before the conversion to
            // int, which would round -0.15 to 0 and repeat the first picture pixel outside the
            // edge; this way it becomes -1 and is left out.
            const double at = std::floor(origin + (i + 0.5) * step);
            if (at >= 0 && at < limit) {
                index[std::size_t(i)] = int(at);
            }
        }
        return index;
    };
    const int width = target.width();
    const int height = target.height();
    // A column's source does not depend on the row, nor a row's on the column, so each is worked
    // out once instead of for every pixel. An entry of -1 lies off the picture, and the target
    // keeps what it held there.
    const std::vector<int> columns = sources(view.origin.x, width, picture.width());
    const std::vector<int> rows = sources(view.origin.y, height, picture.height());
    for (int y = 0; y < height; ++y) {
        const int row = rows[std::size_t(y)];
        if (row < 0) {
            continue;
        }
        // Rows are read as 32-bit pixels, so both images need such a format. constScanLine keeps a
        // picture shared with others from being copied.
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int column = columns[std::size_t(x)];
            if (column >= 0) {
                // The bits are copied without converting or blending, so source and target must
                // store colours alike.
                to[x] = from[column];
            }
        }
    }
}

}  // namespace

// Defined here, where PicturePyramid and QPainter are complete types, as the unique_ptr members
// need. On destruction painter_ goes before marksLayer_, being declared after it, so the painter
// never outlives its image.
PictureLayers::PictureLayers() = default;
PictureLayers::~PictureLayers() = default;

const QImage& PictureLayers::picture(const QImage& picture, const LayerFrame& frame,
                                     QColor background, bool settled) {
    endDrawing();
    // The cache key stands for the picture's contents without comparing pixels: it changes when
    // the image is altered. The last condition renders once more when a settled picture is asked
    // for and the layer holds only the stopgap scaled without its reduced copy.
    if (!pictureValid_ || !matches(pictureLayer_, frame) || pictureFrame_ != frame ||
        pictureKey_ != picture.cacheKey() || background_ != background.rgba() ||
        (settled && awaitingCopy_ > 0)) {
        fit(pictureLayer_, frame, QImage::Format_RGB32);
        renderPicture(picture, frame, background, settled);
        pictureFrame_ = frame;
        pictureKey_ = picture.cacheKey();
        background_ = background.rgba();
        pictureValid_ = true;
    }
    return pictureLayer_;
}

const QImage& PictureLayers::marks(const Marks& marks, const LayerFrame& frame,
                                   const MarkStyle& style) {
    endDrawing();
    // Neither the list nor the style is compared. When one of them changes under the same frame,
    // the caller has to use invalidate, or clearMarks and drawMark, for the layer to follow.
    if (!marksValid_ || !matches(marksLayer_, frame) || marksFrame_ != frame) {
        fit(marksLayer_, frame, QImage::Format_ARGB32_Premultiplied);
        renderMarks(marks, frame, style);
        marksFrame_ = frame;
        marksValid_ = true;
    }
    return marksLayer_;
}

void PictureLayers::clearMarks(const LayerFrame& frame) {
    endDrawing();
    // marksFrame_ is left alone. If only the view has moved, the emptied layer still counts for
    // the old frame, so drawMark refuses it and the next `marks` renders the list.
    if (matches(marksLayer_, frame)) {
        marksLayer_.fill(Qt::transparent);
    } else {
        marksValid_ = false;
    }
}

bool PictureLayers::drawMark(const Mark& mark, const LayerFrame& frame, const MarkStyle& style) {
    if (!marksValid_ || marksFrame_ != frame || !matches(marksLayer_, frame)) {
        return false;
    }
    paintMark(drawingPainter(), mark, frame, style);
    return true;
}

// The images themselves are kept, so a next rendering of the same size reuses their memory.
void PictureLayers::invalidate() {
    endDrawing();
    pictureValid_ = false;
    marksValid_ = false;
}

void PictureLayers::forgetPicture() {
    invalidate();
    pyramid_.reset();
    // With no copy awaited, levelArrived returns before it touches the pyramid, which is gone.
    awaitingCopy_ = 0;
}

long long PictureLayers::bytes() const {
    return pictureLayer_.sizeInBytes() + marksLayer_.sizeInBytes() +
           (pyramid_ ? pyramid_->bytes() : 0);
}

QRect PictureLayers::markBounds(const Mark& mark, const PictureView& view, QSize size,
                                const QFont& font) {
    switch (mark.kind) {
        case Mark::Kind::Circle: {
            // Radius and width are screen pixels and do not grow with the zoom. The stroke reaches
            // half its width beyond the radius, the rest is room for soft edges: radius 5 and
            // width 2 draw to 6 and reserve 9.
            const double reach = mark.radius + mark.width + 2;
            const QPointF centre = screenAt(view, mark.at);
            return QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach))
                .toAlignedRect();
        }
        case Mark::Kind::Line: {
            const double reach = mark.width + 2;
            // A line to the left or upwards gives a rectangle of negative size, which the widening
            // below would shrink, so it is normalized first. The widening also gives a level or
            // upright line an area, without which it would intersect nothing.
            return QRectF(screenAt(view, mark.at), screenAt(view, mark.to))
                .normalized()
                .adjusted(-reach, -reach, reach, reach)
                .toAlignedRect();
        }
        case Mark::Kind::Text:
            return QFontMetricsF(font)
                .boundingRect(textRoom(mark, view, size), kTextFlags,
                              QString::fromStdString(mark.text))
                .adjusted(-2, -2, 2, 2)
                .toAlignedRect();
    }
    return {};
}

QPainter& PictureLayers::drawingPainter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&marksLayer_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return *painter_;
}

void PictureLayers::endDrawing() {
    painter_.reset();
}

// The reference holds only until the next call, which may grow or clear the list. `topLeft` is
// returned in device pixels, not logical ones.
const QImage& PictureLayers::circleSprite(QPointF centre, double radius, const QColor& colour,
                                          double width, double ratio, QPoint& topLeft) {
    const double x = centre.x() * ratio;
    const double y = centre.y() * ratio;
    // The quarter of its device pixel the centre falls in, 0 to 3: x = 10.6 gives 0.6 * 4 = 2.4,
    // so 2. Taking the floor keeps this right for a centre left of the area: -0.3 has the fraction
    // 0.7, again 2.
    const int phaseX = int(std::floor((x - std::floor(x)) * kSubpixelSteps));
    const int phaseY = int(std::floor((y - std::floor(y)) * kSubpixelSteps));
    const int margin = int(std::ceil((radius + width) * ratio)) + 1;
    topLeft = QPoint(int(std::floor(x)) - margin, int(std::floor(y)) - margin);

    const QRgb rgba = colour.rgba();
    for (const Sprite& known : sprites_) {
        if (known.colour == rgba && known.radius == radius && known.width == width &&
            known.ratio == ratio && known.phaseX == phaseX && known.phaseY == phaseY) {
            return known.image;
        }
    }
    // Dropping all of them is enough: those still in use are drawn again as they are asked for.
    if (sprites_.size() >= kMaxSprites) {
        sprites_.clear();
    }
    QImage sprite(2 * margin + 2, 2 * margin + 2, QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, width));
    painter.setBrush(Qt::NoBrush);
    const double step = 1.0 / kSubpixelSteps;
    // The centre is put in the middle of its quarter, at most an eighth of a pixel off: phase 2
    // lies at margin + 0.625. Dividing by the ratio gives the logical units the painter works in.
    const QPointF inSprite((margin + (phaseX + 0.5) * step) / ratio,
                           (margin + (phaseY + 0.5) * step) / ratio);
    painter.drawEllipse(inSprite, radius, radius);
    painter.end();
    sprites_.push_back({rgba, radius, width, ratio, phaseX, phaseY, sprite});
    return sprites_.back().image;
}

void PictureLayers::paintMark(QPainter& painter, const Mark& mark, const LayerFrame& frame,
                              const MarkStyle& style) {
    switch (mark.kind) {
        case Mark::Kind::Circle: {
            // A circle drawn once and copied is many times faster than stroking each.
            QPoint topLeft;
            const QImage& sprite = circleSprite(screenAt(frame.view, mark.at), mark.radius,
                                                toColour(mark.colour), mark.width, frame.ratio,
                                                topLeft);
            // `topLeft` is a whole device pixel, so the sprite is copied pixel for pixel and not
            // blurred by resampling.
            painter.drawImage(QPointF(topLeft) / frame.ratio, sprite);
            break;
        }
        case Mark::Kind::Line:
            // Flat caps: the ends lie inside the circles of the points they join.
            painter.setPen(QPen(toColour(mark.colour), mark.width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(screenAt(frame.view, mark.at), screenAt(frame.view, mark.to));
            break;
        case Mark::Kind::Text:
            painter.setFont(style.font);
            painter.setPen(style.text);
            painter.drawText(textRoom(mark, frame.view, frame.size), kTextFlags,
                             QString::fromStdString(mark.text));
            break;
    }
}

void PictureLayers::renderPicture(const QImage& picture, const LayerFrame& frame,
                                  QColor background, bool settled) {
    // renderReduced sets this again if it has to do without its copy.
    awaitingCopy_ = 0;
    const PictureView& view = frame.view;
    // Averaged down over the whole area, the background would not show.
    const bool filled = picture.isNull() || view.zoom >= 1 || !covers(picture, frame) ||
                        picture.hasAlphaChannel();
    if (filled) {
        pictureLayer_.fill(background);
    }
    if (picture.isNull()) {
        return;
    }
    if (view.zoom >= 1) {
        if (!picture.hasAlphaChannel()) {
            samplePicture(picture, view, pictureLayer_);
            return;
        }
        // Sampling overwrites what is there, so a picture with transparency goes into an image of
        // its own first and is then blended over the background.
        QImage sampled(pictureLayer_.size(), QImage::Format_ARGB32_Premultiplied);
        sampled.setDevicePixelRatio(frame.ratio);
        sampled.fill(Qt::transparent);
        samplePicture(picture, view, sampled);
        QPainter(&pictureLayer_).drawImage(QPointF(0, 0), sampled);
        return;
    }
    if (renderReduced(picture, frame, settled)) {
        return;
    }
    // The fill was left out because averaging would write every pixel. As it did not take place,
    // the layer may hold undefined or old pixels where rounding leaves the scaled part short of an
    // edge.
    if (!filled) {
        pictureLayer_.fill(background);
    }
    // The visible part of the picture scaled down to the area's pixels, read
    // in place without a copy of the picture.
    const ViewPoint end = pictureAt(view, {double(frame.size.width()), double(frame.size.height())});
    // Rounded outwards to whole picture pixels, so that those cut by the area's edge are included,
    // then held within the picture.
    const int left = std::max(0, int(std::floor(view.origin.x)));
    const int top = std::max(0, int(std::floor(view.origin.y)));
    const int right = std::min(picture.width(), int(std::ceil(end.x)));
    const int bottom = std::min(picture.height(), int(std::ceil(end.y)));
    if (right <= left || bottom <= top) {
        return;
    }
    // This image only refers to the picture's memory, so the picture has to outlive it. It steps
    // by the picture's own line length to reach the next row, and `left * 4` takes pixels to be
    // four bytes.
    const QImage part(picture.constScanLine(top) + left * 4, right - left, bottom - top,
                      picture.bytesPerLine(), picture.format());
    // A very thin part would round to 0 and scale to a null image, hence at least 1. 1000 pixels
    // at a zoom of 0.3 and a ratio of 2 become 600.
    const QSize size(std::max(1, int(std::lround((right - left) * view.zoom * frame.ratio))),
                     std::max(1, int(std::lround((bottom - top) * view.zoom * frame.ratio))));
    QImage scaled = part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(frame.ratio);
    // Placed by the rounded corner, not the area's: the part may begin a fraction of a picture
    // pixel outside the area.
    QPainter(&pictureLayer_).drawImage(toPoint(areaAt(view, {double(left), double(top)})), scaled);
}

bool PictureLayers::renderReduced(const QImage& picture, const LayerFrame& frame, bool settled) {
    const double scale = frame.view.zoom * frame.ratio;  // device pixels per picture pixel
    if (scale >= 1) {
        // Only on a dense screen: the picture is scaled up, as at 1x and more.
        return false;
    }
    // The copy at 1 / 2^level of the picture's size that is at least as
    // large as the view: 1 to 2 of its pixels to each device pixel.
    int level = 0;
    double size = 1;
    // At a scale of 0.3 the first test is 0.6, so the size becomes 2; the next is 1.2 and ends the
    // loop at level 1. A scale above 0.5 stays at level 0 and averages the picture itself.
    while (scale * size * 2 <= 1) {
        size *= 2;
        ++level;
    }
    PixelView source{picture.width(), picture.height(), picture.bytesPerLine() / 4,
                     reinterpret_cast<const std::uint32_t*>(picture.constBits())};
    if (level > 0) {
        if (!pyramid_) {
            // The callback keeps `this`, which stays valid because the layers cannot be copied or
            // moved and own the pyramid.
            pyramid_ = std::make_unique<PicturePyramid>([this] { levelArrived(); });
        }
        pyramid_->setPicture(picture);
        // Scaling the picture itself in the meantime would read as many of
        // its pixels as making the copy (at the fit of a picture just shown,
        // all of them) and cost more per pixel: the copy is waited for.
        const bool worthWaiting = visiblePixels(picture, frame.view, frame.size) >=
                                  pyramid_->pixelsToRead(level);
        // Only `level` can give null here; levelNow returns a reference, for a view that has to
        // have its copy now.
        const ReducedPicture* copy =
            settled || worthWaiting ? &pyramid_->levelNow(level) : pyramid_->level(level);
        if (copy == nullptr) {
            // Noted so that levelArrived can tell when this copy is there, and `picture` that a
            // settled rendering is still owed.
            awaitingCopy_ = level;
            return false;
        }
        source = copy->view();
    }
    // All lengths are put in pixels of the source. `size` is a double, so an odd width keeps its
    // half: 1001 / 2 is 500.5. At a scale of 0.3 and a size of 2, a device pixel spans 1 / 0.6,
    // about 1.67 source pixels.
    const auto average = [&](QImage& target) {
        averageDown(source, picture.width() / size, picture.height() / size,
                    frame.view.origin.x / size, frame.view.origin.y / size, 1 / (scale * size),
                    {target.width(), target.height(), target.bytesPerLine() / 4,
                     reinterpret_cast<std::uint32_t*>(target.bits())});
    };
    if (!picture.hasAlphaChannel()) {
        average(pictureLayer_);
        return true;
    }
    QImage averaged(pictureLayer_.size(), QImage::Format_ARGB32_Premultiplied);
    averaged.setDevicePixelRatio(frame.ratio);
    averaged.fill(Qt::transparent);
    average(averaged);
    QPainter(&pictureLayer_).drawImage(QPointF(0, 0), averaged);
    return true;
}

void PictureLayers::levelArrived() {
    // Levels on the way to the one the view needs change nothing yet.
    if (awaitingCopy_ == 0 || pyramid_->level(awaitingCopy_) == nullptr) {
        return;
    }
    // Marked out of date before the callback, so that a repaint made from within it already
    // renders with the copy.
    pictureValid_ = false;
    if (copyReady_) {
        copyReady_();
    }
}

void PictureLayers::renderMarks(const Marks& marks, const LayerFrame& frame,
                                const MarkStyle& style) {
    marksLayer_.fill(Qt::transparent);
    if (marks.empty()) {
        return;
    }
    // A painter of its own, closed on return before the layer is handed out. `marks` has ended the
    // drawing one by then, as an image takes only one painter at a time.
    QPainter painter(&marksLayer_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area(QPoint(0, 0), frame.size);
    for (const Mark& mark : marks) {
        // Marks wholly outside the area are skipped, which spares laying out or stroking what
        // would not show.
        if (markBounds(mark, frame.view, frame.size, style.font).intersects(area)) {
            paintMark(painter, mark, frame, style);
        }
    }
}
