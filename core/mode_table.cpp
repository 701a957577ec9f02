// SPDX-License-Identifier: MIT
#include "mode_table.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::size_t kInputCount = 5;

struct ModeRow {
    const char* mode;
    // The next mode for each input, in the order of ModeInput.
    std::array<const char*, kInputCount> next;
    PressMeaning press;
    const char* startStopCaption;
};

// The axis buttons stop sampling and start their axis from any mode; Start
// only starts from idle and Stop only stops sampling, so the button does
// nothing while an axis is being set; Save stops whatever was going on.
// A row: the mode; the next mode after the X-axis, Y-axis, Start/Stop and
// Save buttons and after a press taken; what a press takes; the caption.
constexpr ModeRow kModes[] = {
    {"", {"X", "Y", "D", "", ""}, {PressTakes::Nothing, 0}, "&Start"},
    {"X", {"X", "Y", "X", "", "X2"}, {PressTakes::ReferencePoint, 1}, "&Start"},
    {"X2", {"X", "Y", "X2", "", ""}, {PressTakes::ReferencePoint, 2}, "&Start"},
    {"Y", {"X", "Y", "Y", "", "Y2"}, {PressTakes::ReferencePoint, 3}, "&Start"},
    {"Y2", {"X", "Y", "Y2", "", ""}, {PressTakes::ReferencePoint, 4}, "&Start"},
    {"D", {"X", "Y", "", "", "D"}, {PressTakes::Sample, 0}, "&Stop"},
    // A perspective point is one press, after which the program is idle.
    {"P1", {"X", "Y", "P1", "", ""}, {PressTakes::PerspectivePoint, 1}, "&Start"},
    {"P2", {"X", "Y", "P2", "", ""}, {PressTakes::PerspectivePoint, 2}, "&Start"},
    {"P3", {"X", "Y", "P3", "", ""}, {PressTakes::PerspectivePoint, 3}, "&Start"},
    {"P4", {"X", "Y", "P4", "", ""}, {PressTakes::PerspectivePoint, 4}, "&Start"},
    {"P5", {"X", "Y", "P5", "", ""}, {PressTakes::PerspectivePoint, 5}, "&Start"},
    {"P6", {"X", "Y", "P6", "", ""}, {PressTakes::PerspectivePoint, 6}, "&Start"},
};

const ModeRow& rowOf(std::string_view mode) {
    for (const ModeRow& row : kModes) {
        if (mode == row.mode) {
            return row;
        }
    }
    return kModes[0];
}

}  // namespace

bool isMode(std::string_view mode) {
    for (const ModeRow& row : kModes) {
        if (mode == row.mode) {
            return true;
        }
    }
    return false;
}

std::string nextMode(std::string_view mode, ModeInput input) {
    return rowOf(mode).next[static_cast<std::size_t>(input)];
}

PressMeaning pressMeaning(std::string_view mode) {
    return rowOf(mode).press;
}

std::string perspectivePointMode(int point) {
    for (const ModeRow& row : kModes) {
        if (row.press.takes == PressTakes::PerspectivePoint && row.press.point == point) {
            return row.mode;
        }
    }
    return kModes[0].mode;
}

bool expectsPress(std::string_view mode) {
    return rowOf(mode).press.takes != PressTakes::Nothing;
}

const char* startStopCaption(std::string_view mode) {
    return rowOf(mode).startStopCaption;
}
