// SPDX-License-Identifier: MIT
#include "snap_overlay.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// How far the label and the note sit from the pointer, clear of the
// cross-hair pointer's arms.
constexpr int kOffset = 12;
constexpr int kPadding = 2;
constexpr int kRingRadius = 5;
// The ring's colours: a light ring inside a dark one, seen on any picture.
const QColor kRingOuter(0, 0, 0);
const QColor kRingInner(255, 200, 0);

// A text box beside `at`: below and to the right of it, or (`before`) above
// and to the left, each on the other side where the area ends.
QRect boxBeside(QPointF at, QSize area, const QFontMetrics& metrics, const QString& text,
                bool before) {
    // The padding is counted on both sides, so the centred text keeps kPadding pixels clear of
    // each edge.
    const QSize size(metrics.horizontalAdvance(text) + 2 * kPadding,
                     metrics.height() + 2 * kPadding);
    // Works on one axis at a time. With a length of 40 and an end of 200, a pointer at 100 puts
    // the box at 112; at 170 it would end at 222, so it goes to 170 - 12 - 40 = 118.
    const auto place = [before](int at, int length, int end) {
        const int after = at + kOffset;
        const int ahead = at - kOffset - length;
        if (before) {
            return ahead >= 0 ? ahead : after;
        }
        return after + length <= end ? after : ahead;
    };
    const int left = place(int(at.x()), size.width(), area.width());
    const int top = place(int(at.y()), size.height(), area.height());
    // Where neither side has room the position can be negative; 0 keeps the start of the text
    // visible.
    return {QPoint(std::max(0, left), std::max(0, top)), size};
}

// What the ring at `centre` covers, its pen included.
QRect ringRect(QPointF centre) {
    // The outer pen is 3 wide and reaches 1.5 past the radius; the rest makes up for flooring the
    // centre and for smoothed edges.
    const int r = kRingRadius + 3;
    return {int(std::floor(centre.x())) - r, int(std::floor(centre.y())) - r, 2 * r + 1, 2 * r + 1};
}

void drawBox(QPainter& painter, const QRect& box, const QString& text, const OverlayScene& scene) {
    painter.fillRect(box, scene.window);
    painter.setPen(scene.windowText);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws its right and bottom lines just past the rectangle, so it is shrunk to
    // stay inside the box that region() reports.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

SnapOverlay::SnapOverlay(QString label, QString note, const QFont& font)
    : label_(std::move(label)), noteText_(std::move(note)), font_(font) {
    // A QFont is sized in points or in pixels, and the unused one reads -1. Pixel sizes stop at 8:
    // 12 becomes 10, 9 becomes 8.
    if (font_.pointSizeF() > 0) {
        font_.setPointSizeF(font_.pointSizeF() * 0.85);
    } else if (font_.pixelSize() > 0) {
        font_.setPixelSize(std::max(8, font_.pixelSize() * 85 / 100));
    }
}

QRect SnapOverlay::labelRect(QPointF at, QSize area) const {
    return boxBeside(at, area, QFontMetrics(font_), label_, false);
}

QRect SnapOverlay::noteRect(QPointF at, QSize area) const {
    return boxBeside(at, area, QFontMetrics(font_), noteText_, true);
}

// Takes the landing from picture to area to loupe coordinates.
std::optional<QPointF> SnapOverlay::landingInLoupe(const OverlayScene& scene) const {
    if (!on_ || !landing_ || !scene.loupeShown || !scene.tracked) {
        return std::nullopt;
    }
    const ViewPoint area = areaOfPoint(scene.view, {landing_->x(), landing_->y()});
    const int below = loupeCaption(scene);
    const QPointF centre = loupePosition(*scene.tracked, scene.area, {area.x, area.y}, below);
    // A ring only partly inside the loupe is dropped, so it never spills over the picture around
    // it.
    if (!loupeRect(*scene.tracked, scene.area, below).contains(ringRect(centre))) {
        return std::nullopt;
    }
    return centre;
}

// Must use the same conditions and rectangles as paint(): anything painted outside this region
// would not be repainted away.
QRegion SnapOverlay::region(const OverlayScene& scene) const {
    QRegion covered;
    if (on_ && scene.tracked) {
        covered += labelRect(*scene.tracked, scene.area);
    }
    if (const auto landing = landingInLoupe(scene)) {
        covered += ringRect(*landing);
    }
    // The note does not depend on on_; it stays until setNote() clears it.
    if (note_) {
        covered += noteRect(*note_, scene.area);
    }
    return covered;
}

void SnapOverlay::paint(QPainter& painter, const OverlayScene& scene) const {
    painter.setFont(font_);
    if (note_) {
        drawBox(painter, noteRect(*note_, scene.area), noteText_, scene);
    }
    if (on_ && scene.tracked) {
        drawBox(painter, labelRect(*scene.tracked, scene.area), label_, scene);
    }
    if (const auto landing = landingInLoupe(scene)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        // Both rings share one radius; the narrower light pen leaves 0.75 of dark on either side.
        painter.setPen(QPen(kRingOuter, 3));
        painter.drawEllipse(*landing, kRingRadius, kRingRadius);
        painter.setPen(QPen(kRingInner, 1.5));
        painter.drawEllipse(*landing, kRingRadius, kRingRadius);
    }
}
