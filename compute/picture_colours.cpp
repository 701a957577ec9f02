// SPDX-License-Identifier: MIT
#include "picture_colours.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

namespace {

constexpr int kApart = 64;
constexpr long long kFewest = 16;

// Sums keep the channels' unquantised values, so a mean is finer than the 16 levels; 64 bits leave
// room for large pictures.
struct Level {
    long long count = 0;
    long long red = 0;
    long long green = 0;
    long long blue = 0;
};

int squaredApart(Rgb a, Rgb b) {
    return (a.red - b.red) * (a.red - b.red) + (a.green - b.green) * (a.green - b.green) +
           (a.blue - b.blue) * (a.blue - b.blue);
}

}  // namespace

std::optional<std::vector<Rgb>> frequentColours(const PixelView& view, int count,
                                                std::stop_token stop) {
    std::vector<Level> levels(4096);
    for (int y = 0; y < view.height; ++y) {
        // Polled once a row; after the last row the call runs to its end.
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        const std::uint32_t* row = view.pixels + std::ptrdiff_t(y) * view.stride;
        for (int x = 0; x < view.width; ++x) {
            const std::uint32_t p = row[x];
            // The top four bits of each channel form a 12-bit index: 0xC08040 goes to level 0xC84.
            Level& l = levels[((p >> 12) & 0xf00) | ((p >> 8) & 0xf0) | ((p >> 4) & 0xf)];
            ++l.count;
            l.red += redOf(p);
            l.green += greenOf(p);
            l.blue += blueOf(p);
        }
    }
    std::vector<int> order(levels.size());
    std::iota(order.begin(), order.end(), 0);
    // Levels with equal counts come in no guaranteed order.
    std::sort(order.begin(), order.end(), [&levels](int a, int b) {
        return levels[std::size_t(a)].count > levels[std::size_t(b)].count;
    });
    std::vector<Rgb> chosen;  // the background first
    for (int i : order) {
        const Level& l = levels[std::size_t(i)];
        // Counts only fall from here, so stopping is final, and no empty level reaches the
        // divisions below. The background takes a place too, hence > rather than >=: for 8
        // colours, up to 9 are gathered.
        if (l.count < kFewest || int(chosen.size()) > count) {
            break;
        }
        const Rgb colour{int(l.red / l.count), int(l.green / l.count), int(l.blue / l.count)};
        // Squared distances avoid a root; colours exactly 64 apart both stay.
        if (std::none_of(chosen.begin(), chosen.end(),
                         [colour](Rgb c) { return squaredApart(c, colour) < kApart * kApart; })) {
            chosen.push_back(colour);
        }
    }
    if (!chosen.empty()) {
        chosen.erase(chosen.begin());
    }
    if (int(chosen.size()) > count) {
        chosen.resize(std::size_t(std::max(0, count)));
    }
    return chosen;
}
