// SPDX-License-Identifier: MIT
#include "series_order.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<ViewPoint>;

// An X axis along the picture row y = 250 from picture x `start` to `end`,
// running from 0 to 10.
DigitizingState withXAxis(double start, double end) {
    DigitizingState state;
    state.points.axisPointX[1] = start;
    state.points.axisPointY[1] = 250;
    state.points.axisPointX[2] = end;
    state.points.axisPointY[2] = 250;
    state.settings.XaxisMin = 0;
    state.settings.XaxisMax = 10;
    return state;
}

// A perspective calibration whose X grows down the picture and whose Y grows
// to the right: the figure turned a quarter, which the two-point X axis of
// `state` knows nothing of.
DigitizingState turnedByPerspective(DigitizingState state, bool use) {
    const PerspectivePoint corners[4] = {
        {100, 100, 0, 0}, {300, 100, 0, 10}, {300, 300, 10, 10}, {100, 300, 10, 0}};
    for (int i = 0; i < 4; ++i) {
        state.perspective.points[std::size_t(i)] = corners[i];
        state.perspective.set[std::size_t(i)] = true;
    }
    state.perspective.use = use;
    return state;
}

TEST(MarkersInSeriesOrder, FollowTheXValueOfTheReadout) {
    const Points markers = {{200, 10}, {100, 50}, {300, 20}, {100, 40}};
    DigitizingState undefinedMap = turnedByPerspective(withXAxis(50, 350), true);
    undefinedMap.perspective.set[2] = false;
    struct Row {
        const char* name;
        DigitizingState state;
        Points expected;
    };
    const Row rows[] = {
        {"no X reference points: picture x, then y", DigitizingState{},
         {{100, 40}, {100, 50}, {200, 10}, {300, 20}}},
        {"a two-point X axis", withXAxis(50, 350), {{100, 40}, {100, 50}, {200, 10}, {300, 20}}},
        {"a reversed X axis: its minimum on the right", withXAxis(350, 50),
         {{300, 20}, {200, 10}, {100, 40}, {100, 50}}},
        {"the perspective map in use: X down the picture",
         turnedByPerspective(withXAxis(50, 350), true),
         {{200, 10}, {300, 20}, {100, 40}, {100, 50}}},
        {"the perspective set but not in use", turnedByPerspective(withXAxis(350, 50), false),
         {{300, 20}, {200, 10}, {100, 40}, {100, 50}}},
        {"the perspective in use without its map: the two-point axis", undefinedMap,
         {{100, 40}, {100, 50}, {200, 10}, {300, 20}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(markersInSeriesOrder(row.state, markers), row.expected);
    }
}

}  // namespace
