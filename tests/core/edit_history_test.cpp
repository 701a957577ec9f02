// SPDX-License-Identifier: MIT
#include "edit_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "output_text.h"

namespace {

// Checks that the history can go back and forth through edits without losing a bit. The main test
// drives an EditHistory with random steps beside a model that stores full copies of the state, and
// compares the two after every step that yields an edit, undo or redo. This comparison uses
// memcmp, so 0.0 and -0.0 count as different, and it leaves out currentSeries, which the test
// changes outside the history. Two short tests cover edits that change nothing and the series an
// edit belongs to.
bool samePoints(const DigitizingState& a, const DigitizingState& b) {
    return a.sampleCount == b.sampleCount &&
           std::memcmp(&a.samplePixels, &b.samplePixels, sizeof a.samplePixels) == 0 &&
           std::memcmp(&a.points, &b.points, sizeof a.points) == 0;
}

// Every series ticked and both axes calibrated, so that the table holds
// every taken row of every series.
DigitizingState calibratedState() {
    DigitizingState state;
    state.settings = {0, 10, 1, 1000, 3, 4, 0, 1};
    state.seriesSaveFlag.fill(1);
    // Points 1 to 4 lie at (10, 590), (790, 590), (10, 590) and (10, 10). Entry 0 stays zero, as
    // reference points are numbered from 1.
    state.points.axisPointX = {0, 10, 790, 10, 10, 0, 0};
    state.points.axisPointY = {0, 590, 590, 590, 10, 0, 0};
    return state;
}

// The fixed time keeps the date out of the comparison, so two tables can differ only through their
// states.
std::string table(const DigitizingState& state) {
    return buildOutputText(state, LocalDateTime{2026, 12, 26, 6, 40, 0});
}

// Long random runs of every kind of step, with undos and redos among them,
// against a model that keeps a whole copy of the state after each step.
TEST(EditHistory, UndoAndRedoRestoreEveryPointBitForBit) {
    std::mt19937 random(20261226);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        DigitizingState state = calibratedState();
        EditHistory history;
        // Entries below done are what undo can reach, and entries above it are what redo can
        // reach.
        std::vector<DigitizingState> model{state};  // model[done] is now
        std::size_t done = 0;
        const auto position = [&random] {
            // Now and then exactly a value already held, and -0.0 beside 0.0.
            switch (random() % 8) {
                case 0:
                    return ViewPoint{-0.0, 0.0};
                case 1:
                    return ViewPoint{10, 590};
                default:
                    return ViewPoint{std::uniform_real_distribution<double>(0, 800)(random),
                                     std::uniform_real_distribution<double>(0, 600)(random)};
            }
        };
        for (int step = 0; step < 400; ++step) {
            // Out of ten draws, 0 and 1 undo, 2 redoes, 3 to 6 add a sample, 7 and 8 step the
            // count, and 9 moves a reference point.
            const unsigned what = random() % 10;
            if (what < 2) {
                const Edit* undone = history.undo(state);
                // A null result must come exactly when the model has nothing left to undo.
                ASSERT_EQ(undone != nullptr, done > 0);
                done -= undone != nullptr ? 1 : 0;
            } else if (what < 3) {
                const Edit* redone = history.redo(state);
                ASSERT_EQ(redone != nullptr, done + 1 < model.size());
                done += redone != nullptr ? 1 : 0;
            } else {
                // Using only three series makes the steps meet on the same counts and rows more
                // often.
                state.currentSeries = static_cast<int>(random() % 3);
                std::optional<Edit> edit;
                if (what < 7) {
                    edit = addSampleEdit(state, position());
                } else if (what < 9) {
                    edit = countStepEdit(state, random() % 2 == 0 ? -1 : 1);
                } else {
                    edit = referencePointEdit(state, static_cast<int>(random() % 4) + 1, position());
                }
                if (!edit) {
                    continue;
                }
                // The expected state is built with applyEdit on a copy, so the history is checked
                // against the plain edit.
                DigitizingState after = state;
                applyEdit(after, *edit);
                history.apply(state, *edit);
                // An edit that writes back the same bits must not become a step, nor drop the
                // steps that could be redone. Otherwise, with done at 2 and five states held, the
                // model is cut to three, the new state is added as the fourth, and done becomes 3.
                if (!samePoints(after, model[done])) {
                    model.resize(done + 1);  // a new step drops what was undone
                    model.push_back(after);
                    ++done;
                }
            }
            ASSERT_TRUE(samePoints(state, model[done])) << "after step " << step;
            ASSERT_EQ(table(state), table(model[done]));
            ASSERT_EQ(history.canUndo(), done > 0);
            ASSERT_EQ(history.canRedo(), done + 1 < model.size());
        }
        // Undoes whatever is left, which must end at the state the run began with.
        while (history.undo(state) != nullptr) {
        }
        EXPECT_TRUE(samePoints(state, model.front()));
    }
}

TEST(EditHistory, AStepThatChangesNothingIsNoStep) {
    DigitizingState state;
    EditHistory history;
    // The point is already at (0, 0), so this edit changes no bit.
    history.apply(state, referencePointEdit(state, 1, {0, 0}));
    EXPECT_FALSE(history.canUndo());
    history.apply(state, referencePointEdit(state, 1, {-0.0, 0}));
    EXPECT_TRUE(history.canUndo()) << "-0 is another value than 0 to write back";
}

TEST(EditHistory, TheSeriesOfAStepIsItsFirstSampleOrCountChange) {
    DigitizingState state;
    state.currentSeries = 4;
    EXPECT_EQ(editSeries(*addSampleEdit(state, {1, 2})), 4);
    // A reference point belongs to no series, so there is none to report even though series 4 is
    // current.
    EXPECT_EQ(editSeries(referencePointEdit(state, 3, {1, 2})), std::nullopt);
}

}  // namespace
