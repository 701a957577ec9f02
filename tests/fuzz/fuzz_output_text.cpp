// SPDX-License-Identifier: MIT
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "digitizing_state.h"
#include "fuzz_check.h"
#include "output_text.h"

// The output table of arbitrary digitizing states: counts, ticks, names and
// header text with tabs, CR, LF and any other bytes, reference points and
// samples at NaN, infinite, huge and tiny coordinates, any axis values, log
// flags and format indices. Whatever the state, the table keeps its shape:
// - every line ends in CR LF, and no CR or LF stands anywhere else, nor a
//   character that the preview's text box would take as a line break;
// - the title line comes first; the header line is there exactly when the
//   header text is not empty, the names line exactly when a ticked series
//   has a name;
// - the number of data rows is the largest count among the ticked series,
//   and maxSavedCount says the same;
// - every data row holds two tab-ended cells per ticked series, "|" and "|"
//   where that series has no sample of the row, and no cell holds a tab.

namespace {

double coordinate(FuzzedDataProvider& input) {
    constexpr std::array<double, 12> kSpecial = {
        0.0,
        1.0,
        -1.0,
        0.5,
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        1e308,
        -1e308,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        -0.0,
    };
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return input.PickValueInArray(kSpecial);
        case 1:
            return input.ConsumeIntegralInRange(-100, 1000) / 4.0;  // picture pixels
        default:
            return input.ConsumeFloatingPoint<double>();
    }
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        fuzzCheck(end != std::string_view::npos, "every line ends in CR LF");
        const std::string_view line = text.substr(0, end);
        fuzzCheck(line.find_first_of("\r\n") == std::string_view::npos,
                  "no CR or LF inside a line");
        // Nor what the preview's text box takes as a line break.
        for (const std::string_view mark :
             {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"}) {
            fuzzCheck(line.find(mark) == std::string_view::npos,
                      "no line or paragraph separator inside a line");
        }
        lines.push_back(line);
        text.remove_prefix(end + 2);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    DigitizingState state;
    for (int s = 0; s < kSeriesCount; ++s) {
        state.seriesSaveFlag[s] = input.ConsumeBool() ? 1 : 0;
        state.sampleCount[s] = input.ConsumeIntegralInRange(0, kMaxSamples);
        state.seriesName[s] = input.ConsumeRandomLengthString(24);
    }
    state.headerText = input.ConsumeRandomLengthString(64);
    for (int k = 1; k <= 4; ++k) {
        state.points.axisPointX[k] = coordinate(input);
        state.points.axisPointY[k] = coordinate(input);
    }
    AxisSettings& settings = state.settings;
    settings.XaxisMin = coordinate(input);
    settings.XaxisMax = coordinate(input);
    settings.YaxisMin = coordinate(input);
    settings.YaxisMax = coordinate(input);
    settings.XLogFlag = input.ConsumeBool() ? 1 : 0;
    settings.YLogFlag = input.ConsumeBool() ? 1 : 0;
    settings.XDataForm = input.ConsumeIntegralInRange(0, 11);
    settings.YDataForm = input.ConsumeIntegralInRange(0, 11);
    // Samples: as many rows as the input has bytes for; the rest stay 0.
    for (int p = 1; p <= kMaxSamples && input.remaining_bytes() > 0; ++p) {
        for (double& c : state.samplePixels[p]) {
            c = coordinate(input);
        }
    }
    const LocalDateTime now{2000 + (size % 100 == 0 ? 0 : static_cast<int>(size % 100)),
                            static_cast<int>(size % 12) + 1,
                            static_cast<int>(size % 28) + 1,
                            static_cast<int>(size % 24),
                            static_cast<int>(size % 60),
                            static_cast<int>((size / 7) % 60)};

    const std::string text = buildOutputText(state, now);
    const std::vector<std::string_view> lines = linesOf(text);

    int rows = 0;
    bool anyName = false;
    for (int s = 0; s < kSeriesCount; ++s) {
        if (state.seriesSaveFlag[s] != 0) {
            rows = std::max(rows, state.sampleCount[s]);
            anyName = anyName || !state.seriesName[s].empty();
        }
    }
    fuzzCheck(maxSavedCount(state) == rows, "maxSavedCount is the largest ticked count");

    std::size_t line = 0;
    fuzzCheck(!lines.empty() && lines[0].starts_with("% made by VARDELK ("), "the title line");
    ++line;
    if (!state.headerText.empty()) {
        fuzzCheck(lines.size() > line && lines[line].starts_with("% "), "the header line");
        ++line;
    }
    if (anyName) {
        fuzzCheck(
            lines.size() > line && lines[line].starts_with("% \t") && lines[line].ends_with('\t'),
            "the names line");
        ++line;
    }
    fuzzCheck(lines.size() == line + static_cast<std::size_t>(rows),
              "one data row per sample number up to the largest ticked count");

    for (int r = 1; r <= rows; ++r, ++line) {
        std::string_view row = lines[line];
        for (int s = 0; s < kSeriesCount; ++s) {
            if (state.seriesSaveFlag[s] == 0) {
                continue;
            }
            for (int cell = 0; cell < 2; ++cell) {
                const std::size_t tab = row.find('\t');
                fuzzCheck(tab != std::string_view::npos, "two tab-ended cells per ticked series");
                const std::string_view cellText = row.substr(0, tab);
                row.remove_prefix(tab + 1);
                fuzzCheck((state.sampleCount[s] < r) == (cellText == "|"),
                          "\"|\" exactly where the series has no sample of the row");
            }
        }
        fuzzCheck(row.empty(), "nothing after the last cell's tab");
    }
    return 0;
}
