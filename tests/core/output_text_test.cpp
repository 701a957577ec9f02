// SPDX-License-Identifier: MIT
#include "output_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Year, month, day, hour, minute, second. The single-digit month, minute and second make the
// padding visible: 5, 3 and 9 must come out as 05, 03 and 09 in kTitle.
const LocalDateTime kMay17{2024, 5, 17, 14, 3, 9};
// The blank before the line end is part of the expected text. The tests that use this line leave
// programVersion alone, so it also pins the default version to 1.11.
const std::string kTitle = "% made by VARDELK (VARDELK developers) ver1.11  24/05/17 14:03:09 \r\n";

// X runs from (100, 500) for 0 to (600, 500) for 5, Y from (100, 500) for 0 to
// (100, 0) for 10, so the picture position (100 + 100 x, 500 - 50 y) has the
// values (x, y). Nothing is ticked.
DigitizingState calibratedState() {
    DigitizingState state;
    state.seriesSaveFlag = {0, 0, 0, 0, 0, 0, 0};
    state.settings.XaxisMin = 0;
    state.settings.XaxisMax = 5;
    state.settings.YaxisMin = 0;
    state.settings.YaxisMax = 10;
    // The points count from 1 and entry 0 is filler: 1 and 2 are the ends of the X axis, 3 and 4
    // those of the Y axis. Points 1 and 3 share the corner (100, 500).
    state.points.axisPointX = {0, 100, 600, 100, 100, 0, 0};
    state.points.axisPointY = {0, 500, 500, 500, 0, 0, 0};
    return state;
}

// Appends the sample with the values (x, y) to `series`.
void addSample(DigitizingState& state, int series, double x, double y) {
    // The count is raised first, so the first sample lands in row 1 and the count is also the row
    // of the last sample.
    const int n = ++state.sampleCount[series];
    // A series owns two neighbouring columns, X then Y: series 2 has columns 4 and 5. The values
    // (1, 2.5) are stored as the pixels (200, 375), which the calibration turns back into 1 and
    // 2.5.
    state.samplePixels[n][2 * series] = 100 + 100 * x;
    state.samplePixels[n][2 * series + 1] = 500 - 50 * y;
}

// The samples lie on the diagonal (1, 1), (2, 2) and so on, so a cell's number tells which sample
// it came from.
void addSamples(DigitizingState& state, int series, int count) {
    for (int i = 1; i <= count; ++i) {
        addSample(state, series, i, i);
    }
}

TEST(OutputText, WorkedExample) {
    DigitizingState state = calibratedState();
    state.headerText = "Sample graph";
    state.settings.XDataForm = 3;  // "0.00"
    state.settings.YDataForm = 4;  // "0.0"
    state.seriesSaveFlag[0] = 1;
    state.seriesName[0] = "A";
    addSample(state, 0, 1, 2.5);
    addSample(state, 0, 1.5, 3);
    addSample(state, 0, 2.25, -1);
    state.seriesName[1] = "B";  // named but not ticked
    // Five samples, more than any ticked series has: if unticked series counted, there would be
    // five rows instead of three.
    addSamples(state, 1, 5);
    // Ticked but unnamed, and one sample shorter than series 0: it adds no name, and its two cells
    // in the third row are bars.
    state.seriesSaveFlag[2] = 1;
    addSample(state, 2, 0.5, 0.3);
    addSample(state, 2, 4, 10);

    EXPECT_EQ(buildOutputText(state, kMay17), kTitle +
                                                  "% Sample graph\r\n"
                                                  "% \tA\t\r\n"
                                                  "1.00\t2.5\t0.50\t0.3\t\r\n"
                                                  "1.50\t3.0\t4.00\t10.0\t\r\n"
                                                  "2.25\t-1.0\t|\t|\t\r\n");
    EXPECT_EQ(maxSavedCount(state), 3);
}

TEST(OutputText, LinesAfterTheTitle) {
    struct Row {
        const char* name;
        std::function<void(DigitizingState&)> setUp;
        // What must follow kTitle, which the loop below puts in front.
        std::string body;
    };
    const std::vector<Row> rows = {
        // Nothing to write
        {"nothing ticked", [](DigitizingState& s) { addSamples(s, 3, 4); }, ""},
        {"nothing ticked, a header",
         [](DigitizingState& s) {
             s.headerText = "H";
             addSamples(s, 3, 4);
         },
         "% H\r\n"},
        {"ticked series all empty",
         [](DigitizingState& s) {
             s.seriesSaveFlag = {1, 1, 1, 1, 1, 1, 1};
             addSamples(s, 3, 4);
             // Series 3 alone has samples, so with it unticked the six ticked series give neither
             // a names line nor rows.
             s.seriesSaveFlag[3] = 0;
         },
         ""},
        // Header and names
        {"a header of one blank", [](DigitizingState& s) { s.headerText = " "; }, "%  \r\n"},
        {"header kept as typed, UTF-8 included",
         [](DigitizingState& s) { s.headerText = "\t測定 %1 "; }, "% \t測定 %1 \r\n"},
        {"two named series",
         [](DigitizingState& s) {
             // A name is written between two tabs, which puts it over the Y column of its series
             // when the ticked series before it are named too. The names line appears even without
             // samples.
             s.seriesSaveFlag[0] = s.seriesSaveFlag[4] = 1;
             s.seriesName[0] = "A";
             s.seriesName[4] = "B";
         },
         "% \tA\t\tB\t\r\n"},
        {"an unnamed ticked series adds nothing to the names",
         [](DigitizingState& s) {
             s.seriesSaveFlag[0] = s.seriesSaveFlag[1] = 1;
             s.seriesName[1] = "B";
         },
         "% \tB\t\r\n"},
        // Rows
        {"series 7 alone",
         [](DigitizingState& s) {
             s.seriesSaveFlag[6] = 1;
             addSamples(s, 6, 4);
         },
         "1\t1\t\r\n2\t2\t\r\n3\t3\t\r\n4\t4\t\r\n"},
        {"a shorter series is padded with bars",
         [](DigitizingState& s) {
             s.seriesSaveFlag[0] = s.seriesSaveFlag[5] = 1;
             // Filled before series 0 on purpose: the columns follow the series index, not the
             // order in which samples were added.
             addSamples(s, 5, 5);
             addSamples(s, 0, 2);
         },
         "1\t1\t1\t1\t\r\n2\t2\t2\t2\t\r\n|\t|\t3\t3\t\r\n|\t|\t4\t4\t\r\n|\t|\t5\t5\t\r\n"},
        {"undone samples are not written, the count decides",
         [](DigitizingState& s) {
             s.seriesSaveFlag[0] = 1;
             addSamples(s, 0, 3);
             // Rows 2 and 3 still hold their pixels; lowering the count is enough to drop them.
             s.sampleCount[0] = 1;
         },
         "1\t1\t\r\n"},
        {"mode and current series do not matter",
         [](DigitizingState& s) {
             s.interactionMode = "D";
             s.currentSeries = 2;
             s.seriesSaveFlag[1] = 1;
             addSamples(s, 1, 1);
         },
         "1\t1\t\r\n"},
        // Patterns
        {"exponent patterns per axis",
         [](DigitizingState& s) {
             s.settings.XDataForm = 8;   // "0.00E-0"
             s.settings.YDataForm = 10;  // "0E-0"
             s.seriesSaveFlag[0] = 1;
             // With no decimals in the Y pattern, 7.5 is rounded up to 8E0.
             addSample(s, 0, 0.0125, 7.5);
         },
         "1.25E-2\t8E0\t\r\n"},
        {"an index outside the eleven gives the general pattern",
         [](DigitizingState& s) {
             // The patterns have the indexes 0 to 10, so 11 is the first one past the end; 2.5
             // lies within the range but is no whole index.
             s.settings.XDataForm = 11;
             s.settings.YDataForm = 2.5;
             s.seriesSaveFlag[0] = 1;
             addSample(s, 0, 0.125, 0.5);
         },
         "0.125\t0.5\t\r\n"},
        {"a value the transform leaves open is an empty cell",
         [](DigitizingState& s) {
             s.settings.YLogFlag = 1;  // log axis from 0: no value
             s.seriesSaveFlag[0] = 1;
             // The cell is empty but keeps its tab, so the columns stay aligned. A bar would mean
             // that the series has no sample in that row.
             addSample(s, 0, 1, 1);
         },
         "1\t\t\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh state for every row, so ticks, names and samples do not carry over to the next.
        DigitizingState state = calibratedState();
        row.setUp(state);
        EXPECT_EQ(buildOutputText(state, kMay17), kTitle + row.body);
    }
}

TEST(OutputText, TitleLine) {
    struct Row {
        LocalDateTime now;
        double version;
        std::string title;
    };
    // The year is cut to its last two digits, so 2109 gives 09, and a whole version number is
    // written without decimals.
    const std::vector<Row> rows = {
        {{2000, 1, 2, 3, 4, 5},
         1.11,
         "% made by VARDELK (VARDELK developers) ver1.11  00/01/02 03:04:05 \r\n"},
        {{2109, 12, 31, 23, 59, 59},
         1.11,
         "% made by VARDELK (VARDELK developers) ver1.11  09/12/31 23:59:59 \r\n"},
        {{1999, 10, 10, 0, 0, 0},
         2,
         "% made by VARDELK (VARDELK developers) ver2  99/10/10 00:00:00 \r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        DigitizingState state = calibratedState();
        state.programVersion = row.version;
        EXPECT_EQ(buildOutputText(state, row.now), row.title);
    }
}

TEST(OutputText, RowCountIsTheLongestTickedSeries) {
    DigitizingState state = calibratedState();
    EXPECT_EQ(maxSavedCount(state), 0);
    // The samples fill rows 1 to 500, so samplePixels must have a row with index 500.
    addSamples(state, 2, 500);
    addSamples(state, 4, 7);
    EXPECT_EQ(maxSavedCount(state), 0);
    state.seriesSaveFlag[4] = 1;
    EXPECT_EQ(maxSavedCount(state), 7);
    state.seriesSaveFlag[2] = 1;
    EXPECT_EQ(maxSavedCount(state), 500);
}

}  // namespace
