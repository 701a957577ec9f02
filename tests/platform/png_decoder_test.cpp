// SPDX-License-Identifier: MIT
#include "png_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageWriter>

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "encoded_picture.h"
#include "picture_reader.h"

// The PNG decoder against Qt's own reader, on files as plotting programs and
// scanners write them (render_pngs.sh): what it takes comes out as Qt's
// reader gives it, pixels, form and what the file says about them; what it
// leaves, and every damaged file, is read or refused by Qt's reader as
// before.

namespace {

const QString kFolder = QStringLiteral(VARDELK_PNG_FIGURES);

QByteArray bytesOf(const char* name) {
    QFile file(kFolder + QLatin1Char('/') + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Everything a QImage holds: form, size, pixels, colours, texts, colour
// space, resolution and offset.
testing::AssertionResult sameReading(const QImage& got, const QImage& expected) {
    if (got.format() != expected.format() || got.size() != expected.size() || got != expected) {
        return testing::AssertionFailure() << "form, size or pixels differ";
    }
    if (got.textKeys() != expected.textKeys()) {
        return testing::AssertionFailure() << "texts differ";
    }
    for (const QString& key : expected.textKeys()) {
        if (got.text(key) != expected.text(key)) {
            return testing::AssertionFailure() << "text " << key.toStdString() << " differs";
        }
    }
    if (got.colorSpace() != expected.colorSpace() ||
        got.dotsPerMeterX() != expected.dotsPerMeterX() ||
        got.dotsPerMeterY() != expected.dotsPerMeterY() || got.offset() != expected.offset()) {
        return testing::AssertionFailure() << "colour space, resolution or offset differ";
    }
    return testing::AssertionSuccess();
}

// The PNG chunks of `file`: where each begins, its type.
std::vector<std::pair<qsizetype, QByteArray>> chunksOf(const QByteArray& file) {
    std::vector<std::pair<qsizetype, QByteArray>> chunks;
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const auto* p = reinterpret_cast<const unsigned char*>(file.constData() + at);
        const qsizetype length = qsizetype(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        chunks.emplace_back(at, file.mid(at + 4, 4));
        at += length + 12;
    }
    return chunks;
}

TEST(PngDecoder, GivesWhatQtsReaderGives) {
    struct Row {
        const char* file;
        bool decoded;  // by the decoder itself, not left to Qt's reader
    };
    const Row rows[] = {
        {"plot.png", true},    {"scan.png", true},        {"bare.png", true},
        {"filters.png", true}, {"interlaced.png", false}, {"rgba.png", false},
        {"grey.png", false},   {"palette.png", false},    {"rgb16.png", false},
        {"keyed.png", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        const QByteArray file = bytesOf(r.file);
        const QImage expected = readByQt(file, "png");
        ASSERT_FALSE(expected.isNull());
        const std::optional<QImage> decoded = decodePng(file);
        ASSERT_EQ(decoded.has_value(), r.decoded);
        if (decoded) {
            EXPECT_TRUE(sameReading(*decoded, expected));
        }
        // The program's reader takes it this way, from data and from a file.
        EXPECT_TRUE(sameReading(decodePicture(file).image, expected));
        EXPECT_TRUE(sameReading(
            readPictureFile(kFolder + QLatin1Char('/') + QLatin1String(r.file)).image, expected));
    }
}

// The texts and colour space of a file that Qt's writer made, with an ICC
// profile in it, and a picture large enough for the memory of its pixels to
// be had on other threads while it is decoded.
TEST(PngDecoder, KeepsAProfileAndDecodesALargePicture) {
    QImage picture(3001, 2003, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            row[x] = qRgb((x * 7 + y) % 256, (x ^ y) % 256, (y * 3) % 256);
        }
    }
    picture.setColorSpace(QColorSpace::DisplayP3);
    picture.setText(QStringLiteral("Title"), QStringLiteral("Ein Plot \u00fcber alles"));
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "png").write(picture));
    const QImage expected = readByQt(file, "png");
    ASSERT_TRUE(expected.colorSpace().isValid());
    const std::optional<QImage> decoded = decodePng(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(sameReading(*decoded, expected));
}

// A damaged file is Qt's reader's: it gives what Qt's reader gives, or is
// refused with Qt's reason.
TEST(PngDecoder, LeavesDamagedFilesToQtsReader) {
    const QByteArray scan = bytesOf("scan.png");
    const auto chunks = chunksOf(scan);
    qsizetype data = 0;
    qsizetype end = 0;
    for (const auto& [at, type] : chunks) {
        if (type == "IDAT" && data == 0) {
            data = at;
        }
        if (type == "IEND") {
            end = at;
        }
    }
    ASSERT_GT(data, 0);
    ASSERT_GT(end, 0);
    QByteArray flipped = scan;
    flipped[data + 100] = char(flipped[data + 100] ^ 0x20);
    // The same byte flipped, its chunk's checksum made right again: the
    // inflated data is wrong instead.
    QByteArray recrc = flipped;
    {
        const auto* p = reinterpret_cast<const unsigned char*>(recrc.constData() + data);
        const quint32 length = quint32(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        const quint32 crc = quint32(crc32(
            0, reinterpret_cast<const unsigned char*>(recrc.constData() + data + 4), length + 4));
        for (int i = 0; i < 4; ++i) {
            recrc[data + 8 + length + i] = char(crc >> (24 - 8 * i));
        }
    }
    QByteArray header = scan;
    header[8 + 8 + 13] = char(header[8 + 8 + 13] ^ 1);
    struct Row {
        const char* what;
        QByteArray file;
    };
    const Row rows[] = {
        {"its header's checksum wrong", header},
        {"a byte of the picture data flipped", flipped},
        {"the same with its checksum made right", recrc},
        {"cut short in the picture data", scan.left(data + 3000)},
        {"cut short before its end chunk", scan.left(end)},
        {"a filter PNG does not have", bytesOf("bad-filter.png")},
        {"the signature only", scan.left(8)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_FALSE(decodePng(r.file).has_value());
        const QImage expected = readByQt(r.file, "png");
        const PictureReadResult read = decodePicture(r.file);
        EXPECT_TRUE(sameReading(read.image, expected));
        EXPECT_EQ(read.error.isEmpty(), !expected.isNull());
    }
}

// A text without its keyword is Qt's reader's too: a QImage answers the
// empty key with all its texts run together, so such a text could not be
// given on as Qt's reader gives it.
TEST(PngDecoder, LeavesATextWithoutKeywordToQtsReader) {
    const QByteArray bare = bytesOf("bare.png");
    const auto chunks = chunksOf(bare);
    ASSERT_FALSE(chunks.empty());
    ASSERT_EQ(chunks.back().second, "IEND");
    const QByteArray typed = QByteArrayLiteral("tEXt") + QByteArray("\0stray", 6);
    QByteArray chunk;
    const auto appendBigEndian = [&chunk](quint32 value) {
        for (int i = 0; i < 4; ++i) {
            chunk.append(char(value >> (24 - 8 * i)));
        }
    };
    appendBigEndian(quint32(typed.size() - 4));
    chunk.append(typed);
    appendBigEndian(quint32(
        crc32(0, reinterpret_cast<const unsigned char*>(typed.constData()), uInt(typed.size()))));
    const QByteArray file = QByteArray(bare).insert(chunks.back().first, chunk);
    const QImage expected = readByQt(file, "png");
    ASSERT_TRUE(expected.textKeys().contains(QString()));
    EXPECT_FALSE(decodePng(file).has_value());
    EXPECT_TRUE(sameReading(decodePicture(file).image, expected));
}

}  // namespace
