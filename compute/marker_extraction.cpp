// SPDX-License-Identifier: MIT
#include "marker_extraction.h"

#include <algorithm>
#include <cmath>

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
// more (0.038 clean, 0.028 at JPEG quality 60, 0.020 on a scan), while a
// circle's own noise varies by less.
constexpr double kRoundMargin = 0.01;
// A marker like one that is not round is not round either: on a scan a
// circle's noise, offset from the example's centre found a little off, can
// correlate with what is not round of a diamond (up to 0.65), but a circle
// stays below this share of what is not round, and a diamond or a square,
// however blurred, above it.
constexpr double kLeastUnround = kRound / 2;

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
            // A pixel like the one before it is taken as that one was: most
            // of a picture is runs of one colour, the background's above all.
            std::uint32_t last = row[span.left];
            bool taken = member(last);
            for (int x = span.left; x <= span.right; ++x) {
                if (row[x] != last) {
                    last = row[x];
                    taken = member(last);
                }
                if (!taken) {
                    continue;
                }
                if (!runs.empty() && runs.back().y == y && runs.back().right == x - 1) {
                    runs.back().right = x;
                } else {
                    runs.push_back({y, x, x});
                }
            }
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

// The blobs of `blobs` that may each be one marker: thin lines peeled off,
// heaps of touching markers cut apart, solid ink larger than markers left
// out.
std::optional<std::vector<BlobMask>> markerBlobs(const std::vector<BlobMask>& blobs,
                                                 const std::stop_token& stop) {
    std::vector<BlobMask> parts;
    for (const BlobMask& blob : blobs) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        CompactParts compact = compactParts(blob, kMaxMarkerSize + 2);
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
            if (pieces.size() == 1 && part.count * 2 < typical * 5) {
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
// takes; nothing when stopped.
template <class Member>
std::optional<std::vector<BlobMask>> markersAmong(const PixelView& view, const ExtractionArea& area,
                                                  Member member, const std::stop_token& stop) {
    const std::optional<std::vector<BlobMask>> blobs = blobsInArea(view, area, member, stop);
    if (!blobs) {
        return std::nullopt;
    }
    return markerBlobs(*blobs, stop);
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

std::vector<ViewPoint> inPictureOrder(std::vector<ViewPoint> points) {
    std::sort(points.begin(), points.end(),
              [](ViewPoint a, ViewPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return points;
}

// The centre of each of `markers` that lies in `area` and is no legend's.
// `member` tells the pixels that the markers were found among, so that those
// around a marker that are not its own (a line peeled off it, a neighbour)
// do not count towards its centre.
template <class Member>
std::optional<std::vector<ViewPoint>> centres(const PixelView& view,
                                              const std::vector<BlobMask>& markers,
                                              const ExtractionArea& area, Rgb background,
                                              Member member, const std::stop_token& stop) {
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
        const MarkerSnap snap = snapToMarker(view, middle, 1);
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
                    const bool other = !marker.has(x, y) && member(view.at(x, y));
                    others.in[std::size_t(y - others.box.top) * std::size_t(others.box.width()) +
                              std::size_t(x - others.box.left)] = other;
                    others.count += other;
                }
            }
            c = centreOfBlob(view, marker, background, ink, &others);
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

// How much of the pixels at picture position (x, y) a marker of `ink`'s
// colour covers, between pixel centres by bilinear interpolation; 0 outside
// the picture.
double coverageAt(const PixelView& view, double x, double y, const LineInk& ink) {
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const auto at = [&](int px, int py) {
        return view.contains(px, py) ? double(ink.coverage(view.at(px, py))) : 0.0;
    };
    return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
           fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
}

// The normalised cross-correlation of two equal sets of samples, their means
// taken off; -1 where either is flat.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= double(a.size());
    mb /= double(b.size());
    double cross = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        cross += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? cross / std::sqrt(aa * bb) : -1;
}

// Samples of a shape (2 half + 1 square, at whole steps from a point
// `offset` off the middle one, its centre) less their mean at each distance
// from the centre, in rings half a pixel wide: what of the shape is not
// round, which tells a diamond from a circle however blurred both are.
std::vector<double> unround(const std::vector<double>& samples, int half, ViewPoint offset) {
    std::vector<std::size_t> ring(samples.size());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const int i = int(k) % (2 * half + 1) - half, j = int(k) / (2 * half + 1) - half;
        ring[k] = std::size_t(2 * std::hypot(i - offset.x, j - offset.y));
    }
    std::vector<double> sum(std::size_t(4 * half + 4), 0), count(sum.size(), 0);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        sum[ring[k]] += samples[k];
        count[ring[k]] += 1;
    }
    std::vector<double> rest(samples.size());
    for (std::size_t k = 0; k < samples.size(); ++k) {
        rest[k] = samples[k] - sum[ring[k]] / count[ring[k]];
    }
    return rest;
}

// The share of what is not round (see unround) in the spread of samples
// about their mean: 0.005 to 0.025 for a circle, 0.03 and more for a diamond
// or a square, blurred or not.
double roundness(const std::vector<double>& samples, int half, ViewPoint offset) {
    const std::vector<double> rest = unround(samples, half, offset);
    double mean = 0;
    for (const double v : samples) {
        mean += v;
    }
    mean /= double(samples.size());
    double spread = 0, notRound = 0;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        spread += (samples[k] - mean) * (samples[k] - mean);
        notRound += rest[k] * rest[k];
    }
    return spread > 0 ? notRound / spread : 0;
}

// The coverage by `ink` around `centre`, at whole steps from it less
// `offset`, 2 half + 1 samples square.
std::vector<double> coverageAround(const PixelView& view, ViewPoint centre, int half,
                                   ViewPoint offset, const LineInk& ink) {
    std::vector<double> samples;
    samples.reserve(std::size_t(2 * half + 1) * std::size_t(2 * half + 1));
    for (int j = -half; j <= half; ++j) {
        for (int i = -half; i <= half; ++i) {
            samples.push_back(
                coverageAt(view, centre.x + i - offset.x, centre.y + j - offset.y, ink));
        }
    }
    return samples;
}

// Whether the marker at `centre` is like an example (its coverage `pattern`
// around its centre, which lies `offset` from the middle sample) whatever
// their colours: their coverage sampled at the same places relative to their
// centres correlates, and they are alike in what is not round of them (see
// markersLike). The cheaper test first: most blobs fail it.
bool isLike(const PixelView& view, const std::vector<double>& pattern, int half, ViewPoint offset,
            double exampleRoundness, ViewPoint centre, const LineInk& ink) {
    const std::vector<double> patch = coverageAround(view, centre, half, offset, ink);
    if (correlation(pattern, patch) < kLeastLikeness) {
        return false;
    }
    if (exampleRoundness < kRound) {
        return roundness(patch, half, offset) < exampleRoundness + kRoundMargin;
    }
    return roundness(patch, half, offset) >= kLeastUnround &&
           correlation(unround(pattern, half, offset), unround(patch, half, offset)) >=
               kLeastUnroundLikeness;
}

}  // namespace

std::optional<std::vector<ViewPoint>> markersOfColour(const PixelView& view, Rgb colour,
                                                      int tolerance, const ExtractionArea& area,
                                                      std::stop_token stop) {
    if (view.width <= 0 || view.height <= 0) {
        return std::vector<ViewPoint>{};
    }
    const int limit = std::clamp(tolerance, 0, 442);
    const auto member = [colour, limit](std::uint32_t p) {
        return squaredDistance(colour, p) <= limit * limit;
    };
    const std::optional<std::vector<BlobMask>> markers = markersAmong(view, area, member, stop);
    if (!markers) {
        return std::nullopt;
    }
    const Rgb background = dominantColour(view, pixelsOf(area.bounds(), view));
    return centres(view, *markers, area, background, member, stop);
}

std::optional<std::vector<ViewPoint>> markersLike(const PixelView& view, ViewPoint example,
                                                  const ExtractionArea& area,
                                                  std::stop_token stop) {
    const MarkerSnap snap = snapToMarker(view, example, 10);
    if (snap.outcome != MarkerSnap::Outcome::Snapped) {
        return std::vector<ViewPoint>{};
    }
    const Rgb background = dominantColour(view, pixelsOf(area.bounds(), view));
    // The example's contrast, mean taken off, over its box and a margin.
    const int half = int(std::ceil(snap.size / 2)) + 2;
    const int cx = int(std::lround(snap.centre.x));
    const int cy = int(std::lround(snap.centre.y));
    const ViewPoint offset{snap.centre.x - cx, snap.centre.y - cy};
    if (cx - half < 0 || cy - half < 0 || cx + half >= view.width || cy + half >= view.height) {
        return std::vector<ViewPoint>{};
    }
    const std::vector<double> pattern = coverageAround(view, {double(cx), double(cy)}, half, {0, 0},
                                                       inkOf(snap.colour, background));
    const double exampleRoundness = roundness(pattern, half, offset);
    const auto member = [background](std::uint32_t p) {
        return squaredDistance(background, p) >= kFaintest * kFaintest;
    };
    const std::optional<std::vector<BlobMask>> candidates = markersAmong(view, area, member, stop);
    if (!candidates) {
        return std::nullopt;
    }
    std::vector<ViewPoint> alike;
    for (const BlobMask& c : *candidates) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        const int size = std::max(c.box.width(), c.box.height());
        if (size < 0.6 * snap.size - 1 || size > 1.5 * snap.size + 2) {
            continue;
        }
        // Compared with the example centre on centre, to a fraction of a pixel;
        // the centre found for that is the marker's.
        const ViewPoint middle{(c.box.left + c.box.right) / 2.0, (c.box.top + c.box.bottom) / 2.0};
        const MarkerSnap there = snapToMarker(view, middle, 1);
        if (there.outcome != MarkerSnap::Outcome::Snapped) {
            continue;
        }
        // A marker found from two blobs (one with something touching it)
        // snaps to the same centre from both: taken once.
        const bool taken = std::any_of(alike.begin(), alike.end(), [&](ViewPoint p) {
            return std::hypot(p.x - there.centre.x, p.y - there.centre.y) < 1;
        });
        if (!taken &&
            isLike(view, pattern, half, offset, exampleRoundness, there.centre,
                   inkOf(there.colour, background)) &&
            !hasTextBeside(view, c, background, there.colour) && area.contains(there.centre)) {
            alike.push_back(there.centre);
        }
    }
    return inPictureOrder(std::move(alike));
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
