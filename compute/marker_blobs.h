// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "line_ink.h"
#include "mark.h"
#include "picture_view.h"
#include "pixel_view.h"

// The pieces that finding a marker on the picture and extracting every marker
// share: connected blobs of pixels, the parts of a blob compact enough to be a
// marker, and a blob's centre to a fraction of a pixel from the intensities of
// its pixels against the background.
//
// Pixels are addressed by column and row; in picture positions a pixel's
// centre is at its whole column and row.

// The largest marker looked for, across, in picture pixels.
inline constexpr int kMaxMarkerSize = 20;

// A rectangle of pixels, edges included.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    [[nodiscard]] int width() const { return right - left + 1; }
    [[nodiscard]] int height() const { return bottom - top + 1; }
    [[nodiscard]] bool empty() const { return right < left || bottom < top; }
};

// A set of pixels within a box: `in` holds one byte a pixel of the box, row by
// row, non-zero for a member.
struct BlobMask {
    PixelBox box;
    std::vector<std::uint8_t> in;
    int count = 0;  // members
    // The marker's centre in picture positions where how it was cut from a
    // neighbour tells it better than its own pixels can (see
    // halvedAlongItsLength); otherwise none.
    std::optional<ViewPoint> centre;
    // Cut from a neighbour that touches or overlaps it (see separatedMarkers
    // and halvedAlongItsLength): its own pixels may not tell its centre.
    bool cut = false;

    [[nodiscard]] bool has(int x, int y) const {
        return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom &&
               in[std::size_t((y - box.top) * box.width() + (x - box.left))] != 0;
    }
};

// A run of member pixels in one row: columns `left` to `right`, included.
struct PixelRun {
    int y = 0;
    int left = 0;
    int right = 0;
};

// Appends to `runs` the runs of the pixels in columns `left` to `right` of
// `row`, row `y` of a picture, that `take` takes, the first joined to the
// last of `runs` where that ends just before it in the same row. A pixel
// equal to the one before it is taken as that one was, unasked.
template <class Take>
void appendRuns(const std::uint32_t* row, int y, int left, int right, Take take,
                std::vector<PixelRun>& runs) {
    for (int x = left; x <= right;) {
        const std::uint32_t pixel = row[x];
        const int end = firstUnlike(row, x + 1, right + 1, pixel);
        if (take(pixel)) {
            if (!runs.empty() && runs.back().y == y && runs.back().right == x - 1) {
                runs.back().right = end - 1;
            } else {
                runs.push_back({y, x, end - 1});
            }
        }
        x = end;
    }
}

// The 8-connected blobs of the pixels that `runs` cover (4-connected, where
// not `diagonally`). The runs must come row by row from the top, left to
// right within a row, and must not overlap.
[[nodiscard]] std::vector<BlobMask> blobsOfRuns(const std::vector<PixelRun>& runs,
                                                bool diagonally = true);

// Blobs of `blobs` no more than `maxSize` across that come within a pixel of
// each other (JPEG and thin strokes break a marker into such fragments) joined
// into one, as long as the joined blob stays within `maxSize` too.
void joinFragments(std::vector<BlobMask>& blobs, int maxSize);

// `blob` with the pixels it encloses added, in each enclosed region no more
// than `maxSize` pixels across: an open marker's inside, not a frame's.
[[nodiscard]] BlobMask withInsides(const BlobMask& blob, int maxSize);

// The parts of `blob` compact enough to be one marker no more than `maxSize`
// pixels across: the blob itself when it is that small, otherwise what is left
// after thin parts (lines through markers, grid lines, a frame) are peeled off
// by the smallest erosion that leaves compact cores; with `insides`, what a
// blob encloses (see withInsides) counts as its own for the peeling, so that
// an open marker with a line through it keeps its core (where a line or a
// grid of other colours is not taken for part of the blob, as it encloses
// little regions of its own). `large` holds the solid
// parts larger than a marker that remain (a bar, a filled area, a block of
// text, or markers that overlap in a heap).
struct CompactParts {
    std::vector<BlobMask> parts;
    std::vector<BlobMask> large;
};
[[nodiscard]] CompactParts compactParts(const BlobMask& blob, int maxSize, bool insides = false);

// The distance in pixels from the deepest member of `blob` to the nearest
// pixel outside it: about half the width of its thickest part.
[[nodiscard]] double greatestDepth(const BlobMask& blob);

// `blob` cut into the markers that touch or overlap in it: the deepest level
// between nine and five tenths of the blob's greatest depth (distance inside
// it) at which two or more cores show, each of at least a quarter of the
// largest's pixels, gives the markers, each pixel going to its nearest core,
// each marked as cut. A blob that no level splits comes back whole.
[[nodiscard]] std::vector<BlobMask> separatedMarkers(const BlobMask& blob);

// `blob` cut in two across its length where it is two markers overlapping so
// far that no neck shows between them: its members on either side of the
// line through its centroid across its longest spread, when it spreads along
// that at least twice as much as across. Each half's centre lies half the
// markers' distance from the centroid along the spread: two alike markers d
// apart spread d^2 / 4 more along it than across it. Both halves are marked
// as cut. Otherwise `blob` whole.
[[nodiscard]] std::vector<BlobMask> halvedAlongItsLength(const BlobMask& blob);

// The most frequent colour among the pixels of `box` (quantised to 16 levels
// a channel, then averaged within the winning level; of levels equally
// frequent, the one that reached that count first row by row), of which every
// other one of every other row is looked at: the local background. White for
// an empty box. Safe on several threads at once.
[[nodiscard]] Rgb dominantColour(const PixelView& view, const PixelBox& box);

// The centre of the marker whose pixels are `blob` (found on `view`), in
// picture positions, from how much of each pixel the marker covers: its
// colour's share in the pixel's mix of `background` and `ink`. Pixels around
// the blob count by that share, pixels enclosed by it (an open marker's inside)
// count fully, pixels of `otherInk` (ink of something else touching it) and of
// other colours count not at all; under the lines of `grid` (where not null),
// the ink of the marker alone, seen through them (see seenAcrossGrid). A
// shape lopsided along an axis (a triangle) gets the centre of its bounding
// box along that axis instead of its centroid.
struct BlobCentre {
    double x = 0;
    double y = 0;
    double size = 0;  // across, the larger of width and height
};
[[nodiscard]] BlobCentre centreOfBlob(const PixelView& view, const BlobMask& blob, Rgb background,
                                      Rgb ink, const BlobMask* otherInk,
                                      const PixelMask* grid = nullptr);

// The mean colour of the members of `blob` whose distance from `background`
// is at least nine tenths of the largest: the colour of its solid part.
[[nodiscard]] Rgb solidColour(const PixelView& view, const BlobMask& blob, Rgb background);

[[nodiscard]] inline int squaredDistance(Rgb a, std::uint32_t pixel) {
    const int r = redOf(pixel) - a.red;
    const int g = greenOf(pixel) - a.green;
    const int b = blueOf(pixel) - a.blue;
    return r * r + g * g + b * b;
}
