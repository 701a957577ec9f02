// SPDX-License-Identifier: MIT
#include "point_editing.h"

namespace {

// Finds the point nearest to a position and words its move as an edit; the state is only read
// here, and applying the edit is left to the caller.
double squaredDistance(ViewPoint a, ViewPoint b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

}  // namespace

ViewPoint heldPosition(const DigitizingState& state, const HeldPoint& point) {
    if (point.reference) {
        return {state.points.axisPointX[point.index], state.points.axisPointY[point.index]};
    }
    // Each series has two neighbouring columns, x then y: series 2 is in columns 4 and 5.
    const auto& row = state.samplePixels[point.index];
    return {row[2 * point.series], row[2 * point.series + 1]};
}

std::optional<HeldPoint> pointNear(const DigitizingState& state, ViewPoint at, double reach) {
    std::optional<HeldPoint> nearest;
    // Squares are compared, so no root is needed. With a reach of 8 the limit is 64: a mark 6
    // across and 5 down (61) is taken.
    double best = reach * reach;
    const auto consider = [&](const HeldPoint& point) {
        const double d = squaredDistance(heldPosition(state, point), at);
        // The later mark is drawn over the earlier: it wins a tie.
        if (d <= best) {
            best = d;
            nearest = point;
        }
    };
    const int s = state.currentSeries;
    for (int row = 1; row <= state.sampleCount[s]; ++row) {
        consider({false, s, row});
    }
    for (int point = 1; point <= 4; ++point) {
        consider({true, 0, point});
    }
    return nearest;
}

Edit moveEdit(const HeldPoint& point, ViewPoint from, ViewPoint to) {
    return Edit{{point.reference ? referencePointChange(point.index, from, to)
                                 : sampleChange(point.series, point.index, from, to)}};
}
