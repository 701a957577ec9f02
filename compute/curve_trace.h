// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "extraction_area.h"
#include "grid_lines.h"
#include "mark.h"
#include "picture_view.h"
#include "pixel_view.h"

// Following a curve of one colour from a press on it ("Curve", "Start at").
//
// Positions are in picture pixels, a pixel's centre at whole numbers.

struct CurveTraceRequest {
    Rgb colour;           // the curve's colour, picked or under the press
    // RGB distance from the blend of background and colour still taken; the
    // Extract window's default, whose JPEG figures need the margin (at 60 a
    // JPEG at quality 60 loses the line where its blocks take colour from it).
    int tolerance = ExtractionSettings{}.tolerance;
    double spacing = ExtractionSettings{}.spacing;  // picture pixels between points, along the path
    double gap = ExtractionSettings{}.gap;  // the longest break (a dash's gap, a crossing's cut) bridged
    ExtractionArea area;  // the tracer stops at its edge
    // The figure's grid, whose pixels are not the curve's (see findGridLines).
    std::vector<GridLine> grid;
};

// The request of the Extract window's settings: their colour (or
// `colourUnderPress` where none is picked), tolerance, spacing and gap, in
// `area`, with `grid`.
[[nodiscard]] CurveTraceRequest curveTraceRequest(const ExtractionSettings& settings,
                                                  Rgb colourUnderPress, ExtractionArea area,
                                                  std::vector<GridLine> grid);

struct CurveTrace {
    enum class Outcome {
        Traced,     // `points` holds the curve
        NotFound,   // no line of the colour within 10 pixels of the seed, inside the area
        Cancelled,  // `cancelled` said so; `points` is empty
    };
    Outcome outcome = Outcome::NotFound;
    // In path order from one end to the other (from the seed round, for a
    // closed curve), `spacing` apart along the path, each centred across the
    // line to a fraction of a pixel; points where a break or a crossing was
    // bridged lie on the straight bridge. An end where the line ends is its
    // cap's centre, half the line's width in from the end of its ink.
    std::vector<ViewPoint> points;
    bool closed = false;  // the path came back to where it started
};

// Follows the line of `request.colour` through `seed` both ways: the centre
// of the line is found across it from the pixels' shares of its colour
// against the background (the area's most frequent colour), step by step
// along it. It follows curves that turn sharply or go back on themselves,
// goes straight on through a crossing with another line of any colour
// (where the line widens or is cut), keeps to its own edge where a grid
// line or another line lies beside it, turns back along the other where the
// two end together after running side by side (a loop's tip), bridges
// breaks up to `request.gap` (dashes, dots), and stops at the line's end, at
// the area's edge, or where the path closes. Runs in time proportional to the curve's length, not the
// picture's size; safe to run off the GUI thread (it reads `picture` only),
// asking `cancelled` now and then.
[[nodiscard]] CurveTrace traceCurve(const PixelView& picture, ViewPoint seed,
                                    const CurveTraceRequest& request,
                                    const std::function<bool()>& cancelled = {});
