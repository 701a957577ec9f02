// SPDX-License-Identifier: MIT
// The window and the headless document agree: the same actions, once as
// clicks on the window and once as the document's own functions, leave the
// same state.

#include <QTest>

#include <cstring>
#include <vector>

#include "document.h"
#include "edit.h"
#include "main_window_fixture.h"
#include "mode_table.h"
#include "picture_press.h"

namespace {

// Plays the same actions twice, once as clicks on the window and once through the document's
// functions, and then compares the two states field by field. Each Sequence is a list of Actions;
// onWindow and headless each translate an Act, and must give it the same meaning. Both sides start
// from the state of the freshly opened window, so a difference can come only from the actions. A
// last test checks that the loaded picture is shared by the document and both picture boxes.
enum class Act { LoadPicture, Series, XAxis, YAxis, StartStop, Save, Press, Undo, Redo };

struct Action {
    Act act;
    double x = 0;  // Series: the series; Press: the position
    double y = 0;
};

// The name goes into the failure trace, since all sequences run inside one test.
struct Sequence {
    const char* name;
    std::vector<Action> actions;
};

const Action kLoad{Act::LoadPicture};
const Action kX{Act::XAxis};
const Action kY{Act::YAxis};
const Action kStart{Act::StartStop};
const Action kUndo{Act::Undo};
const Action kRedo{Act::Redo};
Action press(double x, double y) {
    return {Act::Press, x, y};
}
// The cast is spelled out because braces do not allow an int variable to narrow to double.
Action series(int s) {
    return {Act::Series, double(s)};
}

// The sequences aim at places where the two sides could part: a load in mid-axis, buttons pressed
// in unusual modes, steps at the ends of the count. In the one across a reset, three samples and
// two undos leave a count of 1, the load makes it 0 and the press at (7, 8) makes it 1. The redos
// then find row 2 cleared and bring nothing back.
const Sequence kSequences[] = {
    {"axes and samples",
     {kLoad, kX, press(50, 250), press(350, 250), kY, press(50, 250), press(50, 50), kStart,
      press(100, 200), press(150.5, 150.25)}},
    {"a new picture while series 4 is current and sampling",
     {kLoad, kStart, press(10, 10), series(3), press(20, 20), press(30, 30), kLoad, press(40, 40)}},
    {"a new picture in the middle of an axis", {kLoad, kX, press(60, 70), kLoad, press(80, 90)}},
    {"undo and redo across a reset",
     {kLoad, kStart, press(1, 2), press(3, 4), press(5, 6), kUndo, kUndo, kLoad, press(7, 8), kRedo,
      kRedo, kRedo, kRedo}},
    {"undo and redo at zero", {kLoad, kUndo, kRedo, kStart, press(9, 9), kUndo, kRedo}},
    {"buttons in every mode",
     {kLoad,
      kX,
      kStart,
      press(5, 5),
      kStart,
      kY,
      kX,
      kStart,
      press(6, 6),
      kStart,
      kStart,
      {Act::Save},
      press(7, 7)}},
    {"series selections",
     {kLoad, series(5), series(2), kStart, press(3, 3), series(0), press(4, 4), series(2), kUndo}},
};

class DocumentWindowTest : public MainWindowTest {
protected:
    void onWindow(const Action& a) {
        switch (a.act) {
            case Act::LoadPicture:
                // The size matches the picture made in headless. ASSERT_TRUE is allowed here
                // because the function returns void; a failure leaves only this function, not the
                // test that called it.
                ASSERT_TRUE(window().loadPictureFile(pictureFile("p.bmp", {400, 300}, Qt::white)));
                break;
            case Act::Series:
                click(d().option1[int(a.x)]);
                break;
            case Act::XAxis:
                click(d().command3);
                break;
            case Act::YAxis:
                click(d().command4);
                break;
            case Act::StartStop:
                click(d().command5);
                break;
            case Act::Save:
                click(d().command11);
                break;
            case Act::Press:
                clickPicture({a.x, a.y});
                break;
            case Act::Undo:
                click(d().command10);
                break;
            case Act::Redo:
                click(d().command8);
                break;
        }
    }

    // Where a button only moves the mode, nextMode is the whole action; the other acts go through
    // the functions that also change counts, rows or points.
    static void headless(Document& document, const Action& a) {
        DigitizingState& state = document.state;
        switch (a.act) {
            case Act::LoadPicture:
                // The pixels are left unset and the source empty, because the test compares only
                // the digitizing state.
                takeNewPicture(document, QImage(400, 300, QImage::Format_RGB32), {});
                break;
            case Act::Series:
                selectSeries(state, int(a.x));
                break;
            case Act::XAxis:
                state.interactionMode = nextMode(state.interactionMode, ModeInput::XAxisButton);
                break;
            case Act::YAxis:
                state.interactionMode = nextMode(state.interactionMode, ModeInput::YAxisButton);
                break;
            case Act::StartStop:
                state.interactionMode = nextMode(state.interactionMode, ModeInput::StartStopButton);
                break;
            case Act::Save:
                state.interactionMode = nextMode(state.interactionMode, ModeInput::SaveButton);
                break;
            // The result is dropped, as pressPicture has already changed the state, and a press
            // that takes nothing is a valid step in these sequences.
            case Act::Press:
                (void)pressPicture(state, {a.x, a.y});
                break;
            case Act::Undo:
            case Act::Redo:
                // Undo and redo differ only in the sign of the step. At a count of 0 neither gives
                // an edit, and the state then stays as it is.
                if (const auto edit = countStepEdit(state, a.act == Act::Undo ? -1 : 1)) {
                    applyEdit(state, *edit);
                }
                break;
        }
    }
};

TEST_F(DocumentWindowTest, TheWindowsClicksAndTheHeadlessFunctionsGiveTheSameState) {
    for (const Sequence& sequence : kSequences) {
        SCOPED_TRACE(sequence.name);
        open();
        Document document;
        // This must be copied before the first action, while the window is still in its opening
        // state.
        document.state = state();
        for (const Action& action : sequence.actions) {
            onWindow(action);
            headless(document, action);
        }
        const DigitizingState& headlessState = document.state;
        EXPECT_EQ(state().interactionMode, headlessState.interactionMode);
        EXPECT_EQ(state().currentSeries, headlessState.currentSeries);
        EXPECT_EQ(state().sampleCount, headlessState.sampleCount);
        // Compares the whole store bit for bit, including rows above the count, because the
        // forward arrow can bring those back.
        EXPECT_EQ(std::memcmp(&state().samplePixels, &headlessState.samplePixels,
                              sizeof headlessState.samplePixels),
                  0);
        EXPECT_EQ(state().points.axisPointX, headlessState.points.axisPointX);
        EXPECT_EQ(state().points.axisPointY, headlessState.points.axisPointY);
        EXPECT_EQ(state().seriesSaveFlag, headlessState.seriesSaveFlag);
        EXPECT_EQ(state().seriesName, headlessState.seriesName);
    }
}

TEST_F(DocumentWindowTest, ThePictureIsHeldOnceByTheDocumentAndBothBoxes) {
    open();
    const QString path = pictureFile("shared.bmp", {64, 48}, Qt::cyan);
    ASSERT_TRUE(window().loadPictureFile(path));
    const Document& document = window().document();
    EXPECT_EQ(document.picture.size(), QSize(64, 48));
    // Equal addresses show shared pixel data; a copy with the same colours would fail here.
    EXPECT_EQ(document.picture.constBits(), d().picture1->picture().constBits());
    EXPECT_EQ(document.picture.constBits(), d().picture2->picture().constBits());
    EXPECT_EQ(document.source.path, std::filesystem::path(path.toStdString()));
    // The file is not written again after loading, so asking for its version now must give the one
    // recorded then.
    EXPECT_EQ(document.source.version, fileVersion(document.source.path));
}

}  // namespace
