// SPDX-License-Identifier: MIT
#include "instruction_overlay.h"

#include <QPainter>

#include <algorithm>

#include "instruction_picture.h"

QRect InstructionOverlay::placeIn(QSize area) {
    const QSize size = kInstructionPictureSize;
    return {QPoint(std::max(0, (area.width() - size.width()) / 2),
                   std::max(0, (area.height() - size.height()) / 2)),
            size};
}

QRegion InstructionOverlay::region(const OverlayScene& scene) const {
    return shown_ ? QRegion(placeIn(scene.area)) : QRegion();
}

void InstructionOverlay::paint(QPainter& painter, const OverlayScene& scene) const {
    if (!shown_) {
        return;
    }
    const QRect shown = placeIn(scene.area);
    const QRegion clip = painter.hasClipping() ? painter.clipRegion() : QRegion(shown);
    paintInstructionPicture(painter, shown.topLeft(), clip & shown);
}
