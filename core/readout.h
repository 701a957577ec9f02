// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "digitizing_state.h"

// The two texts of the live readout.
struct ReadoutTexts {
    std::string x;
    std::string y;
};

// The X and Y values at picture position (x, y), each in its axis's output
// pattern. Nothing while the X axis's two points share their x coordinate or
// the Y axis's two points share their y coordinate (so also before the axes
// are set): the labels then keep what they show. While the perspective is
// in use, its map gives the values instead (activeMap).

// The perspective map while it is switched on and defined, else nothing:
// the two-point axes then give the values.
[[nodiscard]] std::optional<PerspectiveMap> activeMap(const DigitizingState& state);
[[nodiscard]] std::optional<ReadoutTexts> pointerReadout(const DigitizingState& state, double x,
                                                         double y);

// The X and Y values of sample `row` of `series` as the table gives them:
// through `map` (activeMap's, while the perspective is in use), else through
// the two-point axes.
[[nodiscard]] PerspectiveValues valuesOfSample(const DigitizingState& state,
                                               const PerspectiveMap* map, int series, int row);
