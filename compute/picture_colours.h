// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <stop_token>
#include <vector>

#include "mark.h"
#include "pixel_view.h"

// The picture's most frequent colours other than its background, most
// frequent first, at most `count` of them: the colours a user picks for an
// extraction with one click. Pixels are counted by colour quantised to 16
// levels a channel; each colour is the mean of its level's pixels. The most
// frequent is the background and is left out, and so is a colour within 64
// (a distance in RGB) of it or of a colour listed before it, so that the
// blends of anti-aliased edges and JPEG's variations of one colour do not
// crowd the list; a colour of fewer than 16 pixels is no colour of the
// figure. Reads the view only; std::nullopt once `stop` is requested.
[[nodiscard]] std::optional<std::vector<Rgb>> frequentColours(const PixelView& view, int count = 8,
                                                              std::stop_token stop = {});
