// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include "extraction_settings.h"
#include "line_ink.h"
#include "mark.h"
#include "picture_view.h"
#include "pixel_view.h"

// The figure's grid: thin straight lines, near horizontal or near vertical
// (a scan tilts them by a few degrees), that run across the whole of a
// rectangle of the picture, whatever their colour, the curves' own included.
// An extraction takes their pixels for neither a curve nor a marker. The
// frame around a plot is found as four such lines as well.
//
// Positions are in picture pixels, a pixel's centre at whole numbers.
struct GridLine {
    ViewPoint at;       // a point on its centre line
    ViewPoint tangent;  // unit direction: x > 0 for a horizontal line, y > 0 for a vertical one
    double width = 0;   // in pixels
    [[nodiscard]] double distanceTo(ViewPoint p) const;
};

// The grid lines that cross at least three quarters of `within` (a legend or
// a curve may hide the rest) at a tilt of at most 3 degrees, against the
// most frequent colour there as the background. A curve or a slanted line is
// none. `cancelled`, asked now and then, ends the search with no lines.
[[nodiscard]] std::vector<GridLine> findGridLines(const PixelView& picture,
                                                  const PictureRect& within,
                                                  const std::function<bool()>& cancelled = {});

// The pixels of `lines` within `within`, each line's width and a pixel to
// either side (its anti-aliased edge), as a mask for the analysis to leave out.
[[nodiscard]] PixelMask gridMask(const std::vector<GridLine>& lines, const PictureRect& within);

// The pixels within `within` of the lines of `grid` drawn in a colour that
// `ink` takes for its own (the other lines' colour keeps them out of what
// is analysed anyway), each with how much the grid line itself covers it,
// so that a curve or a marker of that colour is seen through it (see
// PixelMask::seen).
[[nodiscard]] PixelMask gridOfInk(const PixelView& picture, const LineInk& ink,
                                  const std::vector<GridLine>& grid, const PictureRect& within);

// The most frequent colour of the pixels in `within` (a sample of them), the
// figure's background where it shows more than anything drawn on it.
[[nodiscard]] Rgb dominantColour(const PixelView& picture, const PictureRect& within);
