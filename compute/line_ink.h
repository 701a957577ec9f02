// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "mark.h"
#include "picture_view.h"
#include "pixel_view.h"

// The pieces that snapping to a line and tracing a curve share. Positions
// are in picture pixels, pixel (x, y)'s centre at (x, y).

// How much of a line of one colour a pixel shows over the background: its
// coverage 0..1, read from where the pixel lies between the background and
// the line's colour (an anti-aliased edge is a blend of the two, and its
// share carries the line's position finer than a pixel). A pixel farther
// than `offBlend` from that blend (in RGB) shows something else, another
// curve's colour, and counts 0.
struct LineInk {
    float background[3] = {255, 255, 255};
    float toLine[3] = {-255, -255, -255};  // line colour - background
    float inverseLength2 = 1.0f / (3 * 255.0f * 255.0f);
    float offBlend2 = 0;  // squared; 0 takes every pixel by its share alone
    [[nodiscard]] float coverage(std::uint32_t pixel) const;
};

// `offBlend` <= 0 takes every pixel by its share of the way to the line's
// colour, whatever its hue.
[[nodiscard]] LineInk lineInk(Rgb line, Rgb background, double offBlend);
[[nodiscard]] Rgb rgbOf(std::uint32_t pixel);
[[nodiscard]] double rgbDistance(Rgb a, Rgb b);

// The median colour, channel by channel, of the picture's pixels in the
// square of half-size `radius` around `at`: the local background wherever
// less than half of the square is drawn on.
[[nodiscard]] Rgb localBackground(const PixelView& picture, ViewPoint at, int radius);

// Pixels an analysis leaves out (grid lines, a line already found): one byte
// a pixel of the rectangle from (left, top), `width` pixels wide, non-zero
// for left out; pixels outside the rectangle are kept. Empty keeps all.
// A byte of kUnderFirst or more marks a pixel under a grid line of the
// analysed line's own colour whose coverage there is known, (byte -
// kUnderFirst) / kUnderSteps: the line is seen through it (see `seen`).
struct PixelMask {
    static constexpr int kUnderFirst = 2;
    static constexpr int kUnderSteps = 253;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    [[nodiscard]] bool masked(int x, int y) const {
        x -= left;
        y -= top;
        return x >= 0 && y >= 0 && x < width && y < height &&
               bytes[static_cast<std::size_t>(y) * width + x] != 0;
    }
    // The line's own coverage of pixel (x, y) whose coverage by the line's
    // colour is `coverage`; below 0 where the pixel is left out. Under a
    // grid line of the same colour, drawn first and covering the pixel by
    // g, the pixel shows 1 - (1 - line)(1 - g); where g is high, too little
    // of the line shows through to tell.
    [[nodiscard]] float seen(int x, int y, float coverage) const {
        x -= left;
        y -= top;
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return coverage;
        }
        const int byte = bytes[static_cast<std::size_t>(y) * width + x];
        if (byte == 0) {
            return coverage;
        }
        const float under = float(byte - kUnderFirst) / kUnderSteps;
        if (byte < kUnderFirst || under > 0.6f) {
            return -1;
        }
        return std::max(0.0f, 1 - (1 - coverage) / (1 - under));
    }
};

// How much of pixel (x, y) something of `ink`'s colour drawn over the grid
// lines of `grid` covers (see PixelMask::seen); where a grid line covers
// the pixel too much to tell, the mean of the nearest pixels that tell on
// either side of it across the line (above and below, else left and right,
// within 3 pixels): a marker on a grid line covers the line's pixels as it
// covers those beside them. Below 0 where no such pair tells.
[[nodiscard]] float seenAcrossGrid(const PixelView& picture, const LineInk& ink,
                                   const PixelMask& grid, int x, int y);

// A line's cross-section at one place along it.
struct CrossSection {
    ViewPoint centre;
    double width = 0;          // the line's coverage integrated across it: its width in pixels
    double hidden = 0;         // the share of the window left out
    double nearestHidden = 0;  // how far across from the centre the nearest pixel left out lies
};

// Moves `at` across the line that runs along unit `tangent` there, onto the
// line's centre: the coverage-weighted mean position across, over pixels
// within `halfLength` along (weighted by a tent, so the window's ends carry
// no edge) and `halfWidth` across, repeated until it settles; pixels in
// `leftOut` count for nothing. Returns nothing
// where the window holds no ink, or where the mean runs off farther than
// `maxShift` from `at`. Moves across only, never along the tangent.
[[nodiscard]] std::optional<CrossSection> centreAcross(const PixelView& picture, const LineInk& ink,
                                                       const PixelMask& leftOut, ViewPoint at,
                                                       ViewPoint tangent, double halfLength,
                                                       double halfWidth, double maxShift);

// The coverage by one line's colour of every pixel of a picture, computed
// once for an analysis that reads the same pixels many times; rows packed.
struct InkCoverage {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    [[nodiscard]] float coverage(int x, int y) const {
        return values[static_cast<std::size_t>(y) * width + x];
    }
};
[[nodiscard]] InkCoverage inkCoverage(const PixelView& picture, const LineInk& ink);

// `centreAcross` on coverage computed once: the same centre to the last bit
// as on the picture the coverage was computed from.
[[nodiscard]] std::optional<CrossSection> centreAcross(const InkCoverage& coverage,
                                                       const PixelMask& leftOut, ViewPoint at,
                                                       ViewPoint tangent, double halfLength,
                                                       double halfWidth, double maxShift);

// The unit direction of the strongest line through the pixels around `at`
// (radius `radius`), from the coverage's second moments, and how line-like
// they are: 1 for a straight thin line, 0 where no direction stands out.
struct LineDirection {
    ViewPoint tangent;
    double anisotropy = 0;
};
[[nodiscard]] LineDirection lineDirection(const PixelView& picture, const LineInk& ink,
                                          const PixelMask& leftOut, ViewPoint at, int radius);
