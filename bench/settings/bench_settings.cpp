#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "settings_store.h"

namespace fs = std::filesystem;

namespace {

// What the program does once per run: write the eight settings at the end and
// read them at the next start, here on a file in a fresh temporary folder
// beside the usual content of a settings file.
void BM_SettingsRoundTrip(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "vardelk-bench-XXXXXX").string();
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
BENCHMARK(BM_SettingsRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
