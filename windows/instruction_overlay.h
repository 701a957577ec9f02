// SPDX-License-Identifier: MIT
#pragma once

#include "picture_overlays.h"

// The program's guide (instruction_picture.h) over the whole picture area
// while it is shown, as the area shows it at start: at the top-left corner,
// the rest of the area in the window's colour. The picture and its marks
// beneath stay as they are. Hidden, it covers and paints nothing.
class InstructionOverlay final : public PictureOverlay {
public:
    void setShown(bool shown) { shown_ = shown; }
    [[nodiscard]] bool shown() const { return shown_; }

    bool followsPointer() const override { return false; }
    QRegion region(const OverlayScene& scene) const override;
    void paint(QPainter& painter, const OverlayScene& scene) const override;

private:
    bool shown_ = false;
};
