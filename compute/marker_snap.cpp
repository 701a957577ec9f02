// SPDX-License-Identifier: MIT
#include "marker_snap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "marker_blobs.h"

namespace {

// Finds the marker nearest to a press by working on a window of pixels around it. snapToMarker
// takes the window's dominant colour as background, marks the pixels that contrast enough as ink,
// groups them into blobs and cuts these into possible markers. The helpers measure how far boxes,
// pixels and rough centres lie from the press, which decides who competes and who wins. Only the
// winner gets the precise centre and colour, so the rough centres never reach the caller when a
// snap succeeds.
constexpr double kLongestReach = 64;
// Ink fainter than this against the background (a distance in RGB) is no
// marker: paper texture, JPEG noise, the lightest grids.
constexpr int kFaintest = 32;

struct Candidate {
    BlobMask marker;
    double distance = 0;  // from the press to its rough centre
    bool underPress = false;
};

// The distance from (px, py) to the centre of the nearest member of `mask`.
double nearestMember(const BlobMask& mask, double px, double py) {
    // Stays infinite for a mask without members, which then fails each test against the reach.
    double best = std::numeric_limits<double>::infinity();
    const int w = mask.box.width();
    for (int y = mask.box.top; y <= mask.box.bottom; ++y) {
        const std::uint8_t* row = mask.in.data() + std::size_t(y - mask.box.top) * std::size_t(w);
        const double dy2 = (y - py) * (y - py);
        for (int x = mask.box.left; x <= mask.box.right; ++x) {
            if (row[x - mask.box.left]) {
                best = std::min(best, (x - px) * (x - px) + dy2);
            }
        }
    }
    return std::sqrt(best);
}

// The plain mean of the member pixels, good enough for ranking. The mask needs at least one
// member, as the sums are divided by its count.
ViewPoint roughCentre(const BlobMask& mask) {
    double sx = 0;
    double sy = 0;
    for (int y = mask.box.top; y <= mask.box.bottom; ++y) {
        for (int x = mask.box.left; x <= mask.box.right; ++x) {
            if (mask.has(x, y)) {
                sx += x;
                sy += y;
            }
        }
    }
    return {sx / mask.count, sy / mask.count};
}

// The distance from (px, py) to the nearest point of `box`, by pixel centres.
double distanceToBox(const PixelBox& box, double px, double py) {
    // At most one of the two differences is positive, and 0 wins between the edges: for columns 10
    // to 14, px = 7.5 gives 2.5 and px = 12 gives 0.
    const double dx = std::max({box.left - px, 0.0, px - box.right});
    const double dy = std::max({box.top - py, 0.0, py - box.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

MarkerSnap snapToMarker(const PixelView& view, ViewPoint press, double reach) {
    MarkerSnap result;
    // The pixel under the press is always within reach.
    const double r = std::clamp(reach, 0.75, kLongestReach);
    const double px = press.x;
    const double py = press.y;
    if (view.width <= 0 || view.height <= 0 || !(std::isfinite(px) && std::isfinite(py))) {
        return result;
    }
    // Room for a marker whose edge is at the reach, and for the local
    // background around it.
    const int half = int(std::ceil(r)) + kMaxMarkerSize + 2;
    // Clamped before rounding so that a huge press cannot overflow the int; the distance test
    // below still uses the unclamped position.
    const int cx = int(std::lround(std::clamp(px, -1e6, 1e6)));
    const int cy = int(std::lround(std::clamp(py, -1e6, 1e6)));
    // Clipping to the picture can leave nothing. At the longest reach, half is 64 + 20 + 2 = 86,
    // so the window is at most 173 pixels wide and high.
    const PixelBox window{std::max(0, cx - half), std::max(0, cy - half),
                          std::min(view.width - 1, cx + half),
                          std::min(view.height - 1, cy + half)};
    if (window.empty() || distanceToBox(window, px, py) > r) {
        return result;
    }
    const Rgb background = dominantColour(view, window);

    // Kept squared. Black on white gives 195075, hence a threshold of 21675, a distance of about
    // 147 out of 442. For a contrast of 40, 1600 / 9 = 177 is below the floor of 512, so the floor
    // applies.
    int strongest = 0;
    const PixelBox nearBox{std::max(window.left, int(std::floor(px - r))),
                           std::max(window.top, int(std::floor(py - r))),
                           std::min(window.right, int(std::ceil(px + r))),
                           std::min(window.bottom, int(std::ceil(py + r)))};
    for (int y = nearBox.top; y <= nearBox.bottom; ++y) {
        for (int x = nearBox.left; x <= nearBox.right; ++x) {
            if ((x - px) * (x - px) + (y - py) * (y - py) <= r * r) {
                strongest = std::max(strongest, squaredDistance(background, view.at(x, y)));
            }
        }
    }
    if (strongest < kFaintest * kFaintest) {
        return result;
    }
    // Members are the pixels of at least a third of the strongest contrast
    // near the press (a ninth of its square).
    const int threshold = std::max(kFaintest * kFaintest / 2, strongest / 9);
    BlobMask ink;
    ink.box = window;
    ink.in.assign(std::size_t(window.width()) * std::size_t(window.height()), 0);
    std::vector<PixelRun> runs;
    for (int y = window.top; y <= window.bottom; ++y) {
        const std::uint32_t* row = view.pixels + std::ptrdiff_t(y) * view.stride;
        std::uint8_t* cells =
            ink.in.data() + std::size_t(y - window.top) * std::size_t(window.width());
        // runs collects all rows, so only those added by this row are painted into its cells. A
        // run's right end is inclusive, hence the + 1 below.
        const std::size_t first = runs.size();
        appendRuns(
            row, y, window.left, window.right,
            [&](std::uint32_t p) { return squaredDistance(background, p) >= threshold; }, runs);
        for (std::size_t i = first; i < runs.size(); ++i) {
            std::fill(cells + (runs[i].left - window.left), cells + (runs[i].right - window.left + 1),
                      std::uint8_t{1});
        }
    }
    std::vector<BlobMask> blobs = blobsOfRuns(runs);
    // A box is never further away than its nearest member, so this cheap test loses no blob that
    // has a pixel within reach.
    std::erase_if(blobs, [&](const BlobMask& b) { return distanceToBox(b.box, px, py) > r; });
    joinFragments(blobs, kMaxMarkerSize + 2);

    std::vector<Candidate> candidates;
    bool onLargeBlob = false;
    bool largeNear = false;
    for (const BlobMask& blob : blobs) {
        // Tested again because joining may have changed the blobs. The box can still be near while
        // its pixels are not, as with a press inside a wide ring, so the members are measured
        // next.
        if (distanceToBox(blob.box, px, py) > r) {
            continue;
        }
        const double blobDistance = nearestMember(blob, px, py);
        if (blobDistance > r) {
            continue;
        }
        const CompactParts parts = compactParts(blob, kMaxMarkerSize + 2, true);
        bool onPart = false;
        for (const BlobMask& part : parts.parts) {
            for (BlobMask& marker : separatedMarkers(part)) {
                const double nearest = nearestMember(marker, px, py);
                if (nearest > r) {
                    continue;
                }
                const ViewPoint c = roughCentre(marker);
                // A press anywhere on a pixel is at most 0.71 from its centre, so 0.75 covers the
                // whole pixel.
                const bool under = nearest <= 0.75;
                onPart = onPart || under;
                candidates.push_back({std::move(marker), std::hypot(c.x - px, c.y - py), under});
            }
        }
        if (!parts.large.empty()) {
            largeNear = true;
            // Evaluated after all parts of this blob: a press on its ink counts as on the large
            // piece only if no marker cut from it lies under the press. That then overrules
            // candidates from other blobs.
            onLargeBlob = onLargeBlob || (blobDistance <= 0.75 && !onPart);
        }
    }
    if (candidates.empty() || onLargeBlob) {
        result.outcome = largeNear ? MarkerSnap::Outcome::TooLarge : MarkerSnap::Outcome::NoMarker;
        return result;
    }
    // Markers under the press come first whatever their distance, then the nearer rough centre
    // wins.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.underPress != b.underPress ? a.underPress : a.distance < b.distance;
    });
    const Candidate& best = candidates.front();
    // With the best not under the press, none is, so the second entry is the next nearest. For a
    // best at 4 the margin is 0.9: a second at 4.8 is ambiguous, one at 5 is not.
    if (!best.underPress && candidates.size() > 1 &&
        candidates[1].distance - best.distance < 0.5 + 0.1 * best.distance) {
        result.outcome = MarkerSnap::Outcome::Ambiguous;
        return result;
    }
    const Rgb colour = solidColour(view, best.marker, background);
    const BlobCentre centre = centreOfBlob(view, best.marker, background, colour, &ink);
    result.outcome = MarkerSnap::Outcome::Snapped;
    result.centre = {centre.x, centre.y};
    result.size = centre.size;
    result.colour = colour;
    return result;
}
