// SPDX-License-Identifier: MIT
// Snapping to lines and crossings on a large picture: the time of one snap
// must not grow with the picture. Tracing a curve across a whole 4000 x 3000
// picture, beside one pass over its pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "curve_trace.h"
#include "line_snap.h"
#include "pixel_pass.h"

namespace {

// A white picture of `width` x `height` on which lines are drawn with
// coverage-based anti-aliasing; with `axes`, an axis along y = 0.8 height,
// ticks through it every 60 px, and a slanted 2-px line.
struct LinePicture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    LinePicture(int w, int h, bool axes)
        : width(w), height(h), pixels(std::size_t(w) * h, 0xffffffffu) {
        if (!axes) {
            return;
        }
        const double axis = 0.8 * h + 0.3;
        line({50, axis}, {w - 50.0, axis}, 1.5);
        for (double x = 100.37; x < w - 60; x += 60) {
            line({x, axis - 8}, {x, axis + 8}, 1);
        }
        line({80.2, 0.7 * h}, {w - 80.0, 0.1 * h}, 2);
    }
    void line(ViewPoint a, ViewPoint b, double lineWidth) {
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double tx = (b.x - a.x) / length, ty = (b.y - a.y) / length;
        const int x0 = int(std::min(a.x, b.x) - 3), x1 = int(std::max(a.x, b.x) + 3);
        const int y0 = int(std::min(a.y, b.y) - 3), y1 = int(std::max(a.y, b.y) + 3);
        for (int y = std::max(0, y0); y <= std::min(height - 1, y1); ++y) {
            for (int x = std::max(0, x0); x <= std::min(width - 1, x1); ++x) {
                const double dx = x + 0.5 - a.x, dy = y + 0.5 - a.y;
                const double t = dx * tx + dy * ty;
                const double across = std::abs(dy * tx - dx * ty);
                if (t < -0.5 || t > length + 0.5) {
                    continue;
                }
                const double cover = std::clamp(lineWidth / 2 + 0.5 - across, 0.0, 1.0);
                std::uint32_t& p = pixels[std::size_t(y) * width + x];
                const int v = std::min(int(p & 0xff), int(std::lround(255 * (1 - cover))));
                p = 0xff000000u | std::uint32_t(v) << 16 | std::uint32_t(v) << 8 | std::uint32_t(v);
            }
        }
    }
    [[nodiscard]] PixelView view() const { return {width, height, width, pixels.data()}; }
};

const LinePicture& picture(int size) {
    static const LinePicture small(800, 600, true), large(4000, 3000, true);
    return size == 0 ? small : large;
}

void BM_SnapToLine(benchmark::State& state) {
    const LinePicture& p = picture(int(state.range(0)));
    // Presses beside the slanted line, along it.
    int k = 0;
    for (auto _ : state) {
        const double x = 200 + (k++ % 50) * (p.width - 400) / 50.0;
        const double y = 0.7 * p.height - (x - 80.2) * 0.6 * p.height / (p.width - 160.2) + 3;
        benchmark::DoNotOptimize(snapToLine(p.view(), {x, y}, 10));
    }
}
BENCHMARK(BM_SnapToLine)->Arg(0)->Arg(1);

void BM_SnapToCrossing(benchmark::State& state) {
    const LinePicture& p = picture(int(state.range(0)));
    int k = 0;
    for (auto _ : state) {
        const double x = 100.37 + 60 * (k++ % 20) + 3;
        benchmark::DoNotOptimize(snapToCrossing(p.view(), {x, 0.8 * p.height - 4}, 10));
    }
}
BENCHMARK(BM_SnapToCrossing)->Arg(0)->Arg(1);

// A wave across the whole width, drawn as short straight pieces, on a grid
// of its own colour.
const LinePicture& wavePicture() {
    static const LinePicture p = [] {
        LinePicture w(4000, 3000, false);
        for (int x = 200; x < 4000; x += 400) {
            w.line({x + 0.3, 100}, {x + 0.3, 2900}, 1);
        }
        ViewPoint last{100, 1500};
        for (double x = 104; x <= 3900; x += 4) {
            const ViewPoint next{x, 1500 + 1000 * std::sin(x / 500) + 0.3 * x * 0.1};
            w.line(last, next, 2);
            last = next;
        }
        return w;
    }();
    return p;
}

void BM_TraceCurve(benchmark::State& state) {
    const LinePicture& p = wavePicture();
    CurveTraceRequest request;
    request.colour = {0, 0, 0};
    request.area = {{{50, 50, 3950, 2950}}, {}};
    for (auto _ : state) {
        // Finding the grid is part of the work of a trace.
        request.grid = findGridLines(p.view(), request.area.bounds());
        const CurveTrace trace =
            traceCurve(p.view(), {2000, 1500 + 1000 * std::sin(4.0) + 60}, request);
        if (trace.points.size() < 500) {
            state.SkipWithError("the wave was not traced whole");
        }
        benchmark::DoNotOptimize(trace);
    }
}
BENCHMARK(BM_TraceCurve)->Unit(benchmark::kMillisecond);

void BM_PixelPass(benchmark::State& state) {
    const LinePicture& p = wavePicture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(onePixelPass(p.pixels));
    }
}
BENCHMARK(BM_PixelPass)->Unit(benchmark::kMillisecond);

}  // namespace
