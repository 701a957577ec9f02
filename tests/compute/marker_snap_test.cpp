// SPDX-License-Identifier: MIT
#include "marker_snap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "figure_file.h"

namespace {

// A press as a user's rough aim gives it: a few pixels off the centre.
constexpr ViewPoint kAim{2.4, -1.7};
// The press made with the aim offset lies about 2.94 pixels off the centre, well inside this
// reach.
constexpr double kReach = 10;

// A marker of the figures' truth, from its label "shape:size:series".
struct TrueMarker {
    std::string shape;
    int size = 0;
    int series = 0;
    ViewPoint centre;
};

// Markers come out in the order of the truth's labels, then of the points under each label. The
// nth argument of markerOf counts in this order.
std::vector<TrueMarker> markersOf(const FigureFile& figure) {
    std::vector<TrueMarker> markers;
    for (const auto& [label, points] : figure.truth) {
        const std::size_t first = label.find(':');
        // Without a first colon, first is npos and first + 1 wraps to 0. The second search then
        // covers the whole label and fails too, so one test of second covers labels with no colon
        // and with one.
        const std::size_t second = label.find(':', first + 1);
        if (second == std::string::npos) {
            continue;  // not a marker
        }
        for (const ViewPoint& p : points) {
            // "circle:15:2" gives the shape "circle", size 15 and series 2. std::stoi throws if
            // either number has no leading digits.
            markers.push_back({label.substr(0, first),
                               std::stoi(label.substr(first + 1, second - first - 1)),
                               std::stoi(label.substr(second + 1)), p});
        }
    }
    return markers;
}

// rfind from position 0 can match only at the very start, so any label that begins with "triangle"
// counts, whatever follows.
bool isTriangle(const std::string& shape) {
    return shape.rfind("triangle", 0) == 0;
}

TEST(MarkerSnap, FindsTheCentreOfEveryMarkerWithinItsGoal) {
    struct Case {
        const char* figure;
        bool triangles;  // the triangles alone, or every other shape
        // Upper limits in pixels for the errors of all the row's markers pooled together.
        double rms;
        double p95;
    };
    const Case cases[] = {
        // Anti-aliased, centres between pixels, 4..15 px.
        {"marker_shapes", false, 0.05, 0.15},
        {"marker_shapes", true, 0.06, 0.12},
        // Lines through the markers, a light grid behind, a legend.
        {"marker_plot", false, 0.07, 0.15},
        {"marker_shapes_scan", false, 0.10, 0.25},
        // Blurred small triangles look symmetric, and go to their centroid.
        {"marker_shapes_scan", true, 0.40, 0.90},
        {"marker_shapes_q40", false, 0.20, 0.40},
        {"marker_shapes_q60", false, 0.20, 0.40},
        {"marker_shapes_q75", false, 0.20, 0.40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.figure) + (c.triangles ? " triangles" : ""));
        const FigureFile figure = loadFigure(c.figure);
        std::map<std::string, std::vector<double>> byShape;
        std::vector<double> all;
        for (const TrueMarker& m : markersOf(figure)) {
            // A figure listed twice is judged once for its triangles and once for the rest, each
            // against its own limits.
            if (isTriangle(m.shape) != c.triangles) {
                continue;
            }
            // A snap that merely gave back the press would be 2.94 pixels off, far beyond the
            // limits of every row.
            const ViewPoint press{m.centre.x + kAim.x, m.centre.y + kAim.y};
            const MarkerSnap snap = snapToMarker(figure.view(), press, kReach);
            // A failure here ends the whole test, so the figures after it are not measured.
            ASSERT_EQ(int(snap.outcome), int(MarkerSnap::Outcome::Snapped))
                << m.shape << " " << m.size << " at " << m.centre.x << "," << m.centre.y;
            const double error = std::hypot(snap.centre.x - m.centre.x, snap.centre.y - m.centre.y);
            byShape[m.shape].push_back(error);
            all.push_back(error);
        }
        ASSERT_FALSE(all.empty());
        for (const auto& [shape, errors] : byShape) {
            // The figures per shape are only printed. A weak shape can therefore hide behind
            // better ones in the pooled limits below.
            std::printf("%-20s %-14s rms %.3f p95 %.3f (%zu)\n", c.figure, shape.c_str(),
                        rootMeanSquare(errors), percentile95(errors), errors.size());
        }
        EXPECT_LE(rootMeanSquare(all), c.rms);
        EXPECT_LE(percentile95(all), c.p95);
    }
}

// Counts nth from 0 and returns a reference into the list, which must outlive the result.
const TrueMarker& markerOf(const std::vector<TrueMarker>& markers, const std::string& shape,
                           int size, int nth) {
    for (const TrueMarker& m : markers) {
        // The countdown comes last in the condition, so it runs only for markers of the right
        // shape and size. With nth 1, the first match leaves 0 and the second is returned.
        if (m.shape == shape && m.size == size && nth-- == 0) {
            return m;
        }
    }
    // Static, so that the reference stays valid after the return. The failure is recorded but not
    // fatal, and the caller goes on with this blank marker.
    static const TrueMarker none;
    ADD_FAILURE() << "no " << shape << " of " << size;
    return none;
}

TEST(MarkerSnap, SnapsNowhereWithoutOneClearMarkerInReach) {
    const FigureFile plot = loadFigure("marker_plot");
    const FigureFile shapes = loadFigure("marker_shapes");
    const std::vector<TrueMarker> markers = markersOf(shapes);
    const ViewPoint bar = plot.points("bar").at(0);
    const ViewPoint frame = plot.points("frame").at(0);
    const TrueMarker& first = markerOf(markers, "circle", 15, 0);
    const TrueMarker& second = markerOf(markers, "circle", 15, 1);
    // The row that presses 3 pixels left of the midpoint expects the first marker, which holds
    // only if that one is on the left.
    ASSERT_LT(first.centre.x, second.centre.x);
    const ViewPoint between{(first.centre.x + second.centre.x) / 2,
                            (first.centre.y + second.centre.y) / 2};
    using Outcome = MarkerSnap::Outcome;
    struct Row {
        const char* what;
        const FigureFile& figure;
        ViewPoint press;
        double reach;
        Outcome outcome;
    };
    // A press outside the picture is not refused as such: at x = -20 the edge is 20 pixels away,
    // beyond a reach of 10, while at y = -5 a reach of 40 gets inside.
    const Row rows[] = {
        {"plain background",
         shapes,
         {first.centre.x, first.centre.y + 30},
         kReach,
         Outcome::NoMarker},
        {"the frame's edge, a thin line", plot, frame, kReach, Outcome::NoMarker},
        {"a solid bar", plot, bar, kReach, Outcome::TooLarge},
        {"beside a solid bar", plot, {bar.x + 24, bar.y}, kReach, Outcome::TooLarge},
        {"midway between two markers", shapes, between, 20, Outcome::Ambiguous},
        {"nearer one of two markers", shapes, {between.x - 3, between.y}, 20, Outcome::Snapped},
        {"on a marker with no reach", shapes, first.centre, 0, Outcome::Snapped},
        {"outside the picture, beyond reach", shapes, {-20, 10}, kReach, Outcome::NoMarker},
        {"at a marker after a press outside", shapes, {first.centre.x, -5}, 40, Outcome::Snapped},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const MarkerSnap snap = snapToMarker(r.figure.view(), r.press, r.reach);
        EXPECT_EQ(int(snap.outcome), int(r.outcome));
        // Each row that expects a snap aims at the first marker, so one centre and one size serve
        // them all. A new row for another marker would need its own.
        if (snap.outcome == Outcome::Snapped) {
            EXPECT_NEAR(snap.centre.x, first.centre.x, 0.1);
            EXPECT_NEAR(snap.centre.y, first.centre.y, 0.1);
            EXPECT_EQ(snap.size, 15);
        }
    }
    EXPECT_EQ(int(snapToMarker(PixelView{}, {0, 0}, kReach).outcome), int(Outcome::NoMarker));
}

}  // namespace
