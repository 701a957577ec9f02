// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "window_geometry.h"

// A position on the screen in logical pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// What the Extract window's place is chosen against, all on the screen:
// the part of it that windows may take, the main window's frame, its
// picture area, and the pointer while it is over the screen.
struct ExtractWindowSurroundings {
    ScreenRect screen;
    ScreenRect mainFrame;
    ScreenRect pictureArea;
    std::optional<ScreenPoint> pointer;
};

// The top-left corner of the Extract window's frame, `width` x `height`:
// inside the screen as far as its size allows, and among the places beside
// the main window, its picture area and the screen's edges, the one that
//  1. leaves the picture under the pointer uncovered (while the pointer is
//     over the picture area),
//  2. covers the least of the picture area,
//  3. covers the least of the main window,
//  4. comes first in this order: right of the main window, left of it, over
//     its controls right of the picture area, against the screen's right
//     edge; level with the main window's top, then the area's, the screen's
//     top, its bottom.
// Beside a main window at its design size on a 1280 x 1024 screen it is
// right of it, level with its top.
[[nodiscard]] ScreenPoint extractWindowPlace(int width, int height,
                                             const ExtractWindowSurroundings& around);
