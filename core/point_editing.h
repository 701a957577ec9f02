// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "digitizing_state.h"
#include "edit.h"
#include "picture_view.h"

// A point the user can take hold of: a sample of a series or a reference point.
struct HeldPoint {
    bool reference = false;  // a reference point (index 1..4), else a sample
    int series = 0;          // the sample's series
    int index = 0;           // the sample's row (1..count) or the point
    friend bool operator==(const HeldPoint&, const HeldPoint&) = default;
};

// The point whose mark is nearest to `at` within `reach` picture units:
// the samples of the current series and the four reference points, as the
// picture shows them; nothing when none is that close.
[[nodiscard]] std::optional<HeldPoint> pointNear(const DigitizingState& state, ViewPoint at,
                                                 double reach);

// Where `point` is now.
[[nodiscard]] ViewPoint heldPosition(const DigitizingState& state, const HeldPoint& point);

// `point` moved from `from` to `to`, as one edit.
[[nodiscard]] Edit moveEdit(const HeldPoint& point, ViewPoint from, ViewPoint to);
