// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

// Starts reading the system's font configuration on a thread of its own.
// Started before the application object, the reading overlaps the
// connection to the display that the application object makes, instead of
// following it when the first text is laid out. Join the thread before the
// first font is looked up (it is joined at the latest when the returned object
// goes).
[[nodiscard]] std::jthread startFontConfiguration();
