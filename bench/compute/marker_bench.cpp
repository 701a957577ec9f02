// SPDX-License-Identifier: MIT
// Marker analysis on a picture of 4000 x 3000 pixels: a scatter plot of 1131
// anti-aliased discs on white, a line through every row of them, a grid. The
// searches for a whole set of markers report their time in passes over the
// picture's pixels too, as their label.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "extraction_area.h"
#include "marker_extraction.h"
#include "marker_snap.h"
#include "picture_colours.h"
#include "pixel_pass.h"
#include "snap.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kSpacing = 100;  // between marker centres, both ways
constexpr double kRadius = 4.5;

struct Picture {
    std::vector<std::uint32_t> pixels;
    std::vector<ViewPoint> centres;
    [[nodiscard]] PixelView view() const { return {kWidth, kHeight, kWidth, pixels.data()}; }
};

std::uint32_t mix(double share) {
    // Blue over white.
    const auto channel = [share](int ink) {
        return std::uint32_t(std::lround(255 + share * (ink - 255)));
    };
    return 0xff000000u | channel(31) << 16 | channel(119) << 8 | channel(180);
}

// The scatter plot, with a line through every row of discs or, `oneLine`,
// through the first row alone.
Picture drawn(bool oneLine) {
    Picture q;
    q.pixels.assign(std::size_t(kWidth) * kHeight, 0xffffffffu);
    for (int y = 0; y < kHeight; y += 200) {
        std::fill_n(q.pixels.begin() + std::ptrdiff_t(y) * kWidth, kWidth, 0xffdcdcdcu);
    }
    for (int cy = kSpacing; cy < kHeight - kSpacing; cy += kSpacing) {
        for (int x = 0; x < kWidth && (!oneLine || cy == kSpacing); ++x) {
            q.pixels[std::size_t(cy) * kWidth + std::size_t(x)] = mix(1);
        }
        for (int cx = kSpacing; cx < kWidth - kSpacing; cx += kSpacing) {
            // Centres between pixels, 4 x 4 samples a pixel for the coverage.
            const ViewPoint c{cx + 0.3 + 0.01 * (cx % 37), cy + 0.6 - 0.01 * (cx % 23)};
            q.centres.push_back(c);
            for (int y = int(c.y - kRadius) - 1; y <= int(c.y + kRadius) + 1; ++y) {
                for (int x = int(c.x - kRadius) - 1; x <= int(c.x + kRadius) + 1; ++x) {
                    int inside = 0;
                    for (int s = 0; s < 16; ++s) {
                        const double sx = x + (s % 4 + 0.5) / 4 - c.x;
                        const double sy = y + (s / 4 + 0.5) / 4 - c.y;
                        inside += sx * sx + sy * sy <= kRadius * kRadius;
                    }
                    if (inside > 0) {
                        q.pixels[std::size_t(y) * kWidth + std::size_t(x)] = mix(inside / 16.0);
                    }
                }
            }
        }
    }
    return q;
}

const Picture& picture() {
    static const Picture p = drawn(false);
    return p;
}

// A press a few pixels off a marker, a different marker each time; `reach` 10
// is the reach at actual size, 40 at a quarter.
void BM_SnapToMarker(benchmark::State& state) {
    const Picture& p = picture();
    const double reach = double(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        const ViewPoint& c = p.centres[i];
        const MarkerSnap snap = snapToMarker(p.view(), {c.x + 2.5, c.y - 1.5}, reach);
        benchmark::DoNotOptimize(snap);
        i = (i + 7919) % p.centres.size();
    }
}
BENCHMARK(BM_SnapToMarker)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

const ExtractionArea& wholePicture() {
    static const ExtractionArea area{{{0, 0, kWidth - 1.0, kHeight - 1.0}}, {}};
    return area;
}

void BM_MarkersOfColour(benchmark::State& state) {
    const Picture& p = picture();
    inPixelPasses(state, p.pixels, [&p] {
        benchmark::DoNotOptimize(markersOfColour(p.view(), {31, 119, 180}, 80, wholePicture()));
    });
}
BENCHMARK(BM_MarkersOfColour)->Unit(benchmark::kMillisecond);

void BM_MarkersLike(benchmark::State& state) {
    const Picture& p = picture();
    inPixelPasses(state, p.pixels, [&p] {
        benchmark::DoNotOptimize(markersLike(p.view(), p.centres[50], wholePicture()));
    });
}
BENCHMARK(BM_MarkersLike)->Unit(benchmark::kMillisecond);

// A press on a disc with a line through it, the other discs clear of lines:
// the discs are compared once with the pressed one and once more with the
// clearest of them.
void BM_MarkersLikeCrossedExample(benchmark::State& state) {
    static const Picture p = drawn(true);
    inPixelPasses(state, p.pixels, [] {
        benchmark::DoNotOptimize(markersLike(p.view(), p.centres[5], wholePicture()));
    });
}
BENCHMARK(BM_MarkersLikeCrossedExample)->Unit(benchmark::kMillisecond);

void BM_FrequentColours(benchmark::State& state) {
    const Picture& p = picture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(frequentColours(p.view()));
    }
}
BENCHMARK(BM_FrequentColours)->Unit(benchmark::kMillisecond);

// The whole snap of a press beside a marker on its line at actual size: for a
// sample (0) the marker is tried first; for a reference point (1) a crossing
// and the line are tried before it, the most a press can cost.
void BM_SnapPress(benchmark::State& state) {
    const Picture& p = picture();
    const SnapFor what = state.range(0) == 0 ? SnapFor::Sample : SnapFor::ReferencePoint;
    std::size_t i = 0;
    for (auto _ : state) {
        const ViewPoint& c = p.centres[i];
        const SnappedPress snap = snapPress(p.view(), {c.x + 2.5, c.y - 1.5}, snapReach(1), what);
        benchmark::DoNotOptimize(snap);
        i = (i + 7919) % p.centres.size();
    }
}
BENCHMARK(BM_SnapPress)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
