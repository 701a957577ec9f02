// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calibration_grid.h"
#include "picture_overlays.h"

// The calibration grid over the picture, on the screen only: the lines of
// calibrationGrid for the part of the picture the view shows, recomputed at
// each paint so that they follow the zoom and the scroll, each labelled at
// its lower or left end. A light line between two dark edges, and light text
// on a dark box, stay visible on light and dark pictures alike. Hidden, it
// draws nothing. It holds only what it draws; the calibration is set from
// outside.
class CalibrationGridOverlay final : public PictureOverlay {
public:
    struct Calibration {
        GridMap map;
        std::string xPattern;
        std::string yPattern;
    };
    // Whether what is drawn changed.
    bool setCalibration(Calibration calibration);
    void setShown(bool shown) { shown_ = shown; }
    [[nodiscard]] bool shown() const { return shown_; }

    // The picture positions the area shows in `scene`, within the picture.
    [[nodiscard]] static GridRect visibleRect(const OverlayScene& scene);

    bool followsPointer() const override { return false; }
    QRegion region(const OverlayScene& scene) const override;
    void paint(QPainter& painter, const OverlayScene& scene) const override;

private:
    Calibration calibration_;
    bool shown_ = false;
};
