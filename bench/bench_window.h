// SPDX-License-Identifier: MIT
#pragma once

// The main window the benchmarks on real windows start from: version 1.11,
// the axes valued 0 to 10 and 0 to 30 with the patterns "0.00" and "0.0",
// both linear, and the settings file in a folder that lasts the whole run.
// Not shown, and without a picture.

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include "main_window.h"

inline std::unique_ptr<MainWindow> benchMainWindow() {
    StartupData start;
    start.programVersion = 1.11;
    start.settings = {0, 10, 0, 30, 3, 4, 0, 0};
    static QTemporaryDir settingsDir;
    return std::make_unique<MainWindow>(
        start, std::filesystem::path(settingsDir.path().toStdString()) / "win.ini");
}
