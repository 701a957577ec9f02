// SPDX-License-Identifier: MIT
#include "series_order.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "perspective.h"
#include "readout.h"

// Orders markers by their X value, and markers with equal values by picture y. The values come
// from the perspective map or the X axis; where they cannot be had, picture x takes their place.
std::vector<ViewPoint> markersInSeriesOrder(const DigitizingState& state,
                                            std::vector<ViewPoint> markers) {
    const std::optional<PerspectiveMap> map = activeMap(state);
    const ReferencePoints& p = state.points;
    // A zero x coordinate counts as a point not set.
    const bool xAxisSet = p.axisPointX[1] != 0 && p.axisPointX[2] != 0 &&
                          (p.axisPointX[1] != p.axisPointX[2] || p.axisPointY[1] != p.axisPointY[2]);
    bool valued = map.has_value() || xAxisSet;
    std::vector<std::pair<double, ViewPoint>> keyed;
    keyed.reserve(markers.size());
    for (const ViewPoint m : markers) {
        const double x =
            valued ? positionValues(map ? &*map : nullptr, state.settings, p, m.x, m.y).x : m.x;
        // One value that is not finite switches all markers to picture x: mixed keys would not
        // compare, and a NaN would break the ordering the sort relies on.
        valued = valued && std::isfinite(x);
        keyed.emplace_back(x, m);
    }
    if (!valued) {
        for (auto& [key, m] : keyed) {
            key = m.x;
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second.y < b.second.y);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        markers[i] = keyed[i].second;
    }
    return markers;
}
