// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "picture_view.h"
#include "pixel_view.h"

// A figure rendered for the image-analysis tests (tests/compute/figures): its
// pixels and its truth, positions in picture pixels (a pixel's centre at whole
// numbers). The rendering scripts run as a CTest fixture into the folder that
// figureFolder() names.
struct FigureFile {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;                     // 0xffRRGGBB, rows packed
    std::map<std::string, std::vector<ViewPoint>> truth;   // label -> polyline

    [[nodiscard]] PixelView view() const { return {width, height, width, pixels.data()}; }
    // The polyline of `label`; fails the calling test when the truth has none.
    [[nodiscard]] const std::vector<ViewPoint>& points(const std::string& label) const;
};

// The figure `name` (name.ppm and name.truth in figureFolder()); fails the
// calling test and returns an empty figure when it cannot be read.
[[nodiscard]] FigureFile loadFigure(const std::string& name);
[[nodiscard]] std::string figureFolder();

// The root mean square of `errors` (0 for none), and the least error that
// 95 % of them do not exceed.
[[nodiscard]] double rootMeanSquare(const std::vector<double>& errors);
[[nodiscard]] double percentile95(std::vector<double> errors);

// The distance from p to the nearest point of the polyline.
[[nodiscard]] double distanceToPolyline(ViewPoint p, const std::vector<ViewPoint>& polyline);
