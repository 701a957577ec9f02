// SPDX-License-Identifier: MIT
#include "picture_view.h"

#include <algorithm>
#include <cmath>

namespace {

// The origin along one direction: when the picture fits, pinned to 0 at
// actual size and above, centred below it (only a large picture is shown
// below actual size); else kept within [-margin, picture + margin - area] in
// picture pixels.
double clampedOrigin(double origin, double zoom, double picture, double area) {
    if (!extendsBeyond(picture, zoom, area)) {
        return zoom < 1 ? std::min(0.0, (picture - area / zoom) / 2) : 0;
    }
    const double margin = kViewMargin / zoom;
    return std::clamp(origin, -margin, picture + margin - area / zoom);
}

}  // namespace

bool extendsBeyond(double picture, double zoom, double area) {
    return picture * zoom > area * (1 + 1e-12);
}

ViewPoint pictureAt(const PictureView& view, ViewPoint area) {
    return {view.origin.x + area.x / view.zoom, view.origin.y + area.y / view.zoom};
}

ViewPoint areaAt(const PictureView& view, ViewPoint picture) {
    return {(picture.x - view.origin.x) * view.zoom, (picture.y - view.origin.y) * view.zoom};
}

ViewPoint pointAt(const PictureView& view, ViewPoint area) {
    return {view.origin.x + (area.x + 0.5) / view.zoom - 0.5,
            view.origin.y + (area.y + 0.5) / view.zoom - 0.5};
}

ViewPoint areaOfPoint(const PictureView& view, ViewPoint point) {
    return {(point.x - view.origin.x + 0.5) * view.zoom - 0.5,
            (point.y - view.origin.y + 0.5) * view.zoom - 0.5};
}

double minimumZoom(const ViewExtent& extent) {
    if (extent.pictureWidth <= 0 || extent.pictureHeight <= 0) {
        return 1;
    }
    return std::min(
        {1.0, extent.areaWidth / extent.pictureWidth, extent.areaHeight / extent.pictureHeight});
}

PictureView fittedView(const ViewExtent& extent) {
    return clampedView({minimumZoom(extent), {}}, extent);
}

PictureView clampedView(const PictureView& view, const ViewExtent& extent) {
    PictureView clamped;
    clamped.zoom = std::clamp(view.zoom, minimumZoom(extent), kMaxZoom);
    clamped.origin.x =
        clampedOrigin(view.origin.x, clamped.zoom, extent.pictureWidth, extent.areaWidth);
    clamped.origin.y =
        clampedOrigin(view.origin.y, clamped.zoom, extent.pictureHeight, extent.areaHeight);
    return clamped;
}

PictureView zoomedAround(const PictureView& view, double zoom, ViewPoint fixed,
                         const ViewExtent& extent) {
    const double newZoom = std::clamp(zoom, minimumZoom(extent), kMaxZoom);
    const ViewPoint under = pictureAt(view, fixed);
    const PictureView moved{newZoom, {under.x - fixed.x / newZoom, under.y - fixed.y / newZoom}};
    return clampedView(moved, extent);
}

PictureView scrolledBy(const PictureView& view, ViewPoint areaDelta, const ViewExtent& extent) {
    const PictureView moved{
        view.zoom,
        {view.origin.x + areaDelta.x / view.zoom, view.origin.y + areaDelta.y / view.zoom}};
    return clampedView(moved, extent);
}

double zoomLevel(double zoom, int steps) {
    // Levels are 2^(k/2); a zoom within a hair of a level counts as on it, so
    // that steps from a level land exactly on the next ones.
    const double k = 2 * std::log2(zoom);
    const double nearest = std::round(k);
    const bool onLevel = std::abs(k - nearest) < 1e-9;
    double level = 0;
    if (steps > 0) {
        level = (onLevel ? nearest : std::floor(k)) + steps;
    } else if (steps < 0) {
        level = (onLevel ? nearest : std::ceil(k)) + steps;
    } else {
        return zoom;
    }
    // 2^(level/2) exactly for even levels, so 1, 2, 4, 8 and 16 are exact.
    const double half = std::floor(level / 2);
    const double power = std::ldexp(1.0, int(half));
    return level - 2 * half == 0 ? power : power * std::sqrt(2.0);
}
