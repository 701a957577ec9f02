// SPDX-License-Identifier: MIT
// "vardelk --apply" on one picture of 1600 x 1200 pixels, as a batch run
// spends it: the PNG file read, the recipe's extraction, the table written.
// The figure: a frame, a light grid, and either 300 anti-aliased red discs
// or a blue curve across the frame.

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "apply_command.h"
#include "session_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
// The frame is 1360 by 980 pixels, ten grid steps of 136 across and ten of 98 down, so the loops
// in figure() land exactly on kRight and kBottom and draw those edges in black. Change a bound and
// its step together.
constexpr int kLeft = 160, kRight = 1520, kTop = 100, kBottom = 1080;

// Moves each channel towards r, g, b by `share`: red 255 towards 31 at 0.5 gives 143. The share
// must stay within 0 to 1, or a channel could spill into its neighbour's bits.
std::uint32_t blend(std::uint32_t under, int r, int g, int b, double share) {
    const auto mix = [share](int from, int to) {
        return std::uint32_t(std::lround(from + share * (to - from)));
    };
    return 0xff000000u | mix((under >> 16) & 0xff, r) << 16 | mix((under >> 8) & 0xff, g) << 8 |
           mix(under & 0xff, b);
}

QImage figure(bool curve) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(0xffffffffu);
    const auto pixel = [&](int x, int y) -> std::uint32_t& {
        return reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x];
    };
    for (int x = kLeft; x <= kRight; x += 136) {
        for (int y = kTop; y <= kBottom; ++y) {
            pixel(x, y) = x == kLeft || x == kRight ? 0xff000000u : 0xffd0d0d0u;
        }
    }
    for (int y = kTop; y <= kBottom; y += 98) {
        for (int x = kLeft; x <= kRight; ++x) {
            pixel(x, y) = y == kTop || y == kBottom ? 0xff000000u : 0xffd0d0d0u;
        }
    }
    if (curve) {
        for (int x = kLeft + 1; x < kRight; ++x) {
            const double centre = 590 + 300 * std::sin((x - kLeft) / 160.0);
            for (int y = int(centre) - 3; y <= int(centre) + 3; ++y) {
                // Full ink up to half a pixel from the centre, none from 1.5 on: with the centre
                // at 590.25, rows 589, 590 and 591 get 0.25, 1 and 0.75.
                const double share = std::clamp(1.5 - std::abs(y - centre), 0.0, 1.0);
                pixel(x, y) = blend(pixel(x, y), 31, 79, 191, share);
            }
        }
        return image;
    }
    // Ten rows of thirty discs, n / 30 being an integer division. The small shifts vary where the
    // centres fall within a pixel, and the spacing keeps the discs apart.
    for (int n = 0; n < 300; ++n) {
        const double cx = kLeft + 20 + (n % 30) * 44.5 + 0.37 * (n % 7);
        const double cy = kTop + 20 + (n / 30) * 92.3 + 30 * std::sin(n * 0.7);
        for (int y = int(cy) - 6; y <= int(cy) + 6; ++y) {
            for (int x = int(cx) - 6; x <= int(cx) + 6; ++x) {
                // Distance 4 or less is full ink, 4.5 half and 5 none, so the box of 6 pixels each
                // way holds the whole disc.
                const double share =
                    std::clamp(4.5 + 0.5 - std::hypot(x - cx, y - cy), 0.0, 1.0);
                pixel(x, y) = blend(pixel(x, y), 214, 39, 40, share);
            }
        }
    }
    return image;
}

void BM_ApplyToPicture(benchmark::State& state) {
    const bool curve = state.range(0) == 1;
    char pattern[] = "/tmp/vardelk-apply-bench-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    const fs::path picture = folder / "fig.png";
    figure(curve).save(QString::fromStdString(picture.string()), "png");
    DigitizingState recipe;
    // Entries 1 and 2 are the ends of the X axis, 3 and 4 those of the Y axis, at corners of the
    // frame figure() draws.
    recipe.points.axisPointX = {0, kLeft, kRight, kLeft, kLeft, 0, 0};
    recipe.points.axisPointY = {0, kBottom, kBottom, kBottom, kTop, 0, 0};
    recipe.settings = {0, 10, 0, 10, 1, 1, 0, 0};
    Session session = sessionOfState(recipe);
    ExtractionSettings extraction;
    // Must stay equal to the colours figure() blends in.
    extraction.colour = curve ? Rgb{31, 79, 191} : Rgb{214, 39, 40};
    if (curve) {
        extraction.what = ExtractionSettings::Target::Curve;
        // The sine of figure() at x = 460, where the curve's centre is near y = 876.2; the start
        // lies five pixels above it, off the ink.
        extraction.curveStart = ViewPoint{kLeft + 300, 590 + 300 * std::sin(300 / 160.0) - 5};
    }
    session.extraction = extraction;
    const fs::path sessionFile = folder / "recipe.vardelk";
    if (writeSessionFile(sessionFile, session) != 0) {
        state.SkipWithError("cannot write the session");
        return;
    }
    for (auto _ : state) {
        if (applySessionRecipe(sessionFile.string(), {picture.string()}, TableFormat::Tsv, {},
                               false, stderr) != 0) {
            // Without this a failed run would be timed as a quick one.
            state.SkipWithError("the picture gave nothing");
            break;
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_ApplyToPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
