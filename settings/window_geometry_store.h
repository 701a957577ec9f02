// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>

#include "window_geometry.h"

// The main window's size and place, kept in a file of the program's own
// beside the settings file: "main-window.ini" in the folder of
// `settingsFile` (the folder the name names, not a link's target). An empty
// `settingsFile` gives an empty path, which reads as a missing file and is
// never written.
[[nodiscard]] std::filesystem::path windowGeometryFilePath(
    const std::filesystem::path& settingsFile);

// The geometry in `file`: section "MainWindow", keys "Left", "Top", "Width",
// "Height" (whole numbers of pixels, an int each) and "Maximized" (0 or 1).
// None when the file is missing or unreadable, or when a key is missing or
// not such a number: the window then opens as on a first start.
[[nodiscard]] std::optional<WindowGeometry> readWindowGeometry(const std::filesystem::path& file);

// Writes `geometry` to `file` in one replacement through the program's safe
// writer, making its folder when needed; a failure is not reported (the
// window simply opens as before the next time).
void saveWindowGeometry(const WindowGeometry& geometry, const std::filesystem::path& file);
