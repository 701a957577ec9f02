// SPDX-License-Identifier: MIT
#pragma once

#include "mark.h"
#include "picture_view.h"
#include "pixel_view.h"

// Where a press near a marker lands when snapping is on.
//
// Positions are picture positions, a pixel's centre at its whole column and
// row: a marker drawn on pixel (3, 4) alone has its centre at (3, 4), where a
// press on that pixel at actual size lands.
struct MarkerSnap {
    enum class Outcome {
        Snapped,    // `centre` is the marker's centre
        NoMarker,   // nothing within reach that looks like a marker
        Ambiguous,  // two markers about equally near the press
        TooLarge,   // the nearest ink is a blob far larger than a marker
    };
    Outcome outcome = Outcome::NoMarker;
    ViewPoint centre;  // Snapped only
    double size = 0;   // the marker's width or height, the larger, in pixels
    Rgb colour;        // the colour of its solid part
};

// The centre of the marker nearest to `press` whose pixels come within `reach`
// picture pixels of it: a filled or open circle, square, diamond, triangle,
// plus or cross from 3 to kMaxMarkerSize (20) pixels across, on any
// background. The centre comes from the share of the marker's colour in every
// pixel against the local background (the most frequent colour near the
// press), to a few hundredths of a pixel on anti-aliased markers; a triangle
// (or another shape lopsided along an axis) goes to the centre of its bounding
// box. Lines through the marker, a grid behind it and other colours beside it
// do not pull the centre; a thin line alone is no marker.
// Two markers whose centres are within half a pixel plus a tenth of the
// distance of each other's from the press are Ambiguous, unless the press
// lies on one of them. Works on any picture size in time independent of it;
// `reach` above 64 is taken as 64; a press on a marker's pixel finds it at any
// reach. An empty view, or a press outside it
// further than `reach`, gives NoMarker.
[[nodiscard]] MarkerSnap snapToMarker(const PixelView& view, ViewPoint press, double reach);
