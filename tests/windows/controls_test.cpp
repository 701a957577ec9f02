// SPDX-License-Identifier: MIT
#include "controls.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

// Checks what the controls report when they change. The first three tests attach a lambda and
// collect the values it is given, for changes made by the program as well as by click or key; the
// last two count signals with a QSignalSpy.
TEST(CheckChangeTest, ReportsEveryChangeOfStateButNotARepeat) {
    QWidget owner;
    // Declared after its parent and so destroyed first, which takes it off the parent's list of
    // children. In the other order the parent would delete an object on the stack.
    QCheckBox box(&owner);
    std::vector<int> states;
    onCheckChanged(&box, &owner, [&](int state) { states.push_back(state); });

    box.setChecked(true);  // by the program
    box.setChecked(true);  // the same state again
    box.click();           // by the user
    // Three actions, two reports: 1 for checked and 0 for cleared. Qt's own Qt::Checked would be
    // 2.
    EXPECT_EQ(states, (std::vector<int>{1, 0}));
}

TEST(OptionSelectionTest, ReportsTheIndexOfTheNewlySelectedButtonOnly) {
    QWidget owner;
    QButtonGroup group(&owner);
    QRadioButton first(&owner);
    QRadioButton second(&owner);
    QRadioButton third(&owner);
    group.addButton(&first, 0);
    group.addButton(&second, 1);
    group.addButton(&third, 2);
    // Selected before the handler is attached, so index 0 is not among the reports.
    first.setChecked(true);
    std::vector<int> selected;
    onOptionSelected(&group, &owner, [&](int index) { selected.push_back(index); });

    third.setChecked(true);  // by the program
    third.setChecked(true);  // the one already selected
    second.click();          // by the user
    second.click();
    // The buttons that the group switches off, first and then third, add no entries.
    EXPECT_EQ(selected, (std::vector<int>{2, 1}));
    EXPECT_FALSE(third.isChecked());
}

TEST(TextChangeTest, ReportsProgramAndUserChanges) {
    QWidget owner;
    QLineEdit box(&owner);
    std::vector<QString> texts;
    onTextChanged(&box, &owner, [&](const QString& text) { texts.push_back(text); });
    box.setText("12");
    QTest::keyClick(&box, Qt::Key_3);
    // setText leaves the cursor at the end, so the typed 3 follows the 12.
    EXPECT_EQ(texts, (std::vector<QString>{"12", "123"}));
}

TEST(TextBoxTest, ReportsLosingTheFocusToAnotherControl) {
    QWidget window;
    TextBox first(&window);
    TextBox second(&window);
    second.move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first.setFocus();
    // Set up after setFocus, so it counts only what the Tab key causes.
    QSignalSpy lost(&first, &TextBox::focusLost);
    QTest::keyClick(&first, Qt::Key_Tab);
    EXPECT_TRUE(second.hasFocus());
    EXPECT_EQ(lost.size(), 1);
}

TEST(ClickLabelTest, ReportsALeftButtonPressAndReleaseOverIt) {
    QWidget window;
    ClickLabel label("0.00", &window);
    // Makes (10, 10) a point on the label and (300, 10) one beside it.
    label.resize(100, 25);
    QSignalSpy clicks(&label, &ClickLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(clicks.size(), 1);
    // Pressed here, released elsewhere: no click.
    QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_EQ(clicks.size(), 1);
    // The other buttons do not click.
    QTest::mouseClick(&label, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(&label, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(clicks.size(), 1);
}

}  // namespace
