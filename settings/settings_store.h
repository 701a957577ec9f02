#pragma once

#include <filesystem>

#include "calibration.h"

// The settings file: $XDG_CONFIG_HOME/vardelk/win.ini, or
// ~/.config/vardelk/win.ini when XDG_CONFIG_HOME is unset or empty.
[[nodiscard]] std::filesystem::path settingsFilePath();

// Reads the eight keys of section "VARDELK", with their defaults and
// replacements (a missing or zero XaxisMax becomes 1, and so on).
[[nodiscard]] AxisSettings loadSettings(const std::filesystem::path& file);

// Writes the eight keys in their order; a failure is not reported.
void saveSettings(const AxisSettings& settings, const std::filesystem::path& file);
