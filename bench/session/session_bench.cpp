// SPDX-License-Identifier: MIT
// Session files of the largest work: seven series of 500 samples each.

#include <benchmark/benchmark.h>

#include "session_file.h"
#include "table_export.h"

namespace {

Session fullSession() {
    Session session;
    DigitizingState& state = session.state;
    state.points.axisPointX = {0, 100.5, 700.25, 100.5, 100.5, 0, 0};
    state.points.axisPointY = {0, 500.75, 500.75, 500.75, 80.125, 0, 0};
    // The texts stand for the same axis limits as the numbers in `settings`: 1.00E3 is 1000.
    session.axisValueText = {"0", "10", "1", "1.00E3"};
    state.settings = {0, 10, 1, 1000, 3, 8, 0, 1};
    for (int s = 0; s < kSeriesCount; ++s) {
        state.seriesSaveFlag[s] = 1;
        state.sampleCount[s] = kMaxSamples;
        // Rows count from 1, and series s owns columns 2s and 2s + 1. The steps are exact binary
        // fractions (307/256 and 341/1024), so the sums are exact but long in decimals: the first
        // x is 101.69921875.
        for (int row = 1; row <= kMaxSamples; ++row) {
            state.samplePixels[row][2 * s] = 100.5 + row * 1.19921875;
            state.samplePixels[row][2 * s + 1] = 480.25 - s * 40 - row * 0.3330078125;
        }
    }
    return session;
}

void BM_WriteSession3500(benchmark::State& state) {
    const Session session = fullSession();
    for (auto _ : state) {
        benchmark::DoNotOptimize(sessionText(session));
    }
}
BENCHMARK(BM_WriteSession3500)->Unit(benchmark::kMicrosecond);

void BM_ReadSession3500(benchmark::State& state) {
    // Made once before the loop, so only the reading is timed, on just what the writer produces.
    const std::string text = sessionText(fullSession());
    for (auto _ : state) {
        benchmark::DoNotOptimize(readSessionText(text));
    }
}
BENCHMARK(BM_ReadSession3500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
