// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "calibration.h"
#include "extraction_settings.h"
#include "picture_view.h"

// Where an extraction looks: inside any of `limits` and outside every one of
// `excludes`, rectangles in picture positions with their edges included.
// `limits` is never empty: without limits of the user's it holds the default.
struct ExtractionArea {
    std::vector<PictureRect> limits;
    std::vector<PictureRect> excludes;

    [[nodiscard]] bool contains(ViewPoint p) const;
    // The smallest rectangle around every limit.
    [[nodiscard]] PictureRect bounds() const;
};

// The rectangle that the four reference points span, grown by 3 picture
// pixels on each side; the whole picture (pixel centres 0..width-1, grown by
// the half pixel to its outer edges) while an axis lacks one of its two
// points (an x coordinate of 0 counts as unset). Either way it is clipped to
// the whole picture.
[[nodiscard]] PictureRect defaultExtractionArea(const ReferencePoints& points, int width,
                                                int height);

// The area of `settings`: their limit areas, or the default where they have
// none, less their exclude areas.
[[nodiscard]] ExtractionArea extractionArea(const ExtractionSettings& settings,
                                            const ReferencePoints& points, int width,
                                            int height);

// The area a drag from `from` to `to` spans (either corner first), clipped
// to the whole picture of `width` x `height` pixels (pixel centres
// 0..width-1, grown by the half pixel to their outer edges); none where it
// lies wholly outside the picture.
[[nodiscard]] std::optional<PictureRect> draggedArea(ViewPoint from, ViewPoint to, int width,
                                                     int height);
