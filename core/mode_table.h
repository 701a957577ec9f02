// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The interaction modes and what moves between them, in one table: the next
// mode for each mode and each input, what a press on the picture takes in
// each mode, and how the window shows a mode. A new mode is a new row of the
// table in mode_table.cpp, a new control or gesture a new input and column;
// nothing else compares or assigns mode texts.
//
// A mode is held as its text, as in the digitizing state: "" idle, "X" and
// "X2" waiting for the X axis's start and end point, "Y" and "Y2" the same
// for the Y axis, "D" sampling the current series, "P1" to "P6" waiting for
// a point of the perspective window. A text outside these counts as idle.

// What can move the mode: the X-axis, Y-axis, Start/Stop and Save buttons
// (Command3, Command4, Command5, Command11) and a press on the picture that
// was taken (a refused press, a sample on a full series, moves nothing).
enum class ModeInput { XAxisButton, YAxisButton, StartStopButton, SaveButton, PicturePress };

// What a press on the picture takes in a mode.
enum class PressTakes { Nothing, ReferencePoint, Sample, PerspectivePoint };

struct PressMeaning {
    PressTakes takes = PressTakes::Nothing;
    // The reference point (1 to 4) for ReferencePoint, the perspective
    // window's point (1 to 6) for PerspectivePoint, else 0.
    int point = 0;
};

// The mode in which the next press takes point `point` (1 to 6) of the
// perspective window, after its "Point N" or "Check point N" button.
[[nodiscard]] std::string perspectivePointMode(int point);

// Whether `mode` is one of the modes above (a session file holds no other).
[[nodiscard]] bool isMode(std::string_view mode);

// The mode after `input` in `mode`.
[[nodiscard]] std::string nextMode(std::string_view mode, ModeInput input);

// What a press on the picture takes in `mode`.
[[nodiscard]] PressMeaning pressMeaning(std::string_view mode);

// Whether `mode` waits for a press on the picture: the picture area then
// shows the cross-hair pointer, else the arrow.
[[nodiscard]] bool expectsPress(std::string_view mode);

// The caption of the Start/Stop button (Command5) in `mode`: "&Stop" while
// sampling, "&Start" otherwise.
[[nodiscard]] const char* startStopCaption(std::string_view mode);
