// SPDX-License-Identifier: MIT
#include "edit_history.h"

#include <algorithm>
#include <utility>

// Keeps all steps in one vector with done_ as the border between applied and undone ones: undo
// moves it down and redo up, without removing a step. The edits hold absolute values, so the state
// passed in has to be the one the steps were recorded on. The pointers returned by undo and redo
// point into the vector and last until it is changed by record or clear.
void EditHistory::apply(DigitizingState& state, const Edit& edit) {
    applyEdit(state, edit);
    record(edit);
}

void EditHistory::record(Edit edit) {
    // Also true for an edit without changes; the steps that can be redone then stay.
    if (std::all_of(edit.changes.begin(), edit.changes.end(), changesNothing)) {
        return;
    }
    // With 5 steps and 2 undone, done_ is 3: steps 4 and 5 go, and the new one becomes step 4.
    steps_.resize(done_);
    steps_.push_back(std::move(edit));
    done_ = steps_.size();
}

const Edit* EditHistory::undo(DigitizingState& state) {
    if (!canUndo()) {
        return nullptr;
    }
    const Edit& step = steps_[--done_];
    undoEdit(state, step);
    return &step;
}

const Edit* EditHistory::redo(DigitizingState& state) {
    if (!canRedo()) {
        return nullptr;
    }
    const Edit& step = steps_[done_++];
    applyEdit(state, step);
    return &step;
}

std::size_t EditHistory::byteSize() const {
    // What the allocator adds to every block, on 64-bit glibc.
    constexpr std::size_t kBlockOverhead = 16;
    std::size_t bytes = steps_.capacity() * sizeof(Edit) + kBlockOverhead;
    for (const Edit& step : steps_) {
        bytes += step.changes.capacity() * sizeof(EditChange) + kBlockOverhead;
    }
    return bytes;
}

void EditHistory::clear() {
    steps_.clear();
    done_ = 0;
}

std::optional<int> editSeries(const Edit& edit) {
    for (const EditChange& change : edit.changes) {
        if (change.target == EditTarget::Sample || change.target == EditTarget::SampleCount) {
            return change.series;
        }
    }
    return std::nullopt;
}
