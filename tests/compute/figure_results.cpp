// SPDX-License-Identifier: MIT
// Prints every result of the marker searches, the snaps and the curve tracer
// over every figure of the image-analysis tests, numbers in hexadecimal
// floating point, so that a change meant to make them faster and nothing else
// can be checked to give the same results to the last bit: run it before and
// after, and compare.
//
//   figure_results [folder]    (default: the folder the tests render into)
//
// It presses on and beside every point of each figure's truth (every fourth
// of a curve's) and on a coarse grid over the whole picture, and searches for
// the markers of each of the picture's frequent colours at three tolerances
// and for the markers like the one at each true marker, inside the figure's
// frame and beside an area left out, and traces each of those colours from
// the figure's seed of a curve, where it has one.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "curve_trace.h"
#include "extraction_area.h"
#include "figure_file.h"
#include "grid_lines.h"
#include "line_snap.h"
#include "marker_blobs.h"
#include "marker_extraction.h"
#include "marker_snap.h"
#include "picture_colours.h"
#include "snap.h"

namespace {

void print(const char* what, const std::optional<std::vector<ViewPoint>>& points) {
    if (!points) {
        std::printf("  %s stopped\n", what);
        return;
    }
    std::printf("  %s %zu:", what, points->size());
    for (const ViewPoint& p : *points) {
        std::printf(" %a,%a", p.x, p.y);
    }
    std::printf("\n");
}

void printSnaps(const PixelView& view, ViewPoint press) {
    std::printf(" %a,%a", press.x, press.y);
    for (const double reach : {1.0, 10.0, 40.0}) {
        const MarkerSnap m = snapToMarker(view, press, reach);
        std::printf(" m%d %a,%a %a %d,%d,%d", int(m.outcome), m.centre.x, m.centre.y, m.size,
                    m.colour.red, m.colour.green, m.colour.blue);
    }
    const LineSnap line = snapToLine(view, press, 10);
    const LineSnap crossing = snapToCrossing(view, press, 10);
    std::printf(" l%d %a,%a c%d %a,%a", int(line.outcome), line.at.x, line.at.y,
                int(crossing.outcome), crossing.at.x, crossing.at.y);
    for (const SnapFor what : {SnapFor::Sample, SnapFor::ReferencePoint}) {
        const SnappedPress s = snapPress(view, press, 10, what);
        std::printf(" p%d %a,%a", int(s.feature), s.at.x, s.at.y);
    }
    std::printf("\n");
}

void printFigure(const std::string& name) {
    const FigureFile figure = loadFigure(name);
    if (figure.width <= 0) {
        return;
    }
    const PixelView view = figure.view();
    std::printf("%s %dx%d\n", name.c_str(), figure.width, figure.height);
    const Rgb background =
        dominantColour(view, PixelBox{0, 0, figure.width - 1, figure.height - 1});
    std::printf("  background %d,%d,%d\n", background.red, background.green, background.blue);

    ExtractionArea frame{{{-0.5, -0.5, figure.width - 0.5, figure.height - 0.5}}, {}};
    if (const auto corners = figure.truth.find("area"); corners != figure.truth.end()) {
        const ViewPoint a = corners->second.at(0);
        const ViewPoint b = corners->second.at(1);
        frame.limits = {{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                         std::max(a.y, b.y)}};
    }
    // The same less a band across its middle and a corner of its own.
    ExtractionArea holed = frame;
    const PictureRect f = frame.limits.front();
    holed.excludes = {{f.left, (f.top * 2 + f.bottom) / 3, f.right, (f.top + f.bottom * 2) / 3}};
    holed.limits.push_back({0, 0, figure.width / 5.0, figure.height / 5.0});

    std::vector<Rgb> colours = frequentColours(view).value_or(std::vector<Rgb>{});
    for (const Rgb colour : colours) {
        for (const int tolerance : {40, 80, 120}) {
            char what[64];
            std::snprintf(what, sizeof what, "colour %d,%d,%d at %d", colour.red, colour.green,
                          colour.blue, tolerance);
            print(what, markersOfColour(view, colour, tolerance, frame));
        }
        print("  holed", markersOfColour(view, colour, 80, holed));
    }
    if (const auto seeds = figure.truth.find("seed"); seeds != figure.truth.end()) {
        const std::vector<GridLine> grid = findGridLines(view, frame.bounds());
        std::printf("  grid %zu\n", grid.size());
        for (const Rgb colour : colours) {
            CurveTraceRequest request;
            request.colour = colour;
            request.area = frame;
            request.grid = grid;
            const CurveTrace trace = traceCurve(view, seeds->second.front(), request);
            std::printf("  trace %d,%d,%d: %d%s", colour.red, colour.green, colour.blue,
                        int(trace.outcome), trace.closed ? " closed" : "");
            print("", trace.points);
        }
    }
    for (const auto& [label, points] : figure.truth) {
        const bool marker = label.find(':') != std::string::npos;
        // A curve's truth is a dense polyline: every fourth point of it will do.
        const std::size_t step = marker ? 1 : 4;
        for (std::size_t i = 0; i < points.size(); i += step) {
            const ViewPoint& p = points[i];
            if (marker) {
                std::printf("  like %s", label.c_str());
                print("", markersLike(view, {p.x + 2, p.y - 1}, frame));
            }
            std::printf("  snaps %s", label.c_str());
            for (const ViewPoint d : {ViewPoint{0, 0}, ViewPoint{2.5, -1.5}, ViewPoint{-3, 4}}) {
                printSnaps(view, {p.x + d.x, p.y + d.y});
            }
        }
    }
    std::printf("  snaps grid");
    for (int y = 5; y < figure.height; y += 37) {
        for (int x = 5; x < figure.width; x += 37) {
            printSnaps(view, {x + 0.25, y - 0.125});
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : figureFolder();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".ppm") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    if (argc > 1) {
        setenv("VARDELK_FIGURES", folder.c_str(), 1);
    }
    for (const std::string& name : names) {
        printFigure(name);
    }
    return names.empty() ? 1 : 0;
}
