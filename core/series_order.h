// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "digitizing_state.h"
#include "picture_view.h"

// `markers` in the order a user clicks them along the X axis: by increasing
// X value as the readout and the table give it (the perspective map while it
// is in use and defined, else the two-point X axis), so that a reversed axis
// reverses them; by picture x while X gives no value (its two reference
// points not set, or a marker without a finite value); ties by picture y.
[[nodiscard]] std::vector<ViewPoint> markersInSeriesOrder(const DigitizingState& state,
                                                          std::vector<ViewPoint> markers);
