// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "digitizing_state.h"

// A local date and time as the title line of the output shows it.
struct LocalDateTime {
    int year = 0;  // four digits; the title shows the last two
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The number of data rows: the largest sample count among the series ticked
// for saving, 0 when none.
[[nodiscard]] int maxSavedCount(const DigitizingState& state);

// The whole output table as UTF-8 text, every line ending in CR LF. A line
// break inside the header text or a series name (CR LF, CR, LF, U+2028 or
// U+2029) is written as one blank, so that each stays on its comment line.
[[nodiscard]] std::string buildOutputText(const DigitizingState& state, const LocalDateTime& now);
