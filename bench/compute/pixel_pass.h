// SPDX-License-Identifier: MIT
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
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

// Runs `work` once an iteration and reports beside its time, as its label,
// how many passes over `pixels` (see onePixelPass) it is worth: the median
// time of the work over the median time of a pass, each pass timed after a
// run of the work, outside the measured time, so that both meet the
// machine's load alike.
template <class Work>
void inPixelPasses(benchmark::State& state, const std::vector<std::uint32_t>& pixels, Work work) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> worked, passed;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        work();
        const Clock::time_point done = Clock::now();
        state.PauseTiming();
        const Clock::time_point passStart = Clock::now();
        benchmark::DoNotOptimize(onePixelPass(pixels));
        passed.push_back(std::chrono::duration<double>(Clock::now() - passStart).count());
        worked.push_back(std::chrono::duration<double>(done - start).count());
        state.ResumeTiming();
    }
    const auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    // A label, not a counter: the CSV report that scripts/bench.sh reads
    // takes counters only where every benchmark of the run has them.
    if (!passed.empty()) {
        char label[48];
        std::snprintf(label, sizeof label, "%.1f pixel passes", median(worked) / median(passed));
        state.SetLabel(label);
    }
}
