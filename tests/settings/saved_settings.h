// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "calibration.h"

// A settings file of another section and ours, and the settings the fault
// tests save over it, told apart from the defaults by every key.

inline const std::string kGoodFile = "[Display]\nZoom=2\n[VARDELK]\nXaxisMin= 5\nXaxisMax= 100\n";
inline const AxisSettings kSaved{1, 2, 3, 4, 5, 6, 1, 1};

inline bool isDefault(const AxisSettings& s) {
    return s.XaxisMin == 0 && s.XaxisMax == 1 && s.YaxisMin == 0 && s.YaxisMax == 1 &&
           s.XDataForm == 3 && s.YDataForm == 8 && s.XLogFlag == 0 && s.YLogFlag == 0;
}

inline bool isSaved(const AxisSettings& s) {
    return s.XaxisMin == 1 && s.XaxisMax == 2 && s.YaxisMin == 3 && s.YaxisMax == 4 &&
           s.XDataForm == 5 && s.YDataForm == 6 && s.XLogFlag == 1 && s.YLogFlag == 1;
}
