// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

#include "calibration.h"
#include "mark.h"
#include "perspective.h"

// The one digitizing state of the main window. Everything a handler reads or
// changes lives here; the widgets only mirror it.
struct DigitizingState {
    // "", "X", "X2", "Y", "Y2" or "D" (see the main window's mode switch).
    std::string interactionMode;
    int currentSeries = 0;                        // 0..6
    std::array<int, kSeriesCount> sampleCount{};  // 0..kMaxSamples each
    // Rows above a series' count keep what they held: redo brings them back.
    SamplePixels samplePixels{};
    std::array<std::string, kSeriesCount> seriesName;
    std::array<int, kSeriesCount> seriesSaveFlag{1, 0, 0, 0, 0, 0, 0};
    ReferencePoints points;
    // The four-point map of a picture taken at an angle, used in place of
    // the two-point axes while it is switched on.
    PerspectiveCalibration perspective;
    AxisSettings settings;
    std::string headerText;
    double programVersion = 1.11;

    int markRadius = 4;
    Rgb sampleMarkColour{255, 0, 0};
    Rgb axisMarkColour{0, 0, 255};
};

// The picture position held in row `row` (0..kMaxSamples) of `series`.
[[nodiscard]] inline ViewPoint samplePoint(const DigitizingState& state, int series, int row) {
    const auto& cells = state.samplePixels[row];
    return {cells[2 * series], cells[2 * series + 1]};
}
