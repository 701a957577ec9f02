// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// A read-only view of a picture's pixels for image analysis: `width` x
// `height` pixels of 32 bits each, 0xAARRGGBB in the machine's byte order (the
// layout of a 32-bit Qt image), rows `stride` pixels apart, the first row at
// `pixels`. The view owns nothing: the picture it looks at must outlive it.
// An empty view has width and height 0 and may have no pixels.
struct PixelView {
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // in pixels, >= width
    const std::uint32_t* pixels = nullptr;

    [[nodiscard]] bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    // The pixel at column x, row y; both must lie inside the view.
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::ptrdiff_t>(y) * stride + x];
    }
};

[[nodiscard]] constexpr int redOf(std::uint32_t pixel) { return (pixel >> 16) & 0xff; }
[[nodiscard]] constexpr int greenOf(std::uint32_t pixel) { return (pixel >> 8) & 0xff; }
[[nodiscard]] constexpr int blueOf(std::uint32_t pixel) { return pixel & 0xff; }

// The first column from `from` on, before `end`, of `row`'s pixels that is
// not `value`; `end` where there is none. Eight pixels are compared at a time:
// most of a picture lies in long runs of one colour.
[[nodiscard]] inline int firstUnlike(const std::uint32_t* row, int from, int end,
                                     std::uint32_t value) {
    const std::uint64_t two = std::uint64_t{value} << 32 | value;
    int x = from;
    for (; x + 8 <= end; x += 8) {
        std::uint64_t eight[4];
        std::memcpy(eight, row + x, sizeof eight);
        if (((eight[0] ^ two) | (eight[1] ^ two) | (eight[2] ^ two) | (eight[3] ^ two)) != 0) {
            break;
        }
    }
    while (x < end && row[x] == value) {
        ++x;
    }
    return x;
}
