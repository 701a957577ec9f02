// SPDX-License-Identifier: MIT
#include "program_icon.h"

#include <QPainter>

// A curve through marked points over a pair of axes, in a few plain colours
// so that it reads at 16 x 16 as well as at 256 x 256.
QImage programIcon(int pixelSize) {
    QImage icon(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelSize / 32.0, pixelSize / 32.0);

    painter.setPen(QPen(QColor(0, 0, 0), 1.5));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 4, 4);

    painter.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(6, 26), QPointF(28, 26));
    painter.drawLine(QPointF(6, 26), QPointF(6, 4));

    const QPointF points[] = {{9, 22}, {14, 19}, {19, 13}, {25, 6}};
    painter.setPen(QPen(QColor(255, 0, 0), 1.5));
    painter.drawPolyline(points, 4);
    painter.setBrush(QColor(255, 0, 0));
    for (const QPointF& p : points) {
        painter.drawEllipse(p, 2, 2);
    }
    return icon;
}
