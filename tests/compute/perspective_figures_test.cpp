// SPDX-License-Identifier: MIT
#include "perspective.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Plots rendered by gnuplot and photographed at an angle by ImageMagick's
// perspective distortion (render_perspective_figures.sh): calibrated on the
// frame's corners, the map must read every dot of the plot as its values.

namespace {

// The expectation only records a failure. std::get then throws on a result that holds no map,
// which ends the test.
PerspectiveMap mapOf(const std::variant<PerspectiveMap, PerspectiveFailure>& result) {
    EXPECT_TRUE(std::holds_alternative<PerspectiveMap>(result));
    return std::get<PerspectiveMap>(result);
}

// Three bytes per pixel, row by row: pixel (x, y) starts at (y * width + x) * 3.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// A file that cannot be opened leaves the sizes at 0 and gives an empty picture along with the
// recorded failures. The caller then stops at its count of dots.
Picture readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Picture p;
    in >> magic >> p.width >> p.height >> maxValue;
    // Takes exactly one byte, the blank that ends the header. Skipping all white space here could
    // swallow pixel bytes that happen to have such values.
    in.get();
    EXPECT_EQ(magic, "P6") << path;
    EXPECT_EQ(maxValue, 255) << path;
    p.rgb.resize(std::size_t(p.width) * p.height * 3);
    in.read(reinterpret_cast<char*>(p.rgb.data()), std::streamsize(p.rgb.size()));
    EXPECT_TRUE(in) << path;
    return p;
}

// The centres of the red dots: connected red pixels, each weighted by how
// red it is (the warp blends a dot's edge with the white around it).
std::vector<std::array<double, 2>> redDotCentres(const Picture& p) {
    // Pure red gives 255, while white, grey and black give 0. An edge pixel half blended with
    // white, (255, 128, 128), gives 127.
    auto redness = [&](int x, int y) {
        const unsigned char* c = &p.rgb[(std::size_t(y) * p.width + x) * 3];
        return double(c[0]) - (double(c[1]) + double(c[2])) / 2;
    };
    // Holds char rather than bool because the fill below binds a char reference to an element.
    std::vector<char> seen(std::size_t(p.width) * p.height, 0);
    std::vector<std::array<double, 2>> centres;
    for (int y0 = 0; y0 < p.height; ++y0) {
        for (int x0 = 0; x0 < p.width; ++x0) {
            // A dot starts only at a redness of 60 but grows down to 20. A faint edge pixel of 40
            // thus adds to a dot's centre without being able to start a dot of its own.
            if (seen[std::size_t(y0) * p.width + x0] || redness(x0, y0) < 60) {
                continue;
            }
            double sum = 0, sx = 0, sy = 0;
            std::vector<std::array<int, 2>> stack{{x0, y0}};
            seen[std::size_t(y0) * p.width + x0] = 1;
            while (!stack.empty()) {
                // Copied, not referenced, since pop_back destroys the element.
                const auto [x, y] = stack.back();
                stack.pop_back();
                const double w = redness(x, y);
                sum += w;
                sx += w * x;
                sy += w * y;
                for (const auto [nx, ny] : {std::array{x + 1, y}, std::array{x - 1, y},
                                            std::array{x, y + 1}, std::array{x, y - 1}}) {
                    if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) {
                        continue;
                    }
                    char& s = seen[std::size_t(ny) * p.width + nx];
                    // Marked when pushed, not when popped. Otherwise a pixel reached from two
                    // neighbours would be stacked twice and weigh double.
                    if (!s && redness(nx, ny) >= 20) {
                        s = 1;
                        stack.push_back({nx, ny});
                    }
                }
            }
            // The sum cannot be zero, as every pixel in it has a redness of at least 20. Weights
            // of 100 at x = 10 and 50 at x = 11 give 10.33.
            centres.push_back({sx / sum, sy / sum});
        }
    }
    return centres;
}

TEST(PerspectiveFigures, ReadEveryDotWithinAPixelOfItsTruth) {
    const std::string folder = VARDELK_PERSPECTIVE_FIGURES;
    std::ifstream truth(folder + "/truth.tsv");
    ASSERT_TRUE(truth) << folder;
    // Corners are grouped by warp and keep the file's order, in which they are handed to
    // perspectiveMap. The dots are one list, shared by all warps.
    std::map<int, std::vector<PerspectivePoint>> corners;
    std::vector<std::array<double, 2>> dots;
    for (std::string line; std::getline(truth, line);) {
        std::istringstream row(line);
        std::string kind;
        row >> kind;
        if (kind == "corner") {
            int warp = 0;
            PerspectivePoint p;
            row >> warp >> p.px >> p.py >> p.x >> p.y;
            corners[warp].push_back(p);
        } else if (kind == "dot") {
            double x = 0, y = 0;
            row >> x >> y;
            dots.push_back({x, y});
        }
    }
    ASSERT_EQ(corners.size(), 3u);
    ASSERT_EQ(dots.size(), 49u);
    for (const auto& [warp, frame] : corners) {
        SCOPED_TRACE("warp " + std::to_string(warp));
        // Must come before the four corners are indexed.
        ASSERT_EQ(frame.size(), 4u);
        const PerspectiveMap& map =
            mapOf(perspectiveMap({frame[0], frame[1], frame[2], frame[3]}, false, true));
        const std::vector<std::array<double, 2>> found =
            redDotCentres(readPpm(folder + "/warp_" + std::to_string(warp) + ".ppm"));
        ASSERT_EQ(found.size(), dots.size());
        std::vector<int> matched(dots.size(), 0);
        for (const auto& [px, py] : found) {
            const PerspectiveValues v = perspectiveValues(map, px, py);
            // What one pixel is worth here, in the steepest direction: the
            // limit of a click.
            const PerspectiveValues right = perspectiveValues(map, px + 1, py);
            const PerspectiveValues down = perspectiveValues(map, px, py + 1);
            // The changes to the right and downwards combine into the steepest slope: 0.3 and 0.4
            // make one pixel worth 0.5.
            const double xPixel = std::hypot(right.x - v.x, down.x - v.x);
            // The y axis is measured in logarithms, so a pixel is worth a ratio there, not a
            // difference.
            const double yPixel = std::hypot(std::log(right.y / v.y), std::log(down.y / v.y));
            std::size_t nearest = 0;
            double best = INFINITY;
            for (std::size_t d = 0; d < dots.size(); ++d) {
                // Both parts are divided by the worth of a pixel, so the distance is in pixels
                // whatever the units of the axes.
                const double e =
                    std::hypot((v.x - dots[d][0]) / xPixel, std::log(v.y / dots[d][1]) / yPixel);
                // A NaN distance, as from a negative y, compares false. If all are NaN, best stays
                // infinite and the limit below fails.
                if (e < best) {
                    best = e;
                    nearest = d;
                }
            }
            SCOPED_TRACE(testing::Message() << "dot at (" << px << ", " << py << ") read as ("
                                            << v.x << ", " << v.y << ")");
            EXPECT_LT(best, 1.0);
            ++matched[nearest];
        }
        for (std::size_t d = 0; d < dots.size(); ++d) {
            // As many dots were found as exist, so one that is matched twice leaves another at 0,
            // and both are reported.
            EXPECT_EQ(matched[d], 1) << "dot (" << dots[d][0] << ", " << dots[d][1] << ")";
        }
    }
}

}  // namespace
