// SPDX-License-Identifier: MIT
#include "line_snap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <optional>
#include <vector>

#include "line_ink.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// A pixel this far from the local background (RGB distance) is drawn on: above
// a scan's grain and JPEG's ringing, below the faintest grid's grey.
constexpr double kInkDistance = 40;
constexpr double kMaxReach = 64;

struct Window {
    int x0, y0, x1, y1;
};

Window windowAround(const PixelView& picture, ViewPoint at, int radius) {
    const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
    return {std::max(0, cx - radius), std::max(0, cy - radius),
            std::min(picture.width - 1, cx + radius), std::min(picture.height - 1, cy + radius)};
}

double distance(ViewPoint a, ViewPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
double dot(ViewPoint a, ViewPoint b) {
    return a.x * b.x + a.y * b.y;
}
ViewPoint minus(ViewPoint a, ViewPoint b) {
    return {a.x - b.x, a.y - b.y};
}
ViewPoint along(ViewPoint at, ViewPoint direction, double t) {
    return {at.x + t * direction.x, at.y + t * direction.y};
}

LineSnap unsnapped(LineSnap::Outcome outcome, ViewPoint press) {
    return {outcome, press};
}

// The pixel most distinct from `background` within `radius` of `at`: the
// line's core, and its colour, where `at` is on a line.
struct Core {
    ViewPoint at;
    Rgb colour;
};
Core inkCore(const PixelView& picture, ViewPoint at, int radius, Rgb background) {
    const Window w = windowAround(picture, at, radius);
    Core best{at, background};
    int farthest = -1;
    for (int y = w.y0; y <= w.y1; ++y) {
        for (int x = w.x0; x <= w.x1; ++x) {
            const std::uint32_t pixel = picture.at(x, y);
            const int r = redOf(pixel) - background.red, g = greenOf(pixel) - background.green,
                      b = blueOf(pixel) - background.blue;
            const int d = r * r + g * g + b * b;
            if (d > farthest) {
                farthest = d;
                best = {{double(x), double(y)}, rgbOf(pixel)};
            }
        }
    }
    return best;
}

}  // namespace

LineSnap snapToLine(const PixelView& picture, ViewPoint press, double reach) {
    using Outcome = LineSnap::Outcome;
    reach = std::min(reach, kMaxReach);
    const ViewPoint p = press;
    if (picture.width <= 0 || picture.height <= 0 || !(reach > 0)) {
        return unsnapped(Outcome::NotFound, press);
    }
    const int radius = int(std::ceil(reach)) + 1;
    const Rgb background = localBackground(picture, p, radius + 6);
    // The nearest drawn pixel within reach.
    const Window w = windowAround(picture, p, radius);
    std::optional<ViewPoint> nearest;
    double nearestDistance = reach + 0.71;
    for (int y = w.y0; y <= w.y1; ++y) {
        for (int x = w.x0; x <= w.x1; ++x) {
            const double d = distance({double(x), double(y)}, p);
            if (d < nearestDistance &&
                rgbDistance(rgbOf(picture.at(x, y)), background) > kInkDistance) {
                nearestDistance = d;
                nearest = ViewPoint{double(x), double(y)};
            }
        }
    }
    if (!nearest) {
        return unsnapped(Outcome::NotFound, press);
    }
    const Core core = inkCore(picture, *nearest, 2, background);
    const double contrast = rgbDistance(core.colour, background);
    const LineInk ink = lineInk(core.colour, background, 0.4 * contrast + 16);
    const PixelMask none;
    // Under 0.5 the ink around is no one line: a crossing, a corner, a blob.
    constexpr double kLineLike = 0.5;
    LineDirection direction = lineDirection(picture, ink, none, core.at, 5);
    if (direction.anisotropy < kLineLike) {
        return unsnapped(Outcome::Ambiguous, press);
    }
    // Start at the press's foot on the line, so that all later moves are across.
    ViewPoint start =
        along(*nearest, direction.tangent, dot(minus(p, *nearest), direction.tangent));
    std::optional<CrossSection> section =
        centreAcross(picture, ink, none, start, direction.tangent, 2, 4, reach + 2);
    if (!section) {
        return unsnapped(Outcome::NotFound, press);
    }
    // Once more, with the direction at the centre and a window the line's width.
    direction = lineDirection(picture, ink, none, section->centre, 5);
    if (direction.anisotropy < kLineLike) {
        return unsnapped(Outcome::Ambiguous, press);
    }
    start = along(section->centre, direction.tangent,
                  dot(minus(p, section->centre), direction.tangent));
    section = centreAcross(picture, ink, none, start, direction.tangent, 2,
                           std::clamp(section->width / 2 + 1.5, 1.5, 5.0), reach + 2);
    if (!section || section->width > kMaxLineWidth) {
        return unsnapped(Outcome::NotFound, press);
    }
    const ViewPoint normal{-direction.tangent.y, direction.tangent.x};
    const double offset = dot(minus(section->centre, p), normal);
    if (std::abs(offset) > reach) {
        return unsnapped(Outcome::NotFound, press);
    }
    // Another line across the press, about as near as this one, makes the
    // press ambiguous.
    const double clear = section->width / 2 + 1.5;
    for (double t = -reach; t <= reach; t += 0.5) {
        if (std::abs(t - offset) <= clear || std::abs(t) > std::abs(offset) + 1) {
            continue;
        }
        const ViewPoint q = along(p, normal, t);
        const int x = int(std::lround(q.x)), y = int(std::lround(q.y));
        if (picture.contains(x, y) && rgbDistance(rgbOf(picture.at(x, y)), background) >
                                          std::max(kInkDistance, 0.5 * contrast)) {
            return unsnapped(Outcome::Ambiguous, press);
        }
    }
    return {Outcome::Snapped, section->centre};
}

namespace {

constexpr int kAngles = 90;  // 2 degrees apart, over half a turn

// A straight line: a point on it and its unit direction.
struct StraightLine {
    ViewPoint at;
    ViewPoint tangent;
    double width = 0;
    [[nodiscard]] ViewPoint normal() const { return {-tangent.y, tangent.x}; }
};

// Where two lines meet; nothing for lines less than 17 degrees apart.
std::optional<ViewPoint> meeting(const StraightLine& a, const StraightLine& b) {
    const double det = a.tangent.x * b.tangent.y - a.tangent.y * b.tangent.x;
    if (std::abs(det) < 0.3) {
        return std::nullopt;
    }
    const double t = ((b.at.x - a.at.x) * b.tangent.y - (b.at.y - a.at.y) * b.tangent.x) / det;
    return along(a.at, a.tangent, t);
}

// The directions a Hough transform tries: their cosines and sines.
struct Directions {
    std::array<float, kAngles> cosines{}, sines{};
    Directions() {
        for (int a = 0; a < kAngles; ++a) {
            cosines[a] = float(std::cos(a * kPi / kAngles));
            sines[a] = float(std::sin(a * kPi / kAngles));
        }
    }
};

// The pixels of a window with ink enough to vote for a line, in rows from
// the top: the same for every line a crossing's window is searched for.
struct Voter {
    int x, y;
    float coverage;
};
std::vector<Voter> votersIn(const InkCoverage& coverage, const Window& w) {
    std::vector<Voter> voters;
    for (int y = w.y0; y <= w.y1; ++y) {
        for (int x = w.x0; x <= w.x1; ++x) {
            const float c = coverage.coverage(x, y);
            if (c >= 0.2f) {
                voters.push_back({x, y, c});
            }
        }
    }
    return voters;
}

// The strongest straight line through `voters` around `centre`, those in
// `leftOut` aside, as a Hough transform of the coverage finds it: its
// direction only roughly (two arms of a corner lean the peak towards each
// other), a point on it, and its votes.
std::optional<std::pair<StraightLine, double>> strongestLine(const std::vector<Voter>& voters,
                                                             const PixelMask& leftOut,
                                                             ViewPoint centre, int radius) {
    const int bins = 2 * int(std::ceil(radius * 1.5)) + 3;
    const int middle = bins / 2;
    constexpr float kMinVotes = 3;  // a short tick's worth of ink
    // No bin can gather more than all the ink there is: too little for a
    // line needs no transform (the margin covers the votes' rounding).
    double ink = 0;
    for (const Voter& v : voters) {
        ink += leftOut.masked(v.x, v.y) ? 0 : v.coverage;
    }
    if (ink < kMinVotes - 0.01) {
        return std::nullopt;
    }
    // Each press's transform reuses the last one's votes' memory.
    thread_local std::vector<float> votes;
    votes.assign(std::size_t(kAngles) * bins, 0.0f);
    static const Directions directions;
    for (const Voter& v : voters) {
        if (leftOut.masked(v.x, v.y)) {
            continue;
        }
        // Shifted by the middle bin, positive: truncation rounds. The bins
        // are found apart from the voting, which the compiler then vectorises.
        const float dx = float(v.x - centre.x), dy = float(v.y - centre.y);
        std::array<int, kAngles> binOf;
        for (int a = 0; a < kAngles; ++a) {
            binOf[std::size_t(a)] = int(dx * directions.cosines[std::size_t(a)] +
                                        dy * directions.sines[std::size_t(a)] + float(middle) +
                                        0.5f);
        }
        for (int a = 0; a < kAngles; ++a) {
            votes[std::size_t(a) * bins + std::size_t(binOf[std::size_t(a)])] += v.coverage;
        }
    }
    float best = 0;
    int bestAngle = 0, bestBin = 0;
    for (int a = 0; a < kAngles; ++a) {
        const float* row = &votes[std::size_t(a) * bins];
        // Votes are never negative, so their bits order as they do. A row
        // whose largest vote, three times, is no more than the best so far
        // holds no better peak (rounding keeps the order of sums).
        std::int32_t largestBits = 0;
        for (int bin = 0; bin < bins; ++bin) {
            largestBits = std::max(largestBits, std::bit_cast<std::int32_t>(row[bin]));
        }
        const float largest = std::bit_cast<float>(largestBits);
        if (largest + largest + largest <= best) {
            continue;
        }
        for (int bin = 1; bin + 1 < bins; ++bin) {
            // A line's votes spread over the bins of its width.
            const float s = row[bin - 1] + row[bin] + row[bin + 1];
            if (s > best) {
                best = s;
                bestAngle = a;
                bestBin = bin;
            }
        }
    }
    if (best < kMinVotes) {
        return std::nullopt;
    }
    const double angle = bestAngle * kPi / kAngles;
    const ViewPoint normal{std::cos(angle), std::sin(angle)};
    return std::make_pair(
        StraightLine{along(centre, normal, bestBin - middle), {-normal.y, normal.x}}, double(best));
}

// `rough` fitted to the centres across its ink along `radius` either side of
// its point: the centres' principal direction, refitted without the centres
// that another line crossing it pulled aside.
std::optional<StraightLine> fittedLine(const InkCoverage& coverage, const PixelMask& leftOut,
                                       const StraightLine& rough, int radius) {
    struct Centre {
        ViewPoint at;
        double width;
    };
    std::vector<Centre> centres;
    for (double t = -radius; t <= radius; t += 1) {
        const std::optional<CrossSection> s = centreAcross(
            coverage, leftOut, along(rough.at, rough.tangent, t), rough.tangent, 1, 2.5, 2.5);
        if (s && s->width >= 0.3 && s->width <= kMaxLineWidth) {
            centres.push_back({s->centre, s->width});
        }
    }
    std::optional<StraightLine> line;
    for (int round = 0; round < 3; ++round) {
        double n = 0, mx = 0, my = 0, width = 0;
        for (const Centre& c : centres) {
            n += 1;
            mx += c.at.x;
            my += c.at.y;
            width += c.width;
        }
        if (n < 2) {
            return std::nullopt;
        }
        mx /= n;
        my /= n;
        double a = 0, b = 0, c = 0;
        for (const Centre& q : centres) {
            a += (q.at.x - mx) * (q.at.x - mx);
            b += (q.at.x - mx) * (q.at.y - my);
            c += (q.at.y - my) * (q.at.y - my);
        }
        ViewPoint tangent = line ? line->tangent : rough.tangent;
        // Fitted where the centres span enough of the line to tell its direction.
        if (a + c >= 4 * n) {
            const double angle = 0.5 * std::atan2(2 * b, a - c);
            tangent = {std::cos(angle), std::sin(angle)};
        }
        line = StraightLine{{mx, my}, tangent, width / n};
        const ViewPoint normal = line->normal();
        std::erase_if(centres, [&](const Centre& q) {
            return std::abs(dot(minus(q.at, line->at), normal)) > 0.5 ||
                   q.width > 1.5 * line->width + 0.5;
        });
    }
    return line;
}

// Leaves out of `mask` (a window around `centre`) the pixels of `line`.
void leaveOut(PixelMask& mask, const StraightLine& line) {
    const double half = line.width / 2 + 1.5;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const ViewPoint q{double(mask.left + x), double(mask.top + y)};
            if (std::abs(dot(minus(q, line.at), line.normal())) <= half) {
                mask.bytes[std::size_t(y) * mask.width + x] = 1;
            }
        }
    }
}

}  // namespace

LineSnap snapToCrossing(const PixelView& whole, ViewPoint press, double reach) {
    using Outcome = LineSnap::Outcome;
    reach = std::min(reach, kMaxReach);
    if (whole.width <= 0 || whole.height <= 0 || !(reach > 0)) {
        return unsnapped(Outcome::NotFound, press);
    }
    const int radius = int(std::ceil(reach)) + 4;
    // The many passes below read a copy of the pixels around the press, rows
    // packed, instead of rows a whole picture's width apart.
    const Window around = windowAround(whole, press, radius + 8);
    if (around.x0 > around.x1 || around.y0 > around.y1) {
        return unsnapped(Outcome::NotFound, press);
    }
    std::vector<std::uint32_t> copy;
    const int copyWidth = around.x1 - around.x0 + 1;
    for (int y = around.y0; y <= around.y1; ++y) {
        const std::uint32_t* row = &whole.pixels[std::ptrdiff_t(y) * whole.stride];
        copy.insert(copy.end(), row + around.x0, row + around.x1 + 1);
    }
    const PixelView picture{copyWidth, around.y1 - around.y0 + 1, copyWidth, copy.data()};
    const ViewPoint p{press.x - around.x0, press.y - around.y0};
    const Rgb background = localBackground(picture, p, radius + 4);
    const Rgb colour = inkCore(picture, p, radius, background).colour;
    if (rgbDistance(colour, background) <= kInkDistance) {
        return unsnapped(Outcome::NotFound, press);
    }
    const InkCoverage coverage = inkCoverage(picture, lineInk(colour, background, 0));
    const ViewPoint centre{std::round(p.x), std::round(p.y)};
    const Window w = windowAround(picture, centre, radius);
    PixelMask found{w.x0, w.y0, w.x1 - w.x0 + 1, w.y1 - w.y0 + 1, {}};
    found.bytes.assign(std::size_t(found.width) * found.height, 0);
    // The lines through the window, strongest first, each left out once found
    // so that the next is another.
    const std::vector<Voter> voters = votersIn(coverage, w);
    std::vector<StraightLine> lines;
    for (int k = 0; k < 4; ++k) {
        const auto rough = strongestLine(voters, found, centre, radius);
        if (!rough) {
            break;
        }
        const std::optional<StraightLine> line =
            fittedLine(coverage, found, rough->first, radius);
        leaveOut(found, line ? *line : rough->first);
        if (line) {
            lines.push_back(*line);
        }
    }
    auto inked = [&](ViewPoint q) {
        const int x = int(std::lround(q.x)), y = int(std::lround(q.y));
        return picture.contains(x, y) && coverage.coverage(x, y) >= 0.3f;
    };
    std::vector<ViewPoint> crossings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const double sine = std::abs(dot(lines[i].normal(), lines[j].tangent));
            const std::optional<ViewPoint> x = meeting(lines[i], lines[j]);
            if (sine < std::sin(30 * kPi / 180) || !x || distance(*x, p) > reach) {
                continue;
            }
            // Both lines have ink at the crossing and beside the other line.
            bool reaches = inked(*x);
            for (const StraightLine* l : {&lines[i], &lines[j]}) {
                const double clear = ((l == &lines[i] ? lines[j] : lines[i]).width / 2 + 1) / sine;
                bool beside = false;
                for (double t = clear; t <= clear + 3 && !beside; t += 1) {
                    beside = inked(along(*x, l->tangent, t)) || inked(along(*x, l->tangent, -t));
                }
                reaches = reaches && beside;
            }
            if (reaches) {
                crossings.push_back(*x);
            }
        }
    }
    if (crossings.empty()) {
        return unsnapped(Outcome::NotFound, press);
    }
    std::sort(crossings.begin(), crossings.end(),
              [&](ViewPoint a, ViewPoint b) { return distance(a, p) < distance(b, p); });
    if (crossings.size() > 1 && distance(crossings[1], crossings[0]) > 1.5 &&
        distance(crossings[1], p) < distance(crossings[0], p) + 2) {
        return unsnapped(Outcome::Ambiguous, press);
    }
    return {Outcome::Snapped, {crossings[0].x + around.x0, crossings[0].y + around.y0}};
}
