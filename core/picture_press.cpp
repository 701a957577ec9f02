// SPDX-License-Identifier: MIT
#include "picture_press.h"

#include "mode_table.h"

// Asks the mode table what the press takes, builds that edit, then applies it and advances the
// mode. The caller gets the same edit back, to record and to draw from.
PressResult pressPicture(DigitizingState& state, ViewPoint at) {
    const PressMeaning meaning = pressMeaning(state.interactionMode);
    PressResult result;
    switch (meaning.takes) {
        case PressTakes::Nothing:
            return result;
        case PressTakes::Sample:
            result.edit = addSampleEdit(state, at);
            result.refused = !result.edit;
            break;
        case PressTakes::ReferencePoint:
            result.edit = referencePointEdit(state, meaning.point, at);
            break;
        case PressTakes::PerspectivePoint:
            result.edit = perspectivePointEdit(state, meaning.point, at);
            result.perspectivePoint = meaning.point;
            break;
    }
    // Without an edit, as on a full series, neither the state nor the mode moves on.
    if (result.edit) {
        applyEdit(state, *result.edit);
        state.interactionMode = nextMode(state.interactionMode, ModeInput::PicturePress);
    }
    return result;
}
