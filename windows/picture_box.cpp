// SPDX-License-Identifier: MIT
#include "picture_box.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QShortcut>

#include <cmath>

#include "paintable_picture.h"

namespace {

QPointF toPoint(ViewPoint at) {
    return {at.x, at.y};
}

QColor toColour(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// Circles are placed to a quarter of a device pixel; finer is not visible.
constexpr int kSubpixelSteps = 4;
constexpr std::size_t kMaxSprites = 64;

// Screen pixels the view moves for one notch of the wheel and for Ctrl + arrow.
constexpr double kScrollStep = 48;
constexpr int kWheelNotch = 120;
// The loupe shows kLoupeSpan x kLoupeSpan screen pixels around the pointer, kLoupeScale times.
constexpr int kLoupeSpan = 31;
constexpr int kLoupeScale = 6;
constexpr int kLoupeInset = 8;
// Half the length of the keyboard cross-hair's arms, and the gap around its centre.
constexpr int kCrossArm = 12;
constexpr int kCrossGap = 3;
constexpr int kIndicatorThickness = 4;

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

QSize devicePixels(const QWidget& widget) {
    return (QSizeF(widget.size()) * widget.devicePixelRatioF()).toSize();
}

bool matches(const QImage& image, QSize pixels, double ratio) {
    return !image.isNull() && image.size() == pixels && image.devicePixelRatio() == ratio;
}

// Every device pixel of `target` that lies on the picture takes the picture
// pixel under its centre: the crisp pixels of a zoom of 1 or more.
void samplePicture(const QImage& picture, const PictureView& view, QImage& target) {
    const double step = 1.0 / (target.devicePixelRatio() * view.zoom);
    const auto sources = [step](double origin, int count, int limit) {
        std::vector<int> index(std::size_t(count), -1);
        for (int i = 0; i < count; ++i) {
            const double at = std::floor(origin + (i + 0.5) * step);
            if (at >= 0 && at < limit) {
                index[std::size_t(i)] = int(at);
            }
        }
        return index;
    };
    const int width = target.width();
    const int height = target.height();
    const std::vector<int> columns = sources(view.origin.x, width, picture.width());
    const std::vector<int> rows = sources(view.origin.y, height, picture.height());
    for (int y = 0; y < height; ++y) {
        const int row = rows[std::size_t(y)];
        if (row < 0) {
            continue;
        }
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int column = columns[std::size_t(x)];
            if (column >= 0) {
                to[x] = from[column];
            }
        }
    }
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QCoreApplication::instance()->installEventFilter(this);
    // Window-wide keys: a text box keeps the letters typed into it, since it
    // takes printable keys before shortcuts see them.
    const auto shortcut = [this](QKeySequence keys, auto action) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, action);
    };
    const auto zoomAtCentre = [this](int steps) {
        zoomAround(steps, QPointF(width() / 2.0, height() / 2.0));
    };
    shortcut(QKeySequence(Qt::Key_M), [this] { setLoupeShown(!loupeShown_); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), [zoomAtCentre] { zoomAtCentre(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [zoomAtCentre] { zoomAtCentre(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), [zoomAtCentre] { zoomAtCentre(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { showActualSize(); });
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QImage& picture) {
    // Kept in the form QPainter draws without converting; a picture that has
    // it already is shared, not copied.
    picture_ = paintablePicture(picture);
    view_ = PictureView{};
    invalidateView();
    clearDrawing();
}

void PictureBox::setPictureFrom(const PictureBox& other) {
    const bool samePicture = picture_.cacheKey() == other.picture_.cacheKey();
    picture_ = other.picture_;
    const PictureView kept = clampedView(view_, extent());
    if (!samePicture || kept != view_) {
        view_ = kept;
        invalidateView();
    }
    clearDrawing();
}

void PictureBox::clearDrawing() {
    endDrawing();
    marks_.clear();
    if (matches(drawing_, devicePixels(*this), devicePixelRatioF())) {
        drawing_.fill(Qt::transparent);
    } else {
        marksValid_ = false;
    }
    wholeAreaPending_ = true;
    update();
}

void PictureBox::setMarks(const Marks& marks) {
    // A copy, since `marks` may be the list the clearing empties.
    const Marks shown = marks;
    clearDrawing();
    appendMarks(shown);
}

void PictureBox::appendMarks(const Marks& marks) {
    for (const Mark& mark : marks) {
        addMark(mark);
    }
}

void PictureBox::addMark(const Mark& mark) {
    if (!wholeAreaPending_) {
        update(markBounds(mark));
    }
    marks_.push_back(mark);
    // Drawn now rather than at the next paint, so that the work of drawing
    // stays with the command that draws (under its busy pointer).
    // An open painter means the layer was current when it opened: rendering,
    // painting and every change of the view close it.
    if (painter_ || (marksValid_ && matches(drawing_, devicePixels(*this), devicePixelRatioF()))) {
        paintMark(drawingPainter(), marks_.back());
    } else {
        renderLayers();
    }
}

QPointF PictureBox::screenAt(QPointF picture) const {
    const ViewPoint at = areaAt(view_, {picture.x(), picture.y()});
    return {at.x, at.y};
}

QPointF PictureBox::pictureAtScreen(QPointF area) const {
    const ViewPoint at = pictureAt(view_, {area.x(), area.y()});
    return {at.x, at.y};
}

QRect PictureBox::markBounds(const Mark& mark) const {
    switch (mark.kind) {
        case Mark::Kind::Circle: {
            const double reach = mark.radius + mark.width + 2;
            const QPointF centre = screenAt(toPoint(mark.at));
            return QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach))
                .toAlignedRect();
        }
        case Mark::Kind::Line: {
            const double reach = mark.width + 2;
            return QRectF(screenAt(toPoint(mark.at)), screenAt(toPoint(mark.to)))
                .normalized()
                .adjusted(-reach, -reach, reach, reach)
                .toAlignedRect();
        }
        case Mark::Kind::Text: {
            const QRectF room(screenAt(toPoint(mark.at)) + toPoint(mark.to),
                              QSizeF(width() + 100.0, height() + 100.0));
            return QFontMetricsF(font())
                .boundingRect(room, kTextFlags, QString::fromStdString(mark.text))
                .adjusted(-2, -2, 2, 2)
                .toAlignedRect();
        }
    }
    return {};
}

QPainter& PictureBox::drawingPainter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&drawing_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return *painter_;
}

void PictureBox::endDrawing() const {
    painter_.reset();
}

const QImage& PictureBox::circleSprite(QPointF centre, double radius, const QColor& colour,
                                       double width, QPoint& topLeft) const {
    const double ratio = drawing_.devicePixelRatio();
    const double x = centre.x() * ratio;
    const double y = centre.y() * ratio;
    const int phaseX = int(std::floor((x - std::floor(x)) * kSubpixelSteps));
    const int phaseY = int(std::floor((y - std::floor(y)) * kSubpixelSteps));
    const int margin = int(std::ceil((radius + width) * ratio)) + 1;
    topLeft = QPoint(int(std::floor(x)) - margin, int(std::floor(y)) - margin);

    const QRgb rgba = colour.rgba();
    for (const Sprite& known : sprites_) {
        if (known.colour == rgba && known.radius == radius && known.width == width &&
            known.ratio == ratio && known.phaseX == phaseX &&
            known.phaseY == phaseY) {
            return known.image;
        }
    }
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
    const QPointF inSprite((margin + (phaseX + 0.5) * step) / ratio,
                           (margin + (phaseY + 0.5) * step) / ratio);
    painter.drawEllipse(inSprite, radius, radius);
    painter.end();
    sprites_.push_back({rgba, radius, width, ratio, phaseX, phaseY, sprite});
    return sprites_.back().image;
}

void PictureBox::paintMark(QPainter& painter, const Mark& mark) const {
    switch (mark.kind) {
        case Mark::Kind::Circle: {
            // A circle drawn once and copied is many times faster than stroking each.
            QPoint topLeft;
            const QImage& sprite = circleSprite(screenAt(toPoint(mark.at)), mark.radius,
                                                toColour(mark.colour), mark.width, topLeft);
            painter.drawImage(QPointF(topLeft) / drawing_.devicePixelRatio(), sprite);
            break;
        }
        case Mark::Kind::Line:
            // Flat caps: the ends lie inside the circles of the points they join.
            painter.setPen(QPen(toColour(mark.colour), mark.width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(screenAt(toPoint(mark.at)), screenAt(toPoint(mark.to)));
            break;
        case Mark::Kind::Text: {
            painter.setFont(font());
            painter.setPen(palette().color(QPalette::WindowText));
            const QRectF room(screenAt(toPoint(mark.at)) + toPoint(mark.to),
                              QSizeF(width() + 100.0, height() + 100.0));
            painter.drawText(room, kTextFlags, QString::fromStdString(mark.text));
            break;
        }
    }
}

void PictureBox::invalidateView() {
    endDrawing();
    pictureValid_ = false;
    marksValid_ = false;
    wholeAreaPending_ = true;
    update();
}

void PictureBox::renderLayers() const {
    endDrawing();
    const double ratio = devicePixelRatioF();
    const QSize pixels = devicePixels(*this);
    // A layer of another size or ratio is made anew and must be drawn again.
    const auto fit = [&](QImage& layer, QImage::Format format, bool& valid) {
        if (!matches(layer, pixels, ratio)) {
            layer = QImage(pixels, format);
            layer.setDevicePixelRatio(ratio);
            valid = false;
        }
        return !valid;
    };
    if (fit(pictureLayer_, QImage::Format_RGB32, pictureValid_)) {
        renderPicture();
        pictureValid_ = true;
    }
    if (fit(drawing_, QImage::Format_ARGB32_Premultiplied, marksValid_)) {
        renderMarks();
        marksValid_ = true;
    }
}

void PictureBox::renderPicture() const {
    pictureLayer_.fill(palette().color(QPalette::Window));
    if (picture_.isNull()) {
        return;
    }
    if (view_.zoom >= 1) {
        if (!picture_.hasAlphaChannel()) {
            samplePicture(picture_, view_, pictureLayer_);
            return;
        }
        QImage sampled(pictureLayer_.size(), QImage::Format_ARGB32_Premultiplied);
        sampled.setDevicePixelRatio(pictureLayer_.devicePixelRatio());
        sampled.fill(Qt::transparent);
        samplePicture(picture_, view_, sampled);
        QPainter(&pictureLayer_).drawImage(QPointF(0, 0), sampled);
        return;
    }
    // Smaller than actual size: the visible part of the picture averaged down
    // to the area's pixels, read in place without a copy of the picture.
    const ViewPoint end = pictureAt(view_, {double(width()), double(height())});
    const int left = std::max(0, int(std::floor(view_.origin.x)));
    const int top = std::max(0, int(std::floor(view_.origin.y)));
    const int right = std::min(picture_.width(), int(std::ceil(end.x)));
    const int bottom = std::min(picture_.height(), int(std::ceil(end.y)));
    if (right <= left || bottom <= top) {
        return;
    }
    const QImage part(picture_.constScanLine(top) + left * 4, right - left, bottom - top,
                      picture_.bytesPerLine(), picture_.format());
    const double ratio = pictureLayer_.devicePixelRatio();
    const QSize size(std::max(1, int(std::lround((right - left) * view_.zoom * ratio))),
                     std::max(1, int(std::lround((bottom - top) * view_.zoom * ratio))));
    QImage scaled = part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    const QPointF at = screenAt(QPointF(left, top));
    QPainter(&pictureLayer_).drawImage(at, scaled);
}

void PictureBox::renderMarks() const {
    drawing_.fill(Qt::transparent);
    if (marks_.empty()) {
        return;
    }
    QPainter painter(&drawing_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect area = rect();
    for (const Mark& mark : marks_) {
        if (markBounds(mark).intersects(area)) {
            paintMark(painter, mark);
        }
    }
}

QImage PictureBox::composedImage() const {
    renderLayers();
    QImage image = pictureLayer_.copy();
    QPainter painter(&image);
    painter.drawImage(QPointF(0, 0), drawing_);
    return image;
}

void PictureBox::paintEvent(QPaintEvent* event) {
    renderLayers();
    wholeAreaPending_ = false;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), pictureLayer_);
    painter.drawImage(QPointF(0, 0), drawing_);
    paintOverlays(painter);
}

void PictureBox::paintOverlays(QPainter& painter) const {
    // Scroll indicators: where the view lies along each direction in which
    // the picture is larger than the area.
    const double shownWidth = width() / view_.zoom;
    const double shownHeight = height() / view_.zoom;
    const bool across = extendsBeyond(picture_.width(), view_.zoom, width());
    const bool down = extendsBeyond(picture_.height(), view_.zoom, height());
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    painter.setBrush(QColor(0, 0, 0, 130));
    painter.setRenderHint(QPainter::Antialiasing);
    const double track = kIndicatorThickness + 3;
    if (across) {
        const double length = width() - 4 - (down ? track : 0);
        const double from = std::clamp(view_.origin.x / picture_.width(), 0.0, 1.0);
        const double to = std::clamp((view_.origin.x + shownWidth) / picture_.width(), 0.0, 1.0);
        painter.drawRoundedRect(QRectF(2 + from * length, height() - track,
                                       std::max(8.0, (to - from) * length), kIndicatorThickness),
                                2, 2);
    }
    if (down) {
        const double length = height() - 4 - (across ? track : 0);
        const double from = std::clamp(view_.origin.y / picture_.height(), 0.0, 1.0);
        const double to = std::clamp((view_.origin.y + shownHeight) / picture_.height(), 0.0, 1.0);
        painter.drawRoundedRect(QRectF(width() - track, 2 + from * length, kIndicatorThickness,
                                       std::max(8.0, (to - from) * length)),
                                2, 2);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Inverted lines stay visible on every colour of picture.
    const auto crossLine = [&painter](const QRect& line) {
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(line, Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    if (keyboardCrossShown_) {
        const int x = int(std::floor(keyboardCross_.x()));
        const int y = int(std::floor(keyboardCross_.y()));
        crossLine(QRect(x - kCrossArm, y, kCrossArm - kCrossGap, 1));
        crossLine(QRect(x + kCrossGap + 1, y, kCrossArm - kCrossGap, 1));
        crossLine(QRect(x, y - kCrossArm, 1, kCrossArm - kCrossGap));
        crossLine(QRect(x, y + kCrossGap + 1, 1, kCrossArm - kCrossGap));
    }

    QPointF at;
    if (!loupeShown_ || !trackedPosition(at)) {
        return;
    }
    const QRect loupe = loupeRect();
    painter.fillRect(loupe, palette().color(QPalette::Window));
    const QPoint corner(int(std::floor(at.x())) - kLoupeSpan / 2,
                        int(std::floor(at.y())) - kLoupeSpan / 2);
    const QRect source = QRect(corner, QSize(kLoupeSpan, kLoupeSpan)) & rect();
    if (!source.isEmpty()) {
        const QRect target(loupe.topLeft() + (source.topLeft() - corner) * kLoupeScale,
                           source.size() * kLoupeScale);
        const double ratio = pictureLayer_.devicePixelRatio();
        const QRectF pixels(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio);
        painter.drawImage(target, pictureLayer_, pixels);
        painter.drawImage(target, drawing_, pixels);
    }
    // The cross-hair on the exact position a press would report.
    const QPointF centre = QPointF(loupe.topLeft()) + (at - QPointF(corner)) * kLoupeScale;
    crossLine(QRect(int(std::floor(centre.x())), loupe.top(), 1, loupe.height()));
    crossLine(QRect(loupe.left(), int(std::floor(centre.y())), loupe.width(), 1));
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(loupe.adjusted(0, 0, -1, -1));
}

bool PictureBox::trackedPosition(QPointF& at) const {
    if (keyboardCrossShown_) {
        at = keyboardCross_;
        return true;
    }
    if (pointerInside_) {
        at = pointer_;
        return true;
    }
    return false;
}

QRect PictureBox::loupeRect() const {
    QPointF at;
    if (!trackedPosition(at)) {
        return {};
    }
    // In the corner farthest from the position, so it never hides it.
    const int side = kLoupeSpan * kLoupeScale;
    const int left = at.x() < width() / 2.0 ? width() - side - kLoupeInset : kLoupeInset;
    const int top = at.y() < height() / 2.0 ? height() - side - kLoupeInset : kLoupeInset;
    return {left, top, side, side};
}

QRect PictureBox::keyboardCrossRect() const {
    const QPoint centre(int(std::floor(keyboardCross_.x())), int(std::floor(keyboardCross_.y())));
    return {centre - QPoint(kCrossArm, kCrossArm), QSize(2 * kCrossArm + 1, 2 * kCrossArm + 1)};
}

QRegion PictureBox::trackedRegion() const {
    QRegion region;
    if (keyboardCrossShown_) {
        region += keyboardCrossRect();
    }
    if (loupeShown_) {
        region += loupeRect();
    }
    return region;
}

void PictureBox::repaintTracked(const QRegion& before) {
    const QRegion changed = before + trackedRegion();
    if (!changed.isEmpty() && !wholeAreaPending_) {
        update(changed);
    }
}

void PictureBox::setLoupeShown(bool shown) {
    const QRegion before = trackedRegion();
    loupeShown_ = shown;
    repaintTracked(before);
}

ViewExtent PictureBox::extent() const {
    return {double(picture_.width()), double(picture_.height()), double(width()), double(height())};
}

void PictureBox::setView(const PictureView& view) {
    const PictureView clamped = clampedView(view, extent());
    if (clamped == view_) {
        return;
    }
    view_ = clamped;
    invalidateView();
    // The picture moved under a resting pointer: its readout follows.
    QPointF at;
    if (trackedPosition(at)) {
        emit pointerMoved(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers(),
                          pictureAtScreen(at));
    }
}

void PictureBox::zoomAround(int steps, QPointF fixed) {
    setView(zoomedAround(view_, zoomLevel(view_.zoom, steps), {fixed.x(), fixed.y()}, extent()));
}

void PictureBox::showActualSize() {
    setView(PictureView{});
}

void PictureBox::scrollBy(QPointF areaPixels) {
    setView(scrolledBy(view_, {areaPixels.x(), areaPixels.y()}, extent()));
}

void PictureBox::setPointerShape(Qt::CursorShape shape) {
    pointerShape_ = shape;
    applyPointer();
}

void PictureBox::applyPointer() {
    if (spaceHeld_) {
        setCursor(panning_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    } else {
        setCursor(pointerShape_);
    }
}

bool PictureBox::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            const QPointF at = gesture->position();
            setView(zoomedAround(view_, view_.zoom * (1 + gesture->value()), {at.x(), at.y()},
                                 extent()));
            return true;
        }
    }
    return QWidget::event(event);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    view_ = clampedView(view_, extent());
    invalidateView();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (spaceHeld_) {
        // While Space is held the left button moves the picture, and no
        // press takes a point or a sample.
        if (event->button() == Qt::LeftButton) {
            panning_ = true;
            panStart_ = event->position();
            panOrigin_ = view_.origin;
            applyPointer();
        }
        return;
    }
    emit buttonDown(event->button(), event->modifiers(), pictureAtScreen(event->position()));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QRegion before = trackedRegion();
    pointer_ = event->position();
    pointerSeen_ = true;
    pointerInside_ = true;
    if (panning_) {
        const QPointF moved = (event->position() - panStart_) / view_.zoom;
        setView({view_.zoom, {panOrigin_.x - moved.x(), panOrigin_.y - moved.y()}});
        return;
    }
    keyboardCrossShown_ = false;
    emit pointerMoved(event->buttons(), event->modifiers(), pictureAtScreen(event->position()));
    repaintTracked(before);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (panning_ && event->button() == Qt::LeftButton) {
        panning_ = false;
        applyPointer();
    }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click only as this event.
    mousePressEvent(event);
}

void PictureBox::leaveEvent(QEvent* event) {
    const QRegion before = trackedRegion();
    pointerInside_ = false;
    repaintTracked(before);
    QWidget::leaveEvent(event);
}

void PictureBox::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // Fine-grained wheels send parts of a notch; a zoom step waits for a whole one.
        wheelZoomRemainder_ += angle.y() != 0 ? angle.y() : angle.x();
        const int steps = wheelZoomRemainder_ / kWheelNotch;
        wheelZoomRemainder_ -= steps * kWheelNotch;
        if (steps != 0) {
            zoomAround(steps, event->position());
        }
        return;
    }
    // A touchpad gives the distance its fingers moved; a wheel gives notches.
    QPointF distance = -QPointF(event->pixelDelta());
    if (event->pixelDelta().isNull()) {
        QPointF notches = QPointF(angle) / kWheelNotch;
        if ((event->modifiers() & Qt::ShiftModifier) && angle.x() == 0) {
            notches = QPointF(notches.y(), 0);
        }
        distance = -notches * kScrollStep;
    }
    scrollBy(distance);
}

void PictureBox::moveKeyboardCross(QPointF by, Qt::KeyboardModifiers modifiers) {
    const QRegion before = trackedRegion();
    if (!keyboardCrossShown_) {
        keyboardCross_ = pointerSeen_ ? pointer_ : QPointF(width() / 2, height() / 2);
        keyboardCrossShown_ = true;
    }
    keyboardCross_ += by;
    keyboardCross_ = QPointF(std::clamp(keyboardCross_.x(), 0.0, width() - 1.0),
                             std::clamp(keyboardCross_.y(), 0.0, height() - 1.0));
    emit pointerMoved(Qt::NoButton, modifiers, pictureAtScreen(keyboardCross_));
    repaintTracked(before);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    const double nudge = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    const double page = height() * 0.9;
    switch (event->key()) {
        case Qt::Key_PageUp:
            scrollBy({0, -page});
            return;
        case Qt::Key_PageDown:
            scrollBy({0, page});
            return;
        case Qt::Key_Left:
            control ? scrollBy({-kScrollStep, 0}) : moveKeyboardCross({-nudge, 0}, modifiers);
            return;
        case Qt::Key_Right:
            control ? scrollBy({kScrollStep, 0}) : moveKeyboardCross({nudge, 0}, modifiers);
            return;
        case Qt::Key_Up:
            control ? scrollBy({0, -kScrollStep}) : moveKeyboardCross({0, -nudge}, modifiers);
            return;
        case Qt::Key_Down:
            control ? scrollBy({0, kScrollStep}) : moveKeyboardCross({0, nudge}, modifiers);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!keyboardCrossShown_) {
                moveKeyboardCross({0, 0}, modifiers);
            }
            emit buttonDown(Qt::LeftButton, modifiers, pictureAtScreen(keyboardCross_));
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowDeactivate && watched == window()) {
        // The release of Space goes to another window now.
        setSpaceHeld(false);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier) {
        return false;
    }
    const auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || target->window() != window() || !isVisible()) {
        return false;
    }
    if (type == QEvent::KeyPress) {
        // Space is the area's while it has the focus, and while the pointer
        // rests over it and the focus is not in a box that takes text: a
        // button or a check box with the focus would otherwise take the press.
        const bool ours =
            target == this || (pointerInside_ && !target->testAttribute(Qt::WA_InputMethodEnabled));
        if (!ours) {
            return false;
        }
        if (!key->isAutoRepeat()) {
            setSpaceHeld(true);
        }
        return true;
    }
    if (!spaceHeld_) {
        return false;
    }
    if (!key->isAutoRepeat()) {
        setSpaceHeld(false);
    }
    return true;
}

void PictureBox::setSpaceHeld(bool held) {
    if (spaceHeld_ == held) {
        return;
    }
    spaceHeld_ = held;
    panning_ = panning_ && held;
    applyPointer();
}
