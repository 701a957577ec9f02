// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "pixel_view.h"

// Reduced copies of a picture for the views below actual size, and the
// averaging of one down to the screen's pixels. Pixels are 32-bit with four
// 8-bit channels (opaque or premultiplied), each channel averaged alone.

// Makes the elements of a container without setting them: the pixels of a
// reduced copy are all written once, by the threads that make its bands, so
// clearing its memory first, on one thread, would only cost time.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    explicit UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* at, Arguments&&... arguments) {
        ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
    }
};
using ReducedPixels = std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>>;

// A picture owned: width x height pixels, rows packed.
struct ReducedPicture {
    int width = 0;
    int height = 0;
    ReducedPixels pixels;

    [[nodiscard]] PixelView view() const {
        return {width, height, width, pixels.data()};
    }
};

// `from` at half its size, rounded up: each pixel the average of the two by
// two pixels it covers (fewer along an odd edge).
[[nodiscard]] ReducedPicture halved(const PixelView& from);
// The size `halved` gives `from`, its pixels not yet made (nor set).
[[nodiscard]] ReducedPicture halfSized(const PixelView& from);
// Rows [firstRow, endRow) of `half` (made by halfSized(from)) halved from
// `from`: each row reads only rows 2 * row and 2 * row + 1 of `from`, so
// that bands of rows can be made apart, on several threads at once.
void halveRows(const PixelView& from, ReducedPicture& half, int firstRow, int endRow);

// The target pixels of a reduction: `width` x `height` pixels, rows
// `stride` pixels apart.
struct PixelTarget {
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    std::uint32_t* pixels = nullptr;
};

// Averages `from` down into `to`: target pixel (i, j) takes the average of
// the source rectangle [originX + i * step, originX + (i + 1) * step) x
// [originY + j * step, ...), each source pixel weighted by how much of it the
// rectangle covers, for a `step` of 1 to 2 source pixels. Only the source
// within [0, extentX) x [0, extentY) counts (at most the source's size: the
// part of its last pixels a picture really has); a target pixel whose centre
// lies outside it is left as it is.
void averageDown(const PixelView& from, double extentX, double extentY, double originX,
                 double originY, double step, const PixelTarget& to);
