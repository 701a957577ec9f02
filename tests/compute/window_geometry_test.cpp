// SPDX-License-Identifier: MIT
#include "window_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

// Feeds openingGeometry a saved window placement, the design rectangle and a list of screens, and
// compares the placement it returns, maximized flag included. The table goes from placements kept
// as they were, through sizes raised to the design and windows brought back from off the screens,
// to windows cut to their screen. The stream operators turn both types into readable text for the
// failure messages.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

// Both operators stay outside the unnamed namespace, because GoogleTest finds them through the
// namespace of their argument's type and would otherwise print raw bytes.
std::ostream& operator<<(std::ostream& out, const WindowGeometry& g) {
    return out << g.normal << (g.maximized ? " maximized" : "");
}

namespace {

// The main window's design: its client area at 29, 36, 972 x 690.
constexpr ScreenRect kDesign{29, 36, 972, 690};
// A 1280 x 1024 screen with a panel of 30 pixels at the bottom, and a
// 1920 x 1200 one to its right whose top lies 100 pixels lower.
constexpr ScreenRect kLeftScreen{0, 0, 1280, 994};
// With its top at 100, the area above it from x = 1280 on belongs to no screen; the row at (1500,
// 0) falls into it.
constexpr ScreenRect kRightScreen{1280, 100, 1920, 1200};
const std::vector<ScreenRect> kTwoScreens = {kLeftScreen, kRightScreen};

// Cutting works per side: at x = 300 a width of 1000 fits the 1280 pixels, so x stays although the
// window ends at 1300, while the height of 1000 is cut to 994 and y moves to 0. The cut stops at
// the design size, so an 800 x 600 screen still gets 972 x 690.
TEST(WindowGeometry, OpensWhereItWasOrAtTheDesignWhenThatCannotBe) {
    struct Row {
        const char* what;
        std::optional<WindowGeometry> saved;
        std::vector<ScreenRect> screens;
        WindowGeometry opening;
    };
    // The rows at x = 1180 and 1181 mark the limit of the grip: on a screen 1280 wide they leave
    // 100 and 99 pixels of the title rows in reach, and only the first is kept. A window sent back
    // lands at the design's offset from its screen's corner, so a screen at (2000, 500) gives
    // (2029, 536). With INT_MAX in all four numbers, sums such as left plus width would overflow
    // an int.
    const Row rows[] = {
        // Kept as it was.
        {"a first start", std::nullopt, kTwoScreens, {kDesign, false}},
        {"the design size where it was",
         {{{300, 200, 972, 690}, false}},
         kTwoScreens,
         {{300, 200, 972, 690}, false}},
        {"grown on the right screen",
         {{{1400, 150, 1800, 1100}, false}},
         kTwoScreens,
         {{1400, 150, 1800, 1100}, false}},
        {"maximized, with where it returns to",
         {{{29, 36, 972, 690}, true}},
         kTwoScreens,
         {{29, 36, 972, 690}, true}},
        {"half off the screen, the title bar still in reach",
         {{{1180, 500, 972, 690}, false}},
         {kLeftScreen},
         {{1180, 500, 972, 690}, false}},
        {"its top row on the screen's top edge",
         {{{-800, 0, 972, 690}, false}},
         {kLeftScreen},
         {{-800, 0, 972, 690}, false}},

        // Smaller than the design: each side raised alone.
        {"too narrow", {{{100, 100, 500, 800}, false}}, kTwoScreens, {{100, 100, 972, 800}, false}},
        {"too low", {{{100, 100, 1000, 10}, false}}, kTwoScreens, {{100, 100, 1000, 690}, false}},
        {"no size at all", {{{100, 100, 0, -5}, true}}, kTwoScreens, {{100, 100, 972, 690}, true}},

        // Off every screen: at the design's place, its size kept.
        {"a screen unplugged",
         {{{1400, 150, 1200, 800}, true}},
         {kLeftScreen},
         {{29, 36, 1200, 800}, true}},
        {"less of the title rows in reach than a grip",
         {{{1181, 500, 972, 690}, false}},
         {kLeftScreen},
         {kDesign, false}},
        {"its top above the screen",
         {{{100, -1, 972, 690}, false}},
         {kLeftScreen},
         {{29, 36, 972, 690}, false}},
        {"below the panel", {{{100, 980, 972, 690}, false}}, {kLeftScreen}, {kDesign, false}},
        {"in the gap above the right screen",
         {{{1500, 0, 972, 690}, false}},
         kTwoScreens,
         {kDesign, false}},
        {"as far as a number goes",
         {{{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, false}},
         kTwoScreens,
         {{0, 0, 1280, 994}, false}},
        {"as far back as a number goes",
         {{{INT_MIN, INT_MIN, 972, 690}, false}},
         kTwoScreens,
         {kDesign, false}},
        {"the design's place off the screens too",
         {{{0, 0, 972, 690}, false}},
         {{2000, 500, 1920, 1200}},
         {{2029, 536, 972, 690}, false}},

        // Larger than its screen: cut to it, and moved onto it.
        {"wider than the left screen",
         {{{200, 50, 1500, 700}, false}},
         kTwoScreens,
         {{0, 50, 1280, 700}, false}},
        {"taller than the left screen",
         {{{300, 100, 1000, 1000}, false}},
         kTwoScreens,
         {{300, 0, 1000, 994}, false}},
        {"too large for the right screen",
         {{{1500, 200, 2500, 1500}, false}},
         kTwoScreens,
         {{1280, 100, 1920, 1200}, false}},
        {"a screen smaller than the design",
         {{{0, 0, 1200, 900}, false}},
         {{0, 0, 800, 600}},
         {{0, 0, 972, 690}, false}},
        {"the design on a screen smaller than it",
         {{{29, 36, 972, 690}, false}},
         {{0, 0, 800, 600}},
         {{29, 36, 972, 690}, false}},

        // No screen known: only the size is raised.
        {"no screens", {{{5000, 5000, 100, 100}, false}}, {}, {{5000, 5000, 972, 690}, false}},
    };
    for (const Row& row : rows) {
        // The row's name goes into the message because the loop sets no trace, and EXPECT lets the
        // remaining rows run after a mismatch.
        EXPECT_EQ(openingGeometry(row.saved, kDesign, row.screens), row.opening) << row.what;
    }
}

}  // namespace
