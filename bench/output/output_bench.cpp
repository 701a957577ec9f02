#include <benchmark/benchmark.h>

#include "output_text.h"

namespace {

// Seven ticked, named series of 500 samples each on a calibrated picture.
DigitizingState fullState() {
    DigitizingState state;
    state.headerText = "Benchmark graph";
    state.settings.XaxisMin = 0;
    state.settings.XaxisMax = 100;
    state.settings.YaxisMin = 1;
    state.settings.YaxisMax = 1000;
    state.settings.YLogFlag = 1;
    state.settings.XDataForm = 2;
    state.settings.YDataForm = 8;
    state.points.axisPointX = {0, 50, 750, 50, 50, 0, 0};
    state.points.axisPointY = {0, 550, 550, 550, 50, 0, 0};
    for (int s = 0; s < kSeriesCount; ++s) {
        state.seriesSaveFlag[s] = 1;
        state.seriesName[s] = "series " + std::to_string(s + 1);
        state.sampleCount[s] = kMaxSamples;
        for (int p = 1; p <= kMaxSamples; ++p) {
            state.samplePixels[p][2 * s] = 50 + 1.4 * p + 0.1 * s;
            state.samplePixels[p][2 * s + 1] = 550 - 0.9 * p - 3.3 * s;
        }
    }
    return state;
}

void BM_BuildOutputText(benchmark::State& bench) {
    const DigitizingState state = fullState();
    const LocalDateTime now{2024, 5, 17, 14, 3, 9};
    for (auto _ : bench) {
        benchmark::DoNotOptimize(buildOutputText(state, now));
    }
}
BENCHMARK(BM_BuildOutputText)->Unit(benchmark::kMillisecond);

}  // namespace
