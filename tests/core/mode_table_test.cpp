// SPDX-License-Identifier: MIT
#include "mode_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the digitizing modes, which are plain texts with the empty one for idle, against two
// tables. The first feeds nextMode one mode and one input per row; the second checks what a mode
// makes of a press and how the window shows it. A press leads from X over X2 to idle, and from Y
// over Y2 likewise, while D stays until a button ends it. The axis buttons and the save button act
// the same from every mode listed with them.
struct ModeCase {
    const char* from;
    ModeInput input;
    const char* to;
};

// Every mode against every input that can move it.
const ModeCase kModeCases[] = {
    // idle
    {"", ModeInput::XAxisButton, "X"},
    {"", ModeInput::YAxisButton, "Y"},
    {"", ModeInput::StartStopButton, "D"},
    {"", ModeInput::SaveButton, ""},
    {"", ModeInput::PicturePress, ""},
    // waiting for the X-axis start point
    {"X", ModeInput::XAxisButton, "X"},
    {"X", ModeInput::YAxisButton, "Y"},
    {"X", ModeInput::StartStopButton, "X"},
    {"X", ModeInput::SaveButton, ""},
    {"X", ModeInput::PicturePress, "X2"},
    // waiting for the X-axis end point
    {"X2", ModeInput::XAxisButton, "X"},
    {"X2", ModeInput::YAxisButton, "Y"},
    {"X2", ModeInput::StartStopButton, "X2"},
    {"X2", ModeInput::SaveButton, ""},
    {"X2", ModeInput::PicturePress, ""},
    // waiting for the Y-axis start point
    {"Y", ModeInput::XAxisButton, "X"},
    {"Y", ModeInput::YAxisButton, "Y"},
    {"Y", ModeInput::StartStopButton, "Y"},
    {"Y", ModeInput::SaveButton, ""},
    {"Y", ModeInput::PicturePress, "Y2"},
    // waiting for the Y-axis end point
    {"Y2", ModeInput::XAxisButton, "X"},
    {"Y2", ModeInput::YAxisButton, "Y"},
    {"Y2", ModeInput::StartStopButton, "Y2"},
    {"Y2", ModeInput::SaveButton, ""},
    {"Y2", ModeInput::PicturePress, ""},
    // sampling
    {"D", ModeInput::XAxisButton, "X"},
    {"D", ModeInput::YAxisButton, "Y"},
    {"D", ModeInput::StartStopButton, ""},
    {"D", ModeInput::SaveButton, ""},
    {"D", ModeInput::PicturePress, "D"},
    // a text that is no mode is idle
    {"x", ModeInput::StartStopButton, "D"},
    {"Z", ModeInput::PicturePress, ""},
};

TEST(ModeTable, EachInputMovesEachModeAsTheTableSays) {
    for (const ModeCase& row : kModeCases) {
        // All rows share one assertion, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message()
                     << "from \"" << row.from << "\" input " << static_cast<int>(row.input));
        EXPECT_EQ(nextMode(row.from, row.input), row.to);
    }
}

struct ShownCase {
    const char* mode;
    PressTakes takes;
    // Number of the reference point a press sets, 1 to 4 for X, X2, Y and Y2; 0 when it sets none.
    int point;
    bool crossHair;
    const char* caption;
};

// The cross hair goes with every mode that takes a press. X3 looks like a mode but is none, so it
// behaves as idle.
const ShownCase kShownCases[] = {
    {"", PressTakes::Nothing, 0, false, "&Start"},
    {"X", PressTakes::ReferencePoint, 1, true, "&Start"},
    {"X2", PressTakes::ReferencePoint, 2, true, "&Start"},
    {"Y", PressTakes::ReferencePoint, 3, true, "&Start"},
    {"Y2", PressTakes::ReferencePoint, 4, true, "&Start"},
    {"D", PressTakes::Sample, 0, true, "&Stop"},
    {"X3", PressTakes::Nothing, 0, false, "&Start"},
};

TEST(ModeTable, EachModeTakesAndShowsWhatTheTableSays) {
    for (const ShownCase& row : kShownCases) {
        SCOPED_TRACE(testing::Message() << "mode \"" << row.mode << "\"");
        const PressMeaning meaning = pressMeaning(row.mode);
        EXPECT_EQ(meaning.takes, row.takes);
        EXPECT_EQ(meaning.point, row.point);
        EXPECT_EQ(expectsPress(row.mode), row.crossHair);
        // Building a string makes this compare characters; two plain C strings would be compared
        // by address.
        EXPECT_EQ(std::string(startStopCaption(row.mode)), row.caption);
    }
}

}  // namespace
