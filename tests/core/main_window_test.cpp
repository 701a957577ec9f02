// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "keys_window.h"
#include "main_window_fixture.h"
#include "settings_store.h"
#include "validation.h"

namespace {

// Drives the real window through the fixture and compares its widgets, read through d(), with the
// digitizing state, read through state(). A test fills in a StartupData first if it needs one,
// calls open(), then clicks, types or presses keys as a user would. Message requests collect in
// messages in the order they were raised, and answers holds the replies, so it has to be set
// before the action that asks. The closing tests also look at the settings file on disk.
TEST_F(MainWindowTest, StartsWithTheLoadedSettingsAndAFreshState) {
    StartupData start = firstStart();
    // The values run X minimum and maximum, Y minimum and maximum, the X and Y data forms, then
    // the two log flags. Form 1 gives the pattern 0.0000 in label1, form 10 the pattern 0E-0 in
    // label2.
    start.settings = {12345, 0.5, -2, 1e-5, 1, 10, 0, 0};
    open(start);
    EXPECT_EQ(window().windowTitle(), "Graphic to X-Y data converter ver 1.11");
    EXPECT_EQ(d().text1->text(), "1.2345E4");
    EXPECT_EQ(state().settings.XaxisMin, 12345) << "read back from the text written";
    EXPECT_EQ(d().text2->text(), "0.5");
    EXPECT_EQ(d().text3->text(), "-2");
    EXPECT_EQ(d().text4->text(), "1.00E-5");
    EXPECT_EQ(d().label1->text(), "0.0000");
    EXPECT_EQ(d().label2->text(), "0E-0");
    EXPECT_FALSE(d().check2->isChecked());
    EXPECT_TRUE(messages.empty());

    EXPECT_EQ(state().currentSeries, 0);
    EXPECT_TRUE(d().option1[0]->isChecked());
    for (int s = 0; s < kSeriesCount; ++s) {
        EXPECT_EQ(d().check1[s]->isChecked(), s == 0) << s;
        EXPECT_EQ(state().seriesSaveFlag[s], s == 0 ? 1 : 0) << s;
        EXPECT_EQ(d().check1[s]->text(), "") << s;
    }
    EXPECT_EQ(d().picture1->picture().size(), QSize(800, 600))
        << "the instruction picture stays: the start-up reset does not redraw";
    EXPECT_TRUE(d().picture1->hasFocus());
}

TEST_F(MainWindowTest, ARestoredLogAxisWithAValueOfZeroWarnsOnceAtStart) {
    StartupData start = firstStart();
    start.settings.XLogFlag = 1;
    start.settings.XaxisMin = 0;
    start.settings.YLogFlag = 1;  // 1 to 10 is a sound log range
    start.settings.YaxisMin = 1;
    start.settings.YaxisMax = 10;
    open(start);
    // Only X breaks the rule, as zero has no logarithm; Y from 1 to 10 passes and adds no second
    // message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QString::fromUtf8(kLogAxisWarning));
    EXPECT_EQ(messages[0].title, "VARDELK");
    EXPECT_EQ(messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages[0].icon, MessageIcon::None);
    EXPECT_TRUE(d().check2->isChecked());
    EXPECT_TRUE(d().check3->isChecked());
    EXPECT_EQ(state().settings.XLogFlag, 1);
}

TEST_F(MainWindowTest, ASettingsFileTooLargeToReadIsNamedOnceAtStartAndOnStandardError) {
    StartupData start = firstStart();
    start.settingsFileTooLarge = true;
    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    // Text already buffered must go out before the switch, or it would land in the captured file.
    std::fflush(stderr);
    // The duplicate keeps the real standard error reachable. Swapping descriptor 2 itself catches
    // output however it is written, through stdio or not.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(captured), STDERR_FILENO);
    open(start);
    // Flushed again while descriptor 2 still points at the temporary file, so nothing said by
    // open() is left over for the real standard error.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its file offset with captured, which therefore stands at
    // the end of the written text.
    std::rewind(captured);
    std::string said(4096, '\0');
    // fread returns the number of bytes present, and resize cuts the 4096-byte buffer down to
    // them.
    said.resize(std::fread(said.data(), 1, said.size(), captured));
    std::fclose(captured);

    const QString text = QString("The settings file \"%1\" is too large and is left as it is.")
                             .arg(QString::fromStdString(settingsFile().string()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, text);
    // Searched for rather than compared whole, since other lines may reach standard error during
    // the start.
    EXPECT_NE(said.find("vardelk: " + text.toStdString() + "\n"), std::string::npos) << said;
}

TEST_F(MainWindowTest, TickingALogBoxWarnsAboutABadRangeButKeepsTheTick) {
    open();  // Y from 0 to 1 on a first run
    click(d().check3);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QString::fromUtf8(kLogAxisWarning));
    EXPECT_TRUE(d().check3->isChecked());
    EXPECT_EQ(state().settings.YLogFlag, 1);
    EXPECT_EQ(state().settings.YaxisMin, 0) << "the values stay";

    click(d().check3);
    EXPECT_EQ(state().settings.YLogFlag, 0);
    // Raises the minimum from 0 to 0.1 while the box is unticked, so the next tick meets the range
    // 0.1 to 1.
    typeInto(d().text3, "0.1");
    click(d().check3);
    // The list is not cleared between clicks, so the one entry is still the warning of the first
    // tick.
    EXPECT_EQ(messages.size(), 1u) << "no warning for unticking or a sound range";
}

TEST_F(MainWindowTest, AxisBoxesTakeTheirValueAtOnceAndRewriteTheTextOnLeaving) {
    struct Case {
        const char* typed;
        double valueWhileTyping;
        const char* textAfter;
        double valueAfter;
    };
    // Four integer digits stay plain, as 1.5e3 becomes 1500, while 10000 turns into 1.00E4. Blanks
    // inside a number are skipped, and text that is no number counts as 0.
    const Case cases[] = {
        {"12345", 12345, "1.2345E4", 12345}, {"16384", 16384, "1.6384E4", 16384},
        {"10000", 10000, "1.00E4", 10000},   {"0.0001", 0.0001, "1.00E-4", 0.0001},
        {"1.5e3", 1500, "1500", 1500},       {"abc", 0, "0", 0},
        {" -2 . 5", -2.5, "-2.5", -2.5},     {"0.00001234", 0.00001234, "1.234E-5", 0.00001234},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(d().text2, c.typed);
        EXPECT_DOUBLE_EQ(state().settings.XaxisMax, c.valueWhileTyping);
        // Tab takes the focus away, and leaving the box is what rewrites the text.
        QTest::keyClick(d().text2, Qt::Key_Tab);
        EXPECT_FALSE(d().text2->hasFocus());
        EXPECT_EQ(d().text2->text(), c.textAfter);
        // Compared without the tolerance of the check above: rewriting the text must not shift the
        // value by even the last bit.
        EXPECT_EQ(state().settings.XaxisMax, c.valueAfter) << "exactly";
    }
    typeInto(d().text4, "7");
    EXPECT_EQ(state().settings.YaxisMax, 7) << "each box feeds its own value";
    EXPECT_EQ(state().settings.XaxisMax, 0.00001234);
}

TEST_F(MainWindowTest, SelectingASeriesTicksItShowsItsNameAndNumber) {
    open();
    click(d().option1[4]);
    EXPECT_EQ(state().currentSeries, 4);
    EXPECT_TRUE(d().check1[4]->isChecked());
    // Series are indexed from 0 but shown from 1, so index 4 reads No.5.
    EXPECT_EQ(d().label4->text(), "Name of Data No.5");
    typeInto(d().text6, QString::fromUtf8("曲線A"));
    EXPECT_EQ(state().seriesName[4], "曲線A");
    click(d().check1[4]);
    EXPECT_EQ(state().seriesSaveFlag[4], 0) << "unticked stays unticked";

    click(d().option1[0]);
    // The name box follows the current series: series 1 has no name yet, and the name typed before
    // stays stored under index 4.
    EXPECT_EQ(d().text6->text(), "");
    EXPECT_EQ(state().seriesName[4], "曲線A");
    EXPECT_FALSE(d().check1[4]->isChecked());
    click(d().option1[4]);
    EXPECT_EQ(d().text6->text(), QString::fromUtf8("曲線A"));
    EXPECT_TRUE(d().check1[4]->isChecked()) << "selecting ticks it again";

    typeInto(d().text5, "Sample graph");
    EXPECT_EQ(state().headerText, "Sample graph");
}

TEST_F(MainWindowTest, AltAndANumberSelectsThatSeries) {
    open();
    QTest::keyClick(&window(), Qt::Key_3, Qt::AltModifier);
    // Waits with the event loop running, so the selection may arrive some time after the key
    // press.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().currentSeries == 2; }))
        << state().currentSeries;
    EXPECT_TRUE(d().check1[2]->isChecked());
    EXPECT_EQ(d().label4->text(), "Name of Data No.3");
}

TEST_F(MainWindowTest, F1InAnAxisBoxShowsTheKeysWindowAndTheBoxKeepsItsText) {
    open();
    d().text1->setFocus();
    QTest::keyClicks(d().text1, "12");
    QTest::keyClick(d().text1, Qt::Key_F1);
    const auto* keys = window().findChild<KeysWindow*>();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isVisible());
    EXPECT_EQ(keys->windowTitle(), "Keys");
    // Only the end is compared, so whatever the box held before the typing does not matter.
    EXPECT_EQ(d().text1->text().right(2), "12");
}

TEST_F(MainWindowTest, TheFirstRedrawBeforeAnyPictureShowsAnEmptyArea) {
    open();
    // Selecting a series forces a redraw, which replaces the instruction picture of the start.
    click(d().option1[1]);
    EXPECT_TRUE(d().picture1->picture().isNull());
    // The reference points are still (0, 0), and pixel (0, 3) lies within a mark of radius 4
    // around that corner.
    EXPECT_TRUE(isBlue(pixel(0, 3))) << "the unset reference points sit at the corner";
    // The first pixel lay inside the 800 x 600 instruction picture, the second lies outside it;
    // equal colours mean both now show the bare area.
    EXPECT_EQ(pixel(400, 300), pixel(820, 605)) << "no instruction picture any more";
}

TEST_F(MainWindowTest, EndAsksAndOnYesSavesAndCloses) {
    open();
    typeInto(d().text1, "2.5");
    answers = {MessageAnswer::No};
    click(d().command7);
    ASSERT_EQ(messages.size(), 1u);
    const MessageRequest& asked = messages[0];
    EXPECT_EQ(asked.text, QString::fromUtf8("Do you realy want to finish this program?\n"
                                            "\u3000ほんとうに終了しますか？"));
    EXPECT_EQ(asked.title, "Caution!");
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_EQ(asked.icon, MessageIcon::Question);
    EXPECT_EQ(asked.defaultButton, MessageAnswer::Yes);
    EXPECT_TRUE(window().isVisible()) << "No does nothing";
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));

    answers = {MessageAnswer::Yes};
    QTest::keyClick(d().text1, Qt::Key_Escape);  // Escape is End too
    // Counts the question answered with No as well, so Escape asked exactly once.
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(window().isVisible());
    ASSERT_TRUE(std::filesystem::exists(settingsFile()));
    EXPECT_EQ(loadSettings(settingsFile()).XaxisMin, 2.5);

    // The close that ends the program does not save a second time.
    std::filesystem::remove(settingsFile());
    window().close();
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(MainWindowTest, ClosingTheWindowSavesWithoutAsking) {
    open();
    typeInto(d().text4, "42");
    // Typed before the tick, so the log check meets 1 to 1; equal ends above zero pass.
    typeInto(d().text1, "1");
    click(d().check2);  // 1 to 1: no warning
    window().close();
    EXPECT_TRUE(messages.empty());
    // Read back from the file rather than from state(), which proves that closing wrote it.
    const AxisSettings saved = loadSettings(settingsFile());
    EXPECT_EQ(saved.YaxisMax, 42);
    EXPECT_EQ(saved.XLogFlag, 1);
}

}  // namespace
