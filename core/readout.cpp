// SPDX-License-Identifier: MIT
#include "readout.h"

#include "number_format.h"
#include "transform.h"

std::optional<ReadoutTexts> pointerReadout(const DigitizingState& state, double x, double y) {
    const ReferencePoints& p = state.points;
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
