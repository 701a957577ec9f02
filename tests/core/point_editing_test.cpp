// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cstring>
#include <functional>
#include <sstream>

#include "main_window_fixture.h"
#include "output_text.h"
#include "transform.h"

namespace {

// Drives the main window with simulated mouse and key events and checks how placed samples and
// axis points are moved, selected and deleted. The tests click command5 to take samples, place
// some, then act on marks with Ctrl held. Results are read back from the stored rows, the window's
// selection and the colours on the screen. Rows count from 1 and series from 0. Ctrl+Z shows how
// many steps a gesture made, so the order of the clicks before it matters.
class PointEditingTest : public MainWindowTest {
protected:
    // The window must be open before it can load a picture. The plain white background lets the
    // colour checks below tell a mark from bare picture.
    void SetUp() override {
        open();
        ASSERT_TRUE(window().loadPictureFile(pictureFile("white.bmp", {800, 600}, Qt::white)));
    }

    // A Ctrl + press and release at `at`, without moving.
    void ctrlClick(QPointF at) {
        sendMouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    // The bounds keep out the other colours on the screen: white fails on blue, pure red on green.
    static bool isOrange(const QColor& c) {
        return c.red() > 200 && c.green() > 100 && c.green() < 220 && c.blue() < 80;
    }

    // The table's data rows: its last `count` lines.
    std::vector<std::string> tableRows(int count) const {
        // The second argument is fixed, so two calls can differ only through the state.
        std::istringstream table(buildOutputText(state(), {2024, 5, 17, 14, 3, 9}));
        std::vector<std::string> lines;
        for (std::string line; std::getline(table, line);) {
            lines.push_back(line);
        }
        // `count` must not exceed the number of lines, or the range would start before the vector.
        return {lines.end() - count, lines.end()};
    }

    // A series takes two neighbouring columns, x then y: series 0 has columns 0 and 1.
    ViewPoint row(int series, int r) const {
        return {state().samplePixels[r][2 * series], state().samplePixels[r][2 * series + 1]};
    }
};

TEST_F(PointEditingTest, ASampleDraggedKeepsItsOffsetFromThePointerAndIsOneStep) {
    click(d().command5);
    clickPicture({100, 100});
    clickPicture({200, 100});
    clickPicture({300, 100});

    // The press is (3.25, 4) off sample 2, about 5.2 pixels away and so within reach. That offset
    // is kept: the pointer at (253.25, 154.5) puts the sample at (250, 150.5).
    sendMouse(QEvent::MouseButtonPress, {203.25, 104}, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, {253.25, 154.5}, Qt::LeftButton);
    EXPECT_EQ(row(0, 2), (ViewPoint{250, 150.5})) << "moved while dragging";
    EXPECT_TRUE(isRed(pixel(246, 150.5)));
    // Halfway between the moved sample and the third one at (300, 100).
    EXPECT_TRUE(isRed(pixel(275, 125))) << "the line to the next sample follows";
    EXPECT_EQ(pixel(196, 100), QColor(Qt::white));
    sendMouse(QEvent::MouseButtonRelease, {253.25, 154.5}, Qt::NoButton);

    EXPECT_EQ(state().sampleCount[0], 3) << "no sample taken by the Ctrl + press";
    EXPECT_EQ(state().interactionMode, "D");
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    // Were the drag not a step of its own, this undo would take away the third sample, and the
    // count would be 2.
    EXPECT_EQ(row(0, 2), (ViewPoint{200, 100})) << "the whole drag is one step";
    EXPECT_EQ(state().sampleCount[0], 3);
    QTest::keyClick(&window(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(row(0, 2), (ViewPoint{250, 150.5}));

    // Beyond 8 screen pixels of every mark, or without Ctrl, a press means
    // what it always did.
    clickPicture({209, 100});
    EXPECT_EQ(state().sampleCount[0], 4);
    EXPECT_EQ(row(0, 4), (ViewPoint{209, 100}));
    // Exactly on sample 3, so only the absence of Ctrl makes this press take a new sample instead
    // of grabbing the old one.
    sendMouse(QEvent::MouseButtonPress, {300, 100}, Qt::LeftButton, Qt::NoModifier);
    sendMouse(QEvent::MouseButtonRelease, {300, 100}, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(state().sampleCount[0], 5);
}

TEST_F(PointEditingTest, AMovedReferencePointRecalibratesAtOnce) {
    typeInto(d().text1, "0");
    typeInto(d().text2, "30");
    setAxes({100, 500}, {500, 500}, {100, 500}, {100, 100});
    click(d().command5);
    clickPicture({300, 300});
    click(d().command5);  // idle: the move works in every mode
    // The sample lies 200 of the 400 pixels from X min to X max, so its value is 200 / 400 * 30 =
    // 15.
    const double before = sampleXValue(state().settings, state().points, state().samplePixels, 0, 1);
    ASSERT_DOUBLE_EQ(before, 15);

    // Pressed 3 pixels left of X max and moved by 200, so the point goes from 500 to 700. The
    // sample's value becomes 200 / 600 * 30 = 10 though the sample itself stays put.
    ctrlDrag({497, 500}, {697, 500});
    EXPECT_EQ(state().points.axisPointX[2], 700);
    EXPECT_TRUE(isBlue(pixel(696, 500)));
    const double after = sampleXValue(state().settings, state().points, state().samplePixels, 0, 1);
    EXPECT_DOUBLE_EQ(after, 10) << "X max now 600 pixels from X min";
    EXPECT_EQ(state().interactionMode, "");
    EXPECT_EQ(state().sampleCount[0], 1);
}

TEST_F(PointEditingTest, ZoomedInTheReachIsEightScreenPixels) {
    click(d().command5);
    clickPicture({100, 100});
    d().picture1->setView(PictureView{4, {0, 0}});
    ASSERT_EQ(d().picture1->view().zoom, 4);
    // Screen pixel w is picture position (w + 0.5) / 4 - 0.5: 413 is 2.875
    // picture pixels (11.5 screen pixels) from the sample, 406 is 1.125.
    ctrlDrag({413, 401.5}, {446, 401.5});
    EXPECT_EQ(row(0, 1), (ViewPoint{100, 100})) << "out of reach";
    // The pointer travels 40 screen pixels, which at zoom 4 is 10 picture pixels: x goes from 100
    // to 110. The height 401.5 is picture position 100, so y is unchanged.
    ctrlDrag({406, 401.5}, {446, 401.5});
    EXPECT_EQ(row(0, 1), (ViewPoint{110, 100}));
}

TEST_F(PointEditingTest, ACtrlClickTogglesASampleAndADragSelectsTheSamplesInside) {
    click(d().command5);
    for (const double x : {150, 250, 350}) {
        clickPicture({x, 200});
    }
    // About 3.6 pixels from sample 2: near enough to pick it, and a move would show in its row.
    ctrlClick({252, 203});
    EXPECT_EQ(window().selection(), (SampleSelection{2}));
    EXPECT_EQ(row(0, 2), (ViewPoint{250, 200})) << "a click moves nothing";
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().sampleCount[0], 2) << "the click was no step: Ctrl+Z takes the sample";
    QTest::keyClick(&window(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(window().selection().empty()) << "a step undone or redone clears the selection";

    ctrlClick({150, 200});
    EXPECT_EQ(window().selection(), (SampleSelection{1}));
    EXPECT_TRUE(isOrange(pixel(150, 208))) << "a ring round the selected sample";
    EXPECT_FALSE(isOrange(pixel(250, 208)));
    ctrlClick({150, 200});
    EXPECT_TRUE(window().selection().empty()) << "a second click takes it out";

    // Away from every mark the Ctrl + press draws a rectangle, takes no sample.
    sendMouse(QEvent::MouseButtonPress, {200, 100}, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, {300, 250}, Qt::LeftButton);
    EXPECT_TRUE(isOrange(pixel(250, 100))) << "the rectangle is drawn while dragging";
    sendMouse(QEvent::MouseMove, {400, 300}, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, {400, 300}, Qt::NoButton);
    EXPECT_EQ(window().selection(), (SampleSelection{2, 3}));
    EXPECT_EQ(state().sampleCount[0], 3);
    // This point is on the top edge of the final rectangle too, so white here means the outline
    // was really removed.
    EXPECT_FALSE(isOrange(pixel(250, 100))) << "the rectangle goes with the release";
    EXPECT_TRUE(isOrange(pixel(350, 208)));

    ctrlClick({600, 500});
    EXPECT_TRUE(window().selection().empty()) << "a Ctrl + click away from marks clears";
    EXPECT_EQ(state().sampleCount[0], 3);
}

TEST_F(PointEditingTest, DeleteRemovesTheSelectedSamplesAsOneStep) {
    typeInto(d().text1, "0");
    typeInto(d().text2, "40");
    setAxes({100, 500}, {500, 500}, {100, 500}, {100, 100});
    click(d().command5);
    for (const double x : {150, 250, 350, 450, 550}) {
        clickPicture({x, 200.25});
    }
    click(d().command10);  // row 5 kept beyond the count for the forward arrow
    const std::vector<std::string> before = tableRows(4);
    const DigitizingState kept = state();

    QTest::keyClick(&window(), Qt::Key_Delete);
    EXPECT_EQ(state().sampleCount[0], 4) << "nothing selected: nothing deleted";
    EXPECT_TRUE(isRed(pixel(250, 196.25)));

    // Ctrl + clicks add up, so rows 2 and 3 are now selected together.
    ctrlClick({250, 200});
    ctrlClick({350, 200});
    QTest::keyClick(&window(), Qt::Key_Delete);
    EXPECT_EQ(state().sampleCount[0], 2);
    EXPECT_EQ(d().check1[0]->text(), "   2");
    EXPECT_TRUE(window().selection().empty());
    // The samples at 150 and 450 remain, the first and fourth lines of the earlier table, with
    // their text unchanged.
    EXPECT_EQ(tableRows(2), (std::vector<std::string>{before[0], before[3]}));
    EXPECT_TRUE(isRed(pixel(300, 200))) << "the line closes over the gap";
    EXPECT_EQ(pixel(250, 196.25), QColor(Qt::white)) << "the deleted sample's mark is gone";
    EXPECT_EQ(row(0, 3), (ViewPoint{550, 200.25})) << "the kept row moved up with them";
    EXPECT_EQ(row(0, 4), (ViewPoint{0, 0}));
    // The forward arrow brings back the sample at 550 from row 3. Row 4 is empty, so the second
    // click finds nothing to add.
    click(d().command8);
    EXPECT_EQ(state().sampleCount[0], 3);
    click(d().command8);
    EXPECT_EQ(state().sampleCount[0], 3) << "the freed rows are not brought back";

    // The first undo takes back the forward arrow, the second the deletion. The forward click that
    // changed nothing left no step.
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    // Compares the whole store, so row 5 beyond the count must be back as well.
    EXPECT_EQ(std::memcmp(&state().samplePixels, &kept.samplePixels, sizeof kept.samplePixels), 0)
        << "one Ctrl+Z restores every row bit for bit";
    EXPECT_EQ(state().sampleCount, kept.sampleCount);
    EXPECT_EQ(d().check1[0]->text(), "   4");
    EXPECT_EQ(tableRows(4), before);

    // BackSpace does the same; a text box with the focus keeps it.
    ctrlClick({150, 200});
    d().text1->setFocus();
    QTest::keyClick(d().text1, Qt::Key_Backspace);
    EXPECT_EQ(state().sampleCount[0], 4);
    EXPECT_EQ(d().text1->text(), "");
    // The selection outlives the trip to the text box, so the same key now deletes sample 1 and
    // the one at 250 moves up to row 1.
    d().picture1->setFocus();
    QTest::keyClick(d().picture1, Qt::Key_Backspace);
    EXPECT_EQ(state().sampleCount[0], 3);
    EXPECT_EQ(row(0, 1), (ViewPoint{250, 200.25}));
}

TEST_F(PointEditingTest, TheSelectionIsClearedByAnotherSeriesAPictureOrAnAxis) {
    // The axis last: after it the picture takes axis points.
    const std::function<void()> clearers[] = {
        [this] { click(d().option1[1]); },
        [this] { ASSERT_TRUE(window().loadPictureFile(pictureFile("b.bmp", {800, 600}, Qt::white))); },
        [this] { click(d().command3); },
    };
    click(d().command5);
    for (const auto& clear : clearers) {
        // The first clearer leaves another series current, so each round returns to series 0.
        click(d().option1[0]);
        clickPicture({400, 400});
        ctrlClick({400, 400});
        // Without a selection to begin with, the check after the clearer would prove nothing.
        ASSERT_EQ(window().selection().size(), 1U);
        clear();
        EXPECT_TRUE(window().selection().empty());
        EXPECT_FALSE(isOrange(pixel(400, 408)));
    }
}

}  // namespace
