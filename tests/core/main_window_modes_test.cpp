// SPDX-License-Identifier: MIT
#include <QTest>

#include "main_window_fixture.h"

namespace {

// Checks how clicks move the window from one interaction mode to another. A table pairs a starting
// mode and a control with the mode, button caption and cursor expected afterwards. For each row
// the test opens a fresh window, reaches the starting mode by the clicks a user would make,
// presses the control and compares. A second test follows one axis through its two clicks with the
// sampling button pressed in between.
enum class Control { Command3, Command4, Command5, Picture, Command11 };

// The mode strings are compared with the state as they stand, so they must match its spelling
// exactly; crossHair false expects the plain arrow.
struct ModeCase {
    const char* from;  // the mode the window is brought into first
    Control press;
    const char* to;
    const char* startCaption;
    bool crossHair;
};

// Every mode against every control that changes the mode.
const ModeCase kModeCases[] = {
    // idle
    {"", Control::Command3, "X", "&Start", true},
    {"", Control::Command4, "Y", "&Start", true},
    {"", Control::Command5, "D", "&Stop", true},
    {"", Control::Picture, "", "&Start", false},
    // waiting for the X-axis start point
    {"X", Control::Command3, "X", "&Start", true},
    {"X", Control::Command4, "Y", "&Start", true},
    {"X", Control::Command5, "X", "&Start", true},
    {"X", Control::Picture, "X2", "&Start", true},
    // waiting for the X-axis end point
    {"X2", Control::Command3, "X", "&Start", true},
    {"X2", Control::Command4, "Y", "&Start", true},
    {"X2", Control::Command5, "X2", "&Start", true},
    {"X2", Control::Picture, "", "&Start", false},
    // waiting for the Y-axis start point
    {"Y", Control::Command3, "X", "&Start", true},
    {"Y", Control::Command4, "Y", "&Start", true},
    {"Y", Control::Command5, "Y", "&Start", true},
    {"Y", Control::Picture, "Y2", "&Start", true},
    // waiting for the Y-axis end point
    {"Y2", Control::Command3, "X", "&Start", true},
    {"Y2", Control::Command4, "Y", "&Start", true},
    {"Y2", Control::Command5, "Y2", "&Start", true},
    {"Y2", Control::Picture, "", "&Start", false},
    // sampling
    {"D", Control::Command3, "X", "&Start", true},
    {"D", Control::Command4, "Y", "&Start", true},
    {"D", Control::Command5, "", "&Start", false},
    {"D", Control::Picture, "D", "&Stop", true},
    // the output command, refused here for the missing reference points
    {"", Control::Command11, "", "&Start", false},
    {"X", Control::Command11, "", "&Start", false},
    {"X2", Control::Command11, "", "&Start", false},
    {"Y", Control::Command11, "", "&Start", false},
    {"Y2", Control::Command11, "", "&Start", false},
    {"D", Control::Command11, "", "&Start", false},
};

class ModeTableTest : public MainWindowTest {
protected:
    void press(Control control) {
        switch (control) {
            case Control::Command3:
                click(d().command3);
                break;
            case Control::Command4:
                click(d().command4);
                break;
            case Control::Command5:
                click(d().command5);
                break;
            case Control::Picture:
                // The point is the same each time, so in the X2 and Y2 rows both ends of the axis
                // coincide; the mode is expected to advance all the same.
                clickPicture({300, 200});
                break;
            case Control::Command11:
                click(d().command11);
                break;
        }
    }

    // Expects an idle window: called while sampling, "D" would switch sampling off instead of on.
    // For "X2" it presses Command3, giving "X", and then clicks the picture once.
    void bringInto(const std::string& mode) {
        if (mode == "X" || mode == "X2") {
            press(Control::Command3);
        } else if (mode == "Y" || mode == "Y2") {
            press(Control::Command4);
        } else if (mode == "D") {
            press(Control::Command5);
        }
        if (mode == "X2" || mode == "Y2") {
            press(Control::Picture);
        }
        // A failure here returns from this helper only; the caller's row still runs on.
        ASSERT_EQ(state().interactionMode, mode);
    }
};

TEST_F(ModeTableTest, EachControlMovesEachModeAsTheTableSays) {
    for (const ModeCase& row : kModeCases) {
        // The control is printed as its position in the enum, so 3 in a failure report means
        // Picture.
        SCOPED_TRACE(testing::Message() << "from \"" << row.from << "\" pressing control "
                                        << static_cast<int>(row.press));
        open();
        bringInto(row.from);
        const auto countBefore = state().sampleCount;
        press(row.press);
        EXPECT_EQ(state().interactionMode, row.to);
        EXPECT_EQ(d().command5->text(), row.startCaption);
        EXPECT_EQ(d().picture1->cursor().shape(),
                  row.crossHair ? Qt::CrossCursor : Qt::ArrowCursor);
        // A picture click that sets an axis point must not count as a sample. The std::string
        // makes the comparison one of text, not of addresses.
        const bool sampled = std::string(row.from) == "D" && row.press == Control::Picture;
        EXPECT_EQ(state().sampleCount[0], countBefore[0] + (sampled ? 1 : 0));
    }
}

TEST_F(ModeTableTest, AHalfSetAxisKeepsItsFirstPointWhenSamplingIsStopped) {
    open();
    click(d().command3);
    clickPicture({120, 400});
    click(d().command5);  // no effect in "X2"
    clickPicture({500, 400});
    EXPECT_EQ(state().interactionMode, "");
    // Index 1 holds the start point and index 2 the end point; the second click landing there
    // shows that the press in between neither dropped the first point nor began sampling.
    EXPECT_EQ(state().points.axisPointX[1], 120);
    EXPECT_EQ(state().points.axisPointX[2], 500);
    EXPECT_EQ(state().sampleCount[0], 0);
}

}  // namespace
