// SPDX-License-Identifier: MIT
#include "table_export.h"

#include <vector>

#include "json_text.h"
#include "number_format.h"
#include "readout.h"

namespace {

// One CSV row of `cells`, LF ended; a cell with a comma, a quote or a line
// break is quoted, its quotes doubled.
std::string csvRow(const std::vector<std::string>& cells) {
    // No cells give a bare line feed, which is the whole CSV text when no series is ticked. Empty
    // cells still get their commas: "1", "2", "", "" becomes 1,2,, and a line feed.
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            row.push_back(',');
        }
        const std::string& cell = cells[i];
        if (cell.find_first_of(",\"\r\n") == std::string::npos) {
            row += cell;
            continue;
        }
        // For example, the cell a"b,c is written as "a""b,c".
        row.push_back('"');
        for (const char c : cell) {
            if (c == '"') {
                row.push_back('"');
            }
            row.push_back(c);
        }
        row.push_back('"');
    }
    row.push_back('\n');
    return row;
}

// `s` counts from 0 and the title from 1, so an unnamed series at index 0 is called "Data 1".
std::string seriesTitle(const DigitizingState& state, int s) {
    return state.seriesName[s].empty() ? "Data " + std::to_string(s + 1) : state.seriesName[s];
}

}  // namespace

std::optional<TableFormat> tableFormatNamed(std::string_view name) {
    if (name == "tsv") {
        return TableFormat::Tsv;
    }
    if (name == "csv") {
        return TableFormat::Csv;
    }
    if (name == "json") {
        return TableFormat::Json;
    }
    return std::nullopt;
}

std::string_view tableFileExtension(TableFormat format) {
    switch (format) {
        case TableFormat::Csv:
            return "csv";
        case TableFormat::Json:
            return "json";
        case TableFormat::Tsv:
            // Leaves the switch for the return below it, so that every path returns a value.
            break;
    }
    return "dat";
}

std::string csvTableText(const DigitizingState& state) {
    std::vector<std::string> cells;
    // The headings must follow the same order and the same tick test as the row loop below, or
    // values would stand under the wrong names.
    for (int s = 0; s < kSeriesCount; ++s) {
        if (state.seriesSaveFlag[s] != 0) {
            cells.push_back(seriesTitle(state, s) + " X");
            cells.push_back(seriesTitle(state, s) + " Y");
        }
    }
    std::string text = csvRow(cells);
    const std::string xPattern = formatPattern(state.settings.XDataForm);
    const std::string yPattern = formatPattern(state.settings.YDataForm);
    const int rows = maxSavedCount(state);
    const std::optional<PerspectiveMap> active = activeMap(state);
    // Points into `active`, which therefore has to live as long as the loops; null when the state
    // has no active map. Worked out once, as it is the same for every sample.
    const PerspectiveMap* map = active ? &*active : nullptr;
    // Samples are numbered from 1, so the last row is `rows` itself.
    for (int r = 1; r <= rows; ++r) {
        cells.clear();
        for (int s = 0; s < kSeriesCount; ++s) {
            if (state.seriesSaveFlag[s] == 0) {
                continue;
            }
            if (state.sampleCount[s] < r) {
                // Two empty cells hold the place of X and Y, so later series stay in their
                // columns. With counts 3 and 1, row 2 has values for the first series and two
                // empty cells for the second.
                cells.insert(cells.end(), 2, std::string());
                continue;
            }
            const PerspectiveValues v = valuesOfSample(state, map, s, r);
            cells.push_back(formatNumber(v.x, xPattern));
            cells.push_back(formatNumber(v.y, yPattern));
        }
        text += csvRow(cells);
    }
    return text;
}

std::string jsonTableText(const DigitizingState& state) {
    const std::optional<PerspectiveMap> active = activeMap(state);
    const PerspectiveMap* map = active ? &*active : nullptr;
    JsonValue root = JsonValue::object();
    root.add("format", JsonValue::of("VARDELK table"));
    root.add("version", JsonValue::of(1));
    // A reference to the array inside `root`, so filling it fills the document. Nothing more is
    // added to `root` while it is in use.
    JsonValue& series = root.add("series", JsonValue::array());
    for (int s = 0; s < kSeriesCount; ++s) {
        JsonValue one = JsonValue::object();
        one.add("number", JsonValue::of(s + 1));
        one.add("name", JsonValue::of(state.seriesName[s]));
        one.add("tick", JsonValue::of(state.seriesSaveFlag[s] != 0));
        JsonValue& samples = one.add("samples", JsonValue::array());
        for (int r = 1; r <= state.sampleCount[s]; ++r) {
            const PerspectiveValues v = valuesOfSample(state, map, s, r);
            // Each series has two neighbouring columns in the row of its sample: index 2 has its x
            // in column 4 and its y in column 5. These positions go out as stored, next to the
            // values worked out from them.
            samples.items.push_back(
                JsonValue::array({JsonValue::of(state.samplePixels[r][2 * s]),
                                  JsonValue::of(state.samplePixels[r][2 * s + 1]),
                                  JsonValue::of(v.x), JsonValue::of(v.y)}));
        }
        // Moved only once its samples are complete, since `samples` refers into `one` and must not
        // be used after this.
        series.items.push_back(std::move(one));
    }
    return writeJson(root);
}

std::string tableText(const DigitizingState& state, TableFormat format, const LocalDateTime& now) {
    switch (format) {
        case TableFormat::Csv:
            return csvTableText(state);
        case TableFormat::Json:
            return jsonTableText(state);
        case TableFormat::Tsv:
            break;
    }
    // Only this form uses `now`; the CSV and JSON texts depend on the state alone.
    return buildOutputText(state, now);
}
