// SPDX-License-Identifier: MIT
#include "extract_window_place.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

namespace {

std::int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
    // Negative when the two lie apart. Both lengths are tested below, since two negative ones
    // would multiply to a positive area. 64 bits keep the product from overflowing.
    const std::int64_t w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const std::int64_t h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

bool holds(const ScreenRect& r, ScreenPoint p) {
    // The right and bottom edges are outside: left 0 with width 100 holds 0 to 99.
    return p.x >= r.left && p.x < r.left + r.width && p.y >= r.top && p.y < r.top + r.height;
}

// `from` moved into [low, high - size], or to `low` where it cannot fit.
int within(int from, int size, int low, int high) {
    return std::max(low, std::min(from, high - size));
}

}  // namespace

ScreenPoint extractWindowPlace(int width, int height, const ExtractWindowSurroundings& around) {
    const ScreenRect& screen = around.screen;
    const ScreenRect& main = around.mainFrame;
    const ScreenRect& area = around.pictureArea;
    const std::array xs = {main.left + main.width, main.left - width, area.left + area.width,
                           screen.left + screen.width - width};
    const std::array ys = {main.top, area.top, screen.top, screen.top + screen.height - height};
    const bool pointerOverArea = around.pointer && holds(area, *around.pointer);
    ScreenPoint best;
    std::tuple<bool, std::int64_t, std::int64_t> bestCost;
    bool first = true;
    for (const int x : xs) {
        for (const int y : ys) {
            // Each candidate is moved into the screen before it is judged: on a screen 1280 wide,
            // a window 300 wide wanted at 1100 is judged at 980.
            const ScreenRect r{within(x, width, screen.left, screen.left + screen.width),
                               within(y, height, screen.top, screen.top + screen.height), width,
                               height};
            // Tuples compare from the left and false sorts before true, so a later cost counts
            // only when the earlier ones are equal.
            const std::tuple cost(pointerOverArea && holds(r, *around.pointer),
                                  overlap(r, area), overlap(r, main));
            // Strictly less, so that of equal places the first one tried stays.
            if (first || cost < bestCost) {
                best = {r.left, r.top};
                bestCost = cost;
                first = false;
            }
        }
    }
    return best;
}
