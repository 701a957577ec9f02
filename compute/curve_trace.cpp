// SPDX-License-Identifier: MIT
#include "curve_trace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "line_ink.h"

namespace {

constexpr double kStep = 1.5;      // pixels along the line between centres
constexpr double kSeedReach = 10;  // how far from the press the line may start
constexpr double kPi = 3.14159265358979323846;
// Centres given up before a bridge, and the centres before them that give
// its direction.
constexpr std::size_t kLeaning = 2;
constexpr std::size_t kMostLeaning = 8;  // of those wider than the line
constexpr std::size_t kSteady = 5;
// A cross-section this much wider than the line has another line in it.
constexpr double kWidened = 1.35;
// How far another line must have lain along this one for their common end
// to be a loop's tip, where the path turns back: lines that meet at an
// angle of more than about 10 degrees lie closer than 3 pixels for less.
constexpr double kMerging = 15;
// Another line beside this one whose pull on the centre across both changes
// faster than this a pixel along crosses it (at more than about 17 degrees).
constexpr double kDiverging = 0.15;

ViewPoint plus(ViewPoint a, ViewPoint b, double t) {
    return {a.x + t * b.x, a.y + t * b.y};
}
double distance(ViewPoint a, ViewPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
ViewPoint unit(ViewPoint v) {
    const double length = std::hypot(v.x, v.y);
    return length > 0 ? ViewPoint{v.x / length, v.y / length} : ViewPoint{1, 0};
}
ViewPoint turned(ViewPoint d, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

struct Step {
    ViewPoint at;
    double width;  // of the line's cross-section there
};

class Tracer {
public:
    Tracer(const PixelView& picture, const LineInk& ink, const PixelMask& grid,
           const CurveTraceRequest& request, const std::function<bool()>& cancelled)
        : picture_(picture), ink_(ink), grid_(grid), request_(request), cancelled_(cancelled) {}

    std::optional<CrossSection> across(ViewPoint at, ViewPoint tangent, double maxShift) const {
        return centreAcross(picture_, ink_, grid_, at, tangent, 2,
                            std::clamp(width_ / 2 + 1.5, 2.0, 5.0), maxShift);
    }
    // A cross-section like the line's so far, none of it on the grid (whose
    // pixels, left out, would push the centre off the line).
    [[nodiscard]] bool usual(const CrossSection& s) const {
        return clear(s) && s.width >= 0.45 * width_ && s.width <= kWidened * width_ + 0.3;
    }
    [[nodiscard]] bool clear(const CrossSection& s) const {
        return s.nearestHidden > width_ / 2 + 1;
    }
    void setWidth(double width) { width_ = width; }
    [[nodiscard]] bool cancelled() const { return cancelledNow_; }

    // Follows the line from `start` along `direction`, appending its centres
    // to `steps`; true where the path comes back to `origin`.
    bool follow(ViewPoint start, ViewPoint direction, ViewPoint origin, std::vector<Step>& steps) {
        ViewPoint p = start, d = direction;
        double travelled = 0;
        std::size_t settled = steps.size();  // steps before this are not given up again
        side_ = 0;
        merged_ = false;
        const long limit = 40L * (long(picture_.width) + picture_.height) + 1000;
        for (long n = 0; n < limit; ++n) {
            if ((n & 127) == 0 && cancelled_ && cancelled_()) {
                cancelledNow_ = true;
                return false;
            }
            const ViewPoint ahead = plus(p, d, kStep);
            if (!inside(ahead)) {
                return false;
            }
            std::optional<CrossSection> s = across(ahead, d, 1.0);
            if (side_ != 0) {
                s = alongEdge(ahead, d);
            } else if (const bool hidden = s ? !clear(*s) : hiddenNear(ahead);
                       hidden || (!s && besideAnother(ahead, d))) {
                // A grid line beside the centre, or another line beside
                // this one pulling the centre off it: the line's far edge
                // still shows where it is.
                if (const std::optional<CrossSection> edge = fromEitherEdge(ahead, d, side_)) {
                    merged_ = !hidden;
                    pulledSince_ = false;
                    unionWidth_ = 0;
                    mergedFor_ = 0;
                    s = edge;
                }
            }
            const bool widened = side_ == 0 && s && clear(*s) && s->width > kWidened * width_ + 0.3;
            if (side_ == 0 && s && !widened && !usual(*s)) {
                s.reset();
            }
            bool turnedBack = false;
            if (side_ == 0 && !s && merged_ && sinceMerged_ <= 2 && mergedFor_ >= kMerging &&
                unionWidth_ > 1.25 * width_ + 0.25) {
                // The edge followed ran out where another line had lain along
                // this one for a while: the two branches of a loop meeting at
                // its tip. The path goes back along the other's far edge.
                const ViewPoint back{-d.x, -d.y};
                s = fromEdge(plus(p, back, kStep), back, mergedSide_, unionWidth_ - width_ + 0.5);
                if (s) {
                    side_ = mergedSide_;
                    d = back;
                    turnedBack = true;
                    pulledSince_ = false;
                }
            }
            if (side_ == 0 && (!s || widened)) {
                // A break, a crossing or the end: straight on, looking for the
                // line again. The last centres may lean towards a crossing
                // line already: bridge from a little before them, along the
                // line as it ran before.
                std::size_t keep = steps.size();
                for (std::size_t k = 0; k < kMostLeaning && keep > settled + kSteady + kLeaning &&
                                        steps[keep - 1].width > 1.15 * width_ + 0.15;
                     ++k) {
                    --keep;
                }
                const ViewPoint reached = p;
                if (keep > settled + kSteady + kLeaning) {
                    steps.resize(keep - kLeaning);
                    p = steps.back().at;
                    const ViewPoint before = steps[steps.size() - 1 - kSteady].at;
                    d = unit({p.x - before.x, p.y - before.y});
                }
                const double back = distance(p, reached);
                const std::optional<ViewPoint> resumed =
                    widened ? bridge(p, d, turning(steps), 10 + back, back + kStep)
                            : bridge(p, d, turning(steps), 0, 0);
                if (resumed) {
                    for (double b = kStep; b < distance(p, *resumed) - 0.5 * kStep; b += kStep) {
                        steps.push_back(
                            {plus(p, unit({resumed->x - p.x, resumed->y - p.y}), b), width_});
                    }
                    settled = steps.size() + 1;
                    s = CrossSection{*resumed, width_};
                } else if (const std::optional<ViewPoint> corner = turn(p, d)) {
                    s = CrossSection{*corner, width_};
                } else {
                    endAt(d, steps);
                    return false;
                }
            } else if (side_ == 0) {
                width_ = 0.95 * width_ + 0.05 * s->width;
            }
            const ViewPoint chord{s->centre.x - p.x, s->centre.y - p.y};
            const double length = std::hypot(chord.x, chord.y);
            if (length < 0.2) {
                return false;  // stuck: no way on
            }
            if (!turnedBack) {
                d = unit({0.3 * d.x + 0.7 * chord.x / length, 0.3 * d.y + 0.7 * chord.y / length});
            }
            if (side_ != 0 && merged_) {
                mergedFor_ += length;
                mergedSide_ = side_;
                sinceMerged_ = 0;
            } else {
                ++sinceMerged_;
            }
            travelled += length;
            p = s->centre;
            steps.push_back({p, s->width});
            if (travelled > 8 * kStep && distance(p, origin) < kStep) {
                return true;
            }
        }
        return false;
    }

private:
    // The line's coverage of a pixel inside the picture; below 0 where left out.
    [[nodiscard]] float seen(int x, int y) const {
        return grid_.seen(x, y, ink_.coverage(picture_.at(x, y)));
    }

    [[nodiscard]] bool inside(ViewPoint p) const {
        return p.x >= 0 && p.y >= 0 && p.x <= picture_.width - 1 && p.y <= picture_.height - 1 &&
               request_.area.contains(p);
    }

    // The line ends past the last centre: the path's end is put where its
    // cap's centre is, half the line's width in from the end of its ink (a
    // square or round cap, the plotters' way of ending a solid line, reaches
    // that far past the data's last point). The ink past the last centre,
    // over the line's width, is how far on the line reaches.
    void endAt(ViewPoint d, std::vector<Step>& steps) const {
        if (steps.empty()) {
            return;
        }
        const ViewPoint p = steps.back().at;
        const double reachAcross = width_ / 2 + 1.5, reachAlong = width_ + 4;
        const int extent = int(std::ceil(std::hypot(reachAlong, reachAcross))) + 1;
        const int cx = int(std::lround(p.x)), cy = int(std::lround(p.y));
        double ink = 0;
        for (int y = std::max(0, cy - extent); y <= std::min(picture_.height - 1, cy + extent);
             ++y) {
            for (int x = std::max(0, cx - extent); x <= std::min(picture_.width - 1, cx + extent);
                 ++x) {
                const double along = (x - p.x) * d.x + (y - p.y) * d.y;
                const double across = (y - p.y) * d.x - (x - p.x) * d.y;
                if (along < -0.5 || along > reachAlong || std::abs(across) > reachAcross) {
                    continue;
                }
                ink += std::max(0.0f, seen(x, y)) * std::min(1.0, along + 0.5);
            }
        }
        if (ink < 0.05 * width_) {
            return;  // the last centre is no measured one (a bridge's end)
        }
        const double on = std::min(ink / width_, width_ + 2) - width_ / 2;
        while (on < 0 && steps.size() > 1) {
            const ViewPoint last = steps.back().at;
            if ((last.x - p.x) * d.x + (last.y - p.y) * d.y <= on) {
                break;
            }
            steps.pop_back();
        }
        const ViewPoint end = plus(p, d, on);
        if (inside(end)) {
            steps.push_back({end, width_});
        }
    }

    // The line's centre across `at` from its edge on one side only (`side`
    // +1 towards the normal (-tangent.y, tangent.x), -1 away from it), for
    // where the other edge has a grid line or another line on it: the ink
    // from `at` out past that edge, when `at` lies in the line's solid
    // middle, is how far the edge lies from `at`, and the centre lies half
    // the line's width in from the edge. Nothing where that side has pixels
    // left out, no ink, or more ink than one line's.
    [[nodiscard]] std::optional<CrossSection> fromEdge(ViewPoint at, ViewPoint tangent, int side,
                                                       double maxShift = 0.75) const {
        const ViewPoint normal{-tangent.y * side, tangent.x * side};
        const double reachAlong = 2.5, reachAcross = width_ / 2 + 2.5;
        const int extent = int(std::ceil(std::hypot(reachAlong, reachAcross)));
        ViewPoint centre = at;
        for (int round = 0; round < 2; ++round) {
            const int cx = int(std::lround(centre.x)), cy = int(std::lround(centre.y));
            double ink = 0;
            for (int y = std::max(0, cy - extent); y <= std::min(picture_.height - 1, cy + extent);
                 ++y) {
                for (int x = std::max(0, cx - extent);
                     x <= std::min(picture_.width - 1, cx + extent); ++x) {
                    const double along = (x - centre.x) * tangent.x + (y - centre.y) * tangent.y;
                    const double out = (x - centre.x) * normal.x + (y - centre.y) * normal.y;
                    if (std::abs(along) >= reachAlong || out <= -0.5 || out > reachAcross) {
                        continue;
                    }
                    const float c = seen(x, y);
                    if (c < 0) {
                        return std::nullopt;
                    }
                    ink += c * std::min(1.0, out + 0.5) * (reachAlong - std::abs(along));
                }
            }
            ink /= reachAlong * reachAlong;
            if (ink < 0.25 * width_ || ink > width_ / 2 + 1.5) {
                return std::nullopt;
            }
            centre = plus(centre, normal, ink - width_ / 2);
        }
        if (distance(centre, at) > maxShift) {
            return std::nullopt;
        }
        return CrossSection{centre, width_, 0, std::numeric_limits<double>::infinity()};
    }

    // The centre from whichever edge gives one nearer to `at`, and that
    // edge's side.
    std::optional<CrossSection> fromEitherEdge(ViewPoint at, ViewPoint tangent, int& side) const {
        std::optional<CrossSection> best;
        for (const int edgeSide : {1, -1}) {
            const std::optional<CrossSection> edge = fromEdge(at, tangent, edgeSide);
            if (edge && (!best || distance(edge->centre, at) < distance(best->centre, at))) {
                best = edge;
                side = edgeSide;
            }
        }
        return best;
    }

    // Whether pixels left out lie within a line's reach of `at`.
    [[nodiscard]] bool hiddenNear(ViewPoint at) const {
        const int reach = int(std::ceil(width_ / 2 + 2.5));
        const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
        for (int y = cy - reach; y <= cy + reach; ++y) {
            for (int x = cx - reach; x <= cx + reach; ++x) {
                if (grid_.seen(x, y, 0) < 0) {
                    return true;
                }
            }
        }
        return false;
    }

    [[nodiscard]] bool besideAnother(ViewPoint at, ViewPoint tangent) const {
        const std::optional<CrossSection> both = across(at, tangent, 4.0);
        return both && clear(*both) && both->width > 1.15 * width_ + 0.15;
    }

    std::optional<CrossSection> alongEdge(ViewPoint at, ViewPoint tangent) {
        const std::optional<CrossSection> edge = fromEdge(at, tangent, side_);
        // Across both edges, however far off the other line pulls the centre.
        const std::optional<CrossSection> both = across(at, tangent, 4.0);
        if (both && clear(*both)) {
            const bool own = both->width <= 1.15 * width_ + 0.15 &&
                             (edge ? distance(edge->centre, both->centre) < 0.15 : !merged_);
            if (!own) {
                unionWidth_ = std::max(unionWidth_, both->width);
            }
            if (own && (!merged_ || unionWidth_ > 0)) {
                side_ = 0;
                return both;
            }
        }
        if (!edge) {
            side_ = 0;
            return edge;
        }
        if (merged_ && both && both->width >= 1.8 * width_) {
            // How far the other line pulls the centre, while the section
            // across both holds it whole: for one lying along this one it
            // changes slowly; for one crossing it, as fast as the tangent
            // of their angle over two. A crossing is bridged.
            const ViewPoint normal{-tangent.y * side_, tangent.x * side_};
            const double pull = (edge->centre.x - both->centre.x) * normal.x +
                                (edge->centre.y - both->centre.y) * normal.y;
            const double along =
                (at.x - pulledAt_.x) * tangent.x + (at.y - pulledAt_.y) * tangent.y;
            if (!pulledSince_ || std::abs(along) >= 1) {
                if (pulledSince_ && std::abs(pull - pull_) > kDiverging * std::abs(along)) {
                    side_ = 0;
                    return across(at, tangent, 1.0);
                }
                pull_ = pull;
                pulledAt_ = at;
                pulledSince_ = true;
            }
        }
        return edge;
    }

    // How fast the line turned over its last centres, in radians a pixel: a
    // bridge keeps bending as the line did.
    [[nodiscard]] static double turning(const std::vector<Step>& steps) {
        if (steps.size() < 2 * kSteady + 1) {
            return 0;
        }
        const ViewPoint a = steps[steps.size() - 1].at, b = steps[steps.size() - 1 - kSteady].at,
                        c = steps[steps.size() - 1 - 2 * kSteady].at;
        const ViewPoint first = unit({b.x - c.x, b.y - c.y}), second = unit({a.x - b.x, a.y - b.y});
        const double angle = std::atan2(first.x * second.y - first.y * second.x,
                                        first.x * second.x + first.y * second.y);
        return std::clamp(angle / std::max(distance(a, b), 1.0), -0.15, 0.15);
    }

    // The line's centre found again on from `p` along `d`, bending at
    // `turn` radians a pixel, no farther than the gap and `crossing` more
    // (through a crossing, which cuts a line for the other's width over the
    // sine of their angle, and from where the bridge was moved back to
    // before it), found no nearer than `beyond` (past where the crossing
    // began); the grid's pixels, left out, are no break. The centre
    // may lie well off the bridge's end: at a dotted line's sharp bend the
    // direction, taken from the dots before, overshoots the next dot by
    // about a third of the distance to it.
    std::optional<ViewPoint> bridge(ViewPoint p, ViewPoint d, double turn, double crossing,
                                    double beyond) const {
        const double longest = request_.gap + 3 + crossing;
        double broken = 0;
        for (double b = std::max(2 * kStep, beyond); broken <= longest && b <= longest + 60;
             b += 1) {
            // Along the arc: its chord turns half as far as its end.
            const ViewPoint q = plus(p, turned(d, turn * b / 2), b);
            if (!inside(q)) {
                return std::nullopt;
            }
            const std::optional<CrossSection> s = across(q, turned(d, turn * b), 1.0 + 0.3 * b);
            if (s && usual(*s)) {
                return s->centre;
            }
            if (!s || clear(*s)) {
                broken += 1;
            }
        }
        return std::nullopt;
    }

    // Where the line goes on round a sharp corner at `p`: the direction
    // within 120 degrees either side of `d` with the most ink 3.5 pixels
    // away, nearest to straight on among equals.
    std::optional<ViewPoint> turn(ViewPoint p, ViewPoint d) const {
        double best = 0.5, bestAngle = 0;
        bool found = false;
        for (int k = 0; k <= 24; ++k) {
            const double angle = (k % 2 ? 1 : -1) * ((k + 1) / 2) * 10 * kPi / 180;
            const ViewPoint q = plus(p, turned(d, angle), 3.5);
            const int x = int(std::lround(q.x)), y = int(std::lround(q.y));
            if (!picture_.contains(x, y) || !inside(q)) {
                continue;
            }
            const double c = seen(x, y);
            if (c > best + 0.05) {
                best = c;
                bestAngle = angle;
                found = true;
            }
        }
        if (!found) {
            return std::nullopt;
        }
        const ViewPoint direction = turned(d, bestAngle);
        const std::optional<CrossSection> s = across(plus(p, direction, 2.5), direction, 1.5);
        if (!s || !usual(*s)) {
            return std::nullopt;
        }
        return s->centre;
    }

    const PixelView& picture_;
    const LineInk& ink_;
    const PixelMask& grid_;
    const CurveTraceRequest& request_;
    const std::function<bool()>& cancelled_;
    double width_ = 1;
    // While the line is centred from one edge: that edge's side (see
    // fromEdge), else 0; whether another line lies along it (not a grid
    // line), and the widest section across both so far.
    int side_ = 0;
    bool merged_ = false;
    double unionWidth_ = 0;
    double mergedFor_ = 0;  // pixels along the line with another beside it
    int mergedSide_ = 0;    // and the edge's side then
    int sinceMerged_ = 0;   // steps since
    // The other line's pull on the centre across both edges, where it was
    // measured last (if it was).
    double pull_ = 0;
    ViewPoint pulledAt_;
    bool pulledSince_ = false;
    bool cancelledNow_ = false;
};

// The path's points `spacing` apart along it, and its end.
std::vector<ViewPoint> spaced(const std::vector<Step>& path, double spacing, bool closed) {
    std::vector<ViewPoint> points;
    if (path.empty()) {
        return points;
    }
    points.push_back(path.front().at);
    double toNext = spacing;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const ViewPoint a = path[i - 1].at, b = path[i].at;
        double length = distance(a, b), from = 0;
        while (length - from >= toNext) {
            from += toNext;
            points.push_back(plus(a, {b.x - a.x, b.y - a.y}, from / length));
            toNext = spacing;
        }
        toNext -= length - from;
    }
    if (!closed && distance(points.back(), path.back().at) > 0.25 * spacing) {
        points.push_back(path.back().at);
    }
    return points;
}

}  // namespace

CurveTraceRequest curveTraceRequest(const ExtractionSettings& settings, Rgb colourUnderPress,
                                    ExtractionArea area, std::vector<GridLine> grid) {
    return {settings.colour.value_or(colourUnderPress),
            settings.tolerance,
            settings.spacing,
            settings.gap,
            std::move(area),
            std::move(grid)};
}

CurveTrace traceCurve(const PixelView& picture, ViewPoint seed, const CurveTraceRequest& request,
                      const std::function<bool()>& cancelled) {
    CurveTrace result;
    if (picture.width <= 0 || picture.height <= 0 || request.area.limits.empty() ||
        !(request.spacing > 0)) {
        return result;
    }
    const PictureRect bounds = request.area.bounds();
    const Rgb background = dominantColour(picture, bounds);
    const LineInk ink = lineInk(request.colour, background, std::max(request.tolerance, 1));
    const PixelMask grid = gridOfInk(picture, ink, request.grid, bounds);

    // The line's pixel nearest to the press.
    std::optional<ViewPoint> start;
    double nearest = kSeedReach + 0.5;
    const int r = int(kSeedReach) + 1;
    for (int y = std::max(0, int(seed.y) - r); y <= std::min(picture.height - 1, int(seed.y) + r);
         ++y) {
        for (int x = std::max(0, int(seed.x) - r);
             x <= std::min(picture.width - 1, int(seed.x) + r); ++x) {
            const ViewPoint q{double(x), double(y)};
            const double d = distance(q, seed);
            if (d < nearest && !grid.masked(x, y) && request.area.contains(q) &&
                ink.coverage(picture.at(x, y)) >= 0.5f) {
                nearest = d;
                start = q;
            }
        }
    }
    if (!start) {
        return result;
    }
    const LineDirection direction = lineDirection(picture, ink, grid, *start, 4);
    Tracer tracer(picture, ink, grid, request, cancelled);
    tracer.setWidth(3);
    const std::optional<CrossSection> first = tracer.across(*start, direction.tangent, 3);
    if (!first || first->width < 0.3) {
        return result;
    }
    tracer.setWidth(std::max(first->width, 0.8));

    std::vector<Step> forward, backward;
    result.closed = tracer.follow(first->centre, direction.tangent, first->centre, forward);
    if (!result.closed && !tracer.cancelled()) {
        tracer.follow(first->centre, {-direction.tangent.x, -direction.tangent.y}, first->centre,
                      backward);
    }
    if (tracer.cancelled()) {
        result.outcome = CurveTrace::Outcome::Cancelled;
        return result;
    }
    std::vector<Step> path(backward.rbegin(), backward.rend());
    path.push_back({first->centre, first->width});
    path.insert(path.end(), forward.begin(), forward.end());
    result.points = spaced(path, request.spacing, result.closed);

    result.outcome = CurveTrace::Outcome::Traced;
    return result;
}
