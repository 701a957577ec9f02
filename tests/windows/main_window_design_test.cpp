#include "main_window_design.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

class MainWindowDesignTest : public testing::Test {
protected:
    MainWindowDesignTest() : d(buildMainWindowDesign(window)) {}

    void showActive() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    MainWindowDesign d;
};

TEST_F(MainWindowDesignTest, PlacesControlsAtTheirPixelRectangles) {
    struct Row {
        QWidget* control;
        QRect rect;
    };
    const Row rows[] = {
        {d.picture1, {0, 0, 825, 609}},   {d.command1, {832, 8, 129, 33}},
        {d.text1, {888, 80, 73, 33}},     {d.label2, {856, 240, 105, 25}},
        {d.text4, {888, 208, 73, 33}},    {d.command5, {832, 496, 129, 41}},
        {d.command8, {896, 536, 65, 33}}, {d.command7, {832, 608, 129, 41}},
        {d.frame1, {832, 272, 129, 217}}, {d.option1[6], {8, 168, 33, 25}},
        {d.check1[3], {48, 96, 57, 25}},  {d.check3, {832, 208, 49, 26}},
        {d.text6, {152, 648, 593, 33}},   {d.label4, {0, 656, 145, 25}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.control->geometry(), row.rect) << row.control->objectName().toStdString();
    }
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << control->objectName().toStdString();
    }
}

TEST_F(MainWindowDesignTest, TheWindowHasAFixedClientAreaAtItsPlaceWithoutMaximizeButton) {
    EXPECT_EQ(window.geometry(), QRect(29, 36, 972, 690));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowTitle(), "Graphic to X-Y data converter ver 1.??");
    EXPECT_TRUE(d.picture2->isHidden());
    EXPECT_EQ(d.picture1->picture().size(), QSize(800, 600)) << "the instruction picture";
}

TEST_F(MainWindowDesignTest, CaptionsAndFontsAsDesigned) {
    struct Row {
        QWidget* control;
        QString caption;
        QString family;  // as asked; what it resolves to is checked below
        double points;
    };
    const Row rows[] = {
        {d.command1, "&Clip Board", "Times New Roman", 13.5},
        {d.command11, "S&ave", "Times New Roman", 19.5},
        {d.command5, "&Start", "Times New Roman", 18},
        {d.label1, "0.00", "Arial", 12},
        {d.frame1, "No. Save Count", "Arial", 10.5},
        {d.option1[2], "&3", "Arial", 12},
        {d.text6, "", QString::fromUtf8("ＭＳ 明朝"), 13.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(row.control->property(qobject_cast<QGroupBox*>(row.control) ? "title" : "text")
                      .toString(),
                  row.caption);
        EXPECT_EQ(row.control->font().family(), row.family);
        EXPECT_DOUBLE_EQ(row.control->font().pointSizeF(), row.points);
    }
    EXPECT_EQ(QFontInfo(d.command1->font()).family(), "Liberation Serif");
    EXPECT_EQ(QFontInfo(d.text5->font()).family(), "IPAMincho");
    EXPECT_TRUE(d.command5->font().bold());
    EXPECT_FALSE(d.command7->font().bold()) << "only Start/Stop carries the extra style";
    EXPECT_EQ(d.command10->text(), QString(QChar(0x25C0)));
    EXPECT_EQ(d.command8->text(), QString(QChar(0x25B6)));
    EXPECT_TRUE(QFontMetrics(d.command10->font()).inFont(QChar(0x25C0)));
    EXPECT_EQ(d.check1[0]->font().family(), QApplication::font().family())
        << "the save boxes use the default font, not the group box's";
}

TEST_F(MainWindowDesignTest, TabMovesThroughTheControlsInDesignOrder) {
    showActive();
    EXPECT_TRUE(d.picture1->hasFocus());
    const std::vector<QWidget*> expected = {
        d.command1, d.command2, d.command3,  d.text1,    d.text2,     d.command4, d.text3,
        d.text4,    d.command5, d.command10, d.command8, d.command11, d.command7};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(MainWindowDesignTest, EscapeClicksEndAndEnterInATextBoxClicksNothing) {
    showActive();
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    d.text1->setFocus();
    QTest::keyClick(d.text1, Qt::Key_Return);
    QTest::keyClick(d.text1, Qt::Key_Enter);
    for (const auto& spy : clicks) {
        EXPECT_EQ(spy->size(), 0);
    }

    QSignalSpy end(d.command7, &QPushButton::clicked);
    QTest::keyClick(d.text5, Qt::Key_Escape);
    QTest::keyClick(d.option1[3], Qt::Key_Escape);
    EXPECT_EQ(end.size(), 2);
}

}  // namespace
