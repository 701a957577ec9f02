// SPDX-License-Identifier: MIT
#include "picture_reduction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Two channels of a pixel at a time, each in its own 16-bit half of a word:
// weights of up to 256 in all keep every sum within its half.
constexpr std::uint32_t kLanes = 0x00ff00ff;
constexpr int kWeightBits = 8;
constexpr std::uint32_t kWeightSum = 1u << kWeightBits;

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

// The blended rows hold a pixel as four 16-bit lanes, one channel each: a
// pixel's three weighted neighbours then add up in one 64-bit word, weights
// of up to 256 in all keeping every lane within its 16 bits.
constexpr std::uint64_t kWideLanes = 0x00ff00ff00ff00ffull;
constexpr std::uint64_t kWideHalf = 0x0080008000800080ull;

std::uint64_t wideAt(const std::uint16_t* lanes) {
    std::uint64_t pixel = 0;
    std::memcpy(&pixel, lanes, sizeof pixel);
    return pixel;
}

// A pixel of four 8-bit values in 16-bit lanes packed back into 32 bits.
std::uint32_t narrowed(std::uint64_t lanes) {
    const std::uint64_t paired = lanes | (lanes >> 8);
    return std::uint32_t(paired & 0xffff) | (std::uint32_t(paired >> 16) & 0xffff0000u);
}

// Three neighbouring pixels of a blended row weighted into one.
std::uint32_t acrossThree(const std::uint16_t* source, const std::array<std::uint32_t, 3>& weight) {
    const std::uint64_t sum = wideAt(source) * weight[0] + wideAt(source + 4) * weight[1] +
                              wideAt(source + 8) * weight[2] + kWideHalf;
    return narrowed((sum >> kWeightBits) & kWideLanes);
}

// `count` target pixels, each from the three pixels of `blended` (a row
// from source column `firstColumn` on) from its taps' first, the unused ones
// weighted 0. A loop of its own, so that its few values stay in registers.
[[gnu::noinline]] void acrossEach(const std::uint16_t* blended, int firstColumn,
                                  const Taps* columns, int count, std::uint32_t* target) {
    for (int x = 0; x < count; ++x) {
        target[x] = acrossThree(blended + std::ptrdiff_t(columns[x].first - firstColumn) * 4,
                                columns[x].weight);
    }
}

// `values` 8-bit values, each the weighted sum of `Count` values `apart`
// apart from `from`, rounded, with weights summing to kWeightSum. Plain
// loops over the channels the compiler turns into vector instructions;
// `Count` spares a third of the reading where a pixel takes only two.
template <int Count, typename In, typename Out>
[[gnu::always_inline]] inline void weighRun(const In* const (&from)[3], std::ptrdiff_t apart,
                                            const std::array<std::uint32_t, 3>& weight,
                                            std::size_t values, Out* __restrict to) {
    const In* __restrict a = from[0];
    if constexpr (Count == 1) {
        for (std::size_t i = 0; i < values; ++i) {
            to[i] = Out(a[i]);
        }
    } else if constexpr (Count == 2) {
        const In* __restrict b = from[1] + apart;
        const auto wa = std::uint16_t(weight[0]);
        const auto wb = std::uint16_t(weight[1]);
        for (std::size_t i = 0; i < values; ++i) {
            to[i] = Out(std::uint16_t(std::uint16_t(a[i] * wa) + std::uint16_t(b[i] * wb) + 128) >>
                        kWeightBits);
        }
    } else {
        const In* __restrict b = from[1] + apart;
        const In* __restrict c = from[2] + 2 * apart;
        const auto wa = std::uint16_t(weight[0]);
        const auto wb = std::uint16_t(weight[1]);
        const auto wc = std::uint16_t(weight[2]);
        for (std::size_t i = 0; i < values; ++i) {
            to[i] = Out(std::uint16_t(std::uint16_t(a[i] * wa) + std::uint16_t(b[i] * wb) +
                                      std::uint16_t(c[i] * wc) + 128) >>
                        kWeightBits);
        }
    }
}

template <typename In, typename Out>
[[gnu::always_inline]] inline void weighRun(int count, const In* const (&from)[3],
                                            std::ptrdiff_t apart,
                                            const std::array<std::uint32_t, 3>& weight,
                                            std::size_t values, Out* to) {
    switch (count) {
        case 1:
            weighRun<1>(from, apart, weight, values, to);
            break;
        case 2:
            weighRun<2>(from, apart, weight, values, to);
            break;
        default:
            weighRun<3>(from, apart, weight, values, to);
            break;
    }
}

// The passes over whole rows, also made for the wider vectors of the
// processors that have them, chosen once as the program loads: twice the
// channels an instruction on nearly every x86 processor of the last decade.
#if defined(__x86_64__)
#define VARDELK_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define VARDELK_WIDER_VECTORS
#endif

// A row of `values` channels blended down from the `count` source rows.
VARDELK_WIDER_VECTORS void blendDown(int count, const std::uint8_t* const (&rows)[3],
                                     const std::array<std::uint32_t, 3>& weight, std::size_t values,
                                     std::uint16_t* to) {
    weighRun(count, rows, 0, weight, values, to);
}

// `values` channels of target pixels alike, from a blended row's pixels from `start` on.
VARDELK_WIDER_VECTORS void blendAcross(int count, const std::uint16_t* start,
                                       const std::array<std::uint32_t, 3>& weight,
                                       std::size_t values, std::uint8_t* to) {
    const std::uint16_t* const taps[3] = {start, start, start};
    weighRun(count, taps, 4, weight, values, to);
}

// A stretch of target pixels along a row: alike (the same weights, each
// pixel's taps one source pixel after the one before's, as wherever the step
// is a whole source pixel) or not.
struct Stretch {
    int begin = 0;
    int end = 0;
    bool alike = false;
};

// Below this many pixels an alike stretch is not worth its own loop.
constexpr int kShortestAlike = 8;

bool follows(const Taps& before, const Taps& taps) {
    return taps.first >= 0 && before.first >= 0 && taps.first == before.first + 1 &&
           taps.count == before.count && taps.weight == before.weight;
}

// The target pixels of `columns` that lie on the source, cut into stretches.
std::vector<Stretch> stretchesOf(const std::vector<Taps>& columns) {
    std::vector<Stretch> stretches;
    const int width = int(columns.size());
    int x = 0;
    while (x < width) {
        if (columns[std::size_t(x)].first < 0) {
            ++x;
            continue;
        }
        int end = x + 1;
        while (end < width && follows(columns[std::size_t(end - 1)], columns[std::size_t(end)])) {
            ++end;
        }
        if (end - x >= kShortestAlike) {
            stretches.push_back({x, end, true});
        } else if (!stretches.empty() && !stretches.back().alike && stretches.back().end == x) {
            stretches.back().end = end;
        } else {
            stretches.push_back({x, end, false});
        }
        x = end;
    }
    return stretches;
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
            to[x] =
                (((low + 0x00020002) >> 2) & kLanes) | ((((high + 0x00020002) >> 2) & kLanes) << 8);
        }
        if (pairs < half.width) {
            const std::uint32_t a = top[2 * pairs];
            const std::uint32_t c = bottom[2 * pairs];
            const std::uint32_t low = (a & kLanes) + (c & kLanes);
            const std::uint32_t high = ((a >> 8) & kLanes) + ((c >> 8) & kLanes);
            to[pairs] =
                (((low + 0x00010001) >> 1) & kLanes) | ((((high + 0x00010001) >> 1) & kLanes) << 8);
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
    const std::vector<Stretch> stretches = stretchesOf(columns);
    const auto span = std::size_t(endColumn - firstColumn);
    // A row of the span blended down, with room for the unused third pixel
    // read at the last columns.
    std::vector<std::uint16_t> blended((span + 2) * 4, 0);
    for (int y = 0; y < to.height; ++y) {
        const Taps& row = rows[std::size_t(y)];
        if (row.first < 0) {
            continue;
        }
        // Down first, channel by channel over the whole span: 8-bit values
        // with weights summing to 256 stay within 16 bits.
        const auto rowAt = [&](int t) {
            const int at = row.first + std::min(t, row.count - 1);
            return reinterpret_cast<const std::uint8_t*>(
                from.pixels + std::ptrdiff_t(at) * from.stride + firstColumn);
        };
        const std::uint8_t* const sourceRows[3] = {rowAt(0), rowAt(1), rowAt(2)};
        blendDown(row.count, sourceRows, row.weight, span * 4, blended.data());
        // Then across: an alike stretch as one more pass over the channels,
        // the others pixel by pixel, three source pixels to each (the unused
        // ones weighted 0).
        std::uint32_t* target = to.pixels + std::ptrdiff_t(y) * to.stride;
        for (const Stretch& stretch : stretches) {
            if (stretch.alike) {
                const Taps& first = columns[std::size_t(stretch.begin)];
                blendAcross(first.count, blended.data() + (first.first - firstColumn) * 4,
                            first.weight, std::size_t(stretch.end - stretch.begin) * 4,
                            reinterpret_cast<std::uint8_t*>(target + stretch.begin));
                continue;
            }
            acrossEach(blended.data(), firstColumn, columns.data() + stretch.begin,
                       stretch.end - stretch.begin, target + stretch.begin);
        }
    }
}
