// SPDX-License-Identifier: MIT
#include "marker_extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

#include "figure_file.h"

namespace {

const Rgb kBlue{0x1f, 0x77, 0xb4};
const Rgb kRed{0xd6, 0x27, 0x28};
const Rgb kGreen{0x2c, 0xa0, 0x2c};
const Rgb kBlack{0, 0, 0};

ExtractionArea frameOf(const FigureFile& figure) {
    const std::vector<ViewPoint>& corners = figure.points("area");
    return {{{corners[0].x, corners[0].y, corners[1].x, corners[1].y}}, {}};
}

// How a set of found markers compares with the true ones: each true marker
// takes the nearest found one within a pixel.
struct Match {
    int missed = 0;
    int extra = 0;
    double rms = 0;
};

Match match(const std::vector<ViewPoint>& found, const std::vector<ViewPoint>& truth) {
    Match m;
    std::vector<bool> used(found.size(), false);
    double squares = 0;
    int hits = 0;
    for (const ViewPoint& t : truth) {
        int best = -1;
        double nearest = 1.0;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const double d = std::hypot(found[i].x - t.x, found[i].y - t.y);
            if (!used[i] && d < nearest) {
                nearest = d;
                best = int(i);
            }
        }
        if (best < 0) {
            ++m.missed;
            continue;
        }
        used[std::size_t(best)] = true;
        squares += nearest * nearest;
        ++hits;
    }
    for (bool u : used) {
        m.extra += !u;
    }
    m.rms = hits ? std::sqrt(squares / hits) : 0;
    return m;
}

TEST(MarkerExtraction, FindsEveryMarkerOfAColourAndNothingElse) {
    struct Case {
        const char* figure;
        const char* label;  // the series' truth
        Rgb colour;
        double rms;
        int missed;  // at most
        int extra;
    };
    const Case cases[] = {
        // Lines through the markers, a light grid, a legend with the same
        // markers inside the frame.
        {"marker_plot", "circle:8:0", kRed, 0.07, 0, 0},
        {"marker_plot", "square:7:1", kGreen, 0.07, 0, 0},
        // A grid of the markers' own colour, a legend, three pairs of circles
        // overlapping (their centres 7 px apart at 9 px across) so far that
        // two show no neck; the pairs' centres are off by up to 0.7 px.
        {"marker_extract", "circle:9:0", kBlue, 0.15, 0, 0},
        {"marker_extract", "square:8:1", kRed, 0.06, 0, 0},
        {"marker_extract_q60", "circle:9:0", kBlue, 0.15, 0, 0},
        {"marker_extract_q60", "square:8:1", kRed, 0.20, 0, 0},
        // On the scan, a speck where a grid line meets the frame.
        {"marker_extract_scan", "circle:9:0", kBlue, 0.10, 0, 1},
        {"marker_extract_scan", "square:8:1", kRed, 0.10, 0, 1},
        // Black diamonds on a black frame, with a legend's letters of the
        // same black. The diamond on another marker is centred over a pixel
        // off (missed, and an extra); on the scan two pieces of the frame,
        // turned into the area, are taken. JPEG brings the blue circles
        // within the tolerance of black, but they are not taken.
        {"marker_extract", "diamond:10:2", kBlack, 0.10, 1, 1},
        {"marker_extract_q60", "diamond:10:2", kBlack, 0.20, 2, 2},
        {"marker_extract_scan", "diamond:10:2", kBlack, 0.10, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.figure) + " " + c.label);
        const FigureFile figure = loadFigure(c.figure);
        const ExtractionArea area = frameOf(figure);
        const std::optional<std::vector<ViewPoint>> found =
            markersOfColour(figure.view(), c.colour, ExtractionSettings{}.tolerance, area);
        ASSERT_TRUE(found);
        const Match m = match(*found, figure.points(c.label));
        std::printf("%-20s %-12s found %zu missed %d extra %d rms %.3f\n", c.figure, c.label,
                    found->size(), m.missed, m.extra, m.rms);
        EXPECT_LE(m.missed, c.missed);
        EXPECT_LE(m.extra, c.extra);
        EXPECT_LE(m.rms, c.rms);
    }
}

TEST(MarkerExtraction, TakesMarkersSideBySideButNoLettersOfALegend) {
    // Black markers in rows, as close as letters and on one baseline, beside
    // a legend whose text is of their black. Short of the goal: at JPEG
    // quality 60 and on the scan, markers 3 to 4 px apart run together and
    // are missed.
    struct Case {
        const char* figure;
        int missed;  // at most
    };
    for (const auto [name, missed] :
         {Case{"marker_rows", 0}, Case{"marker_rows_q60", 6}, Case{"marker_rows_scan", 18}}) {
        SCOPED_TRACE(name);
        const FigureFile figure = loadFigure(name);
        std::vector<ViewPoint> truth;
        for (const char* label : {"circle:8:0", "square:7:1", "diamond:10:2"}) {
            const std::vector<ViewPoint>& points = figure.points(label);
            truth.insert(truth.end(), points.begin(), points.end());
        }
        const std::optional<std::vector<ViewPoint>> found = markersOfColour(
            figure.view(), kBlack, ExtractionSettings{}.tolerance, frameOf(figure));
        ASSERT_TRUE(found);
        const Match m = match(*found, truth);
        std::printf("%-20s found %zu missed %d extra %d rms %.3f\n", name, found->size(),
                    m.missed, m.extra, m.rms);
        EXPECT_LE(m.missed, missed);
        EXPECT_EQ(m.extra, 0);
        EXPECT_LE(m.rms, 0.15);
    }
}

// The markers of one shape and size in a figure's truth ("shape:size:series").
struct MarkerSet {
    std::string shape;
    int size = 0;
    const std::vector<ViewPoint>* truth = nullptr;
};

std::vector<MarkerSet> markerSetsOf(const FigureFile& figure) {
    std::vector<MarkerSet> sets;
    for (const auto& [label, points] : figure.truth) {
        const std::size_t first = label.find(':');
        const std::size_t second = label.find(':', first + 1);
        if (second != std::string::npos) {
            sets.push_back({label.substr(0, first),
                            std::stoi(label.substr(first + 1, second - first - 1)), &points});
        }
    }
    return sets;
}

TEST(MarkerExtraction, FindsMarkersOfEveryShapeAndSizeOfAColour) {
    // Every shape at 4..15 px alone on white (marker_shapes), and at 4, 8 and
    // 15 px with a line of their colour through them on a light grey grid
    // (marker_lines); their centres within the goals of snapping to them.
    struct Goal {
        double rms;
        double p95;
    };
    struct Case {
        const char* figure;
        int missed;  // at most
        int extra;
        Goal others;
        Goal triangles;  // blurred or in JPEG, small ones look symmetric
    };
    const Case cases[] = {
        {"marker_shapes", 0, 0, {0.05, 0.15}, {0.06, 0.12}},
        // The smallest crosses lose an arm to JPEG, and on the scan a plus
        // too, blurred into a faint blot beside the noise.
        {"marker_shapes_q60", 1, 0, {0.20, 0.40}, {0.40, 0.90}},
        {"marker_shapes_scan", 3, 0, {0.10, 0.25}, {0.40, 0.90}},
        // Short of the goals: a line through markers of 4 px is as thick as
        // they are, and peeling it off takes a plus's or a cross's arms with
        // it, which are missed; what is left of those and the line's stubs
        // pull the centres of crosses, pluses and triangles along the line
        // by up to 0.9 px.
        {"marker_lines", 19, 7, {0.21, 0.48}, {0.58, 0.96}},
        {"marker_lines_q60", 27, 5, {0.23, 0.52}, {0.40, 0.90}},
        {"marker_lines_scan", 35, 14, {0.22, 0.36}, {0.40, 0.90}},
    };
    const Rgb blue{0x1f, 0x77, 0xb4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        const FigureFile figure = loadFigure(c.figure);
        const ExtractionArea area =
            figure.truth.count("area") != 0
                ? frameOf(figure)
                : ExtractionArea{{{0, 0, figure.width - 1.0, figure.height - 1.0}}, {}};
        const std::optional<std::vector<ViewPoint>> found =
            markersOfColour(figure.view(), blue, ExtractionSettings{}.tolerance, area);
        ASSERT_TRUE(found);
        std::vector<ViewPoint> all;
        std::vector<double> others, triangles;
        std::map<std::string, std::string> byShape;  // shape -> sizes missed
        for (const MarkerSet& set : markerSetsOf(figure)) {
            all.insert(all.end(), set.truth->begin(), set.truth->end());
            std::string& missed = byShape[set.shape];
            for (const ViewPoint& t : *set.truth) {
                double nearest = 1;
                for (const ViewPoint& f : *found) {
                    nearest = std::min(nearest, std::hypot(f.x - t.x, f.y - t.y));
                }
                if (nearest >= 1) {
                    missed += " " + std::to_string(set.size);
                } else {
                    (set.shape.rfind("triangle", 0) == 0 ? triangles : others).push_back(nearest);
                }
            }
        }
        for (const auto& [shape, missed] : byShape) {
            if (!missed.empty()) {
                std::printf("%-20s %-14s missed at%s px\n", c.figure, shape.c_str(),
                            missed.c_str());
            }
        }
        // Extras are found markers that match no true one.
        const Match m = match(*found, all);
        std::printf(
            "%-20s %zu true, found %zu missed %d extra %d rms %.3f p95 %.3f, "
            "triangles rms %.3f p95 %.3f\n",
            c.figure, all.size(), found->size(), m.missed, m.extra, rootMeanSquare(others),
            percentile95(others), rootMeanSquare(triangles), percentile95(triangles));
        EXPECT_LE(m.missed, c.missed);
        EXPECT_LE(m.extra, c.extra);
        EXPECT_LE(rootMeanSquare(others), c.others.rms);
        EXPECT_LE(percentile95(others), c.others.p95);
        EXPECT_LE(rootMeanSquare(triangles), c.triangles.rms);
        EXPECT_LE(percentile95(triangles), c.triangles.p95);
    }
}

TEST(MarkerExtraction, FindsMarkersLikeAPressedOneWhateverTheirColour) {
    struct Case {
        const char* figure;
        const char* label;  // the shape pressed on, and its truth
        int missed;         // at most
        std::size_t pressed = 3;
    };
    const Case cases[] = {
        // Black diamonds on a black frame, among blue circles and red
        // squares; one or two of the fifteen sit on the frame or another
        // marker, and are too unlike the example to be taken.
        {"marker_extract", "diamond:10:2", 1},
        {"marker_extract_q60", "diamond:10:2", 0},
        // A diamond pressed where it touches a grid line of another colour,
        // which its snap takes in, as the snaps of two others do.
        {"marker_extract_q60", "diamond:10:2", 0, 6},
        // Blurred, circles of 9 px are as like diamonds of 10 as the diamonds
        // are, but for the corners.
        {"marker_extract_scan", "diamond:10:2", 2},
        // A diamond whose centre is found a little off: the circles' noise
        // correlates with what is not round of it, but they are round.
        {"marker_extract_scan", "diamond:10:2", 2, 1},
        // Squares of 8 px among circles of 9.
        {"marker_extract", "square:8:1", 0},
        // Circles of 9 px among squares of 8 and diamonds of 10, which the
        // scan's blur rounds off nearly as much as the circles are round.
        // Circles on the grid lines of their own colour are compared with
        // the one pressed on their own pixels, and the circles of the
        // overlapping pairs each on its side of the pair, centred where they
        // compare best: one pair at 7 px is still too unlike the one pressed
        // to be taken. The scan blurs the circles on grid lines and the
        // pairs into the lines and into each other.
        {"marker_extract", "circle:9:0", 1, 0},
        {"marker_extract_q60", "circle:9:0", 2, 0},
        {"marker_extract_scan", "circle:9:0", 9, 0},
        // A circle pressed on a grid line of its own colour: the markers are
        // compared with a circle that no line crosses.
        {"marker_extract", "circle:9:0", 1, 21},
        {"marker_extract_q60", "circle:9:0", 5, 21},
        // A circle pressed where it overlaps another, whose snap centres it
        // on both.
        {"marker_extract", "circle:9:0", 1, 42},
        // Markers with the series' line through them, the line leaving each
        // at its own angle; the legend's entries, the same marker on a line,
        // are left out.
        {"marker_plot", "circle:8:0", 0},
        {"marker_plot", "square:7:1", 0},
        // JPEG spreads the line's faint edges about a circle pressed on it,
        // which must still count as round.
        {"marker_plot_q60", "circle:8:0", 0},
        // A circle pressed where the line crosses it, and every circle
        // crossed too: squares of 7 px are as round as JPEG leaves the
        // circles of 8 on their own pixels, but for their corners.
        {"marker_plot_q60", "circle:8:0", 1, 10},
        {"marker_plot_q60", "square:7:1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.figure) + " " + c.label);
        const FigureFile figure = loadFigure(c.figure);
        const std::vector<ViewPoint>& shapes = figure.points(c.label);
        const ViewPoint press{shapes[c.pressed].x + 2, shapes[c.pressed].y - 1};
        const std::optional<std::vector<ViewPoint>> found =
            markersLike(figure.view(), press, frameOf(figure));
        ASSERT_TRUE(found);
        const Match m = match(*found, shapes);
        std::printf("%-20s like %-12s found %zu missed %d extra %d rms %.3f\n", c.figure, c.label,
                    found->size(), m.missed, m.extra, m.rms);
        EXPECT_LE(m.missed, c.missed);
        EXPECT_EQ(m.extra, 0);
        EXPECT_LE(m.rms, 0.10);
    }
    // A press on no marker finds none.
    const FigureFile figure = loadFigure("marker_extract");
    const ViewPoint corner = figure.points("area").at(0);
    const std::optional<std::vector<ViewPoint>> none =
        markersLike(figure.view(), {corner.x + 30, corner.y + 5}, frameOf(figure));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(MarkerExtraction, FindsMarkersOfTheShapeOfAPressedOneAndNoOtherShape) {
    // Every shape at every size twice, anti-aliased, at fractional
    // positions: a press on the first of a pair takes the second and none of
    // another shape, from the size at which the shapes can be told apart (on
    // the scan's blur a diamond of 9 px is a circle's likeness). An open
    // circle's thin ring, sampled between pixels, is blurred more than the
    // pressed one sampled on them: unless both are blurred alike, its twin
    // correlates just under the threshold at some sizes. JPEG's ringing
    // about the thin ring still makes some twins too unlike.
    struct Case {
        const char* figure;
        int smallest;         // size in pixels
        int twinsMissed;      // at most, of the filled shapes'
        int openTwinsMissed;  // at most, of the open circles'
    };
    const Case cases[] = {{"marker_shapes", 8, 0, 0},
                          {"marker_shapes_q60", 8, 1, 3},
                          {"marker_shapes_scan", 10, 0, 0}};
    const char* const shapes[] = {"circle", "open_circle", "square",      "diamond",
                                  "plus",   "cross",       "triangle_up", "triangle_down"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        const FigureFile figure = loadFigure(c.figure);
        const ExtractionArea whole{{{0, 0, double(figure.width - 1), double(figure.height - 1)}},
                                   {}};
        int twinsMissed = 0, openTwinsMissed = 0;
        for (const char* shape : shapes) {
            for (int size = c.smallest; size <= 15; ++size) {
                const std::string label = std::string(shape) + ":" + std::to_string(size) + ":0";
                SCOPED_TRACE(label);
                const std::vector<ViewPoint>& pair = figure.points(label);
                const std::optional<std::vector<ViewPoint>> found =
                    markersLike(figure.view(), {pair[0].x + 1, pair[0].y}, whole);
                ASSERT_TRUE(found);
                const auto taken = [&](ViewPoint p) {
                    return std::any_of(found->begin(), found->end(), [p](ViewPoint q) {
                        return std::hypot(q.x - p.x, q.y - p.y) < 1;
                    });
                };
                EXPECT_TRUE(taken(pair[0]));
                (std::string(shape) == "open_circle" ? openTwinsMissed : twinsMissed) +=
                    !taken(pair[1]);
                for (const auto& [other, points] : figure.truth) {
                    if (other.rfind(std::string(shape) + ":", 0) == 0 ||
                        other.find(':') == std::string::npos) {
                        continue;
                    }
                    for (const ViewPoint& p : points) {
                        EXPECT_FALSE(taken(p)) << other;
                    }
                }
            }
        }
        EXPECT_LE(twinsMissed, c.twinsMissed);
        EXPECT_LE(openTwinsMissed, c.openTwinsMissed);
    }
}

TEST(MarkerExtraction, LooksOnlyInsideTheArea) {
    const FigureFile figure = loadFigure("marker_extract");
    const std::vector<ViewPoint>& squares = figure.points("square:8:1");
    ExtractionArea area = frameOf(figure);
    const double middle = (area.limits[0].left + area.limits[0].right) / 2;
    // The left half left out, and a band of the right half.
    area.excludes = {{area.limits[0].left, area.limits[0].top, middle, area.limits[0].bottom},
                     {middle, 300, area.limits[0].right, 340}};
    std::vector<ViewPoint> inside;
    for (const ViewPoint& p : squares) {
        if (area.contains(p)) {
            inside.push_back(p);
        }
    }
    ASSERT_GT(inside.size(), 3u);
    ASSERT_LT(inside.size(), squares.size());
    const std::optional<std::vector<ViewPoint>> found =
        markersOfColour(figure.view(), kRed, ExtractionSettings{}.tolerance, area);
    ASSERT_TRUE(found);
    const Match m = match(*found, inside);
    EXPECT_EQ(m.missed, 0);
    EXPECT_EQ(m.extra, 0);
    // In picture order: by x, then y.
    EXPECT_TRUE(std::is_sorted(found->begin(), found->end(),
                               [](ViewPoint a, ViewPoint b) { return a.x < b.x; }));
}

TEST(MarkerExtraction, FollowsTheSettings) {
    const FigureFile figure = loadFigure("marker_extract");
    const ExtractionArea area = frameOf(figure);
    const ViewPoint diamond = figure.points("diamond:10:2").at(0);
    ExtractionSettings byColour;
    byColour.colour = kRed;
    ExtractionSettings like = byColour;
    like.templateAt = diamond;
    ExtractionSettings curve = byColour;
    curve.what = ExtractionSettings::Target::Curve;
    struct Row {
        const char* what;
        const ExtractionSettings& settings;
        const std::vector<ViewPoint>& truth;
        int missed;  // at most
    };
    const std::vector<ViewPoint> none;
    const Row rows[] = {
        {"no colour picked", ExtractionSettings{}, none, 0},
        {"a colour", byColour, figure.points("square:8:1"), 0},
        {"a marker to be like, over the colour", like, figure.points("diamond:10:2"), 2},
        {"a curve", curve, none, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::optional<std::vector<ViewPoint>> found =
            extractMarkers(figure.view(), r.settings, area);
        ASSERT_TRUE(found);
        const Match m = match(*found, r.truth);
        EXPECT_LE(m.missed, r.missed);
        EXPECT_EQ(m.extra, 0);
    }
}

TEST(MarkerExtraction, StopsWhenAskedTo) {
    const FigureFile figure = loadFigure("marker_extract");
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(markersOfColour(figure.view(), kBlue, 60, frameOf(figure), stop.get_token()));
    EXPECT_FALSE(markersLike(figure.view(), figure.points("diamond:10:2").at(0), frameOf(figure),
                             stop.get_token()));
}

}  // namespace
