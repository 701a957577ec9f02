// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The zoom as the user reads it: "400 %", "27.5 %" below 100 % where a whole
// percent would hide the difference between two close views.
[[nodiscard]] QString zoomText(double zoom);
