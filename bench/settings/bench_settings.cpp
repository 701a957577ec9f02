// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "settings_store.h"

namespace fs = std::filesystem;

namespace {

// What the program does once per run: write the eight settings at the end and
// read them at the next start, on a file in a fresh folder under `base`.
void roundTrip(benchmark::State& state, const fs::path& base) {
    std::string pattern = (base / "vardelk-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    const fs::path file = folder / "vardelk" / "win.ini";
    AxisSettings settings{0, 100, 1, 1000, 3, 8, 0, 1};
    for (auto _ : state) {
        settings.XaxisMax += 1;
        saveSettings(settings, file);
        const AxisSettings loaded = loadSettings(file);
        benchmark::DoNotOptimize(loaded);
    }
    fs::remove_all(folder);
}

// On the disk, as a user's settings file is: the save waits for its flush.
void BM_SettingsRoundTrip(benchmark::State& state) {
    roundTrip(state, fs::temp_directory_path());
}
BENCHMARK(BM_SettingsRoundTrip)->Unit(benchmark::kMicrosecond);

// In memory, where the flush costs nothing: the program's own part.
void BM_SettingsRoundTripInMemory(benchmark::State& state) {
    roundTrip(state, "/dev/shm");
}
BENCHMARK(BM_SettingsRoundTripInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
