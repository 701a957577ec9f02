// SPDX-License-Identifier: MIT
#include "marker_blobs.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

namespace {

int findRoot(std::vector<int>& parent, int i) {
    while (parent[std::size_t(i)] != i) {
        parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
        i = parent[std::size_t(i)];
    }
    return i;
}

BlobMask emptyMask(const PixelBox& box) {
    BlobMask mask;
    mask.box = box;
    mask.in.assign(std::size_t(box.width()) * std::size_t(box.height()), 0);
    return mask;
}

std::size_t indexIn(const PixelBox& box, int x, int y) {
    return std::size_t(y - box.top) * std::size_t(box.width()) + std::size_t(x - box.left);
}

// The members of `mask` whose every pixel within `e` columns and rows (a
// square) is a member too.
BlobMask eroded(const BlobMask& mask, int e) {
    const PixelBox& b = mask.box;
    const int w = b.width();
    const int h = b.height();
    std::vector<std::uint8_t> across(mask.in.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = e; x < w - e; ++x) {
            bool all = true;
            for (int k = -e; k <= e && all; ++k) {
                all = mask.in[std::size_t(y * w + x + k)] != 0;
            }
            across[std::size_t(y * w + x)] = all;
        }
    }
    BlobMask out = emptyMask(b);
    for (int y = e; y < h - e; ++y) {
        for (int x = 0; x < w; ++x) {
            bool all = true;
            for (int k = -e; k <= e && all; ++k) {
                all = across[std::size_t((y + k) * w + x)] != 0;
            }
            out.in[std::size_t(y * w + x)] = all;
            out.count += all;
        }
    }
    return out;
}

// The 8-connected components of `mask`, each over its own bounding box, in
// the order of their first pixels row by row.
std::vector<BlobMask> components(const BlobMask& mask) {
    const PixelBox& b = mask.box;
    const int w = b.width();
    std::vector<PixelRun> runs;
    for (int y = 0; y < b.height(); ++y) {
        const std::uint8_t* row = mask.in.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            if (!row[x]) {
                continue;
            }
            const int start = x;
            while (x + 1 < w && row[x + 1]) {
                ++x;
            }
            runs.push_back({b.top + y, b.left + start, b.left + x});
        }
    }
    return blobsOfRuns(runs);
}

// `mask` (whose members lie in `box`, a part of its box) over `box` alone.
BlobMask cropped(const BlobMask& mask, const PixelBox& box) {
    BlobMask out = emptyMask(box);
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            const bool member = mask.in[indexIn(mask.box, x, y)] != 0;
            out.in[indexIn(box, x, y)] = member;
            out.count += member;
        }
    }
    return out;
}

// The members of `blob` that `keep(x, y)` takes, over their own bounding box;
// an empty mask where it takes none.
template <class Keep>
BlobMask membersWhere(const BlobMask& blob, Keep keep) {
    BlobMask part = emptyMask(blob.box);
    PixelBox bounds{blob.box.right, blob.box.bottom, blob.box.left, blob.box.top};
    for (int y = blob.box.top; y <= blob.box.bottom; ++y) {
        for (int x = blob.box.left; x <= blob.box.right; ++x) {
            if (blob.has(x, y) && keep(x, y)) {
                part.in[indexIn(blob.box, x, y)] = 1;
                bounds.left = std::min(bounds.left, x);
                bounds.right = std::max(bounds.right, x);
                bounds.top = std::min(bounds.top, y);
                bounds.bottom = std::max(bounds.bottom, y);
            }
        }
    }
    return bounds.empty() ? BlobMask{} : cropped(part, bounds);
}

// The members of `blob` within `e` columns and rows of a member of `core`
// (a part of `blob`), over their own bounding box.
BlobMask grownWithin(const BlobMask& core, const BlobMask& blob, int e) {
    const PixelBox& b = blob.box;
    const PixelBox reach{std::max(b.left, core.box.left - e), std::max(b.top, core.box.top - e),
                         std::min(b.right, core.box.right + e),
                         std::min(b.bottom, core.box.bottom + e)};
    BlobMask out = emptyMask(reach);
    PixelBox bounds{reach.right, reach.bottom, reach.left, reach.top};
    for (int y = core.box.top; y <= core.box.bottom; ++y) {
        for (int x = core.box.left; x <= core.box.right; ++x) {
            if (!core.in[indexIn(core.box, x, y)]) {
                continue;
            }
            for (int ny = std::max(reach.top, y - e); ny <= std::min(reach.bottom, y + e); ++ny) {
                for (int nx = std::max(reach.left, x - e); nx <= std::min(reach.right, x + e);
                     ++nx) {
                    const std::size_t i = indexIn(reach, nx, ny);
                    if (!out.in[i] && blob.in[indexIn(b, nx, ny)]) {
                        out.in[i] = 1;
                        bounds.left = std::min(bounds.left, nx);
                        bounds.right = std::max(bounds.right, nx);
                        bounds.top = std::min(bounds.top, ny);
                        bounds.bottom = std::max(bounds.bottom, ny);
                    }
                }
            }
        }
    }
    return cropped(out, bounds);
}

// The regions of pixels that `blob` encloses (an open marker's inside), each
// over its own box: the 4-connected regions of non-members that do not reach
// the edge of its box.
std::vector<BlobMask> enclosed(const BlobMask& blob) {
    const PixelBox& b = blob.box;
    std::vector<PixelRun> runs;
    for (int y = b.top; y <= b.bottom; ++y) {
        const std::uint8_t* row = blob.in.data() + std::size_t(y - b.top) * std::size_t(b.width());
        for (int x = 0; x < b.width();) {
            if (row[x]) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < b.width() && !row[x]) {
                ++x;
            }
            runs.push_back({y, b.left + from, b.left + x - 1});
        }
    }
    std::vector<BlobMask> regions = blobsOfRuns(runs, false);
    std::erase_if(regions, [&b](const BlobMask& r) {
        return r.box.left == b.left || r.box.top == b.top || r.box.right == b.right ||
               r.box.bottom == b.bottom;
    });
    return regions;
}

// `blob` with the members of each of `holes` (over its box) added.
BlobMask withHoles(const BlobMask& blob, const std::vector<BlobMask>& holes) {
    BlobMask out = blob;
    for (const BlobMask& hole : holes) {
        for (int y = hole.box.top; y <= hole.box.bottom; ++y) {
            for (int x = hole.box.left; x <= hole.box.right; ++x) {
                std::uint8_t& member = out.in[indexIn(out.box, x, y)];
                if (hole.in[indexIn(hole.box, x, y)] && !member) {
                    member = 1;
                    ++out.count;
                }
            }
        }
    }
    return out;
}

// `blob` with the pixels it encloses (an open marker's inside) added.
BlobMask filled(const BlobMask& blob) {
    return withHoles(blob, enclosed(blob));
}

bool fitsMarker(const PixelBox& box, int maxSize) {
    return box.width() <= maxSize && box.height() <= maxSize;
}

// How deep each member of `mask` lies inside it: the distance to the nearest
// non-member in thirds of a pixel (3 a step across, 4 a step diagonally, a
// close match of the straight distance).
std::vector<int> chamferDepth(const BlobMask& mask) {
    const int w = mask.box.width();
    const int h = mask.box.height();
    constexpr int kFar = 1 << 20;
    std::vector<int> d(mask.in.size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        d[i] = mask.in[i] ? kFar : 0;
    }
    const auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : d[std::size_t(y * w + x)];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int& v = d[std::size_t(y * w + x)];
            if (v) {
                v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4,
                              at(x + 1, y - 1) + 4});
            }
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int& v = d[std::size_t(y * w + x)];
            if (v) {
                v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4,
                              at(x - 1, y + 1) + 4});
            }
        }
    }
    return d;
}

}  // namespace

std::vector<BlobMask> blobsOfRuns(const std::vector<PixelRun>& runs, bool diagonally) {
    const int reach = diagonally ? 1 : 0;
    std::vector<int> parent(runs.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Runs of the row above the current one: [above, rowStart).
    std::size_t above = 0;
    std::size_t rowStart = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i == 0 || runs[i].y != runs[i - 1].y) {
            above = (i > 0 && runs[i - 1].y == runs[i].y - 1) ? rowStart : i;
            rowStart = i;
        }
        for (std::size_t j = above; j < rowStart; ++j) {
            if (runs[j].right < runs[i].left - reach) {
                above = j + 1;  // no later run of this row reaches it either
                continue;
            }
            if (runs[j].left > runs[i].right + reach) {
                break;
            }
            const int a = findRoot(parent, int(i));
            const int b = findRoot(parent, int(j));
            parent[std::size_t(std::max(a, b))] = std::min(a, b);
        }
    }
    std::vector<int> blobOfRoot(runs.size(), -1);
    std::vector<PixelBox> boxes;
    std::vector<int> blobOfRun(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int root = findRoot(parent, int(i));
        if (blobOfRoot[std::size_t(root)] < 0) {
            blobOfRoot[std::size_t(root)] = int(boxes.size());
            boxes.push_back({runs[i].left, runs[i].y, runs[i].right, runs[i].y});
        }
        const int id = blobOfRoot[std::size_t(root)];
        blobOfRun[i] = id;
        PixelBox& b = boxes[std::size_t(id)];
        b.left = std::min(b.left, runs[i].left);
        b.right = std::max(b.right, runs[i].right);
        b.bottom = std::max(b.bottom, runs[i].y);
    }
    std::vector<BlobMask> blobs;
    blobs.reserve(boxes.size());
    for (const PixelBox& b : boxes) {
        blobs.push_back(emptyMask(b));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        BlobMask& blob = blobs[std::size_t(blobOfRun[i])];
        const std::size_t row = indexIn(blob.box, runs[i].left, runs[i].y);
        std::fill_n(blob.in.begin() + std::ptrdiff_t(row), runs[i].right - runs[i].left + 1, 1);
        blob.count += runs[i].right - runs[i].left + 1;
    }
    return blobs;
}

void joinFragments(std::vector<BlobMask>& blobs, int maxSize) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < blobs.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < blobs.size() && !joined; ++j) {
                const PixelBox& a = blobs[i].box;
                const PixelBox& b = blobs[j].box;
                const PixelBox both{std::min(a.left, b.left), std::min(a.top, b.top),
                                    std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
                if (!fitsMarker(both, maxSize) || a.left > b.right + 2 || b.left > a.right + 2 ||
                    a.top > b.bottom + 2 || b.top > a.bottom + 2) {
                    continue;
                }
                BlobMask joint = emptyMask(both);
                for (const BlobMask* part : {&blobs[i], &blobs[j]}) {
                    for (int y = part->box.top; y <= part->box.bottom; ++y) {
                        for (int x = part->box.left; x <= part->box.right; ++x) {
                            if (part->in[indexIn(part->box, x, y)]) {
                                joint.in[indexIn(both, x, y)] = 1;
                                ++joint.count;
                            }
                        }
                    }
                }
                blobs[i] = std::move(joint);
                blobs.erase(blobs.begin() + std::ptrdiff_t(j));
                joined = true;
            }
        }
    }
}

BlobMask withInsides(const BlobMask& blob, int maxSize) {
    std::vector<BlobMask> insides = enclosed(blob);
    std::erase_if(insides, [maxSize](const BlobMask& c) { return !fitsMarker(c.box, maxSize); });
    return withHoles(blob, insides);
}

CompactParts compactParts(const BlobMask& blob, int maxSize, bool insides) {
    CompactParts result;
    if (fitsMarker(blob.box, maxSize)) {
        result.parts.push_back(blob);
        return result;
    }
    // Lines up to three pixels wide go at an erosion of 1 or 2; a marker of
    // at least 6 pixels keeps a core through both, an open one by its inside.
    const BlobMask solid = insides ? withInsides(blob, maxSize) : BlobMask{};
    const BlobMask& peeled = insides ? solid : blob;
    const auto grown = [&](const BlobMask& core, int e) {
        BlobMask part = grownWithin(core, peeled, e);
        return insides ? membersWhere(part, [&](int x, int y) { return blob.has(x, y); }) : part;
    };
    for (int e = 1; e <= 2; ++e) {
        const BlobMask core = eroded(peeled, e);
        if (core.count == 0) {
            return result;
        }
        result.large.clear();
        for (BlobMask& c : components(core)) {
            if (!fitsMarker(c.box, maxSize)) {
                result.large.push_back(grown(c, e));
                continue;
            }
            BlobMask part = grown(c, e);
            // Specks left of a thick stroke of text are too small for a marker.
            if (c.count >= 2 && part.box.width() >= 3 && part.box.height() >= 3) {
                result.parts.push_back(std::move(part));
            }
        }
        if (!result.parts.empty() || e == 2) {
            return result;
        }
    }
    return result;
}

double greatestDepth(const BlobMask& blob) {
    const std::vector<int> depth = chamferDepth(blob);
    return depth.empty() ? 0 : *std::max_element(depth.begin(), depth.end()) / 3.0;
}

std::vector<BlobMask> separatedMarkers(const BlobMask& blob) {
    // Open markers are judged by their filled outline, so that the depth of
    // a ring's inside counts from its outer edge.
    const BlobMask solid = filled(blob);
    const std::vector<int> depth = chamferDepth(solid);
    const int deepest = *std::max_element(depth.begin(), depth.end());
    // Cores at falling depths: two markers that overlap show as two cores
    // once the depth is below their centres' and above their neck's.
    for (int level = deepest * 9 / 10; level >= deepest / 2 && level > 0; level -= 1) {
        BlobMask deep = emptyMask(solid.box);
        for (std::size_t i = 0; i < depth.size(); ++i) {
            deep.in[i] = depth[i] >= level;
            deep.count += deep.in[i];
        }
        std::vector<BlobMask> cores = components(deep);
        int largest = 0;
        for (const BlobMask& c : cores) {
            largest = std::max(largest, c.count);
        }
        std::erase_if(cores, [largest](const BlobMask& c) { return c.count * 4 < largest; });
        if (cores.size() < 2) {
            continue;
        }
        // Each member goes to the core it is nearest to within the blob.
        const PixelBox& b = solid.box;
        const int w = b.width();
        std::vector<int> owner(solid.in.size(), -1);
        std::deque<int> queue;
        for (std::size_t k = 0; k < cores.size(); ++k) {
            const PixelBox& c = cores[k].box;
            for (int y = c.top; y <= c.bottom; ++y) {
                for (int x = c.left; x <= c.right; ++x) {
                    if (cores[k].in[indexIn(c, x, y)]) {
                        const std::size_t i = indexIn(b, x, y);
                        owner[i] = int(k);
                        queue.push_back(int(i));
                    }
                }
            }
        }
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            const int x = i % w;
            const int y = i / w;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= b.height()) {
                        continue;
                    }
                    const int j = ny * w + nx;
                    if (solid.in[std::size_t(j)] && owner[std::size_t(j)] < 0) {
                        owner[std::size_t(j)] = owner[std::size_t(i)];
                        queue.push_back(j);
                    }
                }
            }
        }
        std::vector<BlobMask> markers;
        for (std::size_t k = 0; k < cores.size(); ++k) {
            BlobMask part =
                membersWhere(blob, [&](int x, int y) { return owner[indexIn(b, x, y)] == int(k); });
            if (!part.box.empty()) {
                part.cut = true;
                markers.push_back(std::move(part));
            }
        }
        return markers;
    }
    return {blob};
}

std::vector<BlobMask> halvedAlongItsLength(const BlobMask& blob) {
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = blob.box.top; y <= blob.box.bottom; ++y) {
        for (int x = blob.box.left; x <= blob.box.right; ++x) {
            if (blob.has(x, y)) {
                n += 1;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                sxy += double(x) * y;
            }
        }
    }
    if (n < 2) {
        return {blob};
    }
    const double mx = sx / n, my = sy / n;
    const double vx = sxx / n - mx * mx, vy = syy / n - my * my, cxy = sxy / n - mx * my;
    const double half = std::sqrt((vx - vy) * (vx - vy) + 4 * cxy * cxy) / 2;
    const double along = (vx + vy) / 2 + half, across = (vx + vy) / 2 - half;
    if (along < 2 * across) {
        return {blob};
    }
    const double angle = 0.5 * std::atan2(2 * cxy, vx - vy);
    const double ux = std::cos(angle), uy = std::sin(angle);
    std::vector<BlobMask> halves;
    for (const int side : {-1, 1}) {
        BlobMask half = membersWhere(
            blob, [&](int x, int y) { return ((x - mx) * ux + (y - my) * uy) * side > 0; });
        if (!half.box.empty()) {
            const double apart = 2 * std::sqrt(along - across);
            half.centre = ViewPoint{mx + side * ux * apart / 2, my + side * uy * apart / 2};
            half.cut = true;
            halves.push_back(std::move(half));
        }
    }
    return halves;
}

Rgb dominantColour(const PixelView& view, const PixelBox& box) {
    // Every other pixel of every other row: the background is most of them.
    const auto binOf = [](std::uint32_t p) {
        return ((p >> 12) & 0xf00) | ((p >> 8) & 0xf0) | ((p >> 4) & 0xf);
    };
    const int step = box.width() >= 16 && box.height() >= 16 ? 2 : 1;
    const auto forEachSample = [&](auto&& take) {
        for (int y = box.top; y <= box.bottom; y += step) {
            const std::uint32_t* row = view.pixels + std::ptrdiff_t(y) * view.stride;
            for (int x = box.left; x <= box.right; x += step) {
                take(row[x]);
            }
        }
    };
    // Counts and channel sums by bin, taken a run of equal pixels at a time
    // (the background lies in long runs), in wide counts: a whole picture's
    // background runs to millions of samples. The table is kept by each
    // thread and only the bins used are cleared after, so that a snap's few
    // hundred samples do not pay for clearing all of it.
    struct Bin {
        std::uint64_t count = 0, red = 0, green = 0, blue = 0;
    };
    thread_local std::vector<Bin> bins(4096);
    thread_local std::vector<std::uint32_t> used;
    std::uint32_t runPixel = 0;
    std::uint64_t run = 0;
    const auto flush = [&] {
        if (run == 0) {
            return;
        }
        const std::uint32_t bin = binOf(runPixel);
        Bin& b = bins[bin];
        if (b.count == 0) {
            used.push_back(bin);
        }
        b.count += run;
        b.red += run * std::uint64_t(redOf(runPixel));
        b.green += run * std::uint64_t(greenOf(runPixel));
        b.blue += run * std::uint64_t(blueOf(runPixel));
    };
    for (int y = box.top; y <= box.bottom; y += step) {
        const std::uint32_t* row = view.pixels + std::ptrdiff_t(y) * view.stride;
        for (int x = box.left; x <= box.right;) {
            if (row[x] != runPixel || run == 0) {
                flush();
                runPixel = row[x];
                run = 0;
            }
            // The samples from x on up to the first pixel unlike it, which
            // may lie between them.
            const int unlike = firstUnlike(row, x + 1, box.right + 1, runPixel);
            const int samples = (unlike - x + step - 1) / step;
            run += std::uint64_t(samples);
            x += samples * step;
        }
    }
    flush();
    // The bin that reached the greatest count first, as a count kept in the
    // pixels' order finds it: where bins tie, the samples are counted again
    // in that order.
    std::uint64_t most = 0;
    std::vector<std::uint32_t> tied;
    for (const std::uint32_t bin : used) {
        if (bins[bin].count > most) {
            most = bins[bin].count;
            tied.assign(1, bin);
        } else if (bins[bin].count == most) {
            tied.push_back(bin);
        }
    }
    std::uint32_t best = tied.empty() ? 0 : tied.front();
    if (tied.size() > 1) {
        std::vector<std::uint64_t> counts(tied.size(), 0);
        bool found = false;
        forEachSample([&](std::uint32_t p) {
            const auto at = std::find(tied.begin(), tied.end(), binOf(p));
            if (!found && at != tied.end() && ++counts[std::size_t(at - tied.begin())] == most) {
                best = *at;
                found = true;
            }
        });
    }
    const Bin winner = bins[best];
    for (const std::uint32_t bin : used) {
        bins[bin] = Bin{};
    }
    used.clear();
    if (winner.count == 0) {
        // No pixel at all.
        return {255, 255, 255};
    }
    const std::uint64_t n = winner.count;
    return {int((winner.red + n / 2) / n), int((winner.green + n / 2) / n),
            int((winner.blue + n / 2) / n)};
}

Rgb solidColour(const PixelView& view, const BlobMask& blob, Rgb background) {
    int strongest = 0;
    for (int y = blob.box.top; y <= blob.box.bottom; ++y) {
        for (int x = blob.box.left; x <= blob.box.right; ++x) {
            if (blob.in[indexIn(blob.box, x, y)]) {
                strongest = std::max(strongest, squaredDistance(background, view.at(x, y)));
            }
        }
    }
    // Nine tenths of the distance: 0.81 of its square.
    const int solid = strongest * 81 / 100;
    long long r = 0;
    long long g = 0;
    long long b = 0;
    long long n = 0;
    for (int y = blob.box.top; y <= blob.box.bottom; ++y) {
        for (int x = blob.box.left; x <= blob.box.right; ++x) {
            const std::uint32_t p = view.at(x, y);
            if (blob.in[indexIn(blob.box, x, y)] && squaredDistance(background, p) >= solid) {
                r += redOf(p);
                g += greenOf(p);
                b += blueOf(p);
                ++n;
            }
        }
    }
    if (n == 0) {
        return background;
    }
    return {int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)};
}

BlobCentre centreOfBlob(const PixelView& view, const BlobMask& blob, Rgb background, Rgb ink,
                        const BlobMask* otherInk, const PixelMask* grid) {
    // The anti-aliased or blurred rim reaches up to two pixels beyond the
    // members, which were taken at a fraction of the marker's contrast.
    constexpr int kRim = 2;
    const PixelBox& b = blob.box;
    const PixelBox region{std::max(0, b.left - kRim), std::max(0, b.top - kRim),
                          std::min(view.width - 1, b.right + kRim),
                          std::min(view.height - 1, b.bottom + kRim)};
    const int w = region.width();
    const int h = region.height();
    const BlobMask solid = filled(blob);
    // A pixel further than this from the mix of background and ink is of
    // another colour (another series, text, the grid).
    const LineInk share = lineInk(ink, background, 0.55 * rgbDistance(ink, background));
    std::vector<double> cover(std::size_t(w) * std::size_t(h), 0.0);
    for (int y = region.top; y <= region.bottom; ++y) {
        for (int x = region.left; x <= region.right; ++x) {
            const bool member = blob.has(x, y);
            if (!member && otherInk != nullptr && otherInk->has(x, y)) {
                continue;
            }
            if (!member && solid.has(x, y)) {
                cover[indexIn(region, x, y)] = 1.0;
            } else if (grid != nullptr && grid->masked(x, y)) {
                cover[indexIn(region, x, y)] =
                    std::max(0.0f, seenAcrossGrid(view, share, *grid, x, y));
            } else {
                cover[indexIn(region, x, y)] = share.coverage(view.at(x, y));
            }
        }
    }
    BlobCentre centre;
    centre.size = std::max(b.width(), b.height());
    // Moments along each axis, in pixels from the region's corner.
    double sw = 0;
    double sx[3] = {0, 0, 0};
    double sy[3] = {0, 0, 0};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double v = cover[std::size_t(y * w + x)];
            sw += v;
            sx[0] += v * x;
            sx[1] += v * x * x;
            sx[2] += v * x * x * x;
            sy[0] += v * y;
            sy[1] += v * y * y;
            sy[2] += v * y * y * y;
        }
    }
    if (sw <= 0) {
        centre.x = (b.left + b.right) / 2.0;
        centre.y = (b.top + b.bottom) / 2.0;
        return centre;
    }
    // The centroid along one axis of the shares that the marker's mirror
    // image about its centre also has: a marker symmetric about that axis
    // keeps all of its own, while a line leaving it to one side, a grid line
    // beside it or a stray pixel has no mirror image and drops out.
    struct Mirrored {
        double centre = 0;
        double kept = 1;  // the share of the mass that has a mirror image
    };
    // Where each column (along x) or row (along y) mirrors to: the cell
    // before its mirror image and the share of the one after.
    std::vector<int> mirrorCell(std::size_t(std::max(w, h)));
    std::vector<double> mirrorShare(mirrorCell.size());
    const auto mirrored = [&](double start, bool alongX) {
        Mirrored result{start, 0};
        double c = start;
        const int n = alongX ? w : h;
        for (int round = 0; round < 4; ++round) {
            for (int k = 0; k < n; ++k) {
                const double m = 2 * c - k;
                mirrorCell[std::size_t(k)] = int(std::floor(m));
                mirrorShare[std::size_t(k)] = m - mirrorCell[std::size_t(k)];
            }
            double mass = 0;
            double moment = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const double v = cover[std::size_t(y * w + x)];
                    if (v <= 0) {
                        continue;
                    }
                    const std::size_t along = std::size_t(alongX ? x : y);
                    const int m0 = mirrorCell[along];
                    const double f = mirrorShare[along];
                    const auto at = [&](int k) {
                        if (k < 0 || k >= n) {
                            return 0.0;
                        }
                        return cover[std::size_t(alongX ? y * w + k : k * w + x)];
                    };
                    const double mirror = (1 - f) * at(m0) + f * at(m0 + 1);
                    const double kept = std::min(v, 2 * mirror);
                    mass += kept;
                    moment += kept * (alongX ? x : y);
                }
            }
            if (mass <= 0) {
                return result;
            }
            c = moment / mass;
            result = {c, mass / sw};
        }
        return result;
    };
    // A lopsided axis is taken for a triangle's height, along which the
    // coverage grows linearly from the apex: its centroid lies h/6 from the
    // middle of the box towards the base. The third central moment, -h^3/135
    // for such a triangle, is kept by a symmetric blur, which the variance and
    // the skew are not.
    const Mirrored mirrorX = mirrored(sx[0] / sw, true);
    const Mirrored mirrorY = mirrored(sy[0] / sw, false);
    // A marker symmetric about an axis keeps nearly all of its mass in its
    // mirror image; a triangle keeps four fifths (more when blurred) along
    // its height and all of it across, and its third moment along its height
    // is a sizeable fraction of its size cubed. A line through a marker takes
    // from both axes alike.
    const auto along = [&](const double* s, const Mirrored& own, const Mirrored& across) {
        const double mean = s[0] / sw;
        const double third = s[2] / sw - 3 * mean * s[1] / sw + 2 * mean * mean * mean;
        const double variance = std::max(1e-9, s[1] / sw - mean * mean);
        const double skew = third / std::pow(variance, 1.5);
        if (std::abs(skew) < 0.15 || std::abs(third) < 0.003 * std::pow(centre.size, 3) ||
            own.kept > 0.94 || across.kept < 0.97) {
            return own.centre;
        }
        const double height = std::cbrt(135 * std::abs(third));
        return mean + (third > 0 ? height : -height) / 6;
    };
    centre.x = region.left + along(sx, mirrorX, mirrorY);
    centre.y = region.top + along(sy, mirrorY, mirrorX);
    return centre;
}
