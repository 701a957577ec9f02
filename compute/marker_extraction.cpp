// SPDX-License-Identifier: MIT
#include "marker_extraction.h"

#include <algorithm>
#include <cmath>

#include "grid_lines.h"
#include "line_ink.h"
#include "marker_blobs.h"
#include "marker_snap.h"

namespace {

// Solid ink this far across, once lines are peeled off, is no marker.
constexpr int kLargestHeap = 4 * kMaxMarkerSize;
// A pixel of a blob standing out from the background for "Like this one".
constexpr int kFaintest = 40;
constexpr double kLeastLikeness = 0.95;
// A marker like a shape that is not round is like it in what is not round
// too (blurred, a circle correlates with a diamond well over kLeastLikeness).
constexpr double kLeastUnroundLikeness = 0.55;
// Below this share of what is not round (see roundness), a shape is round:
// what is not round of it is the pixels' noise, which nothing need match.
constexpr double kRound = 0.028;
// A marker like a round one is no less round than it but by this share: a
// square or a diamond as large, however blurred, is less round by 0.02 and
// more (0.038 clean, 0.028 at JPEG quality 60, 0.020 on a scan; 0.009 for
// a diamond half hidden by a grid line), while a circle's own noise varies by
// less (0.006 at most, compared on its own pixels beside a line).
constexpr double kRoundMargin = 0.008;
// A pixel that a marker's colour covers by this share or more, beside the
// marker's own pixels, is other ink of that colour.
constexpr float kOtherInk = 0.25f;
// A marker like a round example has no more of a four-fold part (see
// fourFold) than the example by this: a circle's is up to 0.002, JPEG and a
// line's faint edges about it and all, a square's of 7 px beside a circle of
// 8 at least 0.005, where its roundness alone is a circle's.
constexpr double kFourFoldMargin = 0.003;
// A marker like one that is not round is not round either: on a scan a
// circle's noise, offset from the example's centre found a little off, can
// correlate with what is not round of a diamond (up to 0.65), but a circle
// stays below this share of what is not round, and a diamond or a square,
// however blurred, above it.
constexpr double kLeastUnround = kRound / 2;
// Nor is it much rounder than the example where other ink is left out of
// both alike: a circle with a line through it, compared on its own pixels, is
// a fifth as unround as a square or a diamond, a square or a diamond two
// fifths as unround as the one pressed and more.
constexpr double kLeastUnroundShare = 1.0 / 3;
// A marker cut from a neighbour is centred where it compares best with the
// example, which brings out in a circle what is like a diamond: it must be
// the more alike in what is not round.
constexpr double kLeastCutUnroundLikeness = 0.7;

// A pixel at least this share of the way from the background to the
// colour picked (and no farther from their blend than the tolerance) is of
// a marker of it: the edge of an anti-aliased marker, where half of the
// pixel is covered, and a thin open circle blurred by a scan or made pale by
// JPEG are taken whole.
constexpr float kLeastShare = 0.35f;
// A blob of a colour (not a grey) is of that colour by at least this share
// of its pixels' departure from the background in hue: the anti-aliased
// grey of a text's letters (which JPEG and a scan's noise tinge with any
// colour) comes near a colour's blend with the background in brightness,
// but not in hue, while JPEG keeps a marker's hue on average.
constexpr double kLeastHue = 0.15;
// A blob of a grey (black, say) departs from the background in hue by no
// more than this share of its departure: JPEG at quality 60 brings a blue
// marker's pixels into a black's tolerance, but leaves its hue at 0.4 of it.
constexpr double kMostHueOfGrey = 0.2;

struct Span {
    int left = 0;
    int right = 0;
};

// The columns of row `y` whose pixel centres lie in `area`, left to right,
// within a picture `width` pixels wide.
void spansOfRow(const ExtractionArea& area, int y, int width, std::vector<Span>& spans) {
    spans.clear();
    const auto columnsOf = [&](const PictureRect& r) {
        return Span{std::max(0, int(std::ceil(r.left))), std::min(width - 1, int(std::floor(r.right)))};
    };
    for (const PictureRect& r : area.limits) {
        const Span s = columnsOf(r);
        if (y >= r.top && y <= r.bottom && s.left <= s.right) {
            spans.push_back(s);
        }
    }
    // The limits' columns joined where they overlap or touch.
    std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.left < b.left; });
    std::size_t joined = 0;
    for (const Span s : spans) {
        if (joined > 0 && s.left <= spans[joined - 1].right + 1) {
            spans[joined - 1].right = std::max(spans[joined - 1].right, s.right);
        } else {
            spans[joined++] = s;
        }
    }
    spans.resize(joined);
    for (const PictureRect& r : area.excludes) {
        const Span out = columnsOf(r);
        if (y < r.top || y > r.bottom || out.left > out.right) {
            continue;
        }
        std::vector<Span> kept;
        for (const Span s : spans) {
            if (s.right < out.left || s.left > out.right) {
                kept.push_back(s);
                continue;
            }
            if (s.left < out.left) {
                kept.push_back({s.left, out.left - 1});
            }
            if (s.right > out.right) {
                kept.push_back({out.right + 1, s.right});
            }
        }
        spans = std::move(kept);
    }
}

PixelBox pixelsOf(const PictureRect& r, const PixelView& view) {
    return {std::max(0, int(std::ceil(r.left))), std::max(0, int(std::ceil(r.top))),
            std::min(view.width - 1, int(std::floor(r.right))),
            std::min(view.height - 1, int(std::floor(r.bottom)))};
}

// Pixel (x, y) added to `runs`, which it follows row by row, left to right.
void addPixel(std::vector<PixelRun>& runs, int x, int y) {
    if (!runs.empty() && runs.back().y == y && runs.back().right == x - 1) {
        runs.back().right = x;
    } else {
        runs.push_back({y, x, x});
    }
}

// The blobs of the pixels in `area` that `member` takes; nothing when stopped.
template <class Member>
std::optional<std::vector<BlobMask>> blobsInArea(const PixelView& view, const ExtractionArea& area,
                                                 Member member, const std::stop_token& stop) {
    const PixelBox bounds = pixelsOf(area.bounds(), view);
    std::vector<PixelRun> runs;
    std::vector<Span> spans;
    for (int y = bounds.top; y <= bounds.bottom; ++y) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        spansOfRow(area, y, view.width, spans);
        const std::uint32_t* row = view.pixels + std::ptrdiff_t(y) * view.stride;
        for (const Span& span : spans) {
            appendRuns(row, y, span.left, span.right, member, runs);
        }
    }
    return blobsOfRuns(runs);
}

// Whether the members of `blob` spread along one direction far more than
// across it and are thin, as a piece of a line is; a marker spreads alike
// every way, and two that overlap are thick.
bool isLinePiece(const BlobMask& blob) {
    if (greatestDepth(blob) >= 2) {
        return false;
    }
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = blob.box.top; y <= blob.box.bottom; ++y) {
        for (int x = blob.box.left; x <= blob.box.right; ++x) {
            if (blob.has(x, y)) {
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                sxy += double(x) * y;
            }
        }
    }
    const double n = blob.count;
    const double vx = sxx / n - (sx / n) * (sx / n);
    const double vy = syy / n - (sy / n) * (sy / n);
    const double cxy = sxy / n - (sx / n) * (sy / n);
    const double spread = vx + vy;
    const double difference = std::sqrt((vx - vy) * (vx - vy) + 4 * cxy * cxy);
    return spread > 0 && difference > 0.6 * spread;
}

// The blobs of the members of `blob` that `keep(x, y)` takes.
template <class Keep>
std::vector<BlobMask> blobsWithin(const BlobMask& blob, Keep keep) {
    std::vector<PixelRun> runs;
    for (int y = blob.box.top; y <= blob.box.bottom; ++y) {
        for (int x = blob.box.left; x <= blob.box.right; ++x) {
            if (blob.has(x, y) && keep(x, y)) {
                addPixel(runs, x, y);
            }
        }
    }
    return blobsOfRuns(runs);
}

bool fitsMarker(const BlobMask& blob) {
    return blob.box.width() <= kMaxMarkerSize + 2 && blob.box.height() <= kMaxMarkerSize + 2;
}

// The blobs of `blobs` that may each be one marker: thin lines peeled off,
// heaps of touching markers cut apart, solid ink larger than markers left
// out. A blob larger than a marker is taken apart among its pixels that
// `strong(x, y)` takes: the faint edges of a line through markers or of a
// grid line beside one would thicken the line and join what lies beside it.
template <class Strong>
std::optional<std::vector<BlobMask>> markerBlobs(const std::vector<BlobMask>& found, Strong strong,
                                                 bool insides, const std::stop_token& stop) {
    std::vector<BlobMask> blobs;
    for (const BlobMask& blob : found) {
        if (fitsMarker(blob)) {
            blobs.push_back(blob);
        } else {
            for (BlobMask& piece : blobsWithin(blob, strong)) {
                blobs.push_back(std::move(piece));
            }
        }
    }
    std::vector<BlobMask> parts;
    for (const BlobMask& blob : blobs) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        CompactParts compact = compactParts(blob, kMaxMarkerSize + 2, insides);
        for (BlobMask& part : compact.parts) {
            if (part.box.width() >= 3 && part.box.height() >= 3 && !isLinePiece(part)) {
                parts.push_back(std::move(part));
            }
        }
        for (const BlobMask& heap : compact.large) {
            if (heap.box.width() > kLargestHeap || heap.box.height() > kLargestHeap) {
                continue;
            }
            for (BlobMask& piece : separatedMarkers(heap)) {
                if (piece.box.width() <= kMaxMarkerSize + 2 &&
                    piece.box.height() <= kMaxMarkerSize + 2) {
                    parts.push_back(std::move(piece));
                }
            }
        }
    }
    if (parts.empty()) {
        return parts;
    }
    // Markers of a set share a size: a part much larger than most is
    // markers that touch.
    std::vector<int> counts;
    for (const BlobMask& part : parts) {
        counts.push_back(part.count);
    }
    std::nth_element(counts.begin(), counts.begin() + std::ptrdiff_t(counts.size() / 2),
                     counts.end());
    const int typical = counts[counts.size() / 2];
    std::vector<BlobMask> markers;
    for (BlobMask& part : parts) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        if (part.count * 2 > typical * 3) {
            std::vector<BlobMask> pieces = separatedMarkers(part);
            // Cut into a piece of less than two thirds of a marker, the part
            // was cut at a notch of it (where a grid line crosses it), not
            // between markers.
            const bool crumbled =
                std::any_of(pieces.begin(), pieces.end(),
                            [typical](const BlobMask& p) { return p.count * 3 < typical * 2; });
            if ((pieces.size() == 1 || crumbled) && part.count * 2 < typical * 5) {
                // The size of two markers, and no neck between them.
                pieces = halvedAlongItsLength(part);
            }
            for (BlobMask& piece : pieces) {
                markers.push_back(std::move(piece));
            }
        } else {
            markers.push_back(std::move(part));
        }
    }
    return markers;
}

// The blobs that may be markers among the pixels in `area` that `member`
// takes, those larger than a marker taken apart among the pixels that
// `strong(x, y)` takes (see markerBlobs); nothing when stopped.
template <class Member, class Strong>
std::optional<std::vector<BlobMask>> markersAmong(const PixelView& view, const ExtractionArea& area,
                                                  Member member, Strong strong,
                                                  const std::stop_token& stop) {
    const std::optional<std::vector<BlobMask>> blobs = blobsInArea(view, area, member, stop);
    if (!blobs) {
        return std::nullopt;
    }
    return markerBlobs(*blobs, strong, false, stop);
}

// Whether a line of text follows `marker` to its right, as in a legend's
// entry: along its middle rows, four or more strokes of a dark grey (text's
// colour) within 40 pixels of its right edge.
bool hasTextBeside(const PixelView& view, const BlobMask& marker, Rgb background, Rgb ink) {
    const int middle = (marker.box.top + marker.box.bottom) / 2;
    const int from = marker.box.right + 3;
    const int to = std::min(view.width - 1, marker.box.right + 40);
    int most = 0;
    for (int y = std::max(0, middle - 2); y <= std::min(view.height - 1, middle + 2); ++y) {
        int strokes = 0;
        bool inStroke = false;
        for (int x = from; x <= to; ++x) {
            const std::uint32_t p = view.at(x, y);
            const int r = redOf(p);
            const int g = greenOf(p);
            const int b = blueOf(p);
            const bool text = std::max({r, g, b}) - std::min({r, g, b}) < 48 && r + g + b < 330 &&
                              squaredDistance(background, p) > 80 * 80 &&
                              squaredDistance(ink, p) > 60 * 60;
            strokes += text && !inStroke;
            inStroke = text;
        }
        most = std::max(most, strokes);
    }
    return most >= 4;
}

// The boxes of the blobs among `blobs` that are letters of a line of text
// written in the markers' own colour, as a legend's: glyph-sized blobs on one
// baseline, each less than its height from the next, three or more of them
// in a row and not all of one size. Markers of a set, even side by side
// along a line of them, are all of one size.
std::vector<PixelBox> lettersAmong(const std::vector<BlobMask>& blobs) {
    std::vector<PixelBox> glyphs;
    for (const BlobMask& blob : blobs) {
        const PixelBox& b = blob.box;
        if (b.height() >= 4 && b.height() <= kMaxMarkerSize && b.width() <= 2 * b.height()) {
            glyphs.push_back(b);
        }
    }
    std::sort(glyphs.begin(), glyphs.end(),
              [](const PixelBox& a, const PixelBox& b) { return a.left < b.left; });
    const auto follows = [](const PixelBox& a, const PixelBox& b) {
        const int tall = std::max(a.height(), b.height());
        const int gap = b.left - a.right - 1;
        return gap >= 0 && gap <= tall && std::abs(a.bottom - b.bottom) <= std::max(2, tall / 5) &&
               2 * std::min(a.height(), b.height()) >= tall;
    };
    // Rows grown left to right: each glyph joins the row whose last glyph it
    // follows, or starts one. A row whose last glyph ends farther left than
    // any glyph may follow is closed, so that only the few rows near the
    // glyph are looked through.
    std::vector<std::vector<std::size_t>> rows;
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        std::erase_if(open, [&](std::size_t r) {
            return glyphs[rows[r].back()].right + kMaxMarkerSize + 1 < glyphs[i].left;
        });
        const auto row = std::find_if(open.begin(), open.end(), [&](std::size_t r) {
            return follows(glyphs[rows[r].back()], glyphs[i]);
        });
        if (row == open.end()) {
            open.push_back(rows.size());
            rows.push_back({i});
        } else {
            rows[*row].push_back(i);
        }
    }
    std::vector<PixelBox> letters;
    for (const std::vector<std::size_t>& row : rows) {
        if (row.size() < 3) {
            continue;
        }
        const auto [narrow, wide] = std::minmax_element(
            row.begin(), row.end(),
            [&](std::size_t a, std::size_t b) { return glyphs[a].width() < glyphs[b].width(); });
        const auto [low, tall] = std::minmax_element(
            row.begin(), row.end(),
            [&](std::size_t a, std::size_t b) { return glyphs[a].height() < glyphs[b].height(); });
        if (glyphs[*wide].width() - glyphs[*narrow].width() < 3 &&
            glyphs[*tall].height() - glyphs[*low].height() < 2) {
            continue;
        }
        for (std::size_t i : row) {
            letters.push_back(glyphs[i]);
        }
    }
    return letters;
}

// Whether `marker` is one of `letters`, a piece of one that the area's edge
// cut off after them, or a legend's entry: the first of them starting
// within 40 pixels of its right edge, level with its middle.
bool isLetterOrEntry(const BlobMask& marker, const std::vector<PixelBox>& letters) {
    const PixelBox& m = marker.box;
    const int middle = (m.top + m.bottom) / 2;
    const int centreX = (m.left + m.right) / 2;
    return std::any_of(letters.begin(), letters.end(), [&](const PixelBox& l) {
        const bool within = centreX >= l.left && centreX <= l.right && middle >= l.top &&
                            middle <= l.bottom;
        const bool beside = l.left > m.right && l.left <= m.right + 40 && middle >= l.top - 2 &&
                            middle <= l.bottom + 2;
        const int after = m.left - l.right - 1;
        const bool trailing = after >= 0 && after <= l.height() && m.top >= l.top - 2 &&
                              m.bottom <= l.bottom + 2;
        return within || beside || trailing;
    });
}

// Whether any pixel of `box`, or of the two pixels around it that a
// marker's rim may reach, lies under a grid line of `grid`.
bool touches(const PixelMask& grid, const PixelBox& box) {
    for (int y = box.top - 2; y <= box.bottom + 2; ++y) {
        for (int x = box.left - 2; x <= box.right + 2; ++x) {
            if (grid.masked(x, y)) {
                return true;
            }
        }
    }
    return false;
}

// Whether the members of `blob` depart from `background` towards `colour`
// in hue as well as in brightness (see kLeastHue), or, for a grey colour,
// hardly in hue at all (see kMostHueOfGrey).
bool hasTheHue(const PixelView& view, const BlobMask& blob, Rgb colour, Rgb background) {
    const double to[3] = {double(colour.red - background.red),
                          double(colour.green - background.green),
                          double(colour.blue - background.blue)};
    const double grey = (to[0] + to[1] + to[2]) / 3;
    const double hue[3] = {to[0] - grey, to[1] - grey, to[2] - grey};
    const double whole = to[0] * to[0] + to[1] * to[1] + to[2] * to[2];
    const double ofHue = hue[0] * hue[0] + hue[1] * hue[1] + hue[2] * hue[2];
    double sum[3] = {0, 0, 0};
    for (int y = blob.box.top; y <= blob.box.bottom; ++y) {
        for (int x = blob.box.left; x <= blob.box.right; ++x) {
            if (blob.has(x, y)) {
                const std::uint32_t p = view.at(x, y);
                sum[0] += redOf(p) - background.red;
                sum[1] += greenOf(p) - background.green;
                sum[2] += blueOf(p) - background.blue;
            }
        }
    }
    const double mean = (sum[0] + sum[1] + sum[2]) / 3;
    const double share = (sum[0] * to[0] + sum[1] * to[1] + sum[2] * to[2]) / whole;
    if (ofHue <= 0.04 * whole) {
        // A grey has no hue to tell it by, but a blob of a colour has one,
        // which JPEG's averaging of colours does not take away.
        const double blobHue = std::sqrt((sum[0] - mean) * (sum[0] - mean) +
                                         (sum[1] - mean) * (sum[1] - mean) +
                                         (sum[2] - mean) * (sum[2] - mean));
        return blobHue < kMostHueOfGrey * share * std::sqrt(whole);
    }
    const double shareOfHue =
        ((sum[0] - mean) * hue[0] + (sum[1] - mean) * hue[1] + (sum[2] - mean) * hue[2]) / ofHue;
    return shareOfHue >= kLeastHue * share;
}

std::vector<ViewPoint> inPictureOrder(std::vector<ViewPoint> points) {
    std::sort(points.begin(), points.end(),
              [](ViewPoint a, ViewPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return points;
}

// The centre of each of `markers` that lies in `area` and is no legend's.
// `member(x, y)` tells the pixels that the markers were found among, so that those
// around a marker that are not its own (a line peeled off it, a neighbour)
// do not count towards its centre.
// A marker on a grid line of its colour (in `grid`, where not null) is
// centred from its own ink alone, seen through the line.
template <class Member>
std::optional<std::vector<ViewPoint>> centres(const PixelView& view,
                                              const std::vector<BlobMask>& markers,
                                              const ExtractionArea& area, Rgb background,
                                              Member member, const PixelMask* grid,
                                              const std::stop_token& stop) {
    std::vector<ViewPoint> found;
    for (const BlobMask& marker : markers) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        const Rgb ink = solidColour(view, marker, background);
        if (hasTextBeside(view, marker, background, ink)) {
            continue;
        }
        // Centred as a snap on it centres it, from its own surroundings;
        // failing that (a snap there finds something else) from its pixels.
        const PixelBox& b = marker.box;
        const ViewPoint middle{(b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0};
        if (marker.centre) {
            if (area.contains(*marker.centre)) {
                found.push_back(*marker.centre);
            }
            continue;
        }
        const bool onGrid = grid != nullptr && touches(*grid, b);
        const MarkerSnap snap = onGrid ? MarkerSnap{} : snapToMarker(view, middle, 1);
        BlobCentre c{snap.centre.x, snap.centre.y, snap.size};
        // A snap that takes in more than the marker (a neighbour that
        // overlaps it along with it) is no centre of its own either.
        if (snap.outcome != MarkerSnap::Outcome::Snapped ||
            std::abs(snap.centre.x - middle.x) > b.width() / 2.0 ||
            std::abs(snap.centre.y - middle.y) > b.height() / 2.0 ||
            snap.size > 1.4 * std::max(b.width(), b.height())) {
            BlobMask others;
            others.box = {std::max(0, b.left - 2), std::max(0, b.top - 2),
                          std::min(view.width - 1, b.right + 2),
                          std::min(view.height - 1, b.bottom + 2)};
            others.in.assign(std::size_t(others.box.width()) * std::size_t(others.box.height()), 0);
            for (int y = others.box.top; y <= others.box.bottom; ++y) {
                for (int x = others.box.left; x <= others.box.right; ++x) {
                    const bool other = !marker.has(x, y) && member(x, y);
                    others.in[std::size_t(y - others.box.top) * std::size_t(others.box.width()) +
                              std::size_t(x - others.box.left)] = other;
                    others.count += other;
                }
            }
            c = centreOfBlob(view, marker, background, ink, &others, onGrid ? grid : nullptr);
        }
        if (area.contains({c.x, c.y})) {
            found.push_back({c.x, c.y});
        }
    }
    return inPictureOrder(std::move(found));
}

// The share of `colour` in a pixel's mix of it and `background`, pixels
// of other colours (a grid, other series) taking no share.
LineInk inkOf(Rgb colour, Rgb background) {
    return lineInk(colour, background, 0.55 * rgbDistance(colour, background));
}

// Which samples a comparison leaves out: one byte a sample, non-zero for one
// that lies on ink of something else.
using SampleMask = std::vector<std::uint8_t>;

// The normalised cross-correlation of two equal sets of samples over those
// that `out` keeps, their means taken off; -1 where either is flat there.
double correlation(const std::vector<double>& a, const std::vector<double>& b,
                   const SampleMask& out) {
    double n = 0, ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!out[i]) {
            n += 1;
            ma += a[i];
            mb += b[i];
        }
    }
    if (n == 0) {
        return -1;
    }
    ma /= n;
    mb /= n;
    double cross = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!out[i]) {
            cross += (a[i] - ma) * (b[i] - mb);
            aa += (a[i] - ma) * (a[i] - ma);
            bb += (b[i] - mb) * (b[i] - mb);
        }
    }
    return aa > 0 && bb > 0 ? cross / std::sqrt(aa * bb) : -1;
}

// The ring, half a pixel wide, about the centre of each sample of a square
// of 2 half + 1 samples at whole steps from a point `offset` off the middle
// one, the centre.
std::vector<std::size_t> ringsOf(int half, ViewPoint offset) {
    const std::size_t side = std::size_t(2 * half + 1);
    std::vector<std::size_t> ring(side * side);
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const int i = int(k % side) - half, j = int(k / side) - half;
        ring[k] = std::size_t(2 * std::hypot(i - offset.x, j - offset.y));
    }
    return ring;
}

// Samples of a shape (see ringsOf) less their mean at each distance from the
// centre over those that `out` keeps: what of the shape is not round, which
// tells a diamond from a circle however blurred both are. Samples left out
// are 0.
std::vector<double> unround(const std::vector<double>& samples,
                            const std::vector<std::size_t>& ring, const SampleMask& out) {
    std::vector<double> sum(std::size_t(*std::max_element(ring.begin(), ring.end())) + 1, 0),
        count(sum.size(), 0);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (!out[k]) {
            sum[ring[k]] += samples[k];
            count[ring[k]] += 1;
        }
    }
    std::vector<double> rest(samples.size(), 0);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (!out[k]) {
            rest[k] = samples[k] - sum[ring[k]] / count[ring[k]];
        }
    }
    return rest;
}

// The mean of the samples that `out` keeps; 0 where it keeps none.
double keptMean(const std::vector<double>& samples, const SampleMask& out) {
    double n = 0, sum = 0;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (!out[k]) {
            n += 1;
            sum += samples[k];
        }
    }
    return sum / std::max(1.0, n);
}

// The share of what is not round (see unround) in the spread of the samples
// that `out` keeps about their mean: 0.005 to 0.025 for a circle, 0.03 and
// more for a diamond or a square, blurred or not.
double roundness(const std::vector<double>& samples, const std::vector<std::size_t>& ring,
                 const SampleMask& out) {
    const std::vector<double> rest = unround(samples, ring, out);
    const double mean = keptMean(samples, out);
    double spread = 0, notRound = 0;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (!out[k]) {
            spread += (samples[k] - mean) * (samples[k] - mean);
            notRound += rest[k] * rest[k];
        }
    }
    return spread > 0 ? notRound / spread : 0;
}

// The four-fold turn about the centre, `offset` off the middle one, of each
// sample of a square of 2 half + 1 samples at whole steps: its cosine and
// sine, by which fourFold weighs the samples.
struct FourFoldTurn {
    std::vector<double> cosine, sine;
};

FourFoldTurn fourFoldTurnOf(int half, ViewPoint offset) {
    const std::size_t side = std::size_t(2 * half + 1);
    FourFoldTurn turn;
    for (std::size_t k = 0; k < side * side; ++k) {
        const double angle = 4 * std::atan2(double(int(k / side) - half) - offset.y,
                                            double(int(k % side) - half) - offset.x);
        turn.cosine.push_back(std::cos(angle));
        turn.sine.push_back(std::sin(angle));
    }
    return turn;
}

// The share of the four-fold part of what is not round (see unround), as a
// square's or a diamond's corners make it, in the spread of the samples that
// `out` keeps: a circle's roughness, JPEG's or a line's faint edges have
// little of it.
double fourFold(const std::vector<double>& samples, const std::vector<std::size_t>& ring,
                const FourFoldTurn& turn, const SampleMask& out) {
    const std::vector<double> rest = unround(samples, ring, out);
    const double mean = keptMean(samples, out);
    double spread = 0, a = 0, b = 0, aa = 0, bb = 0;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (out[k]) {
            continue;
        }
        const double c = turn.cosine[k], s = turn.sine[k];
        spread += (samples[k] - mean) * (samples[k] - mean);
        a += rest[k] * c;
        b += rest[k] * s;
        aa += c * c;
        bb += s * s;
    }
    return spread > 0 && aa > 0 && bb > 0 ? (a * a / aa + b * b / bb) / spread : 0;
}

// The coverage by `ink` around `centre`, at whole steps from it less
// `offset`, 2 half + 1 samples square: how much of the pixels at each sample
// a marker of `ink`'s colour covers, between pixel centres by bilinear
// interpolation; 0 outside the picture.
std::vector<double> coverageAround(const PixelView& view, ViewPoint centre, int half,
                                   ViewPoint offset, const LineInk& ink) {
    // Each pixel's coverage is worked out once, though up to four samples
    // read it.
    const std::size_t side = std::size_t(2 * half + 1);
    std::vector<int> column(side), row(side);
    std::vector<double> across(side), down(side);
    for (int k = -half; k <= half; ++k) {
        const std::size_t at = std::size_t(k + half);
        const double x = centre.x + k - offset.x;
        const double y = centre.y + k - offset.y;
        column[at] = int(std::floor(x));
        row[at] = int(std::floor(y));
        across[at] = x - column[at];
        down[at] = y - row[at];
    }
    const int left = *std::min_element(column.begin(), column.end());
    const int top = *std::min_element(row.begin(), row.end());
    const int w = *std::max_element(column.begin(), column.end()) - left + 2;
    const int h = *std::max_element(row.begin(), row.end()) - top + 2;
    std::vector<double> cover(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int px = left + x, py = top + y;
            cover[std::size_t(y * w + x)] =
                view.contains(px, py) ? double(ink.coverage(view.at(px, py))) : 0.0;
        }
    }
    std::vector<double> samples;
    samples.reserve(side * side);
    for (std::size_t j = 0; j < side; ++j) {
        const double* above = cover.data() + std::size_t(row[j] - top) * std::size_t(w);
        const double* below = above + w;
        const double fy = down[j];
        for (std::size_t i = 0; i < side; ++i) {
            const std::size_t x0 = std::size_t(column[i] - left);
            const double fx = across[i];
            samples.push_back((1 - fy) * ((1 - fx) * above[x0] + fx * above[x0 + 1]) +
                              fy * ((1 - fx) * below[x0] + fx * below[x0 + 1]));
        }
    }
    return samples;
}

// The pixels within `box` of ink other than the marker's own pixels `own`:
// a line through it or a grid line behind it, peeled off it, or a neighbour
// that overlaps it; each such pixel (one that `ink` covers by kOtherInk or
// more) with the pixels around it, its faint anti-aliased edge. Fainter
// pixels about a marker (JPEG's ringing) are no other ink: taking them would
// take the marker's outline with them.
BlobMask otherInk(const PixelView& view, const BlobMask& own, const PixelBox& box,
                  const LineInk& ink) {
    BlobMask other;
    other.box = box;
    const int w = box.width();
    other.in.assign(std::size_t(w) * std::size_t(box.height()), 0);
    for (int y = std::max(0, box.top); y <= std::min(view.height - 1, box.bottom); ++y) {
        for (int x = std::max(0, box.left); x <= std::min(view.width - 1, box.right); ++x) {
            if (own.has(x, y) || ink.coverage(view.at(x, y)) < kOtherInk) {
                continue;
            }
            for (int ny = std::max(box.top, y - 1); ny <= std::min(box.bottom, y + 1); ++ny) {
                for (int nx = std::max(box.left, x - 1); nx <= std::min(box.right, x + 1); ++nx) {
                    other.in[std::size_t(ny - box.top) * std::size_t(w) +
                             std::size_t(nx - box.left)] = 1;
                }
            }
        }
    }
    return other;
}

// The pixels about `centre` that comparisons with an example 2 half + 1
// samples across read, with room for the centre to move by `room`.
PixelBox aboutCentre(ViewPoint centre, int half, int room) {
    const int x = int(std::lround(centre.x));
    const int y = int(std::lround(centre.y));
    return {x - half - room - 1, y - half - room - 1, x + half + room + 1, y + half + room + 1};
}

// The samples around `centre` (taken as coverageAround takes them) whose
// nearest pixel is in `other`.
SampleMask samplesOn(const BlobMask& other, ViewPoint centre, int half, ViewPoint offset) {
    SampleMask out;
    out.reserve(std::size_t(2 * half + 1) * std::size_t(2 * half + 1));
    std::vector<int> columns;
    for (int i = -half; i <= half; ++i) {
        columns.push_back(int(std::lround(centre.x + i - offset.x)));
    }
    for (int j = -half; j <= half; ++j) {
        const int y = int(std::lround(centre.y + j - offset.y));
        for (const int x : columns) {
            out.push_back(other.has(x, y));
        }
    }
    return out;
}

// `mask`, of 2 half + 1 samples square, with every sample beside one it
// leaves out left out too.
SampleMask grown(const SampleMask& mask, int half) {
    const int side = 2 * half + 1;
    SampleMask out = mask;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            if (!mask[std::size_t(j * side + i)]) {
                continue;
            }
            for (int nj = std::max(0, j - 1); nj <= std::min(side - 1, j + 1); ++nj) {
                for (int ni = std::max(0, i - 1); ni <= std::min(side - 1, i + 1); ++ni) {
                    out[std::size_t(nj * side + ni)] = 1;
                }
            }
        }
    }
    return out;
}

// An example to compare markers with: its coverage around its centre, which
// lies `offset` from the middle sample, and the samples of it that other ink
// reaches.
struct Example {
    std::vector<double> pattern;
    SampleMask foreign;
    int half = 0;
    ViewPoint offset;
    std::vector<std::size_t> ring;
    FourFoldTurn turn;
    // Whether it is round (see kRound), over the samples that other ink of
    // its own, and a sample around it, leaves: a diamond compared on part of
    // its pixels may look round there, and a circle with a line through it
    // unround beside the line's faint edges that JPEG spreads.
    bool round = false;
};

// A marker cut from a neighbour is centred where it is this alike to itself
// turned half round or more.
constexpr double kLeastHalfTurnLikeness = 0.99;

// Of the samples, at least this share is compared: a marker all but hidden
// by other ink, or an example that is, tells too little.
constexpr double kLeastCompared = 0.5;

// A marker's coverage about a centre beside an example's, over the samples
// that other ink of neither reaches.
struct Comparison {
    std::vector<double> patch;
    SampleMask out;
    double likeness = -1;  // their correlation there; -1 where too little is compared
};

// The example's samples blurred as a marker's are when sampled about
// `centre`: the example is sampled on its pixels, a marker between them,
// and interpolating `f` of the way between pixels blurs by a variance of
// f (1 - f) along each axis. A thin ring blurred so correlates with the
// sharp one just under kLeastLikeness; three taps of that variance blur the
// example alike.
std::vector<double> blurredAs(const Example& example, ViewPoint centre) {
    const int side = 2 * example.half + 1;
    const auto fraction = [](double v) { return v - std::floor(v); };
    const double fx = fraction(centre.x - example.offset.x);
    const double fy = fraction(centre.y - example.offset.y);
    const double ax = fx * (1 - fx) / 2, ay = fy * (1 - fy) / 2;
    const std::vector<double>& p = example.pattern;
    std::vector<double> across(p.size()), blurred(p.size());
    const auto at = [side](int i, int j) { return std::size_t(j * side + i); };
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            across[at(i, j)] =
                (1 - 2 * ax) * p[at(i, j)] +
                ax * (p[at(std::max(0, i - 1), j)] + p[at(std::min(side - 1, i + 1), j)]);
        }
    }
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            blurred[at(i, j)] =
                (1 - 2 * ay) * across[at(i, j)] +
                ay * (across[at(i, std::max(0, j - 1))] + across[at(i, std::min(side - 1, j + 1))]);
        }
    }
    return blurred;
}

Comparison compared(const PixelView& view, const Example& example, ViewPoint centre,
                    const BlobMask& other, const LineInk& ink) {
    Comparison c;
    c.out = samplesOn(other, centre, example.half, example.offset);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < c.out.size(); ++k) {
        c.out[k] = c.out[k] || example.foreign[k];
        kept += !c.out[k];
    }
    if (double(kept) < kLeastCompared * double(c.out.size())) {
        return c;
    }
    c.patch = coverageAround(view, centre, example.half, example.offset, ink);
    c.likeness = correlation(blurredAs(example, centre), c.patch, c.out);
    return c;
}

// A marker's coverage about a centre beside an example's, over all the
// samples, other ink and all.
Comparison comparedWhole(const PixelView& view, const Example& example, ViewPoint centre,
                         const LineInk& ink) {
    Comparison c;
    c.out.assign(example.pattern.size(), 0);
    c.patch = coverageAround(view, centre, example.half, example.offset, ink);
    c.likeness = correlation(blurredAs(example, centre), c.patch, c.out);
    return c;
}

// The centre near `start` at which `score(centre)` is highest, to a
// sixteenth of a pixel, within two pixels of it.
template <class Score>
ViewPoint bestCentre(ViewPoint start, Score score) {
    ViewPoint best = start;
    double step = 0.5;
    double bestScore = score(start);
    for (int round = 0; round < 4; ++round) {
        const ViewPoint from = best;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const ViewPoint at{from.x + dx * step, from.y + dy * step};
                const double s = score(at);
                if (s > bestScore) {
                    bestScore = s;
                    best = at;
                }
            }
        }
        step /= 2;
    }
    return best;
}

// The centre near `start` at which the marker compares best with `example`
// (see compared): for a marker cut from a neighbour that overlaps it, whose
// pixels alone no longer tell its centre.
ViewPoint bestMatch(const PixelView& view, const Example& example, ViewPoint start,
                    const BlobMask& other, const LineInk& ink) {
    return bestCentre(
        start, [&](ViewPoint at) { return compared(view, example, at, other, ink).likeness; });
}

// How alike the coverage by `ink` about `at`, 2 half + 1 samples square, is
// to itself turned half round, over the samples that neither turn puts on
// `other` ink (a circle, a square, a diamond, a plus and a cross are each
// alike turned half round about their centres).
double halfTurnLikeness(const PixelView& view, ViewPoint at, int half, const BlobMask& other,
                        const LineInk& ink) {
    const std::vector<double> samples = coverageAround(view, at, half, {0, 0}, ink);
    const SampleMask on = samplesOn(other, at, half, {0, 0});
    const std::size_t n = samples.size();
    SampleMask out(n);
    std::vector<double> turned(n);
    for (std::size_t k = 0; k < n; ++k) {
        out[k] = on[k] || on[n - 1 - k];
        turned[k] = samples[n - 1 - k];
    }
    return correlation(samples, turned, out);
}

// Whether a marker whose comparison with `example` is `c` is like it
// whatever their colours: their coverage sampled at the same places relative
// to their centres correlates over the samples that neither's other ink
// reaches, and they are alike there in what is not round of them (see
// markersLike).
bool isLike(const Example& example, const Comparison& c, bool cut) {
    if (c.likeness < kLeastLikeness) {
        return false;
    }
    const double exampleRoundness = roundness(example.pattern, example.ring, c.out);
    if (example.round) {
        return roundness(c.patch, example.ring, c.out) < exampleRoundness + kRoundMargin &&
               fourFold(c.patch, example.ring, example.turn, c.out) <
                   fourFold(example.pattern, example.ring, example.turn, c.out) + kFourFoldMargin;
    }
    const double candidateRoundness = roundness(c.patch, example.ring, c.out);
    return candidateRoundness >= kLeastUnround &&
           candidateRoundness >= kLeastUnroundShare * exampleRoundness &&
           correlation(unround(example.pattern, example.ring, c.out),
                       unround(c.patch, example.ring, c.out),
                       c.out) >= (cut ? kLeastCutUnroundLikeness : kLeastUnroundLikeness);
}

// The example of a marker at `centre`, `size` across, of `colour`, whose own
// pixels are `own` (none where the area does not hold it): its coverage about
// its centre over its box and a margin; nothing where that reaches past the
// picture's edge.
std::optional<Example> exampleAt(const PixelView& view, ViewPoint centre, double size, Rgb colour,
                                 Rgb background, const BlobMask* own) {
    Example like;
    like.half = int(std::ceil(size / 2)) + 2;
    const int half = like.half;
    const int cx = int(std::lround(centre.x));
    const int cy = int(std::lround(centre.y));
    if (cx - half < 0 || cy - half < 0 || cx + half >= view.width || cy + half >= view.height) {
        return std::nullopt;
    }
    like.offset = {centre.x - cx, centre.y - cy};
    const LineInk ink = inkOf(colour, background);
    like.pattern = coverageAround(view, {double(cx), double(cy)}, half, {0, 0}, ink);
    like.ring = ringsOf(half, like.offset);
    like.turn = fourFoldTurnOf(half, like.offset);
    like.foreign = own ? samplesOn(otherInk(view, *own, aboutCentre(centre, half, 0), ink), centre,
                                   half, like.offset)
                       : SampleMask(like.pattern.size(), 0);
    like.round = roundness(like.pattern, like.ring, grown(like.foreign, half)) < kRound;
    return like;
}

// The blob of `blobs` that is the marker centred at `centre`: the one whose
// box's middle is nearest to it, within 2 pixels; none where none is.
const BlobMask* blobAt(const std::vector<BlobMask>& blobs, ViewPoint centre) {
    const BlobMask* at = nullptr;
    double nearest = 2;
    for (const BlobMask& c : blobs) {
        const PixelBox& b = c.box;
        const double d =
            std::hypot((b.left + b.right) / 2.0 - centre.x, (b.top + b.bottom) / 2.0 - centre.y);
        if (d < nearest) {
            nearest = d;
            at = &c;
        }
    }
    return at;
}

// The centre of a marker whose pixels are `own` and whose snap is at
// `snapped`, `size` across, beside `other` ink of its colour `ink`. A snap on
// a marker that touches ink of another colour (a grid line beside a diamond
// or a circle) takes some of it in and is pulled towards it, by up to 2 px:
// where the marker's own pixels tell a centre more than a pixel away about
// which it is more alike to itself turned half round, that is its centre (a
// line of its own colour through it, peeled off, leaves its own pixels
// lopsided, and their centre is no better). Nothing where the snap stands.
std::optional<BlobCentre> ownCentre(const PixelView& view, const BlobMask& own, ViewPoint snapped,
                                    Rgb colour, Rgb background, const BlobMask& other,
                                    const LineInk& ink) {
    const BlobCentre mine = centreOfBlob(view, own, background, colour, &other);
    if (std::hypot(mine.x - snapped.x, mine.y - snapped.y) <= 1) {
        return std::nullopt;
    }
    const int half = int(std::ceil(mine.size / 2)) + 2;
    if (halfTurnLikeness(view, {mine.x, mine.y}, half, other, ink) <=
        halfTurnLikeness(view, snapped, half, other, ink)) {
        return std::nullopt;
    }
    return mine;
}

// A marker found like an example that no other ink comes near.
struct Clearest {
    ViewPoint centre;
    Rgb colour;
    const BlobMask* blob = nullptr;
    double likeness = -1;
};

// The centres of the markers among the candidates in `area` like an
// example, and the clearest of them, the one most like it of those that no
// other ink comes near.
struct Search {
    std::vector<ViewPoint> alike;
    std::optional<Clearest> clearest;
};

// A candidate made ready to be compared with an example `half` samples
// from its centre: its centre as a snap finds it, its colour and the ink of
// other things around it.
struct Prepared {
    const BlobMask* blob = nullptr;
    ViewPoint middle;  // of its box
    ViewPoint centre;
    Rgb colour;
    LineInk ink;
    // Cut from a neighbour, or its snap takes in more than it (a neighbour
    // that overlaps it): it has no centre of its own pixels.
    bool cut = false;
    BlobMask other;
};

// The candidates as large as a marker `size` across may be, each made ready
// to be compared with an example `half` samples from its centre.
std::optional<std::vector<Prepared>> prepared(const PixelView& view,
                                              const std::vector<BlobMask>& candidates, double size,
                                              int half, Rgb background,
                                              const std::stop_token& stop) {
    std::vector<Prepared> ready;
    for (const BlobMask& c : candidates) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        const PixelBox& b = c.box;
        const int across = std::max(b.width(), b.height());
        if (across < 0.6 * size - 1 || across > 1.5 * size + 2) {
            continue;
        }
        // Compared with the example centre on centre, to a fraction of a pixel;
        // the centre found for that is the marker's. The snap reaches from
        // the middle of an open marker to its ring.
        const ViewPoint middle{(b.left + b.right) / 2.0, (b.top + b.bottom) / 2.0};
        const MarkerSnap there = snapToMarker(view, middle, across / 2.0);
        if (there.outcome != MarkerSnap::Outcome::Snapped) {
            continue;
        }
        const bool cut = c.cut || std::abs(there.centre.x - middle.x) > b.width() / 2.0 ||
                         std::abs(there.centre.y - middle.y) > b.height() / 2.0 ||
                         there.size > 1.4 * across;
        const LineInk ink = inkOf(there.colour, background);
        BlobMask other = otherInk(view, c, aboutCentre(middle, half, cut ? 3 : 1), ink);
        ViewPoint centre = there.centre;
        // Only a snap pulled off the middle of the blob's box can have
        // taken in ink beside it.
        if (!cut && (std::abs(there.centre.x - middle.x) > 0.75 ||
                     std::abs(there.centre.y - middle.y) > 0.75)) {
            if (const std::optional<BlobCentre> mine =
                    ownCentre(view, c, there.centre, there.colour, background, other, ink)) {
                centre = {mine->x, mine->y};
            }
        }
        ready.push_back({&c, middle, centre, there.colour, ink, cut, std::move(other)});
    }
    return ready;
}

std::optional<Search> search(const PixelView& view, const Example& example,
                             const std::vector<Prepared>& candidates, const ExtractionArea& area,
                             Rgb background, const std::stop_token& stop) {
    Search found;
    const int half = example.half;
    for (const Prepared& c : candidates) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        // A marker with no centre of its own pixels is centred where it
        // compares best with the example, its neighbour left out.
        const ViewPoint centre =
            c.cut ? bestMatch(view, example, c.blob->centre.value_or(c.middle), c.other, c.ink)
                  : c.centre;
        // A marker found from two blobs (one with something touching it)
        // snaps to the same centre from both: taken once.
        const bool taken = std::any_of(found.alike.begin(), found.alike.end(), [&](ViewPoint p) {
            // Further than a pixel along either axis is further than one
            // pixel away, hypot or not.
            return std::abs(p.x - centre.x) <= 1 && std::abs(p.y - centre.y) <= 1 &&
                   std::hypot(p.x - centre.x, p.y - centre.y) < 1;
        });
        if (taken || std::abs(centre.x - c.middle.x) > 2 + half ||
            std::abs(centre.y - c.middle.y) > 2 + half || !area.contains(centre)) {
            continue;
        }
        const Comparison comparison = compared(view, example, centre, c.other, c.ink);
        // Where other ink hides too much of a marker's shape (a grid line
        // through a diamond's middle), the marker may still be like the
        // example taken whole, the other ink and all.
        if (!(isLike(example, comparison, c.cut) ||
              (!c.cut && isLike(example, comparedWhole(view, example, centre, c.ink), false))) ||
            hasTextBeside(view, *c.blob, background, c.colour)) {
            continue;
        }
        found.alike.push_back(centre);
        const SampleMask own = samplesOn(c.other, centre, half, example.offset);
        const bool clear =
            !c.cut && std::none_of(own.begin(), own.end(), [](std::uint8_t o) { return o != 0; });
        if (clear && (!found.clearest || comparison.likeness > found.clearest->likeness)) {
            found.clearest = Clearest{centre, c.colour, c.blob, comparison.likeness};
        }
    }
    return found;
}

}  // namespace

std::optional<std::vector<ViewPoint>> markersOfColour(const PixelView& view, Rgb colour,
                                                      int tolerance, const ExtractionArea& area,
                                                      std::stop_token stop) {
    if (view.width <= 0 || view.height <= 0) {
        return std::vector<ViewPoint>{};
    }
    const PictureRect bounds = area.bounds();
    const Rgb background = dominantColour(view, pixelsOf(bounds, view));
    const LineInk ink = lineInk(colour, background, std::clamp(tolerance, 1, 442));
    // Nearer the background than the least share, a pixel is no member
    // whatever its hue: most pixels are told by that alone.
    const double apart = rgbDistance(colour, background);
    const int nearest = int(std::ceil(kLeastShare * kLeastShare * apart * apart));
    const auto member = [&](std::uint32_t p) {
        return squaredDistance(background, p) >= nearest && ink.coverage(p) >= kLeastShare;
    };
    std::optional<std::vector<BlobMask>> blobs = blobsInArea(view, area, member, stop);
    if (!blobs) {
        return std::nullopt;
    }
    // A grid line of the colour joins all that touches it into a blob
    // across the area: only then is the grid looked for, and its pixels
    // taken out of the blobs but where a marker covers them (a scan's noise
    // breaks off pieces of it).
    const PixelBox within = pixelsOf(bounds, view);
    PixelMask grid;
    if (std::any_of(blobs->begin(), blobs->end(), [&](const BlobMask& b) {
            return !fitsMarker(b) && (4 * b.box.width() >= 3 * within.width() ||
                                      4 * b.box.height() >= 3 * within.height());
        })) {
        const std::vector<GridLine> lines =
            findGridLines(view, bounds, [&stop] { return stop.stop_requested(); });
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        grid = gridOfInk(view, ink, lines, bounds);
    }
    const bool onGrid =
        std::any_of(grid.bytes.begin(), grid.bytes.end(), [](std::uint8_t b) { return b != 0; });
    const auto seen = [&](int x, int y) {
        return !onGrid || !grid.masked(x, y) ||
               seenAcrossGrid(view, ink, grid, x, y) >= kLeastShare;
    };
    if (onGrid) {
        std::vector<BlobMask> kept;
        for (BlobMask& blob : *blobs) {
            if (!touches(grid, blob.box)) {
                kept.push_back(std::move(blob));
                continue;
            }
            for (BlobMask& piece : blobsWithin(blob, seen)) {
                kept.push_back(std::move(piece));
            }
        }
        *blobs = std::move(kept);
    }
    const std::vector<PixelBox> letters = lettersAmong(*blobs);
    // An open marker on a line keeps its inside through the peeling of the
    // line, and its ring, anti-aliased, through the taking apart by the
    // colour's own shade, which leaves gaps in it.
    for (BlobMask& blob : *blobs) {
        if (!fitsMarker(blob)) {
            blob = withInsides(blob, kMaxMarkerSize + 2);
        }
    }
    const int limit = std::clamp(tolerance, 0, 442);
    const auto strong = [&](int x, int y) {
        const std::uint32_t p = view.at(x, y);
        return !member(p) || squaredDistance(colour, p) <= limit * limit;
    };
    std::optional<std::vector<BlobMask>> markers = markerBlobs(*blobs, strong, true, stop);
    if (!markers) {
        return std::nullopt;
    }
    std::erase_if(*markers, [&](const BlobMask& m) {
        return !hasTheHue(view, m, colour, background) || isLetterOrEntry(m, letters);
    });
    const auto memberAt = [&](int x, int y) { return member(view.at(x, y)) && seen(x, y); };
    return centres(view, *markers, area, background, memberAt, onGrid ? &grid : nullptr, stop);
}

std::optional<std::vector<ViewPoint>> markersLike(const PixelView& view, ViewPoint example,
                                                  const ExtractionArea& area,
                                                  std::stop_token stop) {
    const MarkerSnap snap = snapToMarker(view, example, 10);
    if (snap.outcome != MarkerSnap::Outcome::Snapped) {
        return std::vector<ViewPoint>{};
    }
    const Rgb background = dominantColour(view, pixelsOf(area.bounds(), view));
    const auto member = [background](std::uint32_t p) {
        return squaredDistance(background, p) >= kFaintest * kFaintest;
    };
    const std::optional<std::vector<BlobMask>> candidates =
        markersAmong(view, area, member, [](int, int) { return true; }, stop);
    if (!candidates) {
        return std::nullopt;
    }
    // A snap on a marker that overlaps another centres it on both, and no
    // example tells its own centre yet: that is where it is most alike to
    // itself turned half round, its neighbour left out, where it is nearly
    // the same turned so (where the frame or a line hides much of a marker,
    // it may be far from it anywhere).
    const BlobMask* own = blobAt(*candidates, snap.centre);
    ViewPoint centre = snap.centre;
    double size = snap.size;
    if (own && !own->cut) {
        // The example is otherwise the marker and the line's edge.
        const LineInk ink = inkOf(snap.colour, background);
        const BlobMask other =
            otherInk(view, *own, aboutCentre(snap.centre, kMaxMarkerSize, 0), ink);
        if (const std::optional<BlobCentre> mine =
                ownCentre(view, *own, snap.centre, snap.colour, background, other, ink)) {
            centre = {mine->x, mine->y};
            size = mine->size;
        }
    }
    if (own && own->cut) {
        const int half = int(std::ceil(snap.size / 2)) + 2;
        const LineInk ink = inkOf(snap.colour, background);
        const BlobMask other = otherInk(view, *own, aboutCentre(snap.centre, half, 3), ink);
        const ViewPoint turned = bestCentre(snap.centre, [&](ViewPoint at) {
            return halfTurnLikeness(view, at, half, other, ink);
        });
        const double likeness = halfTurnLikeness(view, turned, half, other, ink);
        if (likeness >= kLeastHalfTurnLikeness &&
            likeness > halfTurnLikeness(view, snap.centre, half, other, ink) + 0.02) {
            centre = turned;
        }
    }
    const std::optional<Example> pressed =
        exampleAt(view, centre, size, snap.colour, background, own);
    if (!pressed) {
        return std::vector<ViewPoint>{};
    }
    const std::optional<std::vector<Prepared>> ready =
        prepared(view, *candidates, size, pressed->half, background, stop);
    if (!ready) {
        return std::nullopt;
    }
    std::optional<Search> found = search(view, *pressed, *ready, area, background, stop);
    // Compared on part of its pixels alone (a line crosses it, a neighbour
    // overlaps it), the example tells a circle from a square or a diamond
    // less well: the markers are compared with the clearest one like it
    // instead, where one is clear of all other ink.
    const bool hidden = std::any_of(pressed->foreign.begin(), pressed->foreign.end(),
                                    [](std::uint8_t f) { return f != 0; });
    if (found && hidden && found->clearest) {
        const Clearest& c = *found->clearest;
        if (const std::optional<Example> clearer =
                exampleAt(view, c.centre, size, c.colour, background, c.blob)) {
            found = search(view, *clearer, *ready, area, background, stop);
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return inPictureOrder(std::move(found->alike));
}

std::optional<std::vector<ViewPoint>> extractMarkers(const PixelView& view,
                                                     const ExtractionSettings& settings,
                                                     const ExtractionArea& area,
                                                     std::stop_token stop) {
    if (settings.what != ExtractionSettings::Target::Markers) {
        return std::vector<ViewPoint>{};
    }
    if (settings.templateAt) {
        return markersLike(view, *settings.templateAt, area, stop);
    }
    if (settings.colour) {
        return markersOfColour(view, *settings.colour, settings.tolerance, area, stop);
    }
    return std::vector<ViewPoint>{};
}
