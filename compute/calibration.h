// SPDX-License-Identifier: MIT
#pragma once

#include <array>

// The plain data that the computation reads: the eight values that persist
// between runs, the four reference points clicked on the picture, and the
// table of sampled picture positions. Positions are picture pixels, origin at
// the top-left corner, y growing downward; fractions are kept as they come.

inline constexpr int kSeriesCount = 7;
inline constexpr int kMaxSamples = 500;

enum class Axis { X, Y };

// The persisted settings, keyed in the settings file by these names.
// Format indices and log flags are doubles because they are stored and read
// back as numbers like the rest.
struct AxisSettings {
    double XaxisMin = 0;
    double XaxisMax = 0;
    double YaxisMin = 0;
    double YaxisMax = 0;
    double XDataForm = 0;
    double YDataForm = 0;
    double XLogFlag = 0;
    double YLogFlag = 0;
};

// Reference points: index 1 = X-axis start, 2 = X-axis end, 3 = Y-axis start,
// 4 = Y-axis end. Indices 0, 5 and 6 exist because the reset clears entries
// 0 to 6 in its series loop. A point whose x coordinate is 0 counts as unset.
struct ReferencePoints {
    std::array<double, 7> axisPointX{};
    std::array<double, 7> axisPointY{};
};

// samplePixels[p][2*s] is x and samplePixels[p][2*s+1] is y of sample p
// (1..500) of series s (0..6). Row 0 is never written.
using SamplePixels = std::array<std::array<double, 2 * kSeriesCount>, kMaxSamples + 1>;
