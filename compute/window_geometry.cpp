// SPDX-License-Identifier: MIT
#include "window_geometry.h"

#include <algorithm>

namespace {

// Overlaps in 64 bits: a saved place may be anywhere an int reaches.
struct Overlap {
    long long width = 0;
    long long height = 0;
};

Overlap overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long left = std::max<long long>(a.left, b.left);
    const long long top = std::max<long long>(a.top, b.top);
    const long long right = std::min<long long>(0LL + a.left + a.width, 0LL + b.left + b.width);
    const long long bottom = std::min<long long>(0LL + a.top + a.height, 0LL + b.top + b.height);
    return {std::max(0LL, right - left), std::max(0LL, bottom - top)};
}

// The rows of a client area by which its window is taken and moved.
ScreenRect topRows(const ScreenRect& window) {
    return {window.left, window.top, window.width, std::min(window.height, kReachableHeight)};
}

bool reachable(const ScreenRect& window, const ScreenRect& screen) {
    const ScreenRect rows = topRows(window);
    const Overlap on = overlap(rows, screen);
    return on.width >= std::min(rows.width, kReachableWidth) && on.height >= rows.height;
}

bool onAnyScreen(const ScreenRect& window, std::span<const ScreenRect> screens) {
    return std::any_of(screens.begin(), screens.end(),
                       [&](const ScreenRect& screen) { return reachable(window, screen); });
}

// The screen that holds most of the window's top rows; the primary one when
// none holds any.
const ScreenRect& screenOf(const ScreenRect& window, std::span<const ScreenRect> screens) {
    const ScreenRect* best = &screens.front();
    long long most = 0;
    for (const ScreenRect& screen : screens) {
        const Overlap on = overlap(topRows(window), screen);
        if (on.width * on.height > most) {
            most = on.width * on.height;
            best = &screen;
        }
    }
    return *best;
}

// One side of a window cut to a screen: its start moved back so that it
// ends on the screen, but not before the screen's start.
int fitted(int start, int length, int screenStart, int screenLength) {
    const long long end = 0LL + screenStart + screenLength;
    return static_cast<int>(
        std::max<long long>(screenStart, std::min<long long>(start, end - length)));
}

}  // namespace

WindowGeometry openingGeometry(const std::optional<WindowGeometry>& saved, const ScreenRect& design,
                               std::span<const ScreenRect> screens) {
    if (!saved) {
        return {design, false};
    }
    WindowGeometry opening = *saved;
    ScreenRect& window = opening.normal;
    window.width = std::max(window.width, design.width);
    window.height = std::max(window.height, design.height);
    if (screens.empty()) {
        return opening;
    }
    if (!onAnyScreen(window, screens)) {
        ScreenRect place = design;
        if (!onAnyScreen(design, screens)) {
            place.left += screens.front().left;
            place.top += screens.front().top;
        }
        window.left = place.left;
        window.top = place.top;
    }
    const ScreenRect& screen = screenOf(window, screens);
    if (const int most = std::max(screen.width, design.width); window.width > most) {
        window.width = most;
        window.left = fitted(window.left, window.width, screen.left, screen.width);
    }
    if (const int most = std::max(screen.height, design.height); window.height > most) {
        window.height = most;
        window.top = fitted(window.top, window.height, screen.top, screen.height);
    }
    return opening;
}
