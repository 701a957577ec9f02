// SPDX-License-Identifier: MIT
#include "picture_reduction.h"

#include <algorithm>
#include <array>
#include <cmath>


namespace {

// Two channels of a pixel at a time, each in its own 16-bit half of a word:
// weights of up to 256 in all keep every sum within its half.
constexpr std::uint32_t kLanes = 0x00ff00ff;
constexpr int kWeightBits = 8;
constexpr std::uint32_t kWeightSum = 1u << kWeightBits;
constexpr std::uint32_t kHalf = 0x00800080;


// The source pixels one target pixel covers along one direction: up to three
// from `first`, weighted to a sum of kWeightSum.
struct Taps {
    int first = -1;  // -1: the target pixel's centre lies outside the source
    int count = 0;
    std::array<std::uint32_t, 3> weight{};
};

std::vector<Taps> tapsAlong(int targets, double origin, double step, double extent) {
    std::vector<Taps> all(std::size_t(std::max(targets, 0)));
    for (int i = 0; i < targets; ++i) {
        const double centre = origin + (i + 0.5) * step;
        if (centre < 0 || centre >= extent) {
            continue;
        }
        const double from = std::max(0.0, origin + i * step);
        const double to = std::min(extent, origin + (i + 1) * step);
        Taps& taps = all[std::size_t(i)];
        taps.first = int(std::floor(from));
        const int last = std::max(taps.first, int(std::ceil(to)) - 1);
        taps.count = std::min(3, last - taps.first + 1);
        std::uint32_t given = 0;
        std::size_t largest = 0;
        for (int t = 0; t < taps.count; ++t) {
            const double left = std::max(from, double(taps.first + t));
            const double right = std::min(to, double(taps.first + t + 1));
            const auto weight =
                std::uint32_t(std::lround(std::max(0.0, right - left) / (to - from) * kWeightSum));
            taps.weight[std::size_t(t)] = weight;
            given += weight;
            if (weight > taps.weight[largest]) {
                largest = std::size_t(t);
            }
        }
        // Rounding's remainder goes to the largest share, so the sum is exact.
        taps.weight[largest] += kWeightSum - given;
    }
    return all;
}

// Three neighbouring pixels weighted into one, two channels at a time.
std::uint32_t acrossThree(const std::uint32_t* source, const std::array<std::uint32_t, 3>& weight) {
    std::uint32_t lowSum = 0;
    std::uint32_t highSum = 0;
    for (std::size_t t = 0; t < 3; ++t) {
        lowSum += (source[t] & kLanes) * weight[t];
        highSum += ((source[t] >> 8) & kLanes) * weight[t];
    }
    return (((lowSum + kHalf) >> kWeightBits) & kLanes) |
           ((((highSum + kHalf) >> kWeightBits) & kLanes) << 8);
}

}  // namespace

ReducedPicture halfSized(const PixelView& from) {
    ReducedPicture half;
    half.width = (from.width + 1) / 2;
    half.height = (from.height + 1) / 2;
    half.pixels.resize(std::size_t(half.width) * std::size_t(half.height));
    return half;
}

ReducedPicture halved(const PixelView& from) {
    ReducedPicture half = halfSized(from);
    halveRows(from, half, 0, half.height);
    return half;
}

void halveRows(const PixelView& from, ReducedPicture& half, int firstRow, int endRow) {
    const int pairs = from.width / 2;
    for (int y = firstRow; y < std::min(endRow, half.height); ++y) {
        const std::uint32_t* top = from.pixels + std::ptrdiff_t(2 * y) * from.stride;
        // An odd last row counts twice, as does an odd last column.
        const std::uint32_t* bottom = 2 * y + 1 < from.height ? top + from.stride : top;
        std::uint32_t* to = half.pixels.data() + std::ptrdiff_t(y) * half.width;
        for (int x = 0; x < pairs; ++x) {
            const std::uint32_t a = top[2 * x];
            const std::uint32_t b = top[2 * x + 1];
            const std::uint32_t c = bottom[2 * x];
            const std::uint32_t d = bottom[2 * x + 1];
            const std::uint32_t low = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes);
            const std::uint32_t high = ((a >> 8) & kLanes) + ((b >> 8) & kLanes) +
                                       ((c >> 8) & kLanes) + ((d >> 8) & kLanes);
            to[x] = (((low + 0x00020002) >> 2) & kLanes) | ((((high + 0x00020002) >> 2) & kLanes) << 8);
        }
        if (pairs < half.width) {
            const std::uint32_t a = top[2 * pairs];
            const std::uint32_t c = bottom[2 * pairs];
            const std::uint32_t low = (a & kLanes) + (c & kLanes);
            const std::uint32_t high = ((a >> 8) & kLanes) + ((c >> 8) & kLanes);
            to[pairs] = (((low + 0x00010001) >> 1) & kLanes) | ((((high + 0x00010001) >> 1) & kLanes) << 8);
        }
    }
}

void averageDown(const PixelView& from, double extentX, double extentY, double originX,
                 double originY, double step, const PixelTarget& to) {
    extentX = std::min(extentX, double(from.width));
    extentY = std::min(extentY, double(from.height));
    const std::vector<Taps> columns = tapsAlong(to.width, originX, step, extentX);
    const std::vector<Taps> rows = tapsAlong(to.height, originY, step, extentY);
    // The source columns any target column reads.
    int firstColumn = from.width;
    int endColumn = 0;
    for (const Taps& taps : columns) {
        if (taps.first >= 0) {
            firstColumn = std::min(firstColumn, taps.first);
            endColumn = std::max(endColumn, taps.first + taps.count);
        }
    }
    if (endColumn <= firstColumn) {
        return;
    }
    const auto span = std::size_t(endColumn - firstColumn);
    // A row of the span blended down, with room for the unused third pixel
    // read at the last columns.
    std::vector<std::uint32_t> blended(span + 2, 0);
    for (int y = 0; y < to.height; ++y) {
        const Taps& row = rows[std::size_t(y)];
        if (row.first < 0) {
            continue;
        }
        // Down first, channel by channel over the whole span: 8-bit values
        // with weights summing to 256 stay within 16 bits, a loop the
        // compiler turns into vector instructions.
        const auto rowAt = [&](int t) {
            const int at = row.first + std::min(t, row.count - 1);
            return reinterpret_cast<const std::uint8_t*>(from.pixels + std::ptrdiff_t(at) * from.stride +
                                                         firstColumn);
        };
        const std::uint8_t* __restrict a = rowAt(0);
        const std::uint8_t* __restrict b = rowAt(1);
        const std::uint8_t* __restrict c = rowAt(2);
        const auto wa = std::uint16_t(row.weight[0]);
        const auto wb = std::uint16_t(row.count > 1 ? row.weight[1] : 0);
        const auto wc = std::uint16_t(row.count > 2 ? row.weight[2] : 0);
        auto* __restrict down = reinterpret_cast<std::uint8_t*>(blended.data());
        const std::size_t bytes = span * 4;
        for (std::size_t i = 0; i < bytes; ++i) {
            down[i] = std::uint8_t(
                std::uint16_t(std::uint16_t(a[i] * wa) + std::uint16_t(b[i] * wb) +
                              std::uint16_t(c[i] * wc) + 128) >>
                kWeightBits);
        }
        // Then across, three source pixels to each target pixel (the unused
        // ones weighted 0).
        std::uint32_t* target = to.pixels + std::ptrdiff_t(y) * to.stride;
        for (int x = 0; x < to.width; ++x) {
            const Taps& column = columns[std::size_t(x)];
            if (column.first < 0) {
                continue;
            }
            const std::uint32_t* source = blended.data() + (column.first - firstColumn);
            target[x] = acrossThree(source, column.weight);
        }
    }
}
