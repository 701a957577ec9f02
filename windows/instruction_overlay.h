// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

#include "picture_overlays.h"

// The program's guide (instruction_picture.h) over the picture area, centred,
// at the top-left where the area is smaller, while it is shown; the picture
// and its marks beneath stay as they are. Hidden, it covers and paints nothing.
class InstructionOverlay final : public PictureOverlay {
public:
    void setShown(bool shown) { shown_ = shown; }
    [[nodiscard]] bool shown() const { return shown_; }
    [[nodiscard]] static QRect placeIn(QSize area);

    bool followsPointer() const override { return false; }
    QRegion region(const OverlayScene& scene) const override;
    void paint(QPainter& painter, const OverlayScene& scene) const override;

private:
    bool shown_ = false;
};
