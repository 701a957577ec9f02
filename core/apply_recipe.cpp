// SPDX-License-Identifier: MIT
#include "apply_recipe.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "curve_trace.h"
#include "extraction_area.h"
#include "grid_lines.h"
#include "line_ink.h"
#include "marker_extraction.h"
#include "readout.h"
#include "series_order.h"

namespace {

// Turns a session and a new picture into a digitizing state with freshly extracted samples.
// appliedState first lets recipeRefusal rule out a session without extraction settings or
// calibration, then either traces a curve through curvePoints or extracts markers, and writes the
// points into the current series of a copy of the session's state. The session itself is not
// changed, so it can be applied to picture after picture. Each step that fails hands back a
// sentence in place of its result.
Rgb colourAt(const PixelView& picture, int x, int y) {
    const std::uint32_t pixel = picture.at(x, y);
    return {redOf(pixel), greenOf(pixel), blueOf(pixel)};
}

// The pixel nearest `near` within the search radius whose colour lies within
// `tolerance` of `colour`.
std::optional<ViewPoint> nearestPixelOf(const PixelView& picture, ViewPoint near, Rgb colour,
                                        int tolerance) {
    const int cx = static_cast<int>(std::lround(near.x));
    const int cy = static_cast<int>(std::lround(near.y));
    std::optional<ViewPoint> best;
    double bestDistance = 0;
    // Scans a square of 25 by 25 pixels around the rounded centre; the distance test below cuts it
    // to a circle.
    for (int y = cy - kCurveStartSearchRadius; y <= cy + kCurveStartSearchRadius; ++y) {
        for (int x = cx - kCurveStartSearchRadius; x <= cx + kCurveStartSearchRadius; ++x) {
            // The bounds test must come first, since the square may reach over the picture's edge
            // and colourAt reads the pixel unchecked.
            if (!picture.contains(x, y) ||
                rgbDistance(colourAt(picture, x, y), colour) > tolerance) {
                continue;
            }
            const double distance = (x - near.x) * (x - near.x) + (y - near.y) * (y - near.y);
            // Squared distances are compared, measured from the unrounded point. With a radius of
            // 12 the limit is 144, so a corner 12 across and 12 down (288) is out. On a tie the
            // pixel met first stays, the upper one, then the left one.
            if (distance <= double(kCurveStartSearchRadius) * kCurveStartSearchRadius &&
                (!best || distance < bestDistance)) {
                best = ViewPoint{double(x), double(y)};
                bestDistance = distance;
            }
        }
    }
    return best;
}

// With the perspective in use only its map counts and the axis points are not looked at. Otherwise
// all four points are needed, and an x of 0 marks a point as unset.
bool calibrated(const DigitizingState& state) {
    if (state.perspective.use) {
        return activeMap(state).has_value();
    }
    for (int p = 1; p <= 4; ++p) {
        if (state.points.axisPointX[p] == 0) {
            return false;
        }
    }
    return true;
}

std::variant<std::vector<ViewPoint>, std::string> curvePoints(const ExtractionSettings& settings,
                                                              const PixelView& picture,
                                                              const ExtractionArea& area) {
    if (!settings.curveStart) {
        return std::string("The session's extraction has no start point for its curve.");
    }
    const ViewPoint start = *settings.curveStart;
    const int sx = static_cast<int>(std::lround(start.x));
    const int sy = static_cast<int>(std::lround(start.y));
    if (!picture.contains(sx, sy)) {
        return std::string("The curve's start point lies outside the picture.");
    }
    // value_or evaluates its argument even when a colour was picked, so the bounds check above is
    // needed in both cases.
    const Rgb colour = settings.colour.value_or(colourAt(picture, sx, sy));
    // In another figure the line may run a few pixels beside the session's start point, so the
    // trace starts from the nearest matching pixel instead.
    const std::optional<ViewPoint> seed =
        nearestPixelOf(picture, start, colour, settings.tolerance);
    if (!seed) {
        return std::string("No line of the curve's colour was found near its start point.");
    }
    const CurveTrace trace =
        traceCurve(picture, *seed,
                   curveTraceRequest(settings, colour, area, findGridLines(picture, area.bounds())));
    if (trace.outcome != CurveTrace::Outcome::Traced || trace.points.empty()) {
        return std::string("No curve was found at its start point.");
    }
    return trace.points;
}

}  // namespace

std::string recipeRefusal(const Session& session) {
    if (!session.extraction) {
        return "The session holds no extraction settings: use the Extract window once and save it.";
    }
    if (!calibrated(session.state)) {
        return "The session's axes are not calibrated.";
    }
    return {};
}

std::variant<DigitizingState, std::string> appliedState(const Session& session,
                                                        const PixelView& picture) {
    if (std::string refusal = recipeRefusal(session); !refusal.empty()) {
        return refusal;
    }
    DigitizingState state = session.state;
    // Dereferencing is sound only because recipeRefusal has turned away a session without
    // extraction settings.
    const ExtractionSettings& settings = *session.extraction;
    const ExtractionArea area =
        extractionArea(settings, state.points, picture.width, picture.height);
    std::vector<ViewPoint> found;
    if (settings.what == ExtractionSettings::Target::Curve) {
        auto curve = curvePoints(settings, picture, area);
        if (auto* reason = std::get_if<std::string>(&curve)) {
            return std::move(*reason);
        }
        found = std::move(std::get<std::vector<ViewPoint>>(curve));
    } else {
        // An extraction without a result and one with an empty list are treated alike.
        found = extractMarkers(picture, settings, area).value_or(std::vector<ViewPoint>{});
        if (found.empty()) {
            return std::string("No markers were found.");
        }
        found = markersInSeriesOrder(state, std::move(found));
    }
    // Cut only after ordering, so that the samples dropped are the last in series order or along
    // the curve.
    if (found.size() > static_cast<std::size_t>(kMaxSamples)) {
        found.resize(kMaxSamples);
    }
    // Empties all series, or the samples of the recipe's own picture would remain among the new
    // ones.
    state.samplePixels = {};
    state.sampleCount = {};
    const int series = state.currentSeries;
    for (std::size_t n = 0; n < found.size(); ++n) {
        // Samples start at row 1, and a series owns two neighbouring columns: for series 2,
        // found[0] goes to row 1, x in column 4 and y in column 5.
        state.samplePixels[n + 1][2 * series] = found[n].x;
        state.samplePixels[n + 1][2 * series + 1] = found[n].y;
    }
    state.sampleCount[series] = static_cast<int>(found.size());
    state.seriesSaveFlag = {};
    state.seriesSaveFlag[series] = 1;
    return state;
}
