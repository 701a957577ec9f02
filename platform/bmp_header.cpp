// SPDX-License-Identifier: MIT
#include "bmp_header.h"

#include <cstdlib>
#include <limits>

namespace {

std::uint16_t le16(const QByteArray& data, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + at;
    return std::uint16_t(p[0] | p[1] << 8);
}

}  // namespace

std::uint32_t bmpWord(const QByteArray& data, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::optional<BmpHeader> bmpHeader(const QByteArray& file) {
    constexpr qsizetype kStart = BmpHeader::kFileHeaderSize;
    if (file.size() < kStart + 4 || !file.startsWith("BM")) {
        return std::nullopt;
    }
    BmpHeader header;
    header.pixelOffset = bmpWord(file, 10);
    header.infoSize = bmpWord(file, 14);
    if (header.isCore() && file.size() >= kStart + qsizetype{BmpHeader::kCoreSize}) {
        header.width = le16(file, 18);
        header.height = le16(file, 20);
        header.planes = le16(file, 22);
        header.bitsPerPixel = le16(file, 24);
        return header;
    }
    if (header.infoSize >= BmpHeader::kInfoSize &&
        file.size() >= kStart + qsizetype{BmpHeader::kInfoSize}) {
        header.width = static_cast<std::int32_t>(bmpWord(file, 18));
        header.height = static_cast<std::int32_t>(bmpWord(file, 22));
        header.planes = le16(file, 26);
        header.bitsPerPixel = le16(file, 28);
        header.compression = bmpWord(file, 30);
        header.imageSize = bmpWord(file, 34);
        header.coloursUsed = bmpWord(file, 46);
        return header;
    }
    return std::nullopt;
}

qint64 BmpHeader::declaredLength() const {
    if (compression == kUncompressed || compression == kBitFields ||
        compression == kAlphaBitFields) {
        if (width <= 0 || bitsPerPixel == 0) {
            return 0;
        }
        const qint64 rows = std::abs(qint64{height});
        // Rows are padded to whole 32-bit words.
        const qint64 rowBytes = (qint64{width} * bitsPerPixel + 31) / 32 * 4;
        // A damaged header can declare more than any file holds (and more
        // than 64 bits count): such a length is the largest there is.
        if (rows > 0 && rowBytes > (std::numeric_limits<qint64>::max() - pixelOffset) / rows) {
            return std::numeric_limits<qint64>::max();
        }
        return pixelOffset + rowBytes * rows;
    }
    // Compressed data has no length of its own but the one the header gives.
    return imageSize > 0 ? qint64{pixelOffset} + imageSize : 0;
}
