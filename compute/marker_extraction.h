// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <stop_token>
#include <vector>

#include "extraction_area.h"
#include "extraction_settings.h"
#include "mark.h"
#include "picture_view.h"
#include "pixel_view.h"

// Every marker of a set at once, each at its centre as a snap finds it (see
// marker_snap.h; positions are picture positions, a pixel's centre at its
// whole column and row).
//
// A marker is a blob 3 to kMaxMarkerSize (20) pixels across. Thin lines are
// peeled off the blobs first, so markers on a line through them, on a grid
// line of their own colour or on the frame are found and the lines are not;
// markers that touch or overlap are cut apart where an erosion leaves a core
// for each; what stays solid beyond 80 pixels (four times the largest marker)
// is no marker, and a marker with a line of text beside it (a legend's entry)
// is left out.
//
// The functions read the view only and keep no state, so they may run on any
// thread while the picture stays as it is. Each polls `stop` between rows and
// between blobs and gives std::nullopt as soon as a stop is requested: a newer
// change of the settings stops the run for the older one.
// Markers come in the order of their centres' x, then y.

// The markers of `colour`: blobs of pixels at least a third of the way from
// the background (the picture's most frequent colour in `area`) to it and
// within `tolerance` of their blend (a distance in RGB), blobs of its hue,
// whose centres lie in `area`. A blob larger than a marker is taken apart
// among its pixels within `tolerance` of the colour itself. The figure's
// grid lines of that colour (see findGridLines) are seen through: a marker
// on one is taken, and centred, by its own ink alone.
[[nodiscard]] std::optional<std::vector<ViewPoint>> markersOfColour(const PixelView& view,
                                                                    Rgb colour, int tolerance,
                                                                    const ExtractionArea& area,
                                                                    std::stop_token stop = {});

// The markers like the one a snap finds at `example` ("Like this one"),
// whatever their colour: blobs standing out from the background whose shape
// matches the example's, by the normalised cross-correlation (at least 0.95)
// of how much of each pixel around the two the marker's colour covers,
// sampled at the same places relative to their centres found to a fraction
// of a pixel, and alike in what of them is not round: like a square or a
// diamond in its corners and no round shape, like a circle by being nearly
// as round as it (so a square or a diamond of a circle's size, however
// blurred, is not like a circle, nor a circle like them).
// Each is compared on its own pixels: ink of its colour around it that is
// not its own (a line through it, a grid line behind it, a neighbour that
// overlaps it) is left out of both its samples and the example's. A marker
// cut from a neighbour that overlaps it is centred where it compares best
// with the example. Where other ink crosses the example itself, the markers
// are compared with the one most like it that none crosses.
// Nothing when no marker is found at `example`.
[[nodiscard]] std::optional<std::vector<ViewPoint>> markersLike(const PixelView& view,
                                                                ViewPoint example,
                                                                const ExtractionArea& area,
                                                                std::stop_token stop = {});

// The markers that `settings` ask for: like the marker at `templateAt` where
// they have one, else of their colour and tolerance; nothing without either,
// or when they ask for a curve.
[[nodiscard]] std::optional<std::vector<ViewPoint>> extractMarkers(
    const PixelView& view, const ExtractionSettings& settings, const ExtractionArea& area,
    std::stop_token stop = {});
