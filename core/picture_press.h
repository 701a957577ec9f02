// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "digitizing_state.h"
#include "edit.h"
#include "picture_view.h"

// What a press on the picture did to the state.
struct PressResult {
    std::optional<Edit> edit;  // the change it made, applied already
    bool refused = false;      // a sample on a full series: nothing changed
    int perspectivePoint = 0;  // the perspective point (1 to 6) taken, else 0
};

// A press on the picture at `at` in the state's mode: it takes what the mode
// table says the mode takes (a reference point, a sample of the current
// series or a point of the perspective calibration) as an edit applied to
// `state`, and moves the mode on. In idle
// nothing happens; on a full series the press is refused.
PressResult pressPicture(DigitizingState& state, ViewPoint at);
