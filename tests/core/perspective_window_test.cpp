// SPDX-License-Identifier: MIT
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"
#include "number_format.h"
#include "output_text.h"
#include "perspective.h"
#include "perspective_window.h"
#include "session_file.h"

// The perspective window on the real main window: its points taken by
// presses, its values typed, and the map switched on for the readout and
// the table, and off again to exactly what the two-point axes give.

namespace {

// A keystoned frame on the 400 x 300 picture: linear X 0 .. 10, Y 0 .. 100.
const std::array<PerspectivePoint, 4> kFrame = {
    {{40, 260, 0, 0}, {370, 280, 10, 0}, {320, 40, 10, 100}, {90, 60, 0, 100}}};

class PerspectiveWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        openWithWork();
        QTest::keyClick(&window(), Qt::Key_P);
        perspective = window().findChild<PerspectiveWindow*>();
        ASSERT_NE(perspective, nullptr);
        ASSERT_TRUE(perspective->isVisible());
        EXPECT_EQ(perspective->windowTitle(), "Perspective");
    }

    void takePoint(int n, QPointF at) {
        click(perspective->pointButton(n));
        EXPECT_EQ(state().interactionMode, "P" + std::to_string(n));
        clickPicture(at);
        EXPECT_EQ(state().interactionMode, "");
    }

    void takeFrame(const std::array<PerspectivePoint, 4>& frame) {
        for (int n = 1; n <= 4; ++n) {
            const PerspectivePoint& p = frame[n - 1];
            takePoint(n, {p.px, p.py});
            typeInto(perspective->xValue(n), QString::number(p.x));
            typeInto(perspective->yValue(n), QString::number(p.y));
        }
    }

    [[nodiscard]] QString message() const {
        for (QLabel* label : perspective->findChildren<QLabel*>()) {
            if (label->accessibleName() == "Perspective message") {
                return label->text();
            }
        }
        return {};
    }

    PerspectiveWindow* perspective = nullptr;
};

TEST_F(PerspectiveWindowTest, ControlsHaveTheirAccessibleNames) {
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(perspective->xValue(n)->accessibleName(), QString("X value %1").arg(n));
        EXPECT_EQ(perspective->yValue(n)->accessibleName(), QString("Y value %1").arg(n));
        EXPECT_EQ(perspective->pointButton(n)->text(), QString("Point %1").arg(n));
    }
    EXPECT_EQ(perspective->pointButton(5)->text(), "Check point 5");
    EXPECT_EQ(perspective->pointButton(6)->text(), "Check point 6");
    EXPECT_EQ(perspective->useBox()->text(), "Use perspective");
    // Before its points are taken the map cannot be used.
    EXPECT_FALSE(perspective->useBox()->isEnabled());
}

TEST_F(PerspectiveWindowTest, TheMapGivesTheReadoutAndTheTableAndOffGivesTodaysValues) {
    const std::string before = buildOutputText(state(), {2026, 1, 1, 0, 0, 0});
    takeFrame(kFrame);
    ASSERT_TRUE(perspective->useBox()->isEnabled()) << message().toStdString();
    EXPECT_TRUE(message().isEmpty());
    // Ticking changes nothing until it is ticked: the table is as before.
    EXPECT_EQ(buildOutputText(state(), {2026, 1, 1, 0, 0, 0}), before);
    perspective->useBox()->click();
    ASSERT_TRUE(state().perspective.use);

    const auto map = std::get<PerspectiveMap>(perspectiveMap(kFrame, false, false));
    const PerspectiveValues expected = perspectiveValues(map, 200, 150);
    movePointer({200, 150});
    EXPECT_EQ(d().label1->text().toStdString(),
              formatNumber(expected.x, formatPattern(state().settings.XDataForm)));
    EXPECT_EQ(d().label2->text().toStdString(),
              formatNumber(expected.y, formatPattern(state().settings.YDataForm)));

    // The samples at (100, 200) and (150, 150) of series 1 in the table.
    const std::string table = buildOutputText(state(), {2026, 1, 1, 0, 0, 0});
    const std::string xPattern = formatPattern(state().settings.XDataForm);
    const std::string yPattern = formatPattern(state().settings.YDataForm);
    for (const QPointF at : {QPointF(100, 200), QPointF(150, 150)}) {
        const PerspectiveValues v = perspectiveValues(map, at.x(), at.y());
        const std::string cells =
            formatNumber(v.x, xPattern) + "\t" + formatNumber(v.y, yPattern) + "\t";
        EXPECT_NE(table.find(cells), std::string::npos) << cells << " in\n" << table;
    }
    EXPECT_NE(table, before);

    // A check point shows what the map gives there.
    takePoint(5, {200, 150});
    QStringList shown;
    for (QLabel* label : perspective->findChildren<QLabel*>()) {
        if (label->accessibleName().endsWith("at check point 5")) {
            shown << label->text();
        }
    }
    EXPECT_EQ(shown, QStringList({d().label1->text(), d().label2->text()}));

    // Off: exactly today's table.
    perspective->useBox()->click();
    EXPECT_FALSE(state().perspective.use);
    EXPECT_EQ(buildOutputText(state(), {2026, 1, 1, 0, 0, 0}), before);
}

// Each point taken is one step of the history: Ctrl+Z takes it back to where
// it was, or to not taken, and the window follows.
TEST_F(PerspectiveWindowTest, EachPointTakenIsOneUndoStep) {
    takeFrame(kFrame);
    ASSERT_TRUE(perspective->useBox()->isEnabled());
    takePoint(2, {360, 275});
    window().activateWindow();
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().perspective.points[1].px, 370);
    EXPECT_EQ(state().perspective.points[1].py, 280);
    // The step before: point 4 taken, its values typed after it.
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(state().perspective.set[3]);
    EXPECT_FALSE(perspective->useBox()->isEnabled()) << "three points define no map";
    EXPECT_TRUE(state().perspective.set[2]);
    EXPECT_EQ(state().perspective.points[3].y, 100) << "the typed values are no step";
    QTest::keyClick(&window(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(state().perspective.set[3]);
    EXPECT_TRUE(perspective->useBox()->isEnabled());
    EXPECT_EQ(state().sampleCount, (std::array<int, kSeriesCount>{2, 0, 1, 0, 0, 0, 0}))
        << "no sample was taken back";
}

// A session keeps the perspective in use: opened in a fresh window, the
// window's boxes show its values and the table is the map's.
TEST_F(PerspectiveWindowTest, ASessionKeepsThePerspectiveAndItsValues) {
    takeFrame(kFrame);
    perspective->useBox()->click();
    ASSERT_TRUE(state().perspective.use);
    const std::string table = buildOutputText(state(), {2026, 1, 1, 0, 0, 0});
    const PerspectiveCalibration saved = state().perspective;
    const std::filesystem::path path = tempPath(QStringLiteral("keystoned.vardelk")).toStdString();
    ASSERT_EQ(writeSessionFile(path, sessionOfState(state())), 0);

    open();
    QTest::keyClick(&window(), Qt::Key_P);
    perspective = window().findChild<PerspectiveWindow*>();
    ASSERT_NE(perspective, nullptr);
    ASSERT_TRUE(window().openSessionFile(path));
    EXPECT_EQ(state().perspective, saved);
    EXPECT_TRUE(perspective->useBox()->isChecked());
    EXPECT_EQ(perspective->xValue(2)->text(), "10");
    EXPECT_EQ(perspective->yValue(3)->text(), "100");
    EXPECT_EQ(buildOutputText(state(), {2026, 1, 1, 0, 0, 0}), table);
}

TEST_F(PerspectiveWindowTest, ThreePointsOnOneLineCannotBeUsedUntilOneMoves) {
    std::array<PerspectivePoint, 4> frame = kFrame;
    // Point 3 halfway between points 2 and 4, within half a pixel.
    frame[2].px = (frame[1].px + frame[3].px) / 2;
    frame[2].py = (frame[1].py + frame[3].py) / 2 + 0.4;
    takeFrame(frame);
    EXPECT_EQ(message(), "The four points must not lie on one line");
    EXPECT_FALSE(perspective->useBox()->isEnabled());
    perspective->useBox()->click();
    EXPECT_FALSE(state().perspective.use);

    takePoint(3, {kFrame[2].px, kFrame[2].py});
    EXPECT_TRUE(message().isEmpty());
    EXPECT_TRUE(perspective->useBox()->isEnabled());
    perspective->useBox()->click();
    EXPECT_TRUE(state().perspective.use);
    // Moved back onto the line, the map is no longer used.
    takePoint(3, {frame[2].px, frame[2].py});
    EXPECT_FALSE(state().perspective.use);
    EXPECT_FALSE(perspective->useBox()->isChecked());
}

TEST_F(PerspectiveWindowTest, TheKeyLeavesATextBoxItsLetters) {
    typeInto(d().text6, "pp");
    EXPECT_EQ(d().text6->text(), "pp");
    perspective->close();
    typeInto(d().text6, "p");
    EXPECT_FALSE(perspective->isVisible());
}

}  // namespace
