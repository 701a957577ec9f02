// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <variant>

#include "digitizing_state.h"
#include "pixel_view.h"
#include "session_file.h"

// A session used as a recipe for other figures of the same layout: its
// calibration and its extraction settings, applied to another picture.

// The farthest, in picture pixels, that a curve's start is looked for from
// the session's start point.
inline constexpr int kCurveStartSearchRadius = 12;

// Why `session` is no recipe: it holds no extraction settings, or its axes
// are not calibrated; empty when it is one.
[[nodiscard]] std::string recipeRefusal(const Session& session);

// What the recipe `session` extracts from `picture`: the session's state with
// its calibration and names, every series emptied and unticked but the
// current one, which holds what was found, ticked: markers in series order
// (markersInSeriesOrder), a curve in path order from the start nearest the session's start
// point (the nearest pixel of the picked colour, else of the colour under
// that point, within kCurveStartSearchRadius), at most kMaxSamples either
// way. Else the reason, one sentence: recipeRefusal's, or that nothing was
// found.
[[nodiscard]] std::variant<DigitizingState, std::string> appliedState(const Session& session,
                                                                      const PixelView& picture);
