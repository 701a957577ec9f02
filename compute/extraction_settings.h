// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "mark.h"
#include "picture_view.h"

// A rectangle of the picture in picture pixels, edges included; left <= right
// and top <= bottom.
struct PictureRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// What an extraction looks for and where: the settings of the Extract window,
// kept with a session and applied again by a batch run.
struct ExtractionSettings {
    enum class Target { Markers, Curve };

    std::optional<Rgb> colour;  // none picked yet
    // Distance in RGB, 0..255. At 80 the fewest markers were missed or
    // taken wrongly on clean, JPEG and scanned figures (from 20 to 160).
    int tolerance = 80;
    Target what = Target::Markers;
    // Markers found by their likeness to the marker at this picture position
    // ("Like this one") instead of by colour.
    std::optional<ViewPoint> templateAt;
    double spacing = 10;  // picture pixels between curve points, along the path
    double gap = 8;       // picture pixels of a break a curve is followed across
    std::optional<ViewPoint> curveStart;
    std::vector<PictureRect> limitAreas;  // none: the default area
    std::vector<PictureRect> excludeAreas;
    friend bool operator==(const ExtractionSettings&, const ExtractionSettings&) = default;
};
