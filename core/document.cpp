// SPDX-License-Identifier: MIT
#include "document.h"

#include <utility>

void resetForNewPicture(DigitizingState& state) {
    for (int s = 0; s < kSeriesCount; ++s) {
        state.sampleCount[s] = 0;
        state.seriesSaveFlag[s] = 0;
        // Entries 0 to 6 of the reference points are cleared; 1 to 4 are in use.
        state.points.axisPointX[s] = 0;
        state.points.axisPointY[s] = 0;
    }
    // Samples of an earlier picture are no samples of this one: the arrow
    // button must not bring them back.
    state.samplePixels = {};
    selectSeries(state, 0);
    // The perspective's points belong to the old picture; their values stay.
    state.perspective.set = {};
    state.perspective.use = false;
}

void takeNewPicture(Document& document, QImage picture, PictureSource source) {
    document.picture = std::move(picture);
    document.source = std::move(source);
    resetForNewPicture(document.state);
}

void selectSeries(DigitizingState& state, int series) {
    state.currentSeries = series;
    state.seriesSaveFlag[series] = 1;
}

bool seriesFull(const DigitizingState& state, int series) {
    return state.sampleCount[series] >= kMaxSamples;
}
