#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Pictures are kept in a format that QPainter draws without converting.
QImage paintableImage(const QImage& picture) {
    if (picture.isNull()) {
        return {};
    }
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return picture.format() == format ? picture : picture.convertToFormat(format);
}

// Circles are placed to a quarter of a device pixel; finer is not visible.
constexpr int kSubpixelSteps = 4;
constexpr std::size_t kMaxSprites = 64;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitDrawingLayer();
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(const QImage& picture) {
    picture_ = paintableImage(picture);
    clearDrawing();
}

void PictureBox::setPictureFrom(const PictureBox& other) {
    setPicture(other.picture_);
}

void PictureBox::clearDrawing() {
    endDrawing();
    fitDrawingLayer();
    drawing_.fill(Qt::transparent);
    update();
}

void PictureBox::setDrawWidth(double width) {
    drawWidth_ = width;
}

void PictureBox::setDrawStyle(Qt::PenStyle style) {
    drawStyle_ = style;
}

QPainter& PictureBox::drawingPainter() {
    if (!painter_) {
        fitDrawingLayer();
        painter_ = std::make_unique<QPainter>(&drawing_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
        // One repaint of the area shows everything drawn until then.
        update();
    }
    return *painter_;
}

void PictureBox::endDrawing() const {
    painter_.reset();
}

const QImage& PictureBox::circleSprite(QPointF centre, double radius, const QColor& colour,
                                       QPoint& topLeft) {
    const double ratio = drawing_.devicePixelRatio();
    const double x = centre.x() * ratio;
    const double y = centre.y() * ratio;
    const int phaseX = int(std::floor((x - std::floor(x)) * kSubpixelSteps));
    const int phaseY = int(std::floor((y - std::floor(y)) * kSubpixelSteps));
    const int margin = int(std::ceil((radius + drawWidth_) * ratio)) + 1;
    topLeft = QPoint(int(std::floor(x)) - margin, int(std::floor(y)) - margin);

    const QRgb rgba = colour.rgba();
    for (const Sprite& known : sprites_) {
        if (known.colour == rgba && known.radius == radius && known.width == drawWidth_ &&
            known.style == drawStyle_ && known.ratio == ratio && known.phaseX == phaseX &&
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
    painter.setPen(QPen(colour, drawWidth_, drawStyle_));
    painter.setBrush(Qt::NoBrush);
    const double step = 1.0 / kSubpixelSteps;
    const QPointF inSprite((margin + (phaseX + 0.5) * step) / ratio,
                           (margin + (phaseY + 0.5) * step) / ratio);
    painter.drawEllipse(inSprite, radius, radius);
    painter.end();
    sprites_.push_back({rgba, radius, drawWidth_, drawStyle_, ratio, phaseX, phaseY, sprite});
    return sprites_.back().image;
}

void PictureBox::drawCircle(QPointF centre, double radius, const QColor& colour) {
    QPainter& painter = drawingPainter();
    // A circle drawn once and copied is many times faster than stroking each.
    QPoint topLeft;
    const QImage& sprite = circleSprite(centre, radius, colour, topLeft);
    painter.drawImage(QPointF(topLeft) / drawing_.devicePixelRatio(), sprite);
}

void PictureBox::drawLine(QPointF from, QPointF to, const QColor& colour) {
    QPainter& painter = drawingPainter();
    // Flat caps: the ends lie inside the circles of the points they join.
    painter.setPen(QPen(colour, drawWidth_, drawStyle_, Qt::FlatCap));
    painter.drawLine(from, to);
}

void PictureBox::writeText(const QString& text) {
    QPainter& painter = drawingPainter();
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF room(textPosition_, QSizeF(width() + 100.0, height() + 100.0));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

QImage PictureBox::composedImage() const {
    endDrawing();
    fitDrawingLayer();
    QImage image(drawing_.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(drawing_.devicePixelRatio());
    QPainter painter(&image);
    compose(painter);
    return image;
}

void PictureBox::compose(QPainter& painter) const {
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!picture_.isNull()) {
        // The picture's pixels are the area's logical pixels: no scaling.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture_.size())), picture_);
    }
    painter.drawImage(QPointF(0, 0), drawing_);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    endDrawing();
    fitDrawingLayer();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    compose(painter);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit buttonDown(event->button(), event->modifiers(), event->position());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(event->buttons(), event->modifiers(), event->position());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click only as this event.
    emit buttonDown(event->button(), event->modifiers(), event->position());
}

void PictureBox::fitDrawingLayer() const {
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!drawing_.isNull() && drawing_.size() == pixels && drawing_.devicePixelRatio() == ratio) {
        return;
    }
    endDrawing();
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    if (!drawing_.isNull()) {
        // Marks already drawn move over to the new layer rather than vanish.
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(
            QRectF(QPointF(0, 0), QSizeF(drawing_.size()) / drawing_.devicePixelRatio()), drawing_);
    }
    drawing_ = layer;
}
