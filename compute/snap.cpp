// SPDX-License-Identifier: MIT
#include "snap.h"

#include <span>

#include "line_snap.h"
#include "marker_snap.h"

namespace {

using Feature = SnappedPress::Feature;

// Runs the one detector `feature` names; every outcome other than Snapped leaves the switch for
// the shared return below, so the caller needn't tell a missing feature from an ambiguous one.
SnappedPress tryFeature(const PixelView& picture, ViewPoint press, double reach, Feature feature) {
    switch (feature) {
        case Feature::Marker: {
            const MarkerSnap marker = snapToMarker(picture, press, reach);
            if (marker.outcome == MarkerSnap::Outcome::Snapped) {
                return {Feature::Marker, marker.centre};
            }
            break;
        }
        case Feature::Line:
        case Feature::Crossing: {
            // Both detectors give a LineSnap, which doesn't say which of them ran; `feature`
            // carries that into the result.
            const LineSnap line = feature == Feature::Line ? snapToLine(picture, press, reach)
                                                           : snapToCrossing(picture, press, reach);
            if (line.outcome == LineSnap::Outcome::Snapped) {
                return {feature, line.at};
            }
            break;
        }
        case Feature::None:
            break;
    }
    return {Feature::None, press};
}

}  // namespace

SnappedPress snapPress(const PixelView& picture, ViewPoint press, double reach, SnapFor what) {
    // Array order is priority: a sample near both a marker and a line takes the marker, and never
    // tries a crossing.
    static constexpr Feature kForSample[] = {Feature::Marker, Feature::Line};
    static constexpr Feature kForReference[] = {Feature::Crossing, Feature::Line, Feature::Marker};
    // The lists differ in length (2 and 3), so a span gives the loop one type for both.
    const auto order = [&]() -> std::span<const Feature> {
        if (what == SnapFor::Sample) {
            return kForSample;
        }
        return kForReference;
    }();
    // Each try starts from the original `press`, so a failed one cannot shift the next.
    for (const Feature feature : order) {
        const SnappedPress found = tryFeature(picture, press, reach, feature);
        if (found.snapped()) {
            return found;
        }
    }
    return {Feature::None, press};
}
