// SPDX-License-Identifier: MIT
#include "calibration_grid_overlay.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// Opaque: the painter blends translucent lines pixel by pixel, forty times
// slower.
const QColor kEdge(20, 20, 20);
const QColor kLine(255, 255, 255);
const QColor kLabelBox(20, 20, 20);
constexpr int kLabelInset = 10;  // clear of the scroll indicators

bool sameMap(const GridMap& a, const GridMap& b) {
    const auto same = [](const GridAxisMap& p, const GridAxisMap& q) {
        return p.row == q.row && p.log == q.log && p.defined == q.defined;
    };
    return same(a.x, b.x) && same(a.y, b.y) && a.w == b.w && a.orientation == b.orientation;
}

}  // namespace

bool CalibrationGridOverlay::setCalibration(Calibration calibration) {
    const bool same = sameMap(calibration.map, calibration_.map) &&
                      calibration.xPattern == calibration_.xPattern &&
                      calibration.yPattern == calibration_.yPattern;
    calibration_ = std::move(calibration);
    return !same;
}

GridRect CalibrationGridOverlay::visibleRect(const OverlayScene& scene) {
    const PictureView& v = scene.view;
    return {
        std::max(-0.5, v.origin.x - 0.5), std::max(-0.5, v.origin.y - 0.5),
        std::min(scene.picture.width() - 0.5, v.origin.x + scene.area.width() / v.zoom - 0.5),
        std::min(scene.picture.height() - 0.5, v.origin.y + scene.area.height() / v.zoom - 0.5)};
}

QRegion CalibrationGridOverlay::region(const OverlayScene& scene) const {
    return shown_ ? QRegion(QRect(QPoint(0, 0), scene.area)) : QRegion();
}

void CalibrationGridOverlay::paint(QPainter& painter, const OverlayScene& scene) const {
    if (!shown_ || scene.picture.isEmpty()) {
        return;
    }
    const GridRect visible = visibleRect(scene);
    if (!(visible.right > visible.left) || !(visible.bottom > visible.top)) {
        return;
    }
    const std::vector<CalibrationLine> lines =
        calibrationGrid(calibration_.map, visible, calibration_.xPattern, calibration_.yPattern);
    if (lines.empty()) {
        return;
    }
    const PictureView& view = scene.view;
    // A picture position's place on the screen, a pixel's centre at +0.5.
    const auto screen = [&](ViewPoint p) {
        return QPointF((p.x - view.origin.x + 0.5) * view.zoom,
                       (p.y - view.origin.y + 0.5) * view.zoom);
    };
    std::vector<QLineF> segments;
    segments.reserve(lines.size());
    for (const CalibrationLine& line : lines) {
        segments.emplace_back(screen(line.from), screen(line.to));
    }
    // One-pixel lines without smoothing take the painter's fast path, a
    // hundred times faster than wide smoothed ones, and lie within half a
    // screen pixel of their place: the edges are the core moved a pixel to
    // either side across it.
    std::vector<QLineF> edges;
    edges.reserve(2 * segments.size());
    for (const QLineF& s : segments) {
        const bool steep = std::abs(s.dy()) > std::abs(s.dx());
        const QPointF across = steep ? QPointF(1, 0) : QPointF(0, 1);
        edges.push_back(s.translated(across));
        edges.push_back(s.translated(-across));
    }
    painter.setPen(QPen(kEdge, 0));
    painter.drawLines(edges.data(), int(edges.size()));
    painter.setPen(QPen(kLine, 0));
    painter.drawLines(segments.data(), int(segments.size()));
    painter.setRenderHint(QPainter::Antialiasing);

    const QFontMetrics metrics(painter.font());
    const QRectF area(QPointF(0, 0), QSizeF(scene.area));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString text = QString::fromStdString(lines[i].label);
        if (text.isEmpty()) {
            continue;
        }
        const QPointF end = segments[i].p1();
        const QPointF other = segments[i].p2();
        const bool steep = std::abs(other.y() - end.y()) > std::abs(other.x() - end.x());
        const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
        // Beside the end, moved into the area: above a lower end, right of a left end.
        QPointF corner =
            steep
                ? QPointF(end.x() - size.width() / 2,
                          std::min(end.y(), area.bottom()) - kLabelInset - size.height())
                : QPointF(std::max(end.x(), 0.0) + kLabelInset / 2.0, end.y() - size.height() / 2);
        corner.setX(std::clamp(corner.x(), 0.0, std::max(0.0, area.width() - size.width())));
        corner.setY(std::clamp(corner.y(), 0.0, std::max(0.0, area.height() - size.height())));
        const QRectF box(corner, size);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLabelBox);
        painter.drawRoundedRect(box, 2, 2);
        painter.setPen(kLine);
        painter.drawText(box, Qt::AlignCenter, text);
    }
}
