// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The fields of a BMP file's headers that the reader decides by, as the file
// stores them.
struct BmpHeader {
    static constexpr std::uint32_t kCoreSize = 12;  // the oldest header: 16-bit sizes
    static constexpr std::uint32_t kInfoSize = 40;
    static constexpr std::uint32_t kV4Size = 108;
    static constexpr std::uint32_t kV5Size = 124;
    static constexpr std::uint32_t kUncompressed = 0;
    static constexpr std::uint32_t kBitFields = 3;
    static constexpr std::uint32_t kAlphaBitFields = 6;
    // The file header before the info header.
    static constexpr qsizetype kFileHeaderSize = 14;

    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    // In the 12-byte header both are 16 bits without a sign; elsewhere a
    // negative height stands for rows stored top-down.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = kUncompressed;
    std::uint32_t imageSize = 0;
    std::uint32_t coloursUsed = 0;

    [[nodiscard]] bool isCore() const { return infoSize == kCoreSize; }
    // Where the info header ends: the masks or the palette follow.
    [[nodiscard]] qsizetype infoEnd() const { return kFileHeaderSize + qsizetype{infoSize}; }
    // The length the file needs for all its pixels (pixel data offset plus
    // the pixel data); 0 when the header declares nothing that can be
    // checked, the largest length there is when the declared data is beyond
    // what 64 bits count.
    [[nodiscard]] qint64 declaredLength() const;
};

// The headers at the start of `file`; nullopt unless it begins with "BM"
// and holds a whole 12-byte header or a whole header of 40 bytes or more.
[[nodiscard]] std::optional<BmpHeader> bmpHeader(const QByteArray& file);

// A little-endian 32-bit word of `data` at `at`, which the caller has made
// sure `data` holds.
[[nodiscard]] std::uint32_t bmpWord(const QByteArray& data, qsizetype at);
