// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calibration_grid.h"

// What one picture pixel is worth at a picture position on each axis, so
// that the user knows how many digits of a value mean something: the change
// of the axis's value for a move of one pixel in the direction in which it
// changes most (the length of the value's gradient there). On a rotated scan
// that is the move along the axis's own direction, not along the picture's
// rows; under a perspective map it is the local rate at that position.
struct AxisPixelWorth {
    enum class Kind {
        None,      // the axis gives no values there (not calibrated, beyond the horizon)
        Step,      // linear: the value changes by `amount` per pixel
        Relative,  // logarithmic: the value changes by the factor 1 + `amount` per pixel
    };
    Kind kind = Kind::None;
    double amount = 0;  // never negative, whichever way the axis runs
};
struct PixelWorth {
    AxisPixelWorth x;
    AxisPixelWorth y;
};

// The worth of one pixel at (px, py) through `map` (gridMap: the values the
// readout gives).
[[nodiscard]] PixelWorth pixelWorth(const GridMap& map, double px, double py);

// `amount` rounded to `digits` significant digits, written with a point and
// without an exponent from 0.0001 up to below 1000000 ("0.012", "1200"),
// else as mantissa and power of ten ("1.2E-5"); "0" for 0. The same in every
// locale.
[[nodiscard]] std::string significantText(double amount, int digits = 2);
