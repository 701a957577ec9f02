// SPDX-License-Identifier: MIT
#include "extraction_area.h"

#include <algorithm>

namespace {

// Turns the settings' rectangles, or the reference points where no limit is set, into the area an
// extraction keeps to. extractionArea fills in the default, so that contains and bounds have at
// least one limit to work on. The default and a dragged rectangle are clipped to the same
// whole-picture rectangle, while limits already in the settings are taken as they are.
bool inside(const PictureRect& r, ViewPoint p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

PictureRect wholePicture(int width, int height) {
    return {-0.5, -0.5, width - 0.5, height - 0.5};
}

}  // namespace

// An exclude wins over a limit, even on an edge they share. With no limits any_of gives false, so
// nothing would be inside.
bool ExtractionArea::contains(ViewPoint p) const {
    return std::any_of(limits.begin(), limits.end(),
                       [p](const PictureRect& r) { return inside(r, p); }) &&
           std::none_of(excludes.begin(), excludes.end(),
                        [p](const PictureRect& r) { return inside(r, p); });
}

PictureRect ExtractionArea::bounds() const {
    // Starting from the first limit, not a zero rectangle, keeps the origin from being drawn into
    // the result.
    PictureRect all = limits.empty() ? PictureRect{} : limits.front();
    for (const PictureRect& r : limits) {
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    }
    return all;
}

PictureRect defaultExtractionArea(const ReferencePoints& points, int width, int height) {
    const PictureRect whole = wholePicture(width, height);
    for (int i = 1; i <= 4; ++i) {
        if (points.axisPointX[i] == 0) {
            return whole;
        }
    }
    constexpr double kGrowth = 3;
    PictureRect r{points.axisPointX[1], points.axisPointY[1], points.axisPointX[1],
                  points.axisPointY[1]};
    for (int i = 2; i <= 4; ++i) {
        r.left = std::min(r.left, points.axisPointX[i]);
        r.right = std::max(r.right, points.axisPointX[i]);
        r.top = std::min(r.top, points.axisPointY[i]);
        r.bottom = std::max(r.bottom, points.axisPointY[i]);
    }
    // Grown first, then clipped: in a picture 100 wide, a rightmost point at 98 gives min(99.5,
    // 101) = 99.5.
    return {std::max(whole.left, r.left - kGrowth), std::max(whole.top, r.top - kGrowth),
            std::min(whole.right, r.right + kGrowth), std::min(whole.bottom, r.bottom + kGrowth)};
}

ExtractionArea extractionArea(const ExtractionSettings& settings, const ReferencePoints& points,
                              int width, int height) {
    ExtractionArea area{settings.limitAreas, settings.excludeAreas};
    if (area.limits.empty()) {
        area.limits.push_back(defaultExtractionArea(points, width, height));
    }
    return area;
}

std::optional<PictureRect> draggedArea(ViewPoint from, ViewPoint to, int width, int height) {
    const PictureRect whole = wholePicture(width, height);
    const PictureRect r{std::max(whole.left, std::min(from.x, to.x)),
                        std::max(whole.top, std::min(from.y, to.y)),
                        std::min(whole.right, std::max(from.x, to.x)),
                        std::min(whole.bottom, std::max(from.y, to.y))};
    // Clipping a drag that lies outside swaps its sides: x from -20 to -5 gives left -0.5 and
    // right -5. A drag of no length inside the picture still passes, as a rectangle of zero size.
    if (r.left > r.right || r.top > r.bottom) {
        return std::nullopt;
    }
    return r;
}
