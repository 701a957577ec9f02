// SPDX-License-Identifier: MIT
#include "uncompressed_bmp.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;

const uchar* bytesAt(const QByteArray& data, qsizetype at) {
    return reinterpret_cast<const uchar*>(data.constData()) + at;
}

std::uint32_t le32(const QByteArray& data, qsizetype at) {
    const uchar* p = bytesAt(data, at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const QByteArray& data, qsizetype at) {
    const uchar* p = bytesAt(data, at);
    return std::uint16_t(p[0] | p[1] << 8);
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
    qsizetype pixelOffset = 0;
    qsizetype paletteOffset = 0;
    int paletteEntrySize = 4;
    int colourCount = 0;
};

// The layout of `file` when the fast path reads it the way Qt's reader does;
// nullopt for every case it leaves to Qt.
std::optional<Layout> layoutOf(const QByteArray& file) {
    if (file.size() < kFileHeaderSize + 4 || !file.startsWith("BM")) {
        return std::nullopt;
    }
    Layout layout;
    const std::uint32_t infoSize = le32(file, 14);
    std::uint32_t compression = kUncompressed;
    std::uint32_t coloursUsed = 0;
    int planes = 0;
    if (infoSize == kCoreHeaderSize) {
        if (file.size() < kFileHeaderSize + kCoreHeaderSize) {
            return std::nullopt;
        }
        layout.width = static_cast<std::int16_t>(le16(file, 18));
        layout.height = static_cast<std::int16_t>(le16(file, 20));
        planes = le16(file, 22);
        layout.bitsPerPixel = le16(file, 24);
        layout.paletteEntrySize = 3;
        if (layout.height < 0) {
            return std::nullopt;
        }
    } else if (infoSize == kInfoHeaderSize || infoSize == kV4HeaderSize ||
               infoSize == kV5HeaderSize) {
        if (file.size() < kFileHeaderSize + infoSize) {
            return std::nullopt;
        }
        layout.width = static_cast<std::int32_t>(le32(file, 18));
        const std::int32_t height = static_cast<std::int32_t>(le32(file, 22));
        if (height == std::numeric_limits<std::int32_t>::min()) {
            return std::nullopt;
        }
        layout.topDown = height < 0;
        layout.height = std::abs(qint64{height});
        planes = le16(file, 26);
        layout.bitsPerPixel = le16(file, 28);
        compression = le32(file, 30);
        coloursUsed = le32(file, 46);
    } else {
        return std::nullopt;
    }
    if (planes != 1 || layout.width <= 0 || layout.height <= 0) {
        return std::nullopt;
    }

    qsizetype headerEnd = kFileHeaderSize + infoSize;
    switch (layout.bitsPerPixel) {
        case 1:
        case 4:
        case 8: {
            // Palettes after a larger header are left to Qt, which looks for them
            // in a place of its own.
            if (compression != kUncompressed || infoSize > kInfoHeaderSize) {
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
            if (compression != kUncompressed) {
                return std::nullopt;
            }
            layout.rowFormat = QImage::Format_BGR888;
            break;
        case 32:
            if (compression == kUncompressed) {
                // The fourth byte is not alpha: ARGB32 to RGB32 sets it opaque.
                layout.rowFormat = QImage::Format_ARGB32;
            } else if (compression == kBitFields) {
                // Only the masks of the usual byte order; the 40-byte header
                // keeps them after itself, without an alpha mask.
                const qsizetype masks =
                    infoSize == kInfoHeaderSize ? headerEnd : kFileHeaderSize + 40;
                if (file.size() < masks + 12) {
                    return std::nullopt;
                }
                const std::uint32_t alphaMask =
                    infoSize == kInfoHeaderSize ? 0 : le32(file, masks + 12);
                if (le32(file, masks) != 0x00ff0000 || le32(file, masks + 4) != 0x0000ff00 ||
                    le32(file, masks + 8) != 0x000000ff ||
                    (alphaMask != 0 && alphaMask != 0xff000000)) {
                    return std::nullopt;
                }
                if (infoSize == kInfoHeaderSize) {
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
    const qint64 offset = le32(file, 10);
    const qint64 rowBytes = (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
    if (offset < headerEnd || rowBytes > std::numeric_limits<int>::max() ||
        layout.width > std::numeric_limits<int>::max() ||
        (file.size() - offset) / rowBytes < layout.height) {
        return std::nullopt;
    }
    layout.pixelOffset = qsizetype(offset);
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

// 4-bit rows have no QImage format: their pixels are looked up in the
// palette directly, which spares a copy of the picture at one byte a pixel.
// Indices past the palette are opaque black, as Qt's converter makes them.
QImage lookedUpNibbles(const QByteArray& file, const Layout& layout, qsizetype rowBytes) {
    QImage picture(int(layout.width), int(layout.height), QImage::Format_RGB32);
    if (picture.isNull()) {
        return picture;
    }
    QRgb colours[16];
    const QList<QRgb> palette = paletteOf(file, layout);
    for (int i = 0; i < 16; ++i) {
        colours[i] = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
    }
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* in = bytesAt(file, layout.pixelOffset + y * rowBytes);
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            out[x] = colours[*in >> 4];
            out[x + 1] = colours[*in++ & 0x0f];
        }
        if (picture.width() % 2 != 0) {
            out[picture.width() - 1] = colours[*in >> 4];
        }
    }
    return picture;
}

}  // namespace

std::optional<QImage> readUncompressedBmp(const QByteArray& file) {
    const std::optional<Layout> layout = layoutOf(file);
    if (!layout) {
        return std::nullopt;
    }
    const qsizetype rowBytes = (layout->width * layout->bitsPerPixel + 31) / 32 * 4;
    const int width = int(layout->width);
    const int height = int(layout->height);
    QImage picture;
    if (layout->bitsPerPixel == 4) {
        picture = lookedUpNibbles(file, *layout, rowBytes);
    } else {
        // The file's rows are only read; as read-only data, though, setting a
        // palette on them would copy them first.
        QImage rows(const_cast<uchar*>(bytesAt(file, layout->pixelOffset)), width, height, rowBytes,
                    layout->rowFormat);
        if (layout->colourCount > 0) {
            rows.setColorTable(paletteOf(file, *layout));
        }
        picture = rows.convertToFormat(layout->shownFormat);
    }
    if (picture.isNull()) {
        return std::nullopt;
    }
    if (!layout->topDown) {
        picture.mirror();
    }
    return picture;
}
