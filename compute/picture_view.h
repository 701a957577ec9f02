// SPDX-License-Identifier: MIT
#pragma once

// The view of a picture area onto its picture: a zoom factor (screen pixels
// per picture pixel) and the picture position at the area's top-left corner.
// Area positions are logical screen pixels from the area's top-left corner,
// picture positions are picture pixels; both are doubles, so a click at zoom 4
// lands on a quarter of a picture pixel.
struct ViewPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

struct PictureView {
    double zoom = 1;
    ViewPoint origin;  // picture position at the area's top-left corner
    friend bool operator==(const PictureView&, const PictureView&) = default;
};

// The sizes a view is kept within: the picture's in picture pixels, the
// area's in screen pixels. An empty picture has width and height 0.
struct ViewExtent {
    double pictureWidth = 0;
    double pictureHeight = 0;
    double areaWidth = 0;
    double areaHeight = 0;
};

inline constexpr double kMaxZoom = 16;
// How far, in screen pixels, the view may go beyond the picture's edges.
inline constexpr double kViewMargin = 16;

// origin + area / zoom.
[[nodiscard]] ViewPoint pictureAt(const PictureView& view, ViewPoint area);
// (picture - origin) * zoom: the inverse of pictureAt.
[[nodiscard]] ViewPoint areaAt(const PictureView& view, ViewPoint picture);

// The point a press at area position `area` takes: the centre of the
// pressed screen pixel in the picture's own numbering, in which a picture
// pixel's centre is its whole number, origin + (area + 0.5) / zoom - 0.5. At
// zoom 1 that is origin + area, and at every zoom the point is where the
// pointer was.
[[nodiscard]] ViewPoint pointAt(const PictureView& view, ViewPoint area);
// Where a point taken so is marked on the area, (point - origin + 0.5) *
// zoom - 0.5: the inverse of pointAt, so that a mark lies under the pointer
// that took it at every zoom.
[[nodiscard]] ViewPoint areaOfPoint(const PictureView& view, ViewPoint point);

// Whether a picture `picture` pixels long, shown at `zoom`, is longer than an
// area `area` screen pixels long: the view can move along that direction, and
// its scroll indicator shows. A picture at the zoom that fits it to the area
// fits, though the zoom is a quotient whose product may exceed the area by a
// rounding error.
[[nodiscard]] bool extendsBeyond(double picture, double zoom, double area);

// The smallest zoom: the one at which the whole picture fits the area, or 1
// for a picture that fits at actual size (and for an empty picture).
[[nodiscard]] double minimumZoom(const ViewExtent& extent);

// The view that shows the whole picture: at minimumZoom exactly (not a
// level of zoomLevel), centred along a direction with room to spare. A
// picture that fits at actual size is shown so, from the top-left corner.
[[nodiscard]] PictureView fittedView(const ViewExtent& extent);

// `view` with its zoom brought into [minimumZoom, kMaxZoom] and its origin
// into the picture's extent plus kViewMargin screen pixels. In a direction in
// which the whole picture fits the area, the picture is centred below actual
// size, and at actual size and above its origin is 0: it stays at the area's
// top-left corner.
[[nodiscard]] PictureView clampedView(const PictureView& view, const ViewExtent& extent);

// The view at `zoom` (clamped) that keeps the picture position under `fixed`
// (an area position) where it is, as far as the clamping allows.
[[nodiscard]] PictureView zoomedAround(const PictureView& view, double zoom, ViewPoint fixed,
                                       const ViewExtent& extent);

// The view moved by `areaDelta` screen pixels (positive: towards the picture's
// right and bottom), clamped.
[[nodiscard]] PictureView scrolledBy(const PictureView& view, ViewPoint areaDelta,
                                     const ViewExtent& extent);

// The zoom `steps` levels above (negative: below) `zoom`, on the levels
// 2^(k/2) for whole k: 1, 1.41, 2, 2.83, 4, ... From a zoom between two levels
// the first step goes to the next level in that direction. Not clamped.
[[nodiscard]] double zoomLevel(double zoom, int steps);
