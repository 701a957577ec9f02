// SPDX-License-Identifier: MIT
#include "grid_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

struct PixelRect {
    int x0, y0, x1, y1;
    [[nodiscard]] bool empty() const { return x1 < x0 || y1 < y0; }
};

PixelRect pixelsOf(const PixelView& picture, const PictureRect& r) {
    return {std::max(0, int(std::ceil(r.left))), std::max(0, int(std::ceil(r.top))),
            std::min(picture.width - 1, int(std::floor(r.right))),
            std::min(picture.height - 1, int(std::floor(r.bottom)))};
}

constexpr int kStrip = 32;            // pixels of a line looked at as one piece
constexpr double kMaxSlope = 0.0525;  // tan 3 degrees
constexpr double kSpan = 0.75;        // of the strips a grid line shows in

// Near-horizontal lines in the picture whose rows and columns `ink(x, y)`
// reads: ink is summed over strips kStrip columns wide, row by row; a strip's
// row whose three rows around hold a line across half the strip or more is
// a piece of a line, and pieces that line up (a Hough vote over the slopes
// a tilt allows) across kSpan of the strips make a grid line.
struct Piece {
    double x, y, fill;
};

std::vector<GridLine> linesAcross(const std::vector<std::vector<float>>& strips, int x0, int y0,
                                  int length) {
    std::vector<Piece> pieces;
    const int stripCount = int(strips.size());
    for (int k = 0; k < stripCount; ++k) {
        const std::vector<float>& rows = strips[k];
        const double across = std::min(kStrip, length - k * kStrip);
        for (int y = 1; y + 1 < int(rows.size()); ++y) {
            const double fill = (rows[y - 1] + rows[y] + rows[y + 1]) / across;
            if (fill < 0.5 || rows[y] < rows[y - 1] || rows[y] <= rows[y + 1]) {
                continue;
            }
            const double centre =
                y + (rows[y + 1] - rows[y - 1]) / (rows[y - 1] + rows[y] + rows[y + 1]);
            pieces.push_back({x0 + k * kStrip + across / 2, y0 + centre, fill});
        }
    }
    if (pieces.empty() || stripCount < 2) {
        return {};
    }
    const double middle = x0 + length / 2.0;
    constexpr int kSlopes = 43;
    const int height = int(strips.front().size());
    const int bins = height + 2 * int(std::ceil(kMaxSlope * length)) + 4;
    const int shift = int(std::ceil(kMaxSlope * length)) + 2;
    std::vector<std::uint16_t> votes(std::size_t(kSlopes) * bins, 0);
    auto slopeOf = [](int s) { return kMaxSlope * (2.0 * s / (kSlopes - 1) - 1); };
    for (const Piece& p : pieces) {
        for (int s = 0; s < kSlopes; ++s) {
            const int bin = int(std::lround(p.y - y0 - slopeOf(s) * (p.x - middle))) + shift;
            if (bin >= 0 && bin < bins) {
                ++votes[std::size_t(s) * bins + bin];
            }
        }
    }
    // Each line's votes fall into two bins at most: count pairs.
    std::vector<GridLine> lines;
    const int needed = int(std::ceil(kSpan * stripCount));
    std::vector<std::pair<int, int>> found;  // (bin, slope)
    for (int bin = 0; bin + 1 < bins; ++bin) {
        int best = 0, bestSlope = 0;
        for (int s = 0; s < kSlopes; ++s) {
            const int n =
                votes[std::size_t(s) * bins + bin] + votes[std::size_t(s) * bins + bin + 1];
            if (n > best) {
                best = n;
                bestSlope = s;
            }
        }
        if (best >= needed) {
            found.push_back({bin, bestSlope});
        }
    }
    // Neighbouring bins of one line: keep each run once, then fit its pieces.
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (i > 0 && found[i].first <= found[i - 1].first + 2) {
            continue;
        }
        const double slope = slopeOf(found[i].second);
        const double offset = found[i].first - shift + 0.5 + y0;
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, fill = 0;
        for (const Piece& p : pieces) {
            if (std::abs(p.y - (offset + slope * (p.x - middle))) <= 1.5) {
                const double x = p.x - middle;
                n += 1;
                sx += x;
                sy += p.y;
                sxx += x * x;
                sxy += x * p.y;
                fill += p.fill;
            }
        }
        if (n < needed) {
            continue;
        }
        const double denominator = n * sxx - sx * sx;
        const double fitted = denominator > 0 ? (n * sxy - sx * sy) / denominator : slope;
        const double at = (sy - fitted * sx) / n;
        const double norm = std::hypot(1.0, fitted);
        lines.push_back({{middle, at}, {1 / norm, fitted / norm}, std::clamp(fill / n, 1.0, 3.0)});
    }
    return lines;
}

// The grid lines drawn in a colour that `ink` takes for its own: only their
// pixels need leaving out, the others' colour keeps them out.
std::vector<GridLine> likeTheInk(const PixelView& picture, const LineInk& ink,
                                 const std::vector<GridLine>& grid) {
    std::vector<GridLine> like;
    for (const GridLine& line : grid) {
        // The strongest coverage across the line at points along it; the
        // median of those, so that the curves crossing it do not count.
        std::vector<float> strongest;
        for (int k = -20; k <= 20; ++k) {
            const ViewPoint at{line.at.x + k * 15.0 * line.tangent.x,
                               line.at.y + k * 15.0 * line.tangent.y};
            float best = 0;
            for (int c = -2; c <= 2; ++c) {
                const int x = int(std::lround(at.x - c * line.tangent.y));
                const int y = int(std::lround(at.y + c * line.tangent.x));
                if (picture.contains(x, y)) {
                    best = std::max(best, ink.coverage(picture.at(x, y)));
                }
            }
            strongest.push_back(best);
        }
        std::nth_element(strongest.begin(), strongest.begin() + 20, strongest.end());
        if (strongest[20] >= 0.3f) {
            like.push_back(line);
        }
    }
    return like;
}

// Marks how much each pixel of `lines` (of the ink's colour, masked in
// `mask`) is covered by the grid line itself, for what is drawn over them to
// be seen through them: the median coverage of the pixels at the same place
// across the line over 16 pixels along it, where a curve or a marker
// crossing it takes up fewer pixels than half.
void seeThrough(PixelMask& mask, const PixelView& picture, const LineInk& ink,
                const std::vector<GridLine>& lines) {
    constexpr int kRun = 16;
    std::vector<float> coverage;
    std::vector<std::size_t> masked;
    for (const GridLine& line : lines) {
        const double half = line.width / 2 + 1;
        const bool horizontal = std::abs(line.tangent.x) >= std::abs(line.tangent.y);
        const int length = horizontal ? mask.width : mask.height;
        const int reach = int(std::ceil(half)) + 1;
        for (int run = 0; run < length; run += kRun) {
            const int end = std::min(length, run + kRun);
            for (int offset = -reach; offset <= reach; ++offset) {
                coverage.clear();
                masked.clear();
                for (int i = run; i < end; ++i) {
                    const double along = (horizontal ? mask.left : mask.top) + i;
                    const double t = horizontal ? (along - line.at.x) / line.tangent.x
                                                : (along - line.at.y) / line.tangent.y;
                    const double centre = horizontal ? line.at.y + t * line.tangent.y
                                                     : line.at.x + t * line.tangent.x;
                    const int c = int(std::lround(centre)) + offset;
                    const int x = horizontal ? mask.left + i : c, y = horizontal ? c : mask.top + i;
                    if (x < mask.left || y < mask.top || x >= mask.left + mask.width ||
                        y >= mask.top + mask.height || !picture.contains(x, y)) {
                        continue;
                    }
                    const std::size_t at = std::size_t(y - mask.top) * mask.width + (x - mask.left);
                    if (mask.bytes[at] != 0) {
                        masked.push_back(at);
                    }
                    coverage.push_back(ink.coverage(picture.at(x, y)));
                }
                if (masked.empty() || 2 * coverage.size() < std::size_t(end - run)) {
                    continue;
                }
                auto middle = coverage.begin() + std::ptrdiff_t(coverage.size() / 2);
                std::nth_element(coverage.begin(), middle, coverage.end());
                for (const std::size_t at : masked) {
                    // Where two grid lines cross, the pixel shows both.
                    const int before = mask.bytes[at];
                    const float other =
                        before >= PixelMask::kUnderFirst
                            ? float(before - PixelMask::kUnderFirst) / PixelMask::kUnderSteps
                            : 0.0f;
                    const float under = 1 - (1 - other) * (1 - *middle);
                    mask.bytes[at] = std::uint8_t(PixelMask::kUnderFirst +
                                                  std::lround(under * PixelMask::kUnderSteps));
                }
            }
        }
    }
}

}  // namespace

double GridLine::distanceTo(ViewPoint p) const {
    return std::abs((p.y - at.y) * tangent.x - (p.x - at.x) * tangent.y);
}

Rgb dominantColour(const PixelView& picture, const PictureRect& within) {
    const PixelRect r = pixelsOf(picture, within);
    if (r.empty()) {
        return {255, 255, 255};
    }
    // Colours to 4 bits a channel, of about 20000 pixels spread over the rectangle.
    const double count = double(r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
    const int step = std::max(1, int(std::sqrt(count / 20000)));
    std::vector<int> votes(4096, 0);
    for (int y = r.y0; y <= r.y1; y += step) {
        for (int x = r.x0; x <= r.x1; x += step) {
            const std::uint32_t p = picture.at(x, y);
            ++votes[((p >> 12) & 0xf00) | ((p >> 8) & 0xf0) | ((p >> 4) & 0xf)];
        }
    }
    const int best = int(std::max_element(votes.begin(), votes.end()) - votes.begin());
    // The mean of the pixels in that bin.
    long sum[3] = {0, 0, 0}, n = 0;
    for (int y = r.y0; y <= r.y1; y += step) {
        for (int x = r.x0; x <= r.x1; x += step) {
            const std::uint32_t p = picture.at(x, y);
            if (int(((p >> 12) & 0xf00) | ((p >> 8) & 0xf0) | ((p >> 4) & 0xf)) == best) {
                sum[0] += redOf(p);
                sum[1] += greenOf(p);
                sum[2] += blueOf(p);
                ++n;
            }
        }
    }
    return {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
}

std::vector<GridLine> findGridLines(const PixelView& picture, const PictureRect& within,
                                    const std::function<bool()>& cancelled) {
    const PixelRect r = pixelsOf(picture, within);
    if (r.empty()) {
        return {};
    }
    const Rgb background = dominantColour(picture, within);
    const int width = r.x1 - r.x0 + 1, height = r.y1 - r.y0 + 1;
    // Rows of strips of columns, for horizontal lines; columns of strips of
    // rows, for vertical ones. Only every other pixel, in a checkerboard, is
    // read: every row and every column still has half of its pixels.
    std::vector<std::vector<float>> byRow((width + kStrip - 1) / kStrip,
                                          std::vector<float>(height, 0));
    std::vector<std::vector<float>> byColumn((height + kStrip - 1) / kStrip,
                                             std::vector<float>(width, 0));
    // A pixel's share of ink: its distance from the background, full from a
    // light grid's grey on.
    constexpr float kFull = 120;
    for (int y = 0; y < height; ++y) {
        if (y % 256 == 0 && cancelled && cancelled()) {
            return {};
        }
        const std::uint32_t* row =
            &picture.pixels[std::ptrdiff_t(r.y0 + y) * picture.stride + r.x0];
        std::vector<float>& columns = byColumn[y / kStrip];
        for (int x = y & 1; x < width; x += 2) {
            const std::uint32_t p = row[x];
            const int d = std::abs(redOf(p) - background.red) +
                          std::abs(greenOf(p) - background.green) +
                          std::abs(blueOf(p) - background.blue);
            if (d < 24) {
                continue;
            }
            // Twice, for the half of the pixels not read.
            const float ink = 2 * std::min(1.0f, float(d) / kFull);
            byRow[x / kStrip][y] += ink;
            columns[x] += ink;
        }
    }
    std::vector<GridLine> lines = linesAcross(byRow, r.x0, r.y0, width);
    for (GridLine line : linesAcross(byColumn, r.y0, r.x0, height)) {
        // Found with rows and columns swapped: swap them back.
        lines.push_back({{line.at.y, line.at.x}, {line.tangent.y, line.tangent.x}, line.width});
    }
    return lines;
}

PixelMask gridMask(const std::vector<GridLine>& lines, const PictureRect& within) {
    PixelMask mask;
    mask.left = int(std::floor(within.left));
    mask.top = int(std::floor(within.top));
    mask.width = std::max(0, int(std::ceil(within.right)) - mask.left + 1);
    mask.height = std::max(0, int(std::ceil(within.bottom)) - mask.top + 1);
    mask.bytes.assign(std::size_t(mask.width) * mask.height, 0);
    for (const GridLine& line : lines) {
        const double half = line.width / 2 + 1;
        const bool horizontal = std::abs(line.tangent.x) >= std::abs(line.tangent.y);
        // Along the line, the few pixels across it at each step.
        const int length = horizontal ? mask.width : mask.height;
        for (int i = 0; i < length; ++i) {
            const double along = (horizontal ? mask.left : mask.top) + i;
            const double t = horizontal ? (along - line.at.x) / line.tangent.x
                                        : (along - line.at.y) / line.tangent.y;
            const double centre =
                horizontal ? line.at.y + t * line.tangent.y : line.at.x + t * line.tangent.x;
            for (int c = int(std::ceil(centre - half)); c <= int(std::floor(centre + half)); ++c) {
                const int x = horizontal ? mask.left + i : c, y = horizontal ? c : mask.top + i;
                if (x >= mask.left && y >= mask.top && x < mask.left + mask.width &&
                    y < mask.top + mask.height) {
                    mask.bytes[std::size_t(y - mask.top) * mask.width + (x - mask.left)] = 1;
                }
            }
        }
    }
    return mask;
}

PixelMask gridOfInk(const PixelView& picture, const LineInk& ink, const std::vector<GridLine>& grid,
                    const PictureRect& within) {
    const std::vector<GridLine> like = likeTheInk(picture, ink, grid);
    PixelMask mask = gridMask(like, within);
    seeThrough(mask, picture, ink, like);
    return mask;
}
