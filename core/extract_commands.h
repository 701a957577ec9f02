// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "digitizing_state.h"
#include "picture_view.h"

// `markers` in the order a user clicks them along the X axis: by increasing
// calibrated X value (a reversed axis reverses them), or by picture x while
// the X axis lacks its two reference points or gives no value; ties by
// picture y.
[[nodiscard]] std::vector<ViewPoint> markersInSeriesOrder(const DigitizingState& state,
                                                          std::vector<ViewPoint> markers);
