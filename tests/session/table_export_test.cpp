// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "json_text.h"
#include "number_format.h"
#include "readout.h"
#include "table_export.h"

namespace {

// X from (100, 400) to (500, 400), 0 to 10, linear; Y from (100, 400) to
// (100, 100), 1 to 1000, logarithmic. Series 1 is named with a comma and
// quotes and has three samples, series 2 is not ticked, series 3 is ticked,
// unnamed and has two.
DigitizingState tableState() {
    DigitizingState state;
    state.points.axisPointX = {0, 100, 500, 100, 100, 0, 0};
    state.points.axisPointY = {0, 400, 400, 400, 100, 0, 0};
    state.settings = {0, 10, 1, 1000, 3, 8, 0, 1};
    state.seriesName = {"A \"q\", b", "unticked", "", "", "", "", ""};
    state.seriesSaveFlag = {1, 0, 1, 0, 0, 0, 0};
    state.sampleCount = {3, 1, 2, 0, 0, 0, 0};
    const double series1[][2] = {{100, 400}, {300, 250}, {500, 100}};
    for (int r = 1; r <= 3; ++r) {
        state.samplePixels[r][0] = series1[r - 1][0];
        state.samplePixels[r][1] = series1[r - 1][1];
    }
    state.samplePixels[1][2] = 1;
    state.samplePixels[1][3] = 2;
    state.samplePixels[1][4] = 200;
    state.samplePixels[1][5] = 400;
    state.samplePixels[2][4] = 100;
    state.samplePixels[2][5] = 100;
    return state;
}

}  // namespace

TEST(TableExport, CsvHasTheTablesCellsUnderNamedColumns) {
    DigitizingState state = tableState();
    EXPECT_EQ(csvTableText(state),
              "\"A \"\"q\"\", b X\",\"A \"\"q\"\", b Y\",Data 3 X,Data 3 Y\n"
              "0.00,1.00E0,2.50,1.00E0\n"
              "5.00,3.16E1,0.00,1.00E3\n"
              "10.00,1.00E3,,\n");
    // A log axis that gives no value leaves its cells empty; nothing ticked
    // leaves the header row alone.
    state.settings.YaxisMin = 0;
    EXPECT_NE(csvTableText(state).find("\n0.00,,2.50,\n5.00,,0.00,\n10.00,,,\n"), std::string::npos)
        << csvTableText(state);
    state.seriesSaveFlag = {};
    EXPECT_EQ(csvTableText(state), "\n");
}

TEST(TableExport, JsonHasEverySeriesWithExactValues) {
    const JsonRead read = readJson(jsonTableText(tableState()));
    ASSERT_TRUE(read.value) << read.error;
    const JsonValue* series = read.value->member("series");
    ASSERT_TRUE(series != nullptr);
    ASSERT_EQ(series->items.size(), 7u);
    const JsonValue& first = series->items[0];
    EXPECT_EQ(first.member("number")->number, 1);
    EXPECT_EQ(first.member("name")->text, "A \"q\", b");
    EXPECT_TRUE(first.member("tick")->boolean);
    const JsonValue& samples = first.member("samples")->items[1];
    ASSERT_EQ(samples.items.size(), 4u);
    EXPECT_EQ(samples.items[0].number, 300);
    EXPECT_EQ(samples.items[1].number, 250);
    EXPECT_EQ(samples.items[2].number, 5);
    EXPECT_EQ(samples.items[3].number, 31.62277660168379);
    // Unticked series are there too, up to their counts only.
    EXPECT_FALSE(series->items[1].member("tick")->boolean);
    EXPECT_EQ(series->items[1].member("samples")->items.size(), 1u);
    EXPECT_EQ(series->items[6].member("samples")->items.size(), 0u);
}

// While the Perspective window's map is in use, every form of the table
// gives its values, as the readout does; switched off, the two-point axes'.
TEST(TableExport, EveryFormUsesThePerspectiveWhileItIsInUse) {
    DigitizingState state = tableState();
    // The plot photographed at an angle: the picture positions of four
    // corners of its X 0..10, Y 1..1000 frame.
    state.perspective.points = {
        {{102, 488, 0, 1}, {690, 530, 10, 1}, {650, 61, 10, 1000}, {130, 95, 0, 1000}, {}, {}}};
    state.perspective.set = {true, true, true, true, false, false};
    const std::string twoPoint[] = {csvTableText(state), jsonTableText(state),
                                    tableText(state, TableFormat::Tsv, {2024, 5, 17, 14, 3, 9})};
    state.perspective.use = true;
    const std::optional<PerspectiveMap> map = activeMap(state);
    ASSERT_TRUE(map);
    const PerspectiveValues v = perspectiveValues(*map, 300, 250);
    const std::string x = formatNumber(v.x, formatPattern(3));
    const std::string y = formatNumber(v.y, formatPattern(8));
    ASSERT_NE(x + y, "5.003.16E1") << "the map gives other values than the axes";
    EXPECT_NE(csvTableText(state).find("\n" + x + "," + y + ","), std::string::npos)
        << csvTableText(state);
    const std::string json = jsonTableText(state);
    EXPECT_NE(
        json.find("[300, 250, " + shortestNumberText(v.x) + ", " + shortestNumberText(v.y) + "]"),
        std::string::npos)
        << json;
    const std::string tsv = tableText(state, TableFormat::Tsv, {2024, 5, 17, 14, 3, 9});
    EXPECT_NE(tsv.find(x + "\t" + y + "\t"), std::string::npos) << tsv;
    state.perspective.use = false;
    EXPECT_EQ(csvTableText(state), twoPoint[0]);
    EXPECT_EQ(jsonTableText(state), twoPoint[1]);
    EXPECT_EQ(tableText(state, TableFormat::Tsv, {2024, 5, 17, 14, 3, 9}), twoPoint[2]);
}

TEST(TableExport, FormatNamesAndExtensions) {
    EXPECT_EQ(tableFormatNamed("tsv"), TableFormat::Tsv);
    EXPECT_EQ(tableFormatNamed("csv"), TableFormat::Csv);
    EXPECT_EQ(tableFormatNamed("json"), TableFormat::Json);
    EXPECT_FALSE(tableFormatNamed("CSV"));
    EXPECT_EQ(tableFileExtension(TableFormat::Tsv), "dat");
    EXPECT_EQ(tableFileExtension(TableFormat::Json), "json");
}
