// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

// One pass over a picture's pixels, summing a channel: the floor of any
// analysis of the whole picture.
inline std::uint64_t onePixelPass(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t sum = 0;
    for (const std::uint32_t pixel : pixels) {
        sum += pixel & 0xff;
    }
    return sum;
}

// Runs `work` once an iteration and reports beside its time, as the counter
// "pixel_passes", how many passes over `pixels` (see onePixelPass) it is
// worth. A pass is timed after each run of the work, outside the measured
// time, so that both meet the machine's load alike.
template <class Work>
void inPixelPasses(benchmark::State& state, const std::vector<std::uint32_t>& pixels, Work work) {
    using Clock = std::chrono::steady_clock;
    Clock::duration worked{}, passed{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        work();
        const Clock::time_point done = Clock::now();
        state.PauseTiming();
        benchmark::DoNotOptimize(onePixelPass(pixels));
        passed += Clock::now() - done;
        worked += done - start;
        state.ResumeTiming();
    }
    if (passed.count() > 0) {
        state.counters["pixel_passes"] = double(worked.count()) / double(passed.count());
    }
}
