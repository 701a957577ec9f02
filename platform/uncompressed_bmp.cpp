// SPDX-License-Identifier: MIT
#include "uncompressed_bmp.h"

#include "bmp_header.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Rows are converted in bands of about this many bytes of the file, small
// enough to stay in the processor's cache.
constexpr qsizetype kBandBytes = 256 * 1024;
// Pictures from this size on have their pages provided by helper threads.
constexpr std::uintptr_t kPrefaultedBytes = 8 << 20;
constexpr std::uintptr_t kPrefaultHelpers = 4;

const uchar* bytesAt(const QByteArray& data, qsizetype at) {
    return reinterpret_cast<const uchar*>(data.constData()) + at;
}

// What the fast path needs of the headers; `rowFormat` is how one stored row
// reads as a QImage row.
struct Layout {
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    QImage::Format rowFormat = QImage::Format_Invalid;
    QImage::Format shownFormat = QImage::Format_RGB32;
    // What a band of rows is converted to: the bytes of `shownFormat`.
    QImage::Format bandFormat = QImage::Format_Invalid;
    qsizetype pixelOffset = 0;
    qsizetype paletteOffset = 0;
    qsizetype rowBytes = 0;
    int paletteEntrySize = 4;
    int colourCount = 0;
};

// The layout of `file` when the fast path reads it the way Qt's reader does;
// nullopt for every case it leaves to Qt.
std::optional<Layout> layoutOf(const QByteArray& file, qint64 fileLength) {
    const std::optional<BmpHeader> header = bmpHeader(file);
    if (!header) {
        return std::nullopt;
    }
    Layout layout;
    const std::uint32_t infoSize = header->infoSize;
    const std::uint32_t compression = header->compression;
    const std::uint32_t coloursUsed = header->coloursUsed;
    if (header->isCore()) {
        // Read with a sign, as Qt's reader reads them.
        layout.width = static_cast<std::int16_t>(header->width);
        layout.height = static_cast<std::int16_t>(header->height);
        layout.paletteEntrySize = 3;
        if (layout.height < 0) {
            return std::nullopt;
        }
    } else if (infoSize == BmpHeader::kInfoSize || infoSize == BmpHeader::kV4Size ||
               infoSize == BmpHeader::kV5Size) {
        if (file.size() < header->infoEnd() ||
            header->height == std::numeric_limits<std::int32_t>::min()) {
            return std::nullopt;
        }
        layout.width = header->width;
        layout.topDown = header->height < 0;
        layout.height = std::abs(qint64{header->height});
    } else {
        return std::nullopt;
    }
    layout.bitsPerPixel = header->bitsPerPixel;
    if (header->planes != 1 || layout.width <= 0 || layout.height <= 0) {
        return std::nullopt;
    }

    qsizetype headerEnd = header->infoEnd();
    switch (layout.bitsPerPixel) {
        case 1:
        case 4:
        case 8: {
            // Palettes after a larger header are left to Qt, which looks for them
            // in a place of its own.
            if (compression != BmpHeader::kUncompressed || infoSize > BmpHeader::kInfoSize) {
                return std::nullopt;
            }
            const std::uint32_t most = 1u << layout.bitsPerPixel;
            layout.colourCount = int(coloursUsed == 0 ? most : coloursUsed);
            if (coloursUsed > most) {
                return std::nullopt;
            }
            layout.rowFormat =
                layout.bitsPerPixel == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
            layout.paletteOffset = headerEnd;
            headerEnd += qsizetype{layout.colourCount} * layout.paletteEntrySize;
            break;
        }
        case 24:
            if (compression != BmpHeader::kUncompressed) {
                return std::nullopt;
            }
            // Qt's fastest converter of 3-byte pixels takes them as R, G, B and
            // writes R, G, B, 255: the file's B, G, R bytes so become B, G, R,
            // 255, which are the bytes of an RGB32 pixel.
            layout.rowFormat = QImage::Format_RGB888;
            layout.bandFormat = QImage::Format_RGBX8888;
            break;
        case 32:
            if (compression == BmpHeader::kUncompressed && infoSize == BmpHeader::kInfoSize) {
                // The fourth byte is not alpha: ARGB32 to RGB32 sets it opaque.
                // A larger header carries masks that Qt applies even to
                // uncompressed pixels, so such files are Qt's to read.
                layout.rowFormat = QImage::Format_ARGB32;
            } else if (compression == BmpHeader::kBitFields) {
                // Only the masks of the usual byte order; the 40-byte header
                // keeps them after itself, without an alpha mask.
                const qsizetype masks =
                    infoSize == BmpHeader::kInfoSize ? headerEnd : BmpHeader::kFileHeaderSize + 40;
                if (file.size() < masks + 12) {
                    return std::nullopt;
                }
                const std::uint32_t alphaMask =
                    infoSize == BmpHeader::kInfoSize ? 0 : bmpWord(file, masks + 12);
                if (bmpWord(file, masks) != 0x00ff0000 || bmpWord(file, masks + 4) != 0x0000ff00 ||
                    bmpWord(file, masks + 8) != 0x000000ff ||
                    (alphaMask != 0 && alphaMask != 0xff000000)) {
                    return std::nullopt;
                }
                if (infoSize == BmpHeader::kInfoSize) {
                    headerEnd += 12;
                }
                layout.rowFormat = QImage::Format_ARGB32;
                if (alphaMask != 0) {
                    layout.shownFormat = QImage::Format_ARGB32_Premultiplied;
                }
            } else {
                return std::nullopt;
            }
            break;
        default:
            return std::nullopt;
    }
    // Pixel data that starts inside the headers or the palette is read from
    // another place by Qt; that is Qt's to do.
    const qint64 offset = bmpWord(file, 10);
    const qint64 rowBytes = (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
    if (offset < headerEnd || rowBytes > std::numeric_limits<int>::max() ||
        layout.width > std::numeric_limits<int>::max() ||
        (fileLength - offset) / rowBytes < layout.height) {
        return std::nullopt;
    }
    layout.pixelOffset = qsizetype(offset);
    layout.rowBytes = qsizetype(rowBytes);
    // The palette must be in the bytes at hand.
    if (layout.paletteOffset + qsizetype{layout.colourCount} * layout.paletteEntrySize >
        file.size()) {
        return std::nullopt;
    }
    return layout;
}

QList<QRgb> paletteOf(const QByteArray& file, const Layout& layout) {
    QList<QRgb> colours(layout.colourCount);
    for (int i = 0; i < layout.colourCount; ++i) {
        const uchar* bgr =
            bytesAt(file, layout.paletteOffset + qsizetype{i} * layout.paletteEntrySize);
        colours[i] = qRgb(bgr[2], bgr[1], bgr[0]);
    }
    return colours;
}

// The picture of `layout` from its rows, which `rowsAt(first, count)` gives
// in the file's order (a pointer to `count` rows, or nullptr when they cannot
// be had). Rows are converted a band at a time with Qt's converters and put
// in their place, so that no copy of the whole picture is made in between and
// rows stored bottom-up need no flip afterwards. 4-bit rows have no QImage
// format: their pixels are looked up in the palette directly, indices past
// it opaque black, as Qt's converter makes them.
// Has the kernel provide the pages of `picture` on other threads while this
// one fills the rows: for a large picture, providing fresh zeroed pages costs
// as much as converting the rows. Each helper takes one slice of the picture;
// the contents are not touched, so the rows written meanwhile stay as they
// are. The helpers are joined when the returned threads go.
std::vector<std::jthread> pagesProvided(QImage& picture) {
    std::vector<std::jthread> helpers;
    const long page = ::sysconf(_SC_PAGESIZE);
    const auto first = reinterpret_cast<std::uintptr_t>(picture.bits());
    const std::uintptr_t begin = (first + page - 1) / page * page;
    const std::uintptr_t end = (first + std::uintptr_t(picture.sizeInBytes())) / page * page;
    if (page <= 0 || end <= begin || end - begin < kPrefaultedBytes) {
        return helpers;
    }
    const std::uintptr_t slice = ((end - begin) / kPrefaultHelpers + page - 1) / page * page;
    for (std::uintptr_t at = begin; at < end; at += slice) {
        const std::size_t length = std::min(slice, end - at);
        helpers.emplace_back([at, length] {
            // Kernels before 5.14 do not know the advice; the rows then
            // fault their pages in themselves.
            (void)::madvise(reinterpret_cast<void*>(at), length, MADV_POPULATE_WRITE);
        });
    }
    return helpers;
}

template <typename Rows>
std::optional<QImage> convertedRows(const Layout& layout, const QList<QRgb>& palette, Rows rowsAt) {
    const int width = int(layout.width);
    const int height = int(layout.height);
    QImage picture(width, height, layout.shownFormat);
    if (picture.isNull()) {
        return std::nullopt;
    }
    const std::vector<std::jthread> helpers = pagesProvided(picture);
    QRgb nibbleColours[16];
    for (int i = 0; i < 16; ++i) {
        nibbleColours[i] = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
    }
    const int bandRows = int(std::clamp<qsizetype>(kBandBytes / layout.rowBytes, 1, height));
    for (int first = 0; first < height; first += bandRows) {
        const int count = std::min(bandRows, height - first);
        const uchar* rows = rowsAt(first, count);
        if (rows == nullptr) {
            return std::nullopt;
        }
        const auto target = [&](int row) {
            return picture.scanLine(layout.topDown ? first + row : height - 1 - first - row);
        };
        if (layout.bitsPerPixel == 4) {
            for (int row = 0; row < count; ++row) {
                const uchar* in = rows + row * layout.rowBytes;
                auto* out = reinterpret_cast<QRgb*>(target(row));
                for (int x = 0; x + 1 < width; x += 2) {
                    out[x] = nibbleColours[*in >> 4];
                    out[x + 1] = nibbleColours[*in++ & 0x0f];
                }
                if (width % 2 != 0) {
                    out[width - 1] = nibbleColours[*in >> 4];
                }
            }
            continue;
        }
        // The rows are only read; as read-only data, though, setting a
        // palette on them would copy them first.
        QImage band(const_cast<uchar*>(rows), width, count, layout.rowBytes, layout.rowFormat);
        if (!palette.isEmpty()) {
            band.setColorTable(palette);
        }
        const QImage shown = band.convertToFormat(
            layout.bandFormat != QImage::Format_Invalid ? layout.bandFormat : layout.shownFormat);
        if (shown.isNull()) {
            return std::nullopt;
        }
        const qsizetype shownBytes = qsizetype{width} * 4;
        for (int row = 0; row < count; ++row) {
            std::memcpy(target(row), shown.constScanLine(row), size_t(shownBytes));
        }
    }
    return picture;
}

}  // namespace

std::optional<QImage> readUncompressedBmp(const QByteArray& file) {
    const std::optional<Layout> layout = layoutOf(file, file.size());
    if (!layout) {
        return std::nullopt;
    }
    return convertedRows(*layout, paletteOf(file, *layout), [&](int first, int) {
        return bytesAt(file, layout->pixelOffset + first * layout->rowBytes);
    });
}

qint64 uncompressedBmpLength(const QByteArray& head) {
    const std::optional<Layout> layout = layoutOf(head, std::numeric_limits<qint64>::max());
    return layout ? layout->pixelOffset + layout->rowBytes * layout->height : 0;
}

std::optional<QImage> readUncompressedBmp(const QByteArray& head, int descriptor) {
    const std::optional<Layout> layout = layoutOf(head, std::numeric_limits<qint64>::max());
    if (!layout) {
        return std::nullopt;
    }
    std::vector<uchar> band;
    return convertedRows(
        *layout, paletteOf(head, *layout), [&](int first, int count) -> const uchar* {
            const std::size_t bytes = std::size_t(count) * std::size_t(layout->rowBytes);
            band.resize(bytes);
            const off_t at = off_t(layout->pixelOffset) + off_t(first) * off_t(layout->rowBytes);
            std::size_t got = 0;
            while (got < bytes) {
                const ssize_t read =
                    ::pread(descriptor, band.data() + got, bytes - got, at + off_t(got));
                if (read < 0 && errno == EINTR) {
                    continue;
                }
                if (read <= 0) {
                    return nullptr;
                }
                got += std::size_t(read);
            }
            return band.data();
        });
}
