// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>

// A rectangle of the screen in logical pixels: a window's client area, or
// the part of a screen that windows may take.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The size and place of a window as it is kept from one run to the next:
// its client area when it is neither maximized nor minimized, and whether
// it is maximized (the client area is then where it returns to).
struct WindowGeometry {
    ScreenRect normal;
    bool maximized = false;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// How many pixels of a client area's top rows must lie on a screen for the
// window to count as on it: enough to reach its title bar and drag it back.
inline constexpr int kReachableWidth = 100;
inline constexpr int kReachableHeight = 32;

// Where a window whose design puts its client area at `design` opens, given
// the geometry `saved` from its last run (none on a first start) and the
// screens' areas for windows `screens` (the primary one first; none: the
// design as it is):
//
// - without a saved geometry, at the design;
// - a saved size below the design's is raised to it (each side alone);
// - a window on a screen (kReachableWidth x kReachableHeight pixels of its
//   client area's top rows on it) stays where it was; one off every screen
//   goes to the design's place, moved onto the primary screen when the
//   design's place is off every screen too;
// - a size larger than the screen it ends up on (the one holding most of its
//   top rows) is cut to that screen's, but never below the design's, and a
//   window so cut is moved as little as it takes to lie on that screen as
//   far as its size allows;
// - the maximized state stays as it was saved.
[[nodiscard]] WindowGeometry openingGeometry(const std::optional<WindowGeometry>& saved,
                                             const ScreenRect& design,
                                             std::span<const ScreenRect> screens);
