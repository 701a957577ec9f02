// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "picture_overlays.h"

// The zoom as the user reads it: "400 %", "27.5 %" below 100 % where a whole
// percent would hide the difference between two close views.
[[nodiscard]] QString zoomText(double zoom);

// The zoom in a small box in the area's top-left corner, while it is shown
// (the area shows it while the zoom changes and for a while after). Hidden,
// it covers and paints nothing.
class ZoomOverlay final : public PictureOverlay {
public:
    void setShown(bool shown) { shown_ = shown; }
    [[nodiscard]] bool shown() const { return shown_; }
    [[nodiscard]] bool followsPointer() const override { return false; }
    [[nodiscard]] QRegion region(const OverlayScene& scene) const override;
    void paint(QPainter& painter, const OverlayScene& scene) const override;

private:
    bool shown_ = false;
};
