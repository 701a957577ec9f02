#pragma once

#include <array>
#include <string>

#include "calibration.h"

inline constexpr int kCommandArgCapacity = 20;

// What the start-up prepares before the main window is built.
struct StartupData {
    double programVersion = 0;
    AxisSettings settings;
    // Numbered from 1; element 0 is unused. Arguments past the 20th are dropped.
    std::array<std::string, kCommandArgCapacity + 1> commandArgs;
};

// The start before any window: the version, the settings from the settings
// file, and the command-line arguments (argv[1] onward, already split).
[[nodiscard]] StartupData prepareStart(int argc, const char* const* argv);
