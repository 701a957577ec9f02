// SPDX-License-Identifier: MIT
// Recovery on the real window: the work of a window that ended without its
// end (as a crash or kill -9 leaves it) is offered back by the next one, and
// an ordinary end keeps the work as last work.

#include <QTemporaryDir>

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
    const fs::path folder_ = fs::path(tempPath(QStringLiteral("state")).toStdString());
};

TEST_F(RecoveryWindowTest, OffersBackTheWorkOfAWindowThatDiedAndKeepsItAsLastWork) {
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        fs::remove_all(folder_);
        openWithWork();
        window().startRecovery(folder_);
        d().text6->setText(QStringLiteral("after the start"));
        clickPicture({200, 100});
        window().recordChanges();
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
        // Kept among the last work either way; only this window's journal runs.
        EXPECT_EQ(filesIn(folder_ / "last-work", ""), 1);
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

}  // namespace
