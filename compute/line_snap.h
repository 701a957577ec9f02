// SPDX-License-Identifier: MIT
#pragma once

#include "picture_view.h"
#include "pixel_view.h"

// Where a press lands when snapping is on and no marker takes it: on the
// centre line of the line under the press, or for a reference point on the
// crossing of two lines (an axis and a tick, a frame's corner).
//
// Positions are in picture pixels, a pixel's centre at whole numbers (the
// numbering of presses, reference points and samples). `reach` is in picture pixels (the screen
// reach divided by the zoom). Both work in a time independent of the
// picture's size. A wrong snap is worse than none: whatever is unclear gives
// NotFound or Ambiguous, and then `at` is the press itself.
struct LineSnap {
    enum class Outcome {
        Snapped,    // `at` is the centre found
        NotFound,   // no line (or crossing) within reach, or nothing thin enough to be one
        Ambiguous,  // two lines (or crossings) about equally near, or a press on a crossing
    };
    Outcome outcome = Outcome::NotFound;
    ViewPoint at;
};

// The press moved across the nearest line within `reach` onto its centre
// line, to a fraction of a pixel from the pixels' shares of the line's colour
// against the local background; it moves across the line only, never along
// it. A line is up to kMaxLineWidth pixels wide and of any colour that stands
// out from the background. Ambiguous where another line lies about as near
// on the other side, or where the press is on a crossing or a corner (no one
// direction across).
[[nodiscard]] LineSnap snapToLine(const PixelView& picture, ViewPoint press, double reach);

// The crossing nearest to the press of two straight lines at least 30
// degrees apart, within `reach` of it, where both have ink: a tick through an
// axis or standing on it, a frame's corner, two grid lines. Each line's
// centre line is fitted to a fraction of a pixel on either side of the
// crossing, and the crossing is where they meet. Ambiguous where two
// crossings are about equally near.
[[nodiscard]] LineSnap snapToCrossing(const PixelView& picture, ViewPoint press, double reach);

inline constexpr double kMaxLineWidth = 6;
