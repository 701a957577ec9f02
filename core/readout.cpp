// SPDX-License-Identifier: MIT
#include "readout.h"

#include "number_format.h"
#include "transform.h"

// Turns picture positions into axis values, through the perspective map when there is one and
// through the axis reference points otherwise. The map is worked out from the state on each
// request. The live readout requests it itself, while a sample's value takes it from the caller,
// so one map can serve a whole run of samples.
std::optional<PerspectiveMap> activeMap(const DigitizingState& state) {
    if (!state.perspective.use) {
        return std::nullopt;
    }
    const auto map = calibrationMap(state.perspective, state.settings);
    if (const PerspectiveMap* defined = std::get_if<PerspectiveMap>(&map)) {
        return *defined;
    }
    return std::nullopt;
}

std::optional<ReadoutTexts> pointerReadout(const DigitizingState& state, double x, double y) {
    if (const std::optional<PerspectiveMap> map = activeMap(state)) {
        const PerspectiveValues v = perspectiveValues(*map, x, y);
        return ReadoutTexts{formatNumber(v.x, formatPattern(state.settings.XDataForm)),
                            formatNumber(v.y, formatPattern(state.settings.YDataForm))};
    }
    const ReferencePoints& p = state.points;
    // Points 1 and 2 belong to the X axis, 3 and 4 to the Y axis.
    if (p.axisPointX[1] == p.axisPointX[2] || p.axisPointY[3] == p.axisPointY[4]) {
        return std::nullopt;
    }
    return ReadoutTexts{
        formatNumber(axisValue(state.settings, p, Axis::X, x, y),
                     formatPattern(state.settings.XDataForm)),
        formatNumber(axisValue(state.settings, p, Axis::Y, x, y),
                     formatPattern(state.settings.YDataForm)),
    };
}

PerspectiveValues valuesOfSample(const DigitizingState& state, const PerspectiveMap* map,
                                 int series, int row) {
    // Each series owns two columns, x then y: series 2 reads columns 4 and 5.
    return positionValues(map, state.settings, state.points, state.samplePixels[row][2 * series],
                          state.samplePixels[row][2 * series + 1]);
}
