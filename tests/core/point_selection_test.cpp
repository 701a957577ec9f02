// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "point_selection.h"

namespace {

// Checks the deletion of selected samples on a bare state, without a window. Each case fills the
// store, asks deleteSamplesEdit for an edit, applies it, compares the rows with a simple model of
// closing the gaps, then undoes it and expects the original bytes.
TEST(PointSelection, DeletingMovesEveryLaterRowUpAndUndoesBitForBit) {
    struct Case {
        int count;
        SampleSelection selection;
        int removed;  // within the count; 0: no edit
    };
    SampleSelection all(kMaxSamples);
    std::iota(all.begin(), all.end(), 1);
    // Selected rows beyond the count are ignored: {3, 9} with count 3 removes one sample, {4, 7}
    // none.
    const Case cases[] = {
        {5, {2, 3}, 2}, {5, {1}, 1},  {5, {5}, 1},        {kMaxSamples, all, kMaxSamples},
        {3, {}, 0},     {3, {4, 7}, 0}, {3, {3, 9}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", " << c.selection.size()
                                        << " selected");
        DigitizingState state;
        // Series 2 owns columns 4 and 5; column 6 belongs to the next series and must not move.
        state.currentSeries = 2;
        state.sampleCount[2] = c.count;
        for (int row = 1; row <= kMaxSamples; ++row) {
            // Every row of the store holds a sample, those beyond the count too.
            state.samplePixels[row][4] = row + 0.25;
            state.samplePixels[row][5] = -row;
            state.samplePixels[row][6] = 1000 + row;  // another series
        }
        const DigitizingState before = state;
        const std::optional<Edit> edit = deleteSamplesEdit(state, c.selection);
        ASSERT_EQ(edit.has_value(), c.removed > 0);
        if (!edit) {
            continue;
        }
        applyEdit(state, *edit);
        EXPECT_EQ(state.sampleCount[2], c.count - c.removed);
        // `from` walks the old rows and `to` the new ones. With count 5 and rows 2 and 3 deleted,
        // row 4 is expected in row 2 and row 5 in row 3.
        int to = 1;
        for (int from = 1; from <= kMaxSamples; ++from) {
            // A selected row beyond the count survives and moves up too. The binary search relies
            // on the selection being in ascending order.
            if (from <= c.count &&
                std::binary_search(c.selection.begin(), c.selection.end(), from)) {
                continue;
            }
            ASSERT_EQ(state.samplePixels[to][4], from + 0.25) << "row " << to;
            ASSERT_EQ(state.samplePixels[to][5], -from);
            ++to;
        }
        // As many rows are freed at the end as were deleted.
        for (; to <= kMaxSamples; ++to) {
            EXPECT_FALSE(rowHoldsSample(state, 2, to)) << "freed row " << to;
        }
        for (int row = 1; row <= kMaxSamples; ++row) {
            ASSERT_EQ(state.samplePixels[row][6], 1000 + row) << "another series untouched";
        }
        undoEdit(state, *edit);
        EXPECT_EQ(
            std::memcmp(&state.samplePixels, &before.samplePixels, sizeof state.samplePixels), 0);
        EXPECT_EQ(state.sampleCount, before.sampleCount);
    }
}

}  // namespace
