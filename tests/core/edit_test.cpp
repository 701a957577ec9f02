// SPDX-License-Identifier: MIT
#include "edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Whether the points of `a` and `b` are the same bit for bit: counts, every
// row of the store, the reference points and the perspective points.
bool samePoints(const DigitizingState& a, const DigitizingState& b) {
    // The flags in set are compared along with the positions, because undo must also bring back
    // whether a point was taken.
    const PerspectiveCalibration& p = a.perspective;
    const PerspectiveCalibration& q = b.perspective;
    return a.sampleCount == b.sampleCount &&
           std::memcmp(&a.samplePixels, &b.samplePixels, sizeof a.samplePixels) == 0 &&
           std::memcmp(&a.points, &b.points, sizeof a.points) == 0 &&
           std::memcmp(&p.points, &q.points, sizeof p.points) == 0 && p.set == q.set;
}

// Fills every row up to kMaxSamples whatever the count, so rows above the count look like samples
// taken earlier and stepped back over. Row 4, for example, holds (4.25, -4). Row 0 is left alone,
// as samples are numbered from 1.
DigitizingState stateWithSamples(int series, int count) {
    DigitizingState state;
    state.currentSeries = series;
    state.sampleCount[series] = count;
    for (int row = 1; row <= kMaxSamples; ++row) {
        state.samplePixels[row][2 * series] = row + 0.25;
        state.samplePixels[row][2 * series + 1] = -row;
    }
    return state;
}

TEST(Edit, AddingASampleRaisesTheCountAndKeepsTheOldRowForUndo) {
    DigitizingState state = stateWithSamples(2, 3);
    const DigitizingState before = state;
    const std::optional<Edit> edit = addSampleEdit(state, {10.5, 20.125});
    ASSERT_TRUE(edit);
    applyEdit(state, *edit);
    EXPECT_EQ(state.sampleCount[2], 4);
    EXPECT_EQ(state.samplePixels[4][4], 10.5);
    EXPECT_EQ(state.samplePixels[4][5], 20.125);
    // The text numbers series from 1, so series 2 is written as 3. The count goes from 3 to 4, and
    // row 4 of that series goes from its old (4.25, -4) to the new position. Holding both old and
    // new values is what lets one edit be applied and undone.
    EXPECT_EQ(editLine(*edit), "count 3 3 4; sample 3 4 4.25 -4 10.5 20.125");
    undoEdit(state, *edit);
    EXPECT_TRUE(samePoints(state, before));
}

TEST(Edit, AFullSeriesTakesNoSample) {
    const DigitizingState state = stateWithSamples(0, kMaxSamples);
    EXPECT_FALSE(addSampleEdit(state, {1, 1}));
    // At one below the limit there is still room for a last sample.
    EXPECT_TRUE(addSampleEdit(stateWithSamples(0, kMaxSamples - 1), {1, 1}));
}

TEST(Edit, TheArrowStepsChangeTheCountWithinItsRangeOnly) {
    struct Case {
        int count;
        int step;
        int after;  // -1: no edit
    };
    // The rows are all filled, so only the count decides here. At 0 the forward step gives no edit
    // although row 1 holds values, and at 500 it would pass the limit.
    const Case cases[] = {
        {0, -1, -1}, {0, 1, -1},     {1, -1, 0},   {3, -1, 2},
        {3, 1, 4},   {499, 1, 500}, {500, 1, -1}, {500, -1, 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " step " << c.step);
        DigitizingState state = stateWithSamples(5, c.count);
        const DigitizingState before = state;
        const std::optional<Edit> edit = countStepEdit(state, c.step);
        // An edit must be missing exactly where the table says -1; the ones that exist are applied
        // below.
        ASSERT_EQ(edit.has_value(), c.after >= 0);
        if (!edit) {
            continue;
        }
        applyEdit(state, *edit);
        EXPECT_EQ(state.sampleCount[5], c.after);
        // The rows are the arrows' memory: no step touches them.
        EXPECT_EQ(std::memcmp(&state.samplePixels, &before.samplePixels, sizeof state.samplePixels),
                  0);
    }
}

TEST(Edit, TheForwardArrowBringsBackOnlyRowsThatHoldASample) {
    // A fresh store: rows never taken are (0, 0), and a taken one keeps
    // its place however small, down to a sample at (0, 0.5).
    DigitizingState state;
    EXPECT_FALSE(countStepEdit(state, 1)) << "an empty series has nothing to bring back";
    state.sampleCount[0] = 3;
    state.samplePixels[3][0] = 7;
    EXPECT_FALSE(countStepEdit(state, 1)) << "row 4 was never taken";
    // One coordinate other than zero is enough to mark the row as taken, here y alone.
    state.samplePixels[4][1] = 0.5;
    EXPECT_TRUE(countStepEdit(state, 1));
    // Row 1 is filled next, so the refusal can come only from the count being 0, not from an empty
    // row.
    state.sampleCount[0] = 0;
    state.samplePixels[1][0] = 1;
    EXPECT_FALSE(countStepEdit(state, 1)) << "at none the arrow brings nothing back, row 1 "
                                              "taken or not";
}

TEST(Edit, AReferencePointKeepsWhereItWasBefore) {
    DigitizingState state;
    state.points.axisPointX[3] = 7;
    state.points.axisPointY[3] = 8;
    // The edit reads the old position (7, 8) from the state when it is made, so it must be made
    // before the point is changed.
    const Edit edit = referencePointEdit(state, 3, {100, 0.1});
    EXPECT_EQ(editLine(edit), "point 3 7 8 100 0.1");
    applyEdit(state, edit);
    EXPECT_EQ(state.points.axisPointX[3], 100);
    EXPECT_EQ(state.points.axisPointY[3], 0.1);
    undoEdit(state, edit);
    EXPECT_EQ(state.points.axisPointX[3], 7);
    EXPECT_EQ(state.points.axisPointY[3], 8);
}

TEST(Edit, APerspectivePointKeepsWhereItWasAndWhetherItWasTaken) {
    DigitizingState state;
    state.perspective.points[4] = {7, 8, 5, 6};  // a position left from an earlier picture
    const Edit edit = perspectivePointEdit(state, 5, {100, 0.1});
    // Point 5 sits at index 4. After the old and new positions come the old and new taken flags,
    // here 0 and 1.
    EXPECT_EQ(editLine(edit), "perspective 5 7 8 100 0.1 0 1");
    applyEdit(state, edit);
    EXPECT_TRUE(state.perspective.set[4]);
    // Only the position and the flag change; the other two values of the point, 5 and 6, are
    // outside the edit.
    EXPECT_EQ(state.perspective.points[4], (PerspectivePoint{100, 0.1, 5, 6}));
    undoEdit(state, edit);
    EXPECT_FALSE(state.perspective.set[4]);
    EXPECT_EQ(state.perspective.points[4], (PerspectivePoint{7, 8, 5, 6})) << "its values stay";
    EXPECT_EQ(parseEditLine(editLine(edit)), edit);
}

// A long random run of edits against the store: undoing them all, last
// first, gives back the first state bit for bit, and replaying their lines
// as read back from text gives the last.
TEST(Edit, UndoAndReplayFromTextRestoreEveryBit) {
    std::mt19937 random(20261226);
    std::uniform_real_distribution<double> position(-1e4, 1e4);
    // Values that a careless write or read would lose: the sign of zero, fractions with no exact
    // binary form, a number below the normal range of double, and the largest finite one.
    const double oddValues[] = {-0.0, 0.1, 1e-310, std::numeric_limits<double>::max(), 1.0 / 3};
    DigitizingState state = stateWithSamples(1, 2);
    const DigitizingState first = state;
    std::vector<Edit> history;
    for (int i = 0; i < 5000; ++i) {
        // The series changes outside the edits, so each edit must carry its own series to be
        // undone or replayed correctly.
        state.currentSeries = int(random() % kSeriesCount);
        const ViewPoint at = random() % 10 == 0
                                 ? ViewPoint{oddValues[random() % 5], oddValues[random() % 5]}
                                 : ViewPoint{position(random), position(random)};
        std::optional<Edit> edit;
        switch (random() % 5) {
            case 0:
            case 1:
                edit = addSampleEdit(state, at);
                break;
            case 2:
                // Backward steps are twice as likely as forward ones, while samples are added more
                // often still, so counts move both ways.
                edit = countStepEdit(state, random() % 3 == 0 ? 1 : -1);
                break;
            case 3:
                edit = perspectivePointEdit(state, int(1 + random() % kPerspectivePoints), at);
                break;
            default:
                edit = referencePointEdit(state, int(1 + random() % 4), at);
                break;
        }
        // A full series or a step out of range gives no edit, and such a turn leaves nothing to
        // undo.
        if (edit) {
            applyEdit(state, *edit);
            history.push_back(*edit);
        }
    }
    const DigitizingState last = state;

    // The order matters because each edit holds the value it replaced. If a point went from 0 to 5
    // and then to 9, undoing the later edit first gives 5 and then 0; the other way round would
    // end at 5.
    for (auto edit = history.rbegin(); edit != history.rend(); ++edit) {
        undoEdit(state, *edit);
    }
    EXPECT_TRUE(samePoints(state, first));

    // The replay starts from the first state, which the undo loop has just restored. It applies
    // the edits as read from text, so a bit lost in writing or reading would show in the final
    // comparison.
    for (const Edit& edit : history) {
        const std::optional<Edit> read = parseEditLine(editLine(edit));
        ASSERT_TRUE(read) << editLine(edit);
        applyEdit(state, *read);
    }
    EXPECT_TRUE(samePoints(state, last));
}

// The lines mark the edges of the form: series run from 1 to 7, sample rows from 1 to 500,
// reference points from 1 to 4, and a taken flag is 0 or 1. A count may be 0, unlike a row.
// Spacing is exact, and one bad change makes the whole line read as nothing.
TEST(Edit, ALineNotExactlyOfTheFormReadsAsNothing) {
    const char* const lines[] = {
        // not there or not whole
        "",
        "count",
        "count 1 2",
        "sample 1 2 0 0 1",
        "point 1 0 0 1",
        // more than the form
        "count 1 2 3 4",
        "count 1 2 3;",
        "count 1 2 3; ",
        "count 1 2 3\n",
        " count 1 2 3",
        "count  1 2 3",
        // unknown words and numbers that are not plain
        "Count 1 2 3",
        "move 1 2 3",
        "count 1 2.5 3",
        "count 1 0x2 3",
        "point 1 nan 0 1 1",
        "point 1 0 0 inf 1",
        "point 1 0 0 1 1e999",
        // places outside the store
        "count 0 1 2",
        "count 8 1 2",
        "count 1 -1 2",
        "count 1 2 501",
        "sample 1 0 0 0 1 1",
        "sample 1 501 0 0 1 1",
        "sample 8 1 0 0 1 1",
        "point 0 0 0 1 1",
        "point 5 0 0 1 1",
        "perspective 0 0 0 1 1 0 1",
        "perspective 7 0 0 1 1 0 1",
        "perspective 1 0 0 1 1 2 1",
        "perspective 1 0 0 1 1 0",
        "perspective 1 0 0 1 1 0 1 1",
        // one bad change spoils the line
        "count 1 2 3; point 5 0 0 1 1",
    };
    for (const char* line : lines) {
        EXPECT_FALSE(parseEditLine(line)) << "\"" << line << "\"";
    }
    // A valid line at the upper edges, with three changes, a negative zero and a very small
    // number, shows that the parser does not simply refuse everything.
    EXPECT_TRUE(parseEditLine("count 7 500 499; sample 7 500 -0 1e-310 2 3; point 4 0 0 1 1"));
}

}  // namespace
