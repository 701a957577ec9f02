// SPDX-License-Identifier: MIT
#pragma once

#include "picture_view.h"
#include "pixel_view.h"

// Where a press that takes a point lands while snapping is on: the one
// choice between the marker, line and crossing snaps, for every press that
// stores a point (a sample, an axis reference point, a perspective point,
// the release of a point moved by hand).

// What the press stores.
enum class SnapFor {
    Sample,          // a marker before a line
    ReferencePoint,  // a crossing before a line before a marker
};

struct SnappedPress {
    enum class Feature { None, Marker, Line, Crossing };
    Feature feature = Feature::None;  // None: nothing clear within reach
    ViewPoint at;                     // where the press lands; the press itself for None
    [[nodiscard]] bool snapped() const { return feature != Feature::None; }
};

// The press moved onto the centre of the feature under it within `reach`
// picture pixels, in the order `what` gives; the first feature found clearly
// wins, and one that is missing or ambiguous passes to the next. Where none
// is found the press stays exactly where it was. Positions are picture
// positions, a pixel's centre at whole numbers.
[[nodiscard]] SnappedPress snapPress(const PixelView& picture, ViewPoint press, double reach,
                                     SnapFor what);

// The reach of a snap in picture pixels at `zoom`: kSnapReachOnScreen screen
// pixels.
inline constexpr double kSnapReachOnScreen = 10;
[[nodiscard]] inline double snapReach(double zoom) { return kSnapReachOnScreen / zoom; }
