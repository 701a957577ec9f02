// SPDX-License-Identifier: MIT
// Recovery on the real window: the work of a window that ended without its
// end (as a crash or kill -9 leaves it) is offered back by the next one, and
// an ordinary end keeps the work as last work.

#include <QElapsedTimer>
#include <QTest>

#include <fstream>
#include <iterator>

#include <filesystem>

#include "main_window_fixture.h"

namespace fs = std::filesystem;

namespace {

class RecoveryWindowTest : public MainWindowTest {
protected:
    int filesIn(const fs::path& folder, std::string_view prefix) const {
        int count = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            count += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
        }
        return count;
    }
    // Whether this instance's journal holds `text` on the disk.
    bool journalHolds(const std::string& text) const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder_, ec)) {
            if (entry.path().filename().string().starts_with("running-")) {
                std::ifstream in(entry.path());
                const std::string bytes{std::istreambuf_iterator<char>(in), {}};
                return bytes.find(text) != std::string::npos;
            }
        }
        return false;
    }
    // The work this instance's journal holds on the disk, read back.
    std::optional<Session> journalWork() {
        window().waitForRecords();
        for (const auto& entry : fs::directory_iterator(folder_)) {
            if (entry.path().filename().string().starts_with("running-")) {
                std::ifstream in(entry.path(), std::ios::binary);
                return replayJournal(std::string(std::istreambuf_iterator<char>(in), {}));
            }
        }
        return std::nullopt;
    }
    const fs::path folder_ = fs::path(tempPath(QStringLiteral("state")).toStdString());
};

TEST_F(RecoveryWindowTest, OffersBackTheWorkOfAWindowThatDiedAndKeepsItAsLastWork) {
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        fs::remove_all(folder_);
        openWithWork();
        window().startRecovery(folder_);
        // Each change on the disk within a second, without anything more
        // happening: the first as the whole work, the next as itself.
        const auto within = [this](const std::string& text) {
            QElapsedTimer waited;
            waited.start();
            while (!journalHolds(text) && waited.elapsed() < 1000) {
                QTest::qWait(10);
            }
            return journalHolds(text);
        };
        d().text6->setText(QStringLiteral("after the start"));
        EXPECT_TRUE(within("after the start")) << "the name recorded within a second";
        clickPicture({200, 100});
        EXPECT_TRUE(within("count 3 1 2")) << "the click's sample recorded within a second";
        const DigitizingState died = state();
        EXPECT_EQ(filesIn(folder_, "running-"), 1);

        open();  // the old window goes without its end, as a killed one would
        messages.clear();
        answers = {answer};
        window().startRecovery(folder_);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Restore the work of ")));
        EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral(" (4 points)?")))
            << messages[0].text.toStdString();
        EXPECT_EQ(messages[0].defaultButton, MessageAnswer::Yes);
        if (answer == MessageAnswer::Yes) {
            EXPECT_EQ(state().sampleCount, died.sampleCount);
            EXPECT_EQ(state().samplePixels, died.samplePixels);
            EXPECT_EQ(state().points.axisPointX, died.points.axisPointX);
            EXPECT_EQ(state().seriesName, died.seriesName);
            EXPECT_EQ(state().currentSeries, died.currentSeries);
            EXPECT_FALSE(window().document().picture.isNull());
        } else {
            EXPECT_EQ(state().sampleCount, DigitizingState{}.sampleCount);
        }
        // Kept among the last work either way; this window makes its journal
        // with its first change.
        EXPECT_EQ(filesIn(folder_ / "last-work", ""), 1);
        EXPECT_EQ(filesIn(folder_, "running-"), 0);
        d().text5->setText(QStringLiteral("after the restore"));
        EXPECT_EQ(filesIn(folder_, "running-"), 1);

        // An ordinary end keeps this window's work too, and leaves no journal.
        window().close();
        EXPECT_EQ(filesIn(folder_, "running-"), 0);
        EXPECT_EQ(filesIn(folder_ / "last-work", ""), answer == MessageAnswer::Yes ? 2 : 1);
        messages.clear();
        open();
        window().startRecovery(folder_);
        EXPECT_TRUE(messages.empty()) << "nothing to offer after an ordinary end";
    }
}

TEST_F(RecoveryWindowTest, ADraggedPointIsJournalledOnlyWhereItIsReleased) {
    openWithWork();
    window().startRecovery(folder_);
    d().text5->setText(QStringLiteral("a change before the drag"));  // the journal begins
    // Sample 1 of series 3 is at (120, 120).
    const auto sampleIn = [](const Session& work) {
        return QPointF(work.state.samplePixels[1][4], work.state.samplePixels[1][5]);
    };
    sendMouse(QEvent::MouseButtonPress, {120, 120}, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, {170, 140}, Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(state().samplePixels[1][4], 170) << "the drag shows the point moving";
    window().recordChanges();  // a record falls due mid-drag
    std::optional<Session> work = journalWork();
    ASSERT_TRUE(work);
    EXPECT_EQ(sampleIn(*work), QPointF(120, 120)) << "mid-drag the journal keeps the stored place";
    sendMouse(QEvent::MouseButtonRelease, {170, 140}, Qt::NoButton, Qt::NoModifier);
    window().recordChanges();
    work = journalWork();
    ASSERT_TRUE(work);
    EXPECT_EQ(sampleIn(*work), QPointF(170, 140)) << "the release is recorded";

    // Killed during the next drag, the window leaves the point where that drag began.
    sendMouse(QEvent::MouseButtonPress, {170, 140}, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, {60, 200}, Qt::LeftButton, Qt::NoModifier);
    window().recordChanges();
    window().waitForRecords();
    open();
    answers = {MessageAnswer::Yes};
    window().startRecovery(folder_);
    EXPECT_EQ(state().samplePixels[1][4], 170);
    EXPECT_EQ(state().samplePixels[1][5], 140);
}

// An untouched window has nothing to lose and makes no journal; its first
// change makes one, which holds the change within a second.
TEST_F(RecoveryWindowTest, AnEmptyWindowMakesItsJournalWithItsFirstChange) {
    fs::remove_all(folder_);
    open();
    window().startRecovery(folder_);
    QTest::qWait(300);
    EXPECT_EQ(filesIn(folder_, "running-"), 0);
    d().text5->setText(QStringLiteral("first change"));
    EXPECT_EQ(filesIn(folder_, "running-"), 1);
    QElapsedTimer waited;
    waited.start();
    while (!journalHolds("first change") && waited.elapsed() < 1000) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(journalHolds("first change")) << "recorded within a second";
    window().close();
    EXPECT_EQ(filesIn(folder_, "running-"), 0);
}

}  // namespace
