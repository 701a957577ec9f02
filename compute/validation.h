// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calibration.h"

// Outcome of the check before output: result 1 lets the output go ahead;
// result 0 refuses it, and `message` is the text to show the user.
struct OutputValidation {
    int result = 1;
    std::string message;
};

[[nodiscard]] OutputValidation validateForOutput(const AxisSettings& settings,
                                                 const ReferencePoints& points);

// True when both ends of a logarithmic axis are above 0.
[[nodiscard]] bool isLogRangeValid(double min, double max);

// The warning shown when a log box is ticked on an axis that fails isLogRangeValid.
extern const char* const kLogAxisWarning;
