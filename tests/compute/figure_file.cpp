// SPDX-License-Identifier: MIT
#include "figure_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

// Reads a rendered figure's pixels and truth from disk and measures how far results lie from that
// truth. The folder comes from the environment when the variable is set, otherwise from the
// compiled-in path. Read and lookup problems are reported as test failures, not exceptions, so the
// caller carries on with whatever is returned.
std::string figureFolder() {
    const char* folder = std::getenv("VARDELK_FIGURES");
    return folder ? folder : VARDELK_FIGURES;
}

const std::vector<ViewPoint>& FigureFile::points(const std::string& label) const {
    // Static, so that the reference returned for an unknown label stays valid after the call.
    static const std::vector<ViewPoint> none;
    const auto found = truth.find(label);
    if (found == truth.end()) {
        ADD_FAILURE() << "the figure's truth has no " << label;
        return none;
    }
    return found->second;
}

FigureFile loadFigure(const std::string& name) {
    FigureFile figure;
    const std::string stem = figureFolder() + "/" + name;
    std::ifstream ppm(stem + ".ppm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    ppm >> magic >> figure.width >> figure.height >> maximum;
    // Just one whitespace byte ends the header. Skipping more could swallow pixel bytes that
    // happen to equal whitespace codes.
    ppm.get();
    if (!ppm || magic != "P6" || maximum != 255 || figure.width <= 0 || figure.height <= 0) {
        ADD_FAILURE() << "cannot read " << stem << ".ppm";
        return {};
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(figure.width) * figure.height * 3);
    ppm.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    if (!ppm) {
        ADD_FAILURE() << stem << ".ppm is cut short";
        return {};
    }
    figure.pixels.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < figure.pixels.size(); ++i) {
        // The bytes 1f, 4f, bf become 0xff1f4fbf.
        figure.pixels[i] = 0xff000000u | (std::uint32_t{rgb[3 * i]} << 16) |
                           (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    }
    std::ifstream truth(stem + ".truth");
    std::string label;
    ViewPoint p;
    // Lines that repeat a label add to its polyline in file order; reading ends at the first line
    // that does not parse.
    while (truth >> label >> p.x >> p.y) {
        figure.truth[label].push_back(p);
    }
    if (figure.truth.empty()) {
        ADD_FAILURE() << "cannot read " << stem << ".truth";
    }
    return figure;
}

double distanceToPolyline(ViewPoint p, const std::vector<ViewPoint>& polyline) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < polyline.size(); ++i) {
        const ViewPoint a = polyline[i];
        // The last point pairs with itself, so a single-point polyline still gives a distance. An
        // empty one gives infinity.
        const ViewPoint b = i + 1 < polyline.size() ? polyline[i + 1] : a;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        // The projection's place along the segment, held to its ends: for (0,0) to (10,0) and p =
        // (13,4), 130 / 100 is cut to 1 and the distance is 5. A segment of no length would divide
        // by zero.
        const double t = length2 > 0
                             ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0)
                             : 0.0;
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

double rootMeanSquare(const std::vector<double>& errors) {
    double squares = 0;
    for (const double e : errors) {
        squares += e * e;
    }
    return errors.empty() ? 0 : std::sqrt(squares / double(errors.size()));
}

double percentile95(std::vector<double> errors) {
    if (errors.empty()) {
        return 0;
    }
    std::sort(errors.begin(), errors.end());
    // The rank is rounded up, then made an index: ten errors give 9.5, rank 10, index 9, the
    // largest.
    return errors[std::size_t(std::ceil(0.95 * double(errors.size()))) - 1];
}
