// SPDX-License-Identifier: MIT
#include "format_chooser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

#include "modal_answers.h"

namespace {

// Checks the window in which an output format is chosen. A FormatChooser opens on a stored index,
// its option buttons change the choice, and formatChoice gives the result, also after the window
// has closed. Tests that send clicks or keys themselves call showActive first, because keys need a
// window with the focus. chooseFormat shows its window on its own, and there a handler given to
// ModalAnswers does the clicking.
void showActive(FormatChooser& chooser) {
    chooser.show();
    chooser.activateWindow();
    // A failure here ends only this function; the calling test is marked as failed but runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
}

// The tests use a button's id in the group as its index in option1. QButtonGroup gives -1 when no
// button is checked.
int checkedIndex(const FormatChooser& chooser) {
    return chooser.option1Group->checkedId();
}

TEST(FormatChooserTest, Design) {
    FormatChooser chooser(0);
    EXPECT_EQ(chooser.windowTitle(), "Select Output Format");
    EXPECT_EQ(chooser.geometry(), QRect(267, 293, 227, 237));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(chooser.minimumSize(), QSize(227, 237));
    EXPECT_EQ(chooser.maximumSize(), QSize(227, 237));
    const Qt::WindowFlags flags = chooser.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);

    struct Row {
        QWidget* control;
        QString caption;
        QRect rect;
    };
    const std::vector<Row> rows = {
        {chooser.command1, "&OK", {16, 192, 201, 33}},
        {chooser.option1[0], "FULL", {16, 32, 73, 25}},
        {chooser.option1[1], "0.0000", {16, 64, 89, 25}},
        {chooser.option1[5], "0", {16, 160, 89, 25}},
        {chooser.option1[6], "0.0000E-0", {128, 64, 99, 25}},
        {chooser.option1[7], "0.000E-0", {128, 88, 89, 25}},
        {chooser.option1[10], "0E-0", {128, 160, 89, 25}},
        {chooser.label1, QString::fromUtf8("出力形式を選択して下さい"), {16, 8, 201, 25}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption.toStdString());
        EXPECT_EQ(row.control->geometry(), row.rect);
        // Read as a property because the rows hold plain QWidget pointers, and QWidget has no
        // text() of its own.
        EXPECT_EQ(row.control->property("text").toString(), row.caption);
        EXPECT_EQ(row.control->font().pointSizeF(), 12);
    }
    EXPECT_EQ(chooser.label1->font().family(), QString::fromUtf8("ＭＳ ゴシック"));
    EXPECT_EQ(chooser.command1->font().family(), "Arial");
    EXPECT_TRUE(chooser.command1->isDefault());
    for (QWidget* control : chooser.findChildren<QWidget*>()) {
        EXPECT_TRUE(chooser.rect().contains(control->geometry()))
            << control->objectName().toStdString();
    }
    // QRect::bottom() is the last row inside the rectangle, hence the minus 1: the button ends at
    // 192 + 33 - 1 = 224, and 237 - 224 - 1 = 12. At 15 twips to the pixel that is 180.
    EXPECT_EQ(chooser.height() - chooser.command1->geometry().bottom() - 1, 12) << "180 twips";

    showActive(chooser);
    EXPECT_EQ(QApplication::focusWidget(), chooser.command1);
}

TEST(FormatChooserTest, OpensOnTheCurrentFormat) {
    for (int index = 0; index < kFormatCount; ++index) {
        SCOPED_TRACE(index);
        FormatChooser chooser(index);
        EXPECT_EQ(checkedIndex(chooser), index);
        EXPECT_EQ(chooser.formatChoice(), index);
    }
}

TEST(FormatChooserTest, AStoredIndexThatIsNoOptionShowsFullAndIsKept) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One past the last option, one below the first, one between two options, and two that no int
    // can hold: in C++ converting 1e300 or nan to int is undefined.
    for (double stored : {11.0, -1.0, 2.5, 1e300, nan}) {
        SCOPED_TRACE(stored);
        FormatChooser chooser(stored);
        showActive(chooser);
        EXPECT_EQ(checkedIndex(chooser), 0);
        QTest::mouseClick(chooser.command1, Qt::LeftButton);
        EXPECT_FALSE(chooser.isVisible());
        const double kept = chooser.formatChoice();
        // nan is not equal even to itself, so it needs a test of its own.
        EXPECT_TRUE(kept == stored || (std::isnan(stored) && std::isnan(kept)));
    }
    FormatChooser chooser(11);
    showActive(chooser);
    QTest::mouseClick(chooser.option1[0], Qt::LeftButton);  // the shown option, clicked
    // FULL was already checked, so the click changes no button's state; it must still replace the
    // kept 11 by 0.
    EXPECT_EQ(chooser.formatChoice(), 0);
}

TEST(FormatChooserTest, AClickChoosesAndOkCloses) {
    FormatChooser chooser(3);
    showActive(chooser);
    QTest::mouseClick(chooser.option1[9], Qt::LeftButton);
    EXPECT_EQ(chooser.formatChoice(), 9);
    // Choosing leaves the window open, so a second click can correct the first.
    EXPECT_TRUE(chooser.isVisible());
    QTest::mouseClick(chooser.option1[1], Qt::LeftButton);
    EXPECT_EQ(chooser.formatChoice(), 1);
    QTest::mouseClick(chooser.command1, Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.formatChoice(), 1);
}

TEST(FormatChooserTest, ArrowKeysChooseToo) {
    FormatChooser chooser(2);
    showActive(chooser);
    // The window opens with the focus on OK, and the arrow key has to reach an option instead.
    chooser.option1[2]->setFocus();
    QTest::keyClick(chooser.option1[2], Qt::Key_Down);
    EXPECT_EQ(checkedIndex(chooser), 3);
    EXPECT_EQ(chooser.formatChoice(), 3);
}

TEST(FormatChooserTest, ADoubleClickChoosesAndCloses) {
    FormatChooser chooser(8);
    showActive(chooser);
    QTest::mouseDClick(chooser.option1[7], Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    // The window opened on 8, so 7 shows that the double click chose an option and did not merely
    // close the window.
    EXPECT_EQ(chooser.formatChoice(), 7);
    EXPECT_EQ(checkedIndex(chooser), 7);
}

TEST(FormatChooserTest, EnterAndEscapeCloseAsOkDoes) {
    // Key_Return is the key of the main keyboard, Key_Enter that of the number pad.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        FormatChooser unchanged(4);
        showActive(unchanged);
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(unchanged.isVisible());
        EXPECT_EQ(unchanged.formatChoice(), 4);

        FormatChooser clicked(4);
        showActive(clicked);
        QTest::mouseClick(clicked.option1[6], Qt::LeftButton);
        // Goes to whatever has the focus after the click, which need no longer be the OK button.
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_FALSE(clicked.isVisible());
        EXPECT_EQ(clicked.formatChoice(), 6);
    }
}

TEST(FormatChooserTest, ChooseFormatRunsModally) {
    // No option has this index, so the check for 8 at the end also shows that the handler ran.
    int shown = -1;
    // Must be in place before chooseFormat is called, because that call returns only once the
    // window has been answered.
    ModalAnswers answers({{"FormatChooser", [&](QWidget* w) {
                               auto* chooser = static_cast<FormatChooser*>(w);
                               shown = checkedIndex(*chooser);
                               QTest::mouseClick(chooser->option1[5], Qt::LeftButton);
                               QTest::mouseClick(chooser->command1, Qt::LeftButton);
                           }}});
    EXPECT_EQ(chooseFormat(nullptr, 8), 5);
    EXPECT_TRUE(answers.done());
    EXPECT_EQ(shown, 8);
}

}  // namespace
