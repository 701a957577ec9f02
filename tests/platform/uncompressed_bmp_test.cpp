// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <optional>
#include <vector>

#include "encoded_picture.h"
#include "paintable_picture.h"
#include "picture_reader.h"
#include "uncompressed_bmp.h"

// The fast path for uncompressed BMP files against Qt's own reader: for every
// file it reads, the pixels must be those Qt's reader gives, in the form the
// picture boxes draw; every file it does not read is left to Qt's reader.

namespace {

void put32(QByteArray& data, qsizetype at, std::uint32_t value) {
    qToLittleEndian(value, data.data() + at);
}

void put16(QByteArray& data, qsizetype at, std::uint16_t value) {
    qToLittleEndian(value, data.data() + at);
}

// One BMP file: its headers, palette, masks and rows of random bytes.
struct Variant {
    const char* what;
    int headerSize;  // 12, 40, 108 or 124
    int width;
    int height;  // negative: rows top-down
    int bits;
    int compression = 0;
    int colours = 0;  // palette entries written (and declared as used, 0 = all)
    bool declareColours = false;
    std::vector<std::uint32_t> masks = {};  // red, green, blue[, alpha]
    int gap = 0;                            // bytes between headers and pixel data
    int offsetShift = 0;                    // moves the declared pixel offset
};

QByteArray bmpFile(const Variant& v, QRandomGenerator& random) {
    const int paletteEntry = v.headerSize == 12 ? 3 : 4;
    const bool masksAfter = v.headerSize == 40 && !v.masks.empty();
    const qsizetype headerEnd =
        14 + v.headerSize + (masksAfter ? 4 * qsizetype(v.masks.size()) : 0);
    const qsizetype pixelOffset = headerEnd + v.colours * paletteEntry + v.gap;
    const qsizetype rowBytes = (qsizetype{v.width} * v.bits + 31) / 32 * 4;
    const qsizetype height = v.height < 0 ? -qsizetype{v.height} : v.height;
    QByteArray data(pixelOffset + rowBytes * height, '\0');
    for (qsizetype i = 0; i < data.size(); ++i) {
        data[i] = char(random.bounded(256));
    }
    data[0] = 'B';
    data[1] = 'M';
    put32(data, 2, std::uint32_t(data.size()));
    put32(data, 6, 0);
    put32(data, 10, std::uint32_t(pixelOffset + v.offsetShift));
    put32(data, 14, std::uint32_t(v.headerSize));
    if (v.headerSize == 12) {
        put16(data, 18, std::uint16_t(v.width));
        put16(data, 20, std::uint16_t(v.height));
        put16(data, 22, 1);
        put16(data, 24, std::uint16_t(v.bits));
    } else {
        put32(data, 18, std::uint32_t(v.width));
        put32(data, 22, std::uint32_t(v.height));
        put16(data, 26, 1);
        put16(data, 28, std::uint16_t(v.bits));
        put32(data, 30, std::uint32_t(v.compression));
        put32(data, 34, std::uint32_t(rowBytes * height));
        put32(data, 38, 2835);
        put32(data, 42, 2835);
        put32(data, 46, std::uint32_t(v.declareColours ? v.colours : 0));
        put32(data, 50, 0);
        if (v.headerSize > 40) {
            // Masks (or zeros), colour space, end points, gamma; the rest of
            // a version 5 header is zero.
            for (qsizetype i = 54; i < 14 + v.headerSize; ++i) {
                data[i] = 0;
            }
        }
        for (std::size_t i = 0; i < v.masks.size(); ++i) {
            put32(data, 54 + 4 * qsizetype(i), v.masks[i]);
        }
    }
    return data;
}

const std::vector<std::uint32_t> kUsualMasks = {0x00ff0000, 0x0000ff00, 0x000000ff};
const std::vector<std::uint32_t> kUsualMasksAlpha = {0x00ff0000, 0x0000ff00, 0x000000ff,
                                                     0xff000000};

TEST(UncompressedBmp, ReadsEveryCoveredVariantAsQtsReaderDoes) {
    const Variant variants[] = {
        // palettes
        {"1 bit, odd width", 40, 13, 9, 1, 0, 2},
        {"1 bit, top-down", 40, 37, -5, 1, 0, 2},
        {"1 bit, one colour declared", 40, 9, 4, 1, 0, 1, true},
        {"1 bit, 12-byte header", 12, 21, 6, 1, 0, 2},
        {"4 bits, odd width", 40, 7, 5, 4, 0, 16},
        {"4 bits, 5 colours for 16 indices", 40, 10, 6, 4, 0, 5, true},
        {"4 bits, top-down", 40, 9, -3, 4, 0, 16},
        {"8 bits, 256 colours", 40, 17, 11, 8, 0, 256},
        {"8 bits, 10 colours for 256 indices", 40, 6, 6, 8, 0, 10, true},
        {"8 bits, top-down", 40, 5, -7, 8, 0, 256},
        {"8 bits, 12-byte header", 12, 8, 3, 8, 0, 256},
        // true colour
        {"24 bits, padded rows", 40, 5, 4, 24},
        {"24 bits, top-down", 40, 6, -6, 24},
        {"24 bits, 12-byte header", 12, 3, 3, 24},
        {"24 bits, version 4 header", 108, 7, 2, 24},
        {"24 bits, version 5 header", 124, 4, 5, 24},
        {"24 bits, gap before the pixels", 40, 3, 2, 24, 0, 0, false, {}, 37},
        {"32 bits, fourth byte not alpha", 40, 5, 3, 32},
        {"32 bits, bit fields after the header", 40, 4, 4, 32, 3, 0, false, kUsualMasks},
        {"32 bits, bit fields with alpha", 108, 6, 3, 32, 3, 0, false, kUsualMasksAlpha},
        {"32 bits, bit fields with alpha, top-down", 124, 3, -3, 32, 3, 0, false, kUsualMasksAlpha},
    };
    QRandomGenerator random(11);
    const QTemporaryDir folder;
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        const QByteArray file = bmpFile(v, random);
        const QImage expected = paintablePicture(readByQt(file, "bmp"));
        ASSERT_FALSE(expected.isNull()) << "Qt reads it";
        const std::optional<QImage> fast = readUncompressedBmp(file);
        ASSERT_TRUE(fast.has_value()) << "the fast path covers it";
        EXPECT_EQ(fast->format(), expected.format());
        EXPECT_EQ(*fast, expected);
        // The reader of the program takes the same pixels, from the bytes
        // and from the file, whose rows it reads as it converts them.
        EXPECT_EQ(decodePicture(file).image, expected);
        const QString path = folder.filePath("variant.bmp");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(file), file.size());
        out.close();
        EXPECT_EQ(readPictureFile(path).image, expected);
    }
}

TEST(UncompressedBmp, LeavesEveryOtherVariantToQtsReader) {
    const Variant variants[] = {
        {"16 bits", 40, 4, 4, 16},
        {"16 bits, 5-6-5 bit fields", 40, 4, 4, 16, 3, 0, false, {0xf800, 0x07e0, 0x001f}},
        {"32 bits, bit fields in another order",
         40,
         4,
         4,
         32,
         3,
         0,
         false,
         {0x000000ff, 0x0000ff00, 0x00ff0000}},
        {"8 bits, run-length coded", 40, 4, 4, 8, 1, 256},
        {"8 bits, version 4 header", 108, 4, 4, 8, 0, 256},
        // Qt applies the masks of a larger header even to uncompressed pixels.
        {"32 bits, version 5 header", 124, 3, -4, 32},
        {"1 bit, three colours declared", 40, 4, 4, 1, 0, 3, true},
        {"pixels declared inside the palette", 40, 4, 4, 8, 0, 256, false, {}, 0, -8},
        {"pixels declared past the file", 40, 4, 4, 24, 0, 0, false, {}, 0, 1},
        {"2 bits", 40, 4, 4, 2, 0, 4},
    };
    QRandomGenerator random(12);
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        EXPECT_FALSE(readUncompressedBmp(bmpFile(v, random)).has_value());
    }
    EXPECT_FALSE(readUncompressedBmp("BM").has_value());
    EXPECT_FALSE(readUncompressedBmp({}).has_value());
}

// The inputs the picture fuzzer keeps as seeds.
TEST(UncompressedBmp, ReadsTheFuzzSeedsAsQtsReaderDoes) {
    const QDir corpus(QStringLiteral(VARDELK_PICTURE_CORPUS));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile seed(corpus.filePath(name));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        const QByteArray file = seed.readAll();
        if (const std::optional<QImage> fast = readUncompressedBmp(file)) {
            EXPECT_EQ(*fast, paintablePicture(readByQt(file, "bmp")));
        }
    }
}

}  // namespace
