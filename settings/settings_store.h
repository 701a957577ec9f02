// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>

#include "calibration.h"

// The settings file: $XDG_CONFIG_HOME/vardelk/win.ini, or
// ~/.config/vardelk/win.ini when XDG_CONFIG_HOME is unset or empty.
// A relative XDG_CONFIG_HOME counts as unset. The home folder is $HOME, else
// the account's home folder; with neither the path is empty, which reads as
// a missing file and is never written.
[[nodiscard]] std::filesystem::path settingsFilePath();

// What the start found in the settings file.
struct LoadedSettings {
    AxisSettings settings;
    // Larger than the settings file may be (kMaxIniFileBytes): nothing was
    // read from it, and nothing will be written to it.
    bool fileTooLarge = false;
};

// Reads the eight keys of section "VARDELK", with their defaults and
// replacements (a missing or zero XaxisMax becomes 1, and so on).
// Each value is read with numericValue, so a text that is not a number is 0
// and a value too large for a double (say "1E999") is the largest double.
// First, under the file's UpdateLock, a save in place that a killed program
// left unfinished is completed (completeInterruptedRewrite).
[[nodiscard]] LoadedSettings readSettingsFile(const std::filesystem::path& file);
[[nodiscard]] AxisSettings loadSettings(const std::filesystem::path& file);

// Writes the eight keys in their order, in one replacement of the file (all
// or none); a failure is not reported.
// Each value is exactGeneralText(value) with a blank in front when it is not
// negative (" 0", " 100", "-2.5", " 0.30000000000000004"), so it reads back
// as the same double. An infinite or NaN value is written as
// " 0", so the next start gives the key's value for 0.
//
// With `asRead`, the settings as this run read them, a key whose value has
// not changed since takes the value the file holds now, as read when it is
// written: another run of the program may have changed it meanwhile. A key
// the file does not hold (or holds empty) keeps this run's value. The read,
// the choice and the write happen under the file's UpdateLock, so two runs
// ending at the same moment write one after the other.
void saveSettings(const AxisSettings& settings, const std::filesystem::path& file,
                  const std::optional<AxisSettings>& asRead = std::nullopt);
