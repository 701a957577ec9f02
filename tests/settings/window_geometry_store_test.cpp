// SPDX-License-Identifier: MIT
#include "window_geometry_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Checks where the window's geometry is kept and that it comes back as it was saved. The path is
// made from that of the settings file, saving writes a short ini text, and reading gives a whole
// geometry or none at all. An empty settings path leads to an empty geometry path, from which
// nothing is read.
TEST(WindowGeometryStore, TheFileLiesBesideTheSettingsFile) {
    EXPECT_EQ(windowGeometryFilePath("/home/u/.config/vardelk/win.ini"),
              fs::path("/home/u/.config/vardelk/main-window.ini"));
    EXPECT_EQ(windowGeometryFilePath(""), fs::path());
    EXPECT_FALSE(readWindowGeometry(""));
}

TEST(WindowGeometryStore, WhatIsSavedIsReadBack) {
    TemporaryFolder folder;
    const fs::path file = folder / "config" / "main-window.ini";
    EXPECT_FALSE(readWindowGeometry(file)) << "no file yet";
    const WindowGeometry geometries[] = {
        {{29, 36, 972, 690}, false},
        {{-1500, -20, 1920, 1181}, true},
        {{INT_MIN, INT_MAX, INT_MAX, 0}, false},
    };
    for (const WindowGeometry& geometry : geometries) {
        // The first save has to make the config folder as well. The later ones replace the file,
        // so each read must give the newest geometry.
        saveWindowGeometry(geometry, file);
        EXPECT_EQ(readWindowGeometry(file), geometry) << readBytes(file);
    }
    // What the last geometry of the loop leaves, with the limits of a 32-bit int written out in
    // full.
    EXPECT_EQ(readBytes(file),
              "[MainWindow]\nLeft=-2147483648\nTop=2147483647\nWidth=2147483647\nHeight=0\n"
              "Maximized=0\n");
    EXPECT_EQ(folder.names().size(), 1U) << "nothing but the folder made for it";
}

TEST(WindowGeometryStore, AFileThatDoesNotHoldAGeometryGivesNone) {
    TemporaryFolder folder;
    const fs::path file = folder / "main-window.ini";
    const std::string sound = "[MainWindow]\nLeft=10\nTop=20\nWidth=1000\nHeight=700\n";
    writeBytes(file, sound + "Maximized=0\n");
    // The sound text must be accepted first; otherwise the broken ones could be refused for a
    // reason they all share.
    ASSERT_EQ(readWindowGeometry(file), (WindowGeometry{{10, 20, 1000, 700}, false}));
    const std::string broken[] = {
        "",
        sound,  // a key missing
        "[Other]\nLeft=10\nTop=20\nWidth=1000\nHeight=700\nMaximized=0\n",
        sound + "Maximized=2\n",  // neither 0 nor 1
        sound + "Maximized=yes\n",
        "[MainWindow]\nLeft=10px\nTop=20\nWidth=1000\nHeight=700\nMaximized=0\n",
        "[MainWindow]\nLeft=10\nTop=\nWidth=1000\nHeight=700\nMaximized=0\n",
        "[MainWindow]\nLeft=10\nTop=20\nWidth=1e3\nHeight=700\nMaximized=0\n",
        "[MainWindow]\nLeft=10\nTop=20\nWidth=1000\nHeight=2147483648\nMaximized=0\n",
        "[MainWindow]\nLeft=+10\nTop=20\nWidth=1000\nHeight=700\nMaximized=0\n",
    };
    for (const std::string& text : broken) {
        // Each text replaces the last. The height 2147483648, for example, is one more than a
        // 32-bit int holds.
        writeBytes(file, text);
        EXPECT_FALSE(readWindowGeometry(file)) << text;
    }
}

}  // namespace
