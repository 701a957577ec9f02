// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calibration.h"
#include "perspective.h"
#include "picture_view.h"

// A grid drawn from the calibration, so that the user sees whether the
// reference points lie where they were meant to: lines at round values of
// both axes, each a segment in picture positions along which that axis's
// value stays the same.

// Each axis's value as a projective function of the picture position p =
// (px, py, 1): s = (row . p) / (w . p), the value s on a linear axis and
// exp(s) on a logarithmic one. The two-point axes are the case w = (0, 0, 1).
struct GridAxisMap {
    std::array<double, 3> row{};
    bool log = false;
    // Whether the axis's calibration gives values at all (its two points set
    // and apart, its values finite, distinct and, when logarithmic, above 0).
    bool defined = false;
};
struct GridMap {
    GridAxisMap x;
    GridAxisMap y;
    std::array<double, 3> w{0, 0, 1};
    // The sign of w . p on the picture's side of the horizon.
    double orientation = 1;
};

// The map of the values that positionValues gives for the same arguments:
// through `map` when it is given (the perspective is in use), else through
// the two-point axes.
[[nodiscard]] GridMap gridMap(const PerspectiveMap* map, const AxisSettings& settings,
                              const ReferencePoints& points);

// A rectangle of picture positions.
struct GridRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// One line of the grid: the axis, its value, the segment inside the
// rectangle, and the value in the axis's pattern. `from` is the end the label
// goes to: the lower end of a line steeper than 45 degrees, else the left end.
struct CalibrationLine {
    Axis axis = Axis::X;
    double value = 0;
    ViewPoint from;
    ViewPoint to;
    std::string label;
};

// The lines of both defined axes that cross `visible`, X first, each axis's
// in increasing value. A linear axis takes steps of 1, 2 or 5 times a power
// of ten, the finest that shows at most 10 lines over the values `visible`
// covers (so 4 to 10 of them). A logarithmic axis takes 1, 2 and 5 of each
// decade while that shows at most 10 lines, else decades (every 2nd, 5th,
// 10th, ... while more than 10 would show), and within less than about a
// decade, where those show fewer than 4, the steps of a linear axis. Beyond
// the horizon of a perspective map nothing is drawn.
[[nodiscard]] std::vector<CalibrationLine> calibrationGrid(const GridMap& map,
                                                           const GridRect& visible,
                                                           const std::string& xPattern,
                                                           const std::string& yPattern);
