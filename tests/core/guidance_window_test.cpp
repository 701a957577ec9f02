// SPDX-License-Identifier: MIT
// What the window tells while it is used, on the real window: the axis
// buttons pressed while their axis waits and the next press named, the
// sampled series' count, the notes of an axis pressed the wrong way round
// and of axis values never given, and the guide shown again by key H. None
// of it reaches the picture, the composed image or the output.
#include <QRegularExpression>
#include <QTest>

#include "area_messages.h"
#include "instruction_picture.h"
#include "keys_window.h"
#include "main_window_fixture.h"
#include "modal_answers.h"
#include "preview_window.h"

namespace {

// Each test starts with the main window open on a blank white picture of 600 x 450, so whatever is
// drawn over it stands out as a difference in pixels. The helpers read the messages as texts from
// the picture area, while savePreviewText() goes the user's way, through the save button and the
// preview it opens.
class GuidanceWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        open();
        ASSERT_TRUE(window().loadPictureFile(pictureFile("plot.bmp", {600, 450}, Qt::white)));
    }
    PictureBox& area() { return *d().picture1; }
    // The texts of the corner messages, most important first.
    std::vector<QString> shown() { return area().messages().cornerTexts(); }
    // Gives an empty string when no message is up, so a test can compare with "" for "nothing
    // shown" and front() is not called on an empty vector.
    QString topMessage() {
        const auto texts = shown();
        return texts.empty() ? QString() : texts.front();
    }
    // The text of the preview that "S&ave" opens; the preview is cancelled.
    QString savePreviewText() {
        QString text;
        // The answer is set up before the click because it has to be in place when the preview
        // opens. It copies the output text into `text` first and then presses the preview's
        // button, so the text is there once the click has been dealt with.
        ModalAnswers answers({{"PreviewWindow", [&](QWidget* w) {
                                   auto* preview = static_cast<PreviewWindow*>(w);
                                   text = preview->outputText();
                                   QTest::mouseClick(preview->command1, Qt::LeftButton);
                               }}});
        click(d().command11);
        EXPECT_TRUE(answers.done());
        return text;
    }
};

TEST_F(GuidanceWindowTest, UnusedNoneOfItShowsAndTheWindowLooksAsBeforeOnceItEnds) {
    const QImage before = window().grab().toImage();
    // QImage's comparison takes images of different formats as different, so the grabbed screen
    // and the composed picture are both brought to RGB32 first. Equal then means that nothing is
    // drawn over the picture on the screen alone.
    const auto screenIsPicture = [this] {
        return area().grab().toImage().convertToFormat(QImage::Format_RGB32) ==
               area().composedImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(screenIsPicture()) << "nothing over the picture";
    EXPECT_FALSE(d().command3->isCheckable());
    EXPECT_FALSE(d().command4->isCheckable());
    QTest::keyClick(&window(), Qt::Key_H);
    EXPECT_FALSE(screenIsPicture());
    QTest::keyClick(&window(), Qt::Key_Space);
    EXPECT_TRUE(screenIsPicture());
    // The whole window is compared here, not just the picture area, so a button or box left
    // changed by showing the guide would fail the test too.
    EXPECT_EQ(window().grab().toImage(), before);
}

TEST_F(GuidanceWindowTest, AnAxisButtonLooksPressedWhileItsAxisWaitsAndTheNextPressIsNamed) {
    const QImage plainX = d().command3->grab().toImage();
    const QImage plainY = d().command4->grab().toImage();
    // The description the area has while no message is up; the steps below expect it back whenever
    // a message ends.
    const QString ownDescription = area().accessibleDescription();
    struct Step {
        QAbstractButton* button;  // pressed first, or none: a press on the picture
        QPointF press;
        const char* message;  // the corner message after it, "" none
        bool xPressed;
        bool yPressed;
    };
    // The rows are one continuous run, each starting from the state the row before left, so their
    // order matters. In the sixth row the X button comes after a single Y press; when the Y button
    // is pressed again, its message starts over at "1 of 2", so that lone press no longer counts.
    const Step steps[] = {
        {d().command3, {}, "X axis: press on the point of the first value (1 of 2)", true, false},
        {nullptr, {100, 400}, "X axis: press on the point of the second value (2 of 2)", true, false},
        {nullptr, {500, 400}, "", false, false},
        {d().command4, {}, "Y axis: press on the point of the first value (1 of 2)", false, true},
        {nullptr, {100, 400}, "Y axis: press on the point of the second value (2 of 2)", false, true},
        // The other axis's button moves the wait over to its axis.
        {d().command3, {}, "X axis: press on the point of the first value (1 of 2)", true, false},
        {d().command4, {}, "Y axis: press on the point of the first value (1 of 2)", false, true},
        {nullptr, {100, 400}, "Y axis: press on the point of the second value (2 of 2)", false, true},
        {nullptr, {100, 50}, "", false, false},
    };
    for (const Step& step : steps) {
        if (step.button != nullptr) {
            click(step.button);
        } else {
            clickPicture(step.press);
        }
        const QString trace = QString("after %1, mode %2")
                                  .arg(step.button ? step.button->text() : "a press")
                                  .arg(QString::fromStdString(state().interactionMode));
        SCOPED_TRACE(trace.toStdString());
        EXPECT_EQ(topMessage(), QString::fromUtf8(step.message));
        EXPECT_EQ(area().accessibleDescription(),
                  *step.message != 0 ? QString::fromUtf8(step.message) : ownDescription);
        EXPECT_EQ(d().command3->isChecked(), step.xPressed);
        EXPECT_EQ(d().command4->isChecked(), step.yPressed);
    }
    // Both axes set: the buttons are plain buttons again, pixel for pixel.
    EXPECT_FALSE(d().command3->isCheckable());
    EXPECT_FALSE(d().command4->isCheckable());
    EXPECT_EQ(d().command3->grab().toImage(), plainX);
    EXPECT_EQ(d().command4->grab().toImage(), plainY);
    // Shows that the two image comparisons above can fail at all: if a pressed button looked no
    // different from a plain one, they would pass whatever its state.
    click(d().command3);
    EXPECT_NE(d().command3->grab().toImage(), plainX) << "pressed, it looks pressed";
}

TEST_F(GuidanceWindowTest, TheMessageStaysInTheHalfAwayFromThePointerAndOutOfThePicture) {
    click(d().command3);
    const QImage composedBefore = area().composedImage();
    // Each quadrant, with and without the loupe (which takes the corner
    // farthest from the pointer).
    const QPointF pointers[] = {{60, 50}, {760, 50}, {60, 560}, {760, 560}, {412, 300}, {413, 300}};
    for (const bool loupe : {false, true}) {
        area().setLoupeShown(loupe);
        for (const QPointF at : pointers) {
            movePointer(at);
            const QRegion box = area().messagesRegion();
            SCOPED_TRACE(testing::Message() << "pointer " << at.x() << ", " << at.y()
                                            << (loupe ? " with the loupe" : ""));
            // An empty region would pass the overlap checks below without testing anything, so the
            // message has to be on the screen first.
            ASSERT_FALSE(box.isEmpty());
            // A square of 40 pixels centred on the pointer, widened to whole pixels: for the
            // pointer at (60, 50) it runs from 40 to 80 across and from 30 to 70 down.
            const QRect around = QRectF(at - QPointF(20, 20), QSizeF(40, 40)).toAlignedRect();
            EXPECT_TRUE((box & around).isEmpty()) << "beside the pointer";
            EXPECT_TRUE(QRect(QPoint(0, 0), area().size()).contains(box.boundingRect()));
            if (loupe) {
                EXPECT_TRUE((box & loupeRect(at, area().size())).isEmpty()) << "off the loupe";
            }
        }
    }
    area().setLoupeShown(false);
    movePointer({60, 50});
    EXPECT_EQ(area().composedImage(), composedBefore) << "never part of the picture";
    const QImage shot = area().grab().toImage();
    const QRect box = area().messagesRegion().boundingRect();
    const double ratio = shot.devicePixelRatio();
    // The message's region is in widget coordinates but the grabbed image is in device pixels,
    // hence the scaling. With a box whose left edge is 10, whose centre is at y 30 and a ratio of
    // 2, the pixel looked at is (24, 60): just inside the left edge, at half height.
    const QPoint inBox(int((box.left() + 2) * ratio), int(box.center().y() * ratio));
    EXPECT_NE(shot.pixel(inBox), composedBefore.pixel(inBox)) << "shown on the screen";
}

TEST_F(GuidanceWindowTest, WhileSamplingTheSeriesAndItsCountShowForAMomentAfterEachChange) {
    click(d().command5);
    EXPECT_EQ(topMessage(), "Series 1: 0 points");
    clickPicture({100, 100});
    EXPECT_EQ(topMessage(), "Series 1: 1 point");
    EXPECT_EQ(area().accessibleDescription(), "Series 1: 1 point");
    clickPicture({120, 100});
    EXPECT_EQ(topMessage(), "Series 1: 2 points");
    click(d().command10);  // the arrow back
    EXPECT_EQ(topMessage(), "Series 1: 1 point");
    click(d().option1[1]);
    typeInto(d().text6, "Data 2");
    clickPicture({140, 100});
    EXPECT_EQ(topMessage(), "Data 2: 1 point") << "the series goes by its name";
    // The count goes away by itself, and the wait ends as soon as it has, after 4 seconds at the
    // latest. It must be gone before the next presses, or an old message could be taken for one
    // they caused.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().empty(); }, 4000));
    // A second press of the button turns sampling off again.
    click(d().command5);
    clickPicture({160, 100});
    EXPECT_TRUE(shown().empty()) << "not sampling: a press takes nothing and tells nothing";
}

TEST_F(GuidanceWindowTest, AnAxisPressedTheWrongWayRoundOnAnUprightPictureIsNotedOnly) {
    const QString xNote =
        "The X values grow to the left: the first press was right of the second. If the "
        "figure's axis does not run that way, press X-axis and set it again.";
    const QString yNote =
        "The Y values grow downwards: the first press was above the second. If the figure's "
        "axis does not run that way, press Y-axis and set it again.";
    // The turned rows rotate the second press about the first, keeping the axis length. For Y at
    // 10 degrees, 350 pixels from (100, 50) give 100 + 350 sin 10 = 160.78 and 50 + 350 cos 10 =
    // 394.68. A reversed axis is noted at 10 degrees but not at 40, where the picture no longer
    // counts as upright.
    struct Layout {
        const char* what;
        bool x;  // the X axis, else the Y axis
        QPointF first;
        QPointF second;
        bool noted;
    };
    const Layout layouts[] = {
        {"X left to right", true, {100, 400}, {500, 400}, false},
        {"X right to left", true, {500, 400}, {100, 400}, true},
        {"X right to left, turned 10 degrees", true, {500, 400}, {106.06, 469.46}, true},
        {"X left to right, turned 10 degrees", true, {106.06, 469.46}, {500, 400}, false},
        {"X right to left, turned 40 degrees", true, {500, 400}, {193.58, 142.88}, false},
        {"Y bottom to top", false, {100, 400}, {100, 50}, false},
        {"Y top to bottom", false, {100, 50}, {100, 400}, true},
        {"Y top to bottom, turned 10 degrees", false, {100, 50}, {160.78, 394.68}, true},
        {"Y top to bottom, turned 40 degrees", false, {100, 50}, {324.98, 318.12}, false},
        {"Y both presses on one place", false, {100, 50}, {100, 50}, false},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        click(layout.x ? d().command3 : d().command4);
        clickPicture(layout.first);
        clickPicture(layout.second);
        const QString note = layout.x ? xNote : yNote;
        const auto texts = shown();
        // Counting this axis's own note, rather than reading the top message, leaves the other
        // axis's note out of it. It also shows that setting an axis again replaces its note: the
        // third row still expects one, and the fourth, the right way round, none.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), note), layout.noted ? 1 : 0);
        if (layout.noted) {
            EXPECT_EQ(area().accessibleDescription(), note);
        }
        // The second press of the X axis is kept at index 2 and that of the Y axis at index 4.
        const int second = layout.x ? 2 : 4;
        EXPECT_EQ(state().points.axisPointX[second], layout.second.x()) << "taken as pressed";
        EXPECT_EQ(state().interactionMode, "");
    }
    EXPECT_TRUE(messages.empty()) << "nothing asks";
    // A wrong way round made by moving a point (Ctrl + drag) is noted too.
    click(d().command3);
    clickPicture({100, 400});
    clickPicture({500, 400});
    // No note may be up before the drag, so that the one found after it can only come from the
    // moved point.
    ASSERT_TRUE(shown().empty());
    // Builds the events as Qt delivers them: a move names no button of its own but lists the left
    // one as held, and the release lists none. Ctrl is held throughout, since it makes the drag
    // move a point.
    const auto send = [this](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, area().mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::ControlModifier);
        QApplication::sendEvent(&area(), &event);
    };
    send(QEvent::MouseButtonPress, {500, 400}, Qt::LeftButton);
    // The second point goes from x 500 to x 50, past the first at x 100, which turns the axis
    // round.
    send(QEvent::MouseMove, {50, 400}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {50, 400}, Qt::NoButton);
    ASSERT_EQ(state().points.axisPointX[2], 50);
    EXPECT_EQ(topMessage(), xNote);
}

TEST_F(GuidanceWindowTest, SaveWithAnAxisStillAt0And1NotesItAndWritesTheSameTable) {
    setAxes({100, 400}, {500, 400}, {100, 400}, {100, 50});
    click(d().command5);
    clickPicture({300, 225});
    const QString untouched = savePreviewText();
    EXPECT_EQ(topMessage(),
              "The X and Y axes still have their start values 0 and 1: type the figure's values "
              "into their boxes.");
    // The same values typed: nothing to note, and byte for byte the same table.
    typeInto(d().text1, "0");
    typeInto(d().text2, "1");
    // The boxes hold the same 0 and 1 as before, so it is the typing that settles an axis, not a
    // different value. With X typed, the note names the Y axis alone.
    const QString xTyped = savePreviewText();
    EXPECT_EQ(topMessage(),
              "The Y axis still has its start values 0 and 1: type the figure's values into its "
              "boxes.");
    typeInto(d().text3, "0");
    typeInto(d().text4, "1");
    const QString typed = savePreviewText();
    EXPECT_TRUE(shown().empty()) << (shown().empty() ? "" : shown().front().toStdString());
    ASSERT_FALSE(untouched.isEmpty());
    const QRegularExpression title("^% made by VARDELK \\(VARDELK developers\\) ver1.11  "
                                   "\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d \r\n");
    EXPECT_TRUE(title.match(untouched).hasMatch());
    // The title line carries the date and time and may differ between two previews, so the tables
    // are compared from the second line on.
    EXPECT_EQ(untouched.section("\r\n", 1), typed.section("\r\n", 1));
    EXPECT_EQ(xTyped.section("\r\n", 1), typed.section("\r\n", 1));
    // The sample at (300, 225) lies halfway along both axes: (300 - 100) / 400 = 0.5 in X and (400
    // - 225) / 350 = 0.5 in Y, counted upwards from the first press at y 400.
    EXPECT_EQ(typed.section("\r\n", 1).toStdString(), "0.50\t5.00E-1\t\r\n");
    EXPECT_TRUE(messages.empty()) << "nothing asks";
}

TEST_F(GuidanceWindowTest, KeyHShowsTheGuideOverThePictureUntilTheNextKeyOrPress) {
    setAxes({100, 400}, {500, 400}, {100, 400}, {100, 50});
    click(d().command5);
    clickPicture({300, 225});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown().empty(); }, 4000));
    const QImage composed = area().composedImage();
    // `auto` makes this a copy, so it keeps the sample count from before the presses below.
    const auto stateBefore = state();
    const QImage guide = instructionPicture();
    // Gives the area a moment to repaint, then compares its top left part, as large as the guide,
    // pixel for pixel. Such a match is possible only where one widget pixel is one device pixel,
    // so any other ratio gives false.
    const auto guideShown = [&] {
        QTest::qWait(20);
        const QImage shot = area().grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.devicePixelRatio() == 1 && shot.copy(QRect(QPoint(0, 0), guide.size())) == guide;
    };
    ASSERT_FALSE(guideShown());

    // In a text box H is a letter.
    d().text5->setFocus();
    QTest::keyClick(d().text5, Qt::Key_H);
    EXPECT_EQ(d().text5->text(), "h");
    EXPECT_FALSE(area().instructionsShown());

    // The focus has to leave the text box, or the next H would be typed into it as well.
    area().setFocus();
    QTest::keyClick(&window(), Qt::Key_H);
    EXPECT_TRUE(guideShown());
    EXPECT_TRUE(area().accessibleDescription().startsWith("The instructions are shown"));
    EXPECT_EQ(area().composedImage(), composed) << "the picture and marks beneath are untouched";
    // The press that ends it takes no point.
    clickPicture({200, 200});
    EXPECT_FALSE(guideShown());
    EXPECT_EQ(state().sampleCount[0], stateBefore.sampleCount[0]);
    clickPicture({200, 200});
    EXPECT_EQ(state().sampleCount[0], stateBefore.sampleCount[0] + 1) << "the next one does";

    // Any key ends it, Escape without asking to quit; H again too.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_H, Qt::Key_Right}) {
        QTest::keyClick(&window(), Qt::Key_H);
        // Without this check a guide that never came up would pass as one that the key ended.
        ASSERT_TRUE(area().instructionsShown());
        QTest::keyClick(&window(), key);
        EXPECT_FALSE(area().instructionsShown()) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_TRUE(messages.empty()) << "Escape asked nothing";
    EXPECT_TRUE(window().isVisible());

    // The Keys window's button shows it as well.
    QTest::keyClick(&window(), Qt::Key_F1);
    auto* keys = window().findChild<KeysWindow*>();
    ASSERT_NE(keys, nullptr);
    QTest::mouseClick(keys->showInstructions, Qt::LeftButton);
    EXPECT_TRUE(area().instructionsShown());
    keys->close();
}

}  // namespace
