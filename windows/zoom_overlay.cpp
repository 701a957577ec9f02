// SPDX-License-Identifier: MIT
#include "zoom_overlay.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Shows the current zoom as a bordered percent text in the area's corner; region() and paint()
// build the same box from the same text, so what is painted stays within what is reported.
constexpr int kPadding = 4;
constexpr int kInset = 6;  // from the area's edges

QRect boxOf(const QString& text) {
    const QSize size = QFontMetrics(QFont()).size(Qt::TextSingleLine, text) +
                       QSize(2 * kPadding, 2 * kPadding);
    return {QPoint(kInset, kInset), size};
}

}  // namespace

QString zoomText(double zoom) {
    const double percent = zoom * 100;
    const double rounded = std::round(percent);
    // 0.275 gives 27.5, which is 0.5 from 28 and keeps its decimal; 0.9996 gives 99.96, which
    // rounds to 100 and drops it.
    const QString number = rounded >= 100 || std::abs(percent - rounded) < 0.05
                               ? QString::number(rounded, 'f', 0)
                               : QString::number(percent, 'f', 1);
    return QCoreApplication::translate("vardelk", "%1 %").arg(number);
}

QRegion ZoomOverlay::region(const OverlayScene& scene) const {
    if (!shown_) {
        return {};
    }
    return boxOf(zoomText(scene.view.zoom));
}

void ZoomOverlay::paint(QPainter& painter, const OverlayScene& scene) const {
    if (!shown_) {
        return;
    }
    const QString text = zoomText(scene.view.zoom);
    const QRect box = boxOf(text);
    // The box was measured with this default font; another one could overflow it.
    painter.setFont(QFont());
    painter.fillRect(box, scene.window);
    painter.setPen(QPen(scene.windowText, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, text);
}
