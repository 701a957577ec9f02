// SPDX-License-Identifier: MIT
// Each figure of the computation runs beside the standard library call it is
// built on, in the same run, so budgets.tsv can hold it to a multiple of that.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "number_format.h"
#include "numeric_value.h"
#include "transform.h"

namespace {

constexpr std::size_t kValueCount = 1024;  // a power of two, cycled through

// Values of the kind a digitizer writes: 1 to 15 significant digits, from
// 1E-6 to 1E6, either sign; the same values in every run.
const std::vector<double>& values() {
    static const std::vector<double> all = [] {
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> mantissa(1.0, 10.0);
        std::uniform_int_distribution<int> exponent(-6, 6);
        std::vector<double> v;
        for (std::size_t i = 0; i < kValueCount; ++i) {
            const std::string text =
                std::to_string(mantissa(random)) + "e" + std::to_string(exponent(random));
            double x = std::stod(text);
            v.push_back(i % 2 ? -x : x);
        }
        return v;
    }();
    return all;
}

// The general texts of values(), as typed into a box or read from settings.
const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> t;
        for (const double v : values()) {
            t.push_back(formatNumber(v, ""));
        }
        return t;
    }();
    return all;
}

void formatBenchmark(benchmark::State& state, const std::string& pattern) {
    const std::vector<double>& v = values();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatNumber(v[i++ % kValueCount], pattern));
    }
}

void toCharsBenchmark(benchmark::State& state, std::chars_format format, int precision) {
    const std::vector<double>& v = values();
    std::array<char, 64> buffer;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                          v[i++ % kValueCount], format, precision);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
    }
}

void BM_FormatFixed(benchmark::State& state) {
    formatBenchmark(state, "0.00");
}
void BM_ToCharsFixed(benchmark::State& state) {
    toCharsBenchmark(state, std::chars_format::fixed, 2);
}
void BM_FormatExponent(benchmark::State& state) {
    formatBenchmark(state, "0.00E-0");
}
void BM_ToCharsScientific(benchmark::State& state) {
    toCharsBenchmark(state, std::chars_format::scientific, 2);
}
void BM_FormatGeneral(benchmark::State& state) {
    formatBenchmark(state, "");
}
void BM_ToCharsGeneral(benchmark::State& state) {
    toCharsBenchmark(state, std::chars_format::general, 15);
}

void BM_NumericValue(benchmark::State& state) {
    const std::vector<std::string>& t = texts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numericValue(t[i++ % kValueCount]));
    }
}

void BM_FromChars(benchmark::State& state) {
    const std::vector<std::string>& t = texts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = t[i++ % kValueCount];
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}

// The live readout: one pointer position on a slightly rotated axis.
void axisValueBenchmark(benchmark::State& state, double logFlag) {
    AxisSettings settings;
    settings.XaxisMin = 1;
    settings.XaxisMax = 1000;
    settings.XLogFlag = logFlag;
    ReferencePoints points;
    points.axisPointX[1] = 100;
    points.axisPointY[1] = 410;
    points.axisPointX[2] = 500;
    points.axisPointY[2] = 390;
    double px = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(axisValue(settings, points, Axis::X, px, 250));
        px = px < 600 ? px + 1 : 100;
    }
}

void BM_AxisValueLinear(benchmark::State& state) {
    axisValueBenchmark(state, 0);
}
void BM_AxisValueLog(benchmark::State& state) {
    axisValueBenchmark(state, 1);
}

}  // namespace

BENCHMARK(BM_FormatFixed);
BENCHMARK(BM_ToCharsFixed);
BENCHMARK(BM_FormatExponent);
BENCHMARK(BM_ToCharsScientific);
BENCHMARK(BM_FormatGeneral);
BENCHMARK(BM_ToCharsGeneral);
BENCHMARK(BM_NumericValue);
BENCHMARK(BM_FromChars);
BENCHMARK(BM_AxisValueLinear);
BENCHMARK(BM_AxisValueLog);
