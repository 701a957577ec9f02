// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "extract_window_place.h"

// Where the Extract window goes on a 1280 x 1024 screen, by the main
// window's frame and picture area and by the pointer: the window (222 x 361
// with its frame, as in German under a window manager) covers no picture
// where a place beside the main window or over its controls has room, and
// otherwise as little of it as any place, never the picture under the pointer.

namespace {

constexpr ScreenRect kScreen{0, 0, 1280, 1024};
constexpr int kWidth = 222;
constexpr int kHeight = 361;

struct PlaceCase {
    const char* what;
    ExtractWindowSurroundings around;
    ScreenPoint place;
};

class ExtractWindowPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(ExtractWindowPlace, CoversTheLeastOfThePictureArea) {
    const PlaceCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const ScreenPoint place = extractWindowPlace(kWidth, kHeight, c.around);
    EXPECT_EQ(place.x, c.place.x);
    EXPECT_EQ(place.y, c.place.y);
}

// The main window at its design size and place has its frame at (29, 36)
// with no window manager, its picture area 825 x 609 in the frame's corner;
// maximized its frame is the screen's and the area 1133 x 913 below a title
// bar of 30.
INSTANTIATE_TEST_SUITE_P(
    Surroundings, ExtractWindowPlace,
    testing::Values(
        PlaceCase{"right of the main window, level with its top",
                  {kScreen, {29, 36, 972, 690}, {29, 36, 825, 609}, ScreenPoint{400, 300}},
                  {1001, 36}},
        PlaceCase{"left of a main window at the screen's right edge",
                  {kScreen, {300, 100, 972, 690}, {300, 100, 825, 609}, std::nullopt},
                  {78, 100}},
        PlaceCase{"where neither side has room: below the area, over as little of the window as can be",
                  {kScreen, {200, 50, 972, 690}, {200, 50, 825, 609}, std::nullopt},
                  {0, 663}},
        PlaceCase{"maximized: over the controls where the strip below the area is taller",
                  {kScreen, {0, 0, 1280, 1024}, {0, 30, 1133, 913}, std::nullopt},
                  {1058, 663}},
        PlaceCase{"maximized, the pointer over the picture there: above it instead",
                  {kScreen, {0, 0, 1280, 1024}, {0, 30, 1133, 913}, ScreenPoint{1100, 800}},
                  {1058, 0}},
        PlaceCase{"maximized, the pointer over the controls: covering it is no matter",
                  {kScreen, {0, 0, 1280, 1024}, {0, 30, 1133, 913}, ScreenPoint{1200, 800}},
                  {1058, 663}},
        PlaceCase{"a screen smaller than the window: its top-left corner",
                  {{0, 0, 200, 300}, {0, 0, 200, 300}, {0, 0, 100, 200}, std::nullopt},
                  {0, 0}},
        PlaceCase{"a screen that does not start at 0: inside it",
                  {{1280, 0, 1280, 1024}, {1280, 0, 1280, 1024}, {1280, 30, 1133, 913},
                   std::nullopt},
                  {2338, 663}}),
    [](const testing::TestParamInfo<PlaceCase>& info) {
        return "Case" + std::to_string(info.index);
    });

}  // namespace
