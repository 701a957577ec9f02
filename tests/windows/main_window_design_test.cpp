// SPDX-License-Identifier: MIT
#include "main_window_design.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// The constructor builds the controls into a window that is not shown yet, so geometry, captions
// and fonts can be checked without the window system. Tests that send keys, follow the focus or
// resize the live window call showActive first.
class MainWindowDesignTest : public testing::Test {
protected:
    MainWindowDesignTest() : d(buildMainWindowDesign(window)) {}

    void showActive() {
        window.show();
        window.activateWindow();
        // Activation arrives from the window system some time after the request, and focus and
        // access keys depend on it, hence the wait. A failed ASSERT_TRUE returns from this helper,
        // not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Must stay declared before d: members are constructed in declaration order, and the
    // constructor passes window to buildMainWindowDesign to initialise d. In the other order the
    // builder would get a widget whose constructor has not run. On destruction window goes last
    // and deletes its child widgets.
    QWidget window;
    MainWindowDesign d;
};

// A control and its rectangle in the design: in the window, or in Frame1 for
// the series rows.
struct DesignRect {
    QWidget* control;
    // Relative to the parent widget, as QWidget::geometry() is, so the two compare directly
    // without mapping.
    QRect rect;
};

// The expected layout at the design size of 972 by 690. Some neighbours share a pixel line on
// purpose of the table: command3 covers x 832 to 888 and text1 starts at 888. picture2 lies wholly
// within picture1.
std::vector<DesignRect> designRects(const MainWindowDesign& d) {
    std::vector<DesignRect> rows = {
        {d.picture1, {0, 0, 825, 609}},     {d.command1, {832, 8, 129, 33}},
        {d.command2, {832, 40, 129, 33}},   {d.command3, {832, 80, 57, 33}},
        {d.text1, {888, 80, 73, 33}},       {d.text2, {888, 112, 73, 33}},
        {d.label1, {856, 144, 105, 25}},    {d.command4, {832, 176, 57, 33}},
        {d.text3, {888, 176, 73, 33}},      {d.label2, {856, 240, 105, 25}},
        {d.text4, {888, 208, 73, 33}},      {d.command5, {832, 496, 129, 41}},
        {d.command10, {832, 536, 65, 33}},  {d.command8, {896, 536, 65, 33}},
        {d.command11, {832, 568, 129, 41}}, {d.command7, {832, 608, 129, 41}},
        {d.frame1, {832, 272, 129, 217}},   {d.picture2, {736, 520, 49, 41}},
        {d.check2, {832, 112, 49, 26}},     {d.check3, {832, 208, 49, 26}},
        {d.text5, {96, 616, 649, 33}},      {d.text6, {152, 648, 593, 33}},
        {d.label3, {0, 624, 89, 25}},       {d.label4, {0, 656, 145, 25}},
    };
    for (int r = 0; r < kSeriesRows; ++r) {
        // Rows are 24 pixels apart but 25 high, so neighbours share one pixel line. Row 0 starts
        // at y 24 and row 6 at 24 + 24 * 6 = 168, ending at 192 inside the 217 pixels of Frame1.
        rows.push_back({d.option1[r], {8, 24 + 24 * r, 33, 25}});
        rows.push_back({d.check1[r], {48, 24 + 24 * r, 57, 25}});
    }
    return rows;
}

// Every control lies inside the window, and no two of one container that
// stand apart in the design touch.
void expectInsideAndApart(QWidget& window, const std::vector<DesignRect>& design) {
    // findChildren searches recursively, so the controls in Frame1 come too. Their positions are
    // relative to the frame, which is why mapTo converts them before the comparison with the
    // window's rectangle.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << control->objectName().toStdString();
    }
    for (const DesignRect& one : design) {
        for (const DesignRect& other : design) {
            // Rectangles compare only under the same parent, since each parent has its own
            // coordinate origin. Pairs that already overlap in the design are skipped, such as
            // command3 and text1 with their shared column at x 888. What remains must not overlap
            // after a resize either.
            if (one.control != other.control &&
                one.control->parentWidget() == other.control->parentWidget() &&
                !one.rect.intersects(other.rect)) {
                EXPECT_FALSE(one.control->geometry().intersects(other.control->geometry()))
                    << one.control->objectName().toStdString() << " and "
                    << other.control->objectName().toStdString();
            }
        }
    }
}

TEST_F(MainWindowDesignTest, PlacesControlsAtTheirPixelRectangles) {
    // The window has not been shown at this point, so the rectangles must be in place as soon as
    // buildMainWindowDesign returns.
    for (const DesignRect& row : designRects(d)) {
        EXPECT_EQ(row.control->geometry(), row.rect) << row.control->objectName().toStdString();
    }
    for (int r = 0; r < kSeriesRows; ++r) {
        // The rectangles of the series rows are relative to Frame1. A control with the same
        // numbers but another parent would pass the geometry check above and still stand in the
        // wrong place.
        EXPECT_EQ(d.option1[r]->parentWidget(), d.frame1) << r;
        EXPECT_EQ(d.check1[r]->parentWidget(), d.frame1) << r;
    }
    expectInsideAndApart(window, designRects(d));
}

TEST_F(MainWindowDesignTest, OpensAtItsPlaceAndDesignSizeAndCanBeMaximizedButNotMadeSmaller) {
    // geometry() leaves out the frame that the window system adds, so these are the position and
    // size of the client area.
    EXPECT_EQ(window.geometry(), QRect(29, 36, 972, 690));
    EXPECT_EQ(window.minimumSize(), QSize(972, 690));
    // QWIDGETSIZE_MAX is Qt's default maximum, meaning that no upper limit is set. A fixed size
    // would make the maximum equal to the minimum and rule out maximizing.
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowTitle(), "Graphic to X-Y data converter ver 1.??");
    EXPECT_TRUE(d.picture2->isHidden());
    EXPECT_EQ(d.picture1->picture().size(), QSize(800, 600)) << "the instruction picture";

    showActive();
    // The first size is too small both ways, the others by one pixel in width alone and in height
    // alone, so each of the two minimums is tested by itself.
    for (const QSize& smaller : {QSize(500, 400), QSize(971, 690), QSize(972, 689)}) {
        window.resize(smaller);
        QApplication::processEvents();
        EXPECT_EQ(window.size(), QSize(972, 690)) << smaller.width() << "x" << smaller.height();
    }
}

TEST_F(MainWindowDesignTest, ALargerWindowGivesTheRoomToThePictureAndKeepsTheControlsAtTheirEdges) {
    // Right of the picture area: the same distance from the right edge and
    // the same top. Below it: the same distance from the bottom edge and the
    // same left; the title and name boxes as wide as the window allows.
    const std::vector<QWidget*> right = {
        d.command1, d.command2,  d.command3, d.text1,  d.text2,    d.label1,
        d.command4, d.text3,     d.label2,   d.text4,  d.command5, d.command10,
        d.command8, d.command11, d.command7, d.frame1, d.check2,   d.check3,
    };
    const std::vector<QWidget*> below = {d.label3, d.label4};
    const std::vector<QWidget*> widened = {d.text5, d.text6};
    // Tells whether a control belongs to one of the groups above, which decides the rule that
    // applies to it in the loop below.
    const auto in = [](const std::vector<QWidget*>& group, QWidget* control) {
        return std::find(group.begin(), group.end(), control) != group.end();
    };
    const std::vector<DesignRect> design = designRects(d);
    showActive();
    // Sizes in turn, back to the design size last: it must come out exact.
    const QSize sizes[] = {{973, 691},  {1280, 1005}, {1920, 1181},
                           {1500, 690}, {972, 1000},  {972, 690}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        // The window system may apply a new size later than the call, so wait for it before
        // reading any child's geometry.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == size; }));
        // The growth over the design size. At 1280 by 1005 it is 308 and 315: picture1 becomes
        // 1133 by 924, command1 moves from x 832 to 1140, label3 moves from y 624 to 939, and
        // text5 widens from 649 to 957.
        const int wider = size.width() - 972;
        const int taller = size.height() - 690;
        EXPECT_EQ(d.picture1->geometry(), QRect(0, 0, 825 + wider, 609 + taller));
        for (const DesignRect& row : design) {
            QWidget* control = row.control;
            SCOPED_TRACE(control->objectName().toStdString());
            const QRect now = control->geometry();
            if (in(right, control)) {
                EXPECT_EQ(size.width() - now.left(), 972 - row.rect.left());
                EXPECT_EQ(now.top(), row.rect.top());
                EXPECT_EQ(now.size(), row.rect.size());
            } else if (in(below, control) || in(widened, control)) {
                EXPECT_EQ(size.height() - now.top(), 690 - row.rect.top());
                EXPECT_EQ(now.left(), row.rect.left());
                EXPECT_EQ(now.height(), row.rect.height());
                EXPECT_EQ(now.width(), row.rect.width() + (in(widened, control) ? wider : 0));
            } else if (control != d.picture1) {
                EXPECT_EQ(now, row.rect) << "the series rows and the hidden picture stay";
            }
        }
        // The design rectangles serve here just to choose the pairs to compare; the check itself
        // uses the current geometry.
        expectInsideAndApart(window, design);
    }
}

TEST_F(MainWindowDesignTest, CaptionsAndFontsAsDesigned) {
    const QString times = "Times New Roman";
    const QString arial = "Arial";
    const QString mincho = QString::fromUtf8("ＭＳ 明朝");
    const QString serif = "Liberation Serif";
    const QString sans = "Liberation Sans";
    const QString ipaMincho = "IPAMincho";
    struct Row {
        QWidget* control;
        QString caption;
        QString family;    // as asked
        QString resolved;  // the installed font it comes out as
        double points;
    };
    // The two arrow buttons and the save boxes are left out, because their captions and fonts
    // follow other rules, which are checked after the loop.
    std::vector<Row> rows = {
        {d.command1, "&Clip Board", times, serif, 13.5},
        {d.command2, "&BMP File", times, serif, 13.5},
        {d.command3, "&X-axis", times, serif, 12},
        {d.text1, "min", arial, sans, 12},
        {d.text2, "max", arial, sans, 12},
        {d.label1, "0.00", arial, sans, 12},
        {d.command4, "&Y-axis", times, serif, 12},
        {d.text3, "min", arial, sans, 12},
        {d.label2, "0.00E-0", arial, sans, 12},
        {d.text4, "max", arial, sans, 12},
        {d.command5, "&Start", times, serif, 18},
        {d.command11, "S&ave", times, serif, 19.5},
        {d.command7, "&End", times, serif, 18},
        {d.frame1, "No. Save Count", arial, sans, 10.5},
        {d.check2, "Log", arial, sans, 12},
        {d.check3, "Log", arial, sans, 12},
        {d.text5, "", mincho, ipaMincho, 12},
        {d.text6, "", mincho, ipaMincho, 13.5},
        {d.label3, "Graph title", arial, sans, 12},
        {d.label4, "Name of Data No.1", arial, sans, 12},
    };
    for (int r = 0; r < kSeriesRows; ++r) {
        // Gives "&1" for row 0 up to "&7" for row 6. The ampersand makes the digit an access key,
        // which the test of the access keys relies on.
        rows.push_back({d.option1[r], QStringLiteral("&%1").arg(r + 1), arial, sans, 12});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        // The controls are of different classes, so the caption is read as a Qt property by name.
        // A QGroupBox keeps it in "title", the others in "text".
        EXPECT_EQ(row.control->property(qobject_cast<QGroupBox*>(row.control) ? "title" : "text")
                      .toString(),
                  row.caption);
        EXPECT_EQ(row.control->font().family(), row.family);
        // font() returns the family that was asked for, QFontInfo the one that font matching
        // found. The test therefore needs a machine on which the requested families resolve to the
        // fonts named in the table.
        EXPECT_EQ(QFontInfo(row.control->font()).family(), row.resolved);
        // pointSizeF keeps half points such as 13.5, which the integer pointSize() could not show.
        EXPECT_DOUBLE_EQ(row.control->font().pointSizeF(), row.points);
    }
    EXPECT_TRUE(d.command5->font().bold());
    for (QPushButton* other : {d.command1, d.command2, d.command3, d.command4, d.command10,
                               d.command8, d.command11, d.command7}) {
        EXPECT_FALSE(other->font().bold())
            << other->objectName().toStdString() << ": only Start/Stop carries the extra style";
    }
    EXPECT_EQ(d.command10->text(), QString(QChar(0x25C0)));
    EXPECT_EQ(d.command8->text(), QString(QChar(0x25B6)));
    for (QPushButton* arrow : {d.command10, d.command8}) {
        EXPECT_DOUBLE_EQ(arrow->font().pointSizeF(), 18);
        EXPECT_TRUE(QFontMetrics(arrow->font()).inFont(arrow->text().at(0)));
    }
    for (int r = 0; r < kSeriesRows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(d.check1[r]->text(), "");
        // Child widgets inherit the font of their parent unless they have their own, so without
        // one these boxes would take the 10.5 point Arial of Frame1.
        EXPECT_EQ(d.check1[r]->font().family(), QApplication::font().family())
            << "the save boxes use the default font, not the group box's";
        EXPECT_DOUBLE_EQ(d.check1[r]->font().pointSizeF(), QApplication::font().pointSizeF());
        // The first row starts both selected and marked for saving, the other rows neither.
        EXPECT_EQ(d.option1[r]->isChecked(), r == 0);
        EXPECT_EQ(d.check1[r]->isChecked(), r == 0);
    }
}

TEST_F(MainWindowDesignTest, TabMovesThroughTheControlsInDesignOrder) {
    showActive();
    EXPECT_TRUE(d.picture1->hasFocus());
    std::vector<QWidget*> expected = {d.command1, d.command2,  d.command3, d.text1,    d.text2,
                                      d.command4, d.text3,     d.text4,    d.command5, d.command10,
                                      d.command8, d.command11, d.command7};
    // The seven option buttons make one stop, the selected one's.
    expected.push_back(d.option1[0]);
    for (int r = 0; r < kSeriesRows; ++r) {
        expected.push_back(d.check1[r]);
    }
    // Ending at picture1, where the focus started, proves that the chain is closed and that no
    // further stop lies between.
    expected.insert(expected.end(), {d.check2, d.check3, d.text5, d.text6, d.picture1});
    for (QWidget* next : expected) {
        // The key goes to whichever widget has the focus now, so the loop walks the real chain.
        // After one wrong stop the later comparisons are likely to fail too; the first failure is
        // the one to look at.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }

    // The stop follows a selection made by the program, as by a new picture.
    d.option1[3]->setChecked(true);
    d.command7->setFocus();
    // The option buttons stand in the chain row by row, each before its save box, and Tab skips
    // those not selected. With row 3 selected, the stop falls between check1[2] and check1[3]
    // instead of before check1[0].
    const std::vector<QWidget*> afterEnd = {d.check1[0],  d.check1[1], d.check1[2],
                                            d.option1[3], d.check1[3], d.check1[4]};
    for (QWidget* next : afterEnd) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(MainWindowDesignTest, AccessKeysClickTheirButtons) {
    showActive();
    struct Row {
        Qt::Key key;
        QAbstractButton* button;
    };
    std::vector<Row> rows = {
        {Qt::Key_C, d.command1}, {Qt::Key_B, d.command2}, {Qt::Key_X, d.command3},
        {Qt::Key_Y, d.command4}, {Qt::Key_S, d.command5}, {Qt::Key_A, d.command11},
        {Qt::Key_E, d.command7},
    };
    for (int r = 0; r < kSeriesRows; ++r) {
        // The digit key codes are consecutive, so row 0 gets Key_1 and row 6 gets Key_7, matching
        // the captions "&1" to "&7".
        rows.push_back({Qt::Key(Qt::Key_1 + r), d.option1[r]});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button->objectName().toStdString());
        // The key takes the focus to its button, as a click with the mouse does.
        d.text1->setFocus();
        // The spies are created after the focus is on text1, so they count nothing but what this
        // one key causes.
        QSignalSpy lost(d.text1, &TextBox::focusLost);
        QSignalSpy clicked(row.button, &QAbstractButton::clicked);
        QTest::keyClick(d.text1, row.key, Qt::AltModifier);
        // An access key may click its button after the key event has returned. wait() notices only
        // signals sent while it waits, so the size check covers a click that came before it.
        EXPECT_TRUE(clicked.wait(1000) || clicked.size() == 1);
        EXPECT_EQ(clicked.size(), 1);
        EXPECT_TRUE(row.button->hasFocus());
        EXPECT_EQ(lost.size(), 1);
    }
    // A new caption brings a new access key. Both captions of this button use S, so the same key
    // must keep working after the change. It is sent to the window here, not to a control.
    d.command5->setText("&Stop");
    QSignalSpy stop(d.command5, &QAbstractButton::clicked);
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(stop.wait(1000) || stop.size() == 1) << "Alt+S under the caption &Stop too";
}

TEST_F(MainWindowDesignTest, EscapeClicksEndAndEnterInATextBoxClicksNothing) {
    showActive();
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    d.text1->setFocus();
    QTest::keyClick(d.text1, Qt::Key_Return);
    // Qt has two key codes, Key_Return for the main key and Key_Enter for the one on the keypad,
    // and each needs its own check.
    QTest::keyClick(d.text1, Qt::Key_Enter);
    for (const auto& spy : clicks) {
        EXPECT_EQ(spy->size(), 0);
    }

    QSignalSpy end(d.command7, &QPushButton::clicked);
    // Sent once to a text box and once to an option button, to show that Escape works from
    // different kinds of control. The count is read without waiting, so both clicks must have
    // happened when keyClick returns.
    QTest::keyClick(d.text5, Qt::Key_Escape);
    QTest::keyClick(d.option1[3], Qt::Key_Escape);
    EXPECT_EQ(end.size(), 2);
}

}  // namespace
