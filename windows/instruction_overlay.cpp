// SPDX-License-Identifier: MIT
#include "instruction_overlay.h"

#include <QPainter>

#include "instruction_picture.h"

// Covers the picture area with the guide while it is shown: region() reports the area covered and
// paint() fills it, and hidden both do nothing.
QRegion InstructionOverlay::region(const OverlayScene& scene) const {
    return shown_ ? QRegion(QRect(QPoint(0, 0), scene.area)) : QRegion();
}

void InstructionOverlay::paint(QPainter& painter, const OverlayScene& scene) const {
    if (!shown_) {
        return;
    }
    const QRegion area(QRect(QPoint(0, 0), scene.area));
    const QRegion clip = painter.hasClipping() ? painter.clipRegion() & area : area;
    // The guide's own rectangle is left out here, since the call below paints it.
    for (const QRect& part : clip - QRegion(QRect(QPoint(0, 0), kInstructionPictureSize))) {
        painter.fillRect(part, scene.window);
    }
    paintInstructionPicture(painter, QPoint(0, 0), clip);
}
