#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>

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

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitDrawingLayer();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = paintableImage(picture);
    clearDrawing();
}

void PictureBox::setPictureFrom(const PictureBox& other) {
    setPicture(other.picture_);
}

void PictureBox::clearDrawing() {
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

void PictureBox::drawCircle(QPointF centre, double radius, const QColor& colour) {
    fitDrawingLayer();
    QPainter painter(&drawing_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, drawWidth_, drawStyle_));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    const double margin = radius + drawWidth_ + 1;
    update(
        QRectF(centre.x() - margin, centre.y() - margin, 2 * margin, 2 * margin).toAlignedRect());
}

void PictureBox::drawLine(QPointF from, QPointF to, const QColor& colour) {
    fitDrawingLayer();
    QPainter painter(&drawing_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, drawWidth_, drawStyle_, Qt::RoundCap));
    painter.drawLine(from, to);
    const double margin = drawWidth_ + 1;
    update(
        QRectF(from, to).normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect());
}

void PictureBox::writeText(const QString& text) {
    fitDrawingLayer();
    QPainter painter(&drawing_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF room(textPosition_, QSizeF(width() + 100.0, height() + 100.0));
    QRectF used;
    painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text, &used);
    update(used.toAlignedRect().adjusted(-1, -1, 1, 1));
}

QImage PictureBox::composedImage() const {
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
