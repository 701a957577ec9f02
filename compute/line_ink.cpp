// SPDX-License-Identifier: MIT
#include "line_ink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Coverage below this is taken for the noise of the background (a scan's
// grain, JPEG's ringing): summed over a window it would pull every centre
// towards the window's middle.
constexpr float kNoiseFloor = 0.06f;
// Squared, like LineInk::offBlend2. The tolerance shrinks with a pixel's share, and this keeps it
// from falling below 12 RGB units: with an offBlend of 60 it takes over at shares under 0.2.
constexpr float kFaintOffBlend2 = 12 * 12;
constexpr float kStrong = 0.5f;
// Shares are compared with this before they are clamped, so a pixel somewhat beyond the line's
// colour (share just over 1) still gets the allowance for lost colour.
constexpr float kStrongest = 1.15f;

}  // namespace

Rgb rgbOf(std::uint32_t pixel) {
    return {redOf(pixel), greenOf(pixel), blueOf(pixel)};
}

double rgbDistance(Rgb a, Rgb b) {
    return std::sqrt(double((a.red - b.red) * (a.red - b.red) +
                            (a.green - b.green) * (a.green - b.green) +
                            (a.blue - b.blue) * (a.blue - b.blue)));
}

// Prepares the projection that LineInk::coverage does for each pixel: the vector from background
// to line colour and the inverse of its squared length, so that no pixel needs a division for its
// share.
LineInk lineInk(Rgb line, Rgb background, double offBlend) {
    LineInk ink;
    ink.background[0] = float(background.red);
    ink.background[1] = float(background.green);
    ink.background[2] = float(background.blue);
    ink.toLine[0] = float(line.red - background.red);
    ink.toLine[1] = float(line.green - background.green);
    ink.toLine[2] = float(line.blue - background.blue);
    const float length2 = ink.toLine[0] * ink.toLine[0] + ink.toLine[1] * ink.toLine[1] +
                          ink.toLine[2] * ink.toLine[2];
    // Line and background of the same colour give 0 here, so every share, and with it every
    // coverage, is 0 instead of a division by zero.
    ink.inverseLength2 = length2 > 0 ? 1.0f / length2 : 0.0f;
    ink.offBlend2 = offBlend > 0 ? float(offBlend * offBlend) : 0.0f;
    return ink;
}

float LineInk::coverage(std::uint32_t pixel) const {
    const float v0 = float(redOf(pixel)) - background[0];
    const float v1 = float(greenOf(pixel)) - background[1];
    const float v2 = float(blueOf(pixel)) - background[2];
    // The pixel's offset from the background projected onto the way to the line's colour: 0 at the
    // background, 1 at the line's colour. Black on white, a grey of 127 gives 128 / 255, about
    // 0.50, and a coverage of (0.50 - 0.06) / 0.94, about 0.47.
    const float share = (v0 * toLine[0] + v1 * toLine[1] + v2 * toLine[2]) * inverseLength2;
    // Also catches negative shares, pixels on the far side of the background from the line's
    // colour.
    if (share <= kNoiseFloor) {
        return 0;
    }
    if (offBlend2 > 0) {
        // What the projection leaves over: the pixel's offset from the nearest point of the blend.
        const float r0 = v0 - share * toLine[0], r1 = v1 - share * toLine[1],
                    r2 = v2 - share * toLine[2];
        float off2 = r0 * r0 + r1 * r1 + r2 * r2;
        if (share >= kStrong && share <= kStrongest) {
            // JPEG keeps a pixel's brightness but averages its colour over
            // 2 x 2 pixels: a thin line's own pixels lose up to half their
            // colour. Their miss in colour, apart from brightness, counts
            // half; not for a pixel well past the line's own colour (the
            // frame's black beyond a blue).
            const float grey = (r0 + r1 + r2) / 3;
            // 3 * grey * grey is the squared length of the miss in brightness, the rest is the
            // miss in colour. A quarter of the square is half the distance: a miss of (30, 0, -30)
            // has no grey part and drops from 1800 to 450.
            off2 = 3 * grey * grey + 0.25f * (off2 - 3 * grey * grey);
        }
        // A faint pixel is held closer to the blend: a light grey is no faint blue.
        if (off2 > std::max(kFaintOffBlend2, offBlend2 * share * share)) {
            return 0;
        }
    }
    // Rescaled so that coverage rises from 0 at the noise floor without a jump; a jump would tug
    // at the weighted centres.
    return std::min(1.0f, (share - kNoiseFloor) / (1.0f - kNoiseFloor));
}

float seenAcrossGrid(const PixelView& picture, const LineInk& ink, const PixelMask& grid, int x,
                     int y) {
    // Outside the picture reads as -1, the same as a pixel the mask hides, so the searches below
    // step past both alike.
    const auto seenAt = [&](int px, int py) {
        return picture.contains(px, py) ? grid.seen(px, py, ink.coverage(picture.at(px, py)))
                                        : -1.0f;
    };
    const float own = seenAt(x, y);
    if (own >= 0) {
        return own;
    }
    constexpr int kReach = 3;
    for (const auto& [dx, dy] : {std::pair{0, 1}, std::pair{1, 0}}) {
        float before = -1, after = -1;
        for (int k = 1; k <= kReach && before < 0; ++k) {
            before = seenAt(x - k * dx, y - k * dy);
        }
        // Runs only once the first side has an answer, since one side alone is not used. Across a
        // horizontal grid line, 0.8 above and 0.6 below give 0.7.
        for (int k = 1; k <= kReach && before >= 0 && after < 0; ++k) {
            after = seenAt(x + k * dx, y + k * dy);
        }
        if (before >= 0 && after >= 0) {
            return (before + after) / 2;
        }
    }
    return -1;
}

Rgb localBackground(const PixelView& picture, ViewPoint at, int radius) {
    const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
    const int x0 = std::max(0, cx - radius), x1 = std::min(picture.width - 1, cx + radius);
    const int y0 = std::max(0, cy - radius), y1 = std::min(picture.height - 1, cy + radius);
    // The square misses the picture altogether, or the picture is empty: white stands in, and the
    // median below can count on at least one sample.
    if (x0 > x1 || y0 > y1) {
        return {255, 255, 255};
    }
    // About 500 samples are plenty for a median, whatever the radius. Counted
    // in a histogram a channel, the median is the sorted samples' middle one.
    const int step = std::max(1, int(std::sqrt(double(x1 - x0 + 1) * (y1 - y0 + 1) / 500.0)));
    std::array<std::array<int, 256>, 3> counts{};
    int samples = 0;
    for (int y = y0; y <= y1; y += step) {
        for (int x = x0; x <= x1; x += step) {
            const std::uint32_t p = picture.at(x, y);
            ++counts[0][std::size_t(redOf(p))];
            ++counts[1][std::size_t(greenOf(p))];
            ++counts[2][std::size_t(blueOf(p))];
            ++samples;
        }
    }
    std::array<int, 3> median{};
    for (int c = 0; c < 3; ++c) {
        int below = 0, value = 0;
        // Stops at the first value at which more than half of the samples are counted, so it ends
        // before the histogram does. For 10, 10, 200, 250, 250, samples / 2 is 2: the two 10s are
        // passed and 200 is the median.
        while (below + counts[std::size_t(c)][std::size_t(value)] <= samples / 2) {
            below += counts[std::size_t(c)][std::size_t(value++)];
        }
        median[std::size_t(c)] = value;
    }
    return {median[0], median[1], median[2]};
}

namespace {

// `Coverage` gives width, height and coverage(x, y): the pixels' coverage
// read from the picture, or from coverage computed once.
template <typename Coverage>
std::optional<CrossSection> centreAcrossOn(const Coverage& picture, const PixelMask& leftOut,
                                           ViewPoint at, ViewPoint tangent, double halfLength,
                                           double halfWidth, double maxShift) {
    const double tx = tangent.x, ty = tangent.y;
    // The extra half pixel gives a pixel exactly halfLength away a weight of 0.5 instead of 0.
    const double reachAlong = halfLength + 0.5, reachAcross = halfWidth + 0.5;
    // Half the diagonal of the tilted window, so the upright box scanned below holds it at any
    // tangent.
    const int extent = int(std::ceil(std::hypot(reachAlong, reachAcross)));
    ViewPoint centre = at;
    double shifted = 0, width = 0, hidden = 0, nearestHidden = 0;
    for (int round = 0; round < 8; ++round) {
        const int cx = int(std::lround(centre.x)), cy = int(std::lround(centre.y));
        double sum = 0, moment = 0, window = 0, kept = 0;
        nearestHidden = std::numeric_limits<double>::infinity();
        for (int y = std::max(0, cy - extent); y <= std::min(picture.height - 1, cy + extent);
             ++y) {
            const double dy = y - centre.y;
            for (int x = std::max(0, cx - extent); x <= std::min(picture.width - 1, cx + extent);
                 ++x) {
                const double dx = x - centre.x;
                const double along = dx * tx + dy * ty;
                // Signed distance along the normal (-ty, tx). The shift below moves the centre
                // along this same normal; the two signs must agree or the rounds would walk away
                // from the line.
                const double across = dy * tx - dx * ty;
                if (std::abs(along) >= reachAlong || std::abs(across) > reachAcross) {
                    continue;
                }
                window += reachAlong - std::abs(along);
                const float seen = leftOut.seen(x, y, picture.coverage(x, y));
                // Hidden pixels count in `window` but not in `kept`, sum or moment: they lower no
                // average and only show up as the hidden share.
                if (seen < 0) {
                    nearestHidden = std::min(nearestHidden, std::abs(across));
                    continue;
                }
                kept += reachAlong - std::abs(along);
                const double w = seen * (reachAlong - std::abs(along));
                sum += w;
                moment += w * across;
            }
        }
        hidden = window > 0 ? 1 - kept / window : 0;
        if (sum <= 1e-6) {
            return std::nullopt;
        }
        // The tent's weights along the line add up to about reachAlong squared (6.5 against 6.25
        // for a halfLength of 2), so dividing by it leaves the coverage summed across, the width
        // in pixels.
        width = sum / (reachAlong * reachAlong);
        const double shift = moment / sum;
        centre.x -= shift * ty;
        centre.y += shift * tx;
        shifted += shift;
        // Tests the net signed move from `at`, not a single round's, so small steps cannot creep
        // over to a neighbouring line.
        if (std::abs(shifted) > maxShift) {
            return std::nullopt;
        }
        if (std::abs(shift) < 0.005) {
            break;
        }
    }
    // Width, hidden share and nearest hidden pixel belong to the last window measured, before its
    // final shift. Without a hidden pixel nearestHidden is infinity. Reaching the eighth round
    // unsettled still returns a result.
    return CrossSection{centre, width, hidden, nearestHidden};
}

// The coverage of a picture's pixels by one line's colour, read as needed.
struct PictureCoverage {
    // Held by reference, so this must not outlive the call that builds it. `picture` has to stay
    // declared before width and height, which are initialised from it.
    const PixelView& picture;
    const LineInk& ink;
    int width = picture.width;
    int height = picture.height;
    [[nodiscard]] float coverage(int x, int y) const { return ink.coverage(picture.at(x, y)); }
};

}  // namespace

std::optional<CrossSection> centreAcross(const PixelView& picture, const LineInk& ink,
                                         const PixelMask& leftOut, ViewPoint at, ViewPoint tangent,
                                         double halfLength, double halfWidth, double maxShift) {
    return centreAcrossOn(PictureCoverage{picture, ink}, leftOut, at, tangent, halfLength,
                          halfWidth, maxShift);
}

std::optional<CrossSection> centreAcross(const InkCoverage& coverage, const PixelMask& leftOut,
                                         ViewPoint at, ViewPoint tangent, double halfLength,
                                         double halfWidth, double maxShift) {
    return centreAcrossOn(coverage, leftOut, at, tangent, halfLength, halfWidth, maxShift);
}

InkCoverage inkCoverage(const PixelView& picture, const LineInk& ink) {
    InkCoverage c{picture.width, picture.height, {}};
    c.values.resize(std::size_t(picture.width) * std::size_t(std::max(0, picture.height)));
    // Most pixels repeat the one before (the background between lines).
    std::uint32_t last = 0;
    // Computed for the starting value of `last`, so the pair already matches if the first pixel is
    // 0.
    float lastCoverage = ink.coverage(last);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.at(x, y);
            if (pixel != last) {
                last = pixel;
                lastCoverage = ink.coverage(pixel);
            }
            c.values[std::size_t(y) * picture.width + x] = lastCoverage;
        }
    }
    return c;
}

LineDirection lineDirection(const PixelView& picture, const LineInk& ink, const PixelMask& leftOut,
                            ViewPoint at, int radius) {
    const int cx = int(std::lround(at.x)), cy = int(std::lround(at.y));
    double sum = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, syy = 0;
    for (int y = std::max(0, cy - radius); y <= std::min(picture.height - 1, cy + radius); ++y) {
        for (int x = std::max(0, cx - radius); x <= std::min(picture.width - 1, cx + radius); ++x) {
            const int dx = x - cx, dy = y - cy;
            // A disc, not the whole square, whose corners would favour diagonal directions.
            if (dx * dx + dy * dy > radius * radius) {
                continue;
            }
            // A hidden pixel's -1 becomes weight 0; a negative weight would corrupt the moments.
            const double w = std::max(0.0f, leftOut.seen(x, y, ink.coverage(picture.at(x, y))));
            sum += w;
            sx += w * dx;
            sy += w * dy;
            sxx += w * dx * dx;
            sxy += w * dx * dy;
            syy += w * dy * dy;
        }
    }
    // With no ink the tangent is only a placeholder; the anisotropy of 0 tells callers not to rely
    // on it.
    if (sum <= 1e-6) {
        return {{1, 0}, 0};
    }
    const double mx = sx / sum, my = sy / sum;
    // Moments about the ink's own mean, so a line that passes beside `at` still yields its
    // direction.
    const double a = sxx / sum - mx * mx, b = sxy / sum - mx * my, c = syy / sum - my * my;
    // The principal axis of the moments. A vertical line has a < c and b = 0, so atan2 gives pi,
    // the angle is 90 degrees and the tangent (0, 1). The angle stays within 90 degrees either
    // way, so x is not negative beyond rounding.
    const double angle = 0.5 * std::atan2(2 * b, a - c);
    // The difference of the variances along and across the principal axis; a + c is their sum.
    // Variances of 9 and 1 give 8 / 10 = 0.8, a round blob gives 0, and a single inked pixel, with
    // a + c = 0, is given 0 as well.
    const double spread = std::sqrt((a - c) * (a - c) + 4 * b * b);
    return {{std::cos(angle), std::sin(angle)}, a + c > 0 ? spread / (a + c) : 0};
}
