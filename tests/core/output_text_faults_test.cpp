// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "numeric_value.h"
#include "output_text.h"
#include "readout.h"

// The output table and the live readout on input the user can give but the
// calculation cannot serve: line breaks pasted into the one-line name and
// header boxes, coinciding reference points, a logarithmic axis with an end
// value of 0 or below, samples at coordinates that are not numbers, axis
// values at the edge of the double range.

namespace {

const LocalDateTime kNow{2024, 5, 17, 14, 3, 9};

// X from (100, 500) valued 0 to (600, 500) valued 5; Y from (100, 500) valued
// 0 to (100, 0) valued 10; series 1 ticked with one sample at (350, 250), the
// values (2.5, 5). X pattern "0.00", Y pattern "0.0".
DigitizingState calibrated() {
    DigitizingState state;
    state.settings = {0, 5, 0, 10, 3, 4, 0, 0};
    state.points.axisPointX = {0, 100, 600, 100, 100, 0, 0};
    state.points.axisPointY = {0, 500, 500, 500, 0, 0, 0};
    state.sampleCount[0] = 1;
    state.samplePixels[1][0] = 350;
    state.samplePixels[1][1] = 250;
    return state;
}

// The lines of the table after its title line, without their CR LF.
std::vector<std::string> linesAfterTitle(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = text.find("\r\n") + 2;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(OutputTextFaults, LineBreaksInTheHeaderAndTheNamesStayOnTheirCommentLine) {
    struct Case {
        std::string header;
        std::string name;
        std::string headerLine;
        std::string namesLine;
    };
    const std::vector<Case> cases = {
        {"two\r\nlines", "A\nB", "% two lines", "% \tA B\t"},
        {"cr\ronly", "end\r\n", "% cr only", "% \tend \t"},
        {"\n", "\r\r\n", "%  ", "% \t  \t"},
        // the Unicode line and paragraph separators, which a paste can bring too
        {"line\u2028sep", "para\u2029sep\u2028", "% line sep", "% \tpara sep \t"},
        // the text frame marks, which the preview's text box takes as line breaks
        {"frame\ufdd0marks\ufdd1", "x", "% frame marks ", "% \tx\t"},
        // tabs and other text pass unchanged
        {"tab\there", "Größe\tµm", "% tab\there", "% \tGröße\tµm\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.header) + " / " + ::testing::PrintToString(c.name));
        DigitizingState state = calibrated();
        state.headerText = c.header;
        state.seriesName[0] = c.name;
        const std::string text = buildOutputText(state, kNow);
        EXPECT_EQ(linesAfterTitle(text),
                  (std::vector<std::string>{c.headerLine, c.namesLine, "2.50\t5.0\t"}));
        std::size_t lineEnds = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' || text[i] == '\r') {
                ASSERT_TRUE(text.compare(i, 2, "\r\n") == 0) << "a lone line break at " << i;
                ++lineEnds;
                ++i;
            }
        }
        EXPECT_EQ(lineEnds, 4u);
    }
}

TEST(OutputTextFaults, ValuesWithoutAResultAreEmptyCellsAndEmptyReadouts) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        void (*change)(DigitizingState&);
        const char* row;       // the data row of sample 1
        bool readoutShown;     // whether the readout changes the labels
        const char* readoutX;  // the labels at (350, 250) when it does
        const char* readoutY;
    };
    const Case cases[] = {
        {"calibrated", [](DigitizingState&) {}, "2.50\t5.0\t", true, "2.50", "5.0"},
        // The readout ignores an axis whose points share the coordinate along
        // it; the output runs the transform, which has no result there.
        {"X points coincide",
         [](DigitizingState& s) {
             s.points.axisPointX[2] = 100;
             s.points.axisPointY[2] = 500;
         },
         "\t5.0\t", false, "", ""},
        {"Y points coincide",
         [](DigitizingState& s) {
             s.points.axisPointX[4] = 100;
             s.points.axisPointY[4] = 500;
         },
         "2.50\t\t", false, "", ""},
        {"log X axis ending at -5",
         [](DigitizingState& s) {
             s.settings.XaxisMin = 1;
             s.settings.XaxisMax = -5;
             s.settings.XLogFlag = 1;
         },
         "\t5.0\t", true, "", "5.0"},
        {"log Y axis starting at 0",
         [](DigitizingState& s) {
             s.settings.YaxisMin = 0;
             s.settings.YLogFlag = 1;
         },
         "2.50\t\t", true, "2.50", ""},
        {"sample at NaN", [](DigitizingState& s) { s.samplePixels[1][0] = kNaN; }, "\t\t", true,
         "2.50", "5.0"},
        {"sample at infinity", [](DigitizingState& s) { s.samplePixels[1][1] = -kInf; }, "\t\t",
         true, "2.50", "5.0"},
        {"reference point at infinity", [](DigitizingState& s) { s.points.axisPointX[2] = kInf; },
         "\t5.0\t", true, "", "5.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DigitizingState state = calibrated();
        c.change(state);
        EXPECT_EQ(linesAfterTitle(buildOutputText(state, kNow)), std::vector<std::string>{c.row});
        const std::optional<ReadoutTexts> readout = pointerReadout(state, 350, 250);
        ASSERT_EQ(readout.has_value(), c.readoutShown);
        if (readout) {
            EXPECT_EQ(readout->x, c.readoutX);
            EXPECT_EQ(readout->y, c.readoutY);
        }
    }
}

TEST(OutputTextFaults, AxisValuesAtTheEdgeOfTheDoubleRangeGiveDefinedCells) {
    struct Case {
        double min;
        double max;
        double form;
        const char* cell;  // X cell of the sample halfway along the X axis
    };
    const Case cases[] = {
        {0, 1e308, 8, "5.00E307"},
        {-1e308, 0, 8, "-5.00E307"},
        {1e308, 1e308, 8, "1.00E308"},
        {-1e308, -1e308, 0, "-1E308"},
        // max - min is beyond the double range: no result, an empty cell
        {-1e308, 1e308, 8, ""},
        {1e308, -1e308, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " to " << c.max);
        DigitizingState state = calibrated();
        state.settings.XaxisMin = c.min;
        state.settings.XaxisMax = c.max;
        state.settings.XDataForm = c.form;
        const std::vector<std::string> lines = linesAfterTitle(buildOutputText(state, kNow));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], std::string(c.cell) + "\t5.0\t");
        const std::optional<ReadoutTexts> readout = pointerReadout(state, 350, 250);
        ASSERT_TRUE(readout.has_value());
        EXPECT_EQ(readout->x, c.cell);
    }
    // A fixed-point pattern writes all 308 digits, and they read back exactly.
    DigitizingState state = calibrated();
    state.settings.XaxisMax = 1e308;
    state.settings.XDataForm = 1;  // "0.0000"
    const std::string cell = pointerReadout(state, 350, 250)->x;
    EXPECT_EQ(cell.size(), 308u + 5u);
    EXPECT_EQ(numericValue(cell), 5e307);
}

}  // namespace
