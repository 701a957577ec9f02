// SPDX-License-Identifier: MIT
#include "jpeg_decoder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include "encoded_picture.h"
#include "paintable_picture.h"
#include "picture_reader.h"

// The JPEG decoder against Qt's own reader: every picture it takes must come
// out with the very pixels Qt's reader gives (after the conversion to the
// boxes' form), and what it leaves is read by Qt's reader as before.

namespace {

// A graph-like picture with fine lines, colour edges and noise, of an odd
// size so that the colour planes' subsampling has edges to get right.
QImage drawnPicture(QSize size, QImage::Format format) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::lightGray, 1));
    for (int x = 0; x < size.width(); x += 17) {
        painter.drawLine(x, 0, x, size.height());
    }
    painter.setPen(QPen(Qt::red, 3));
    painter.drawEllipse(QRect(QPoint(10, 10), size - QSize(20, 20)));
    painter.setPen(QPen(Qt::darkGreen, 1));
    painter.drawLine(0, size.height(), size.width(), 0);
    painter.end();
    for (qint64 i = 0; i < qint64{size.width()} * size.height() / 16; ++i) {
        picture.setPixel(int(i * 7919 % size.width()), int(i * 104729 % size.height()),
                         qRgb(int(i % 256), int(i / 3 % 256), int(i / 7 % 256)));
    }
    return picture.convertToFormat(format);
}

QByteArray jpeg(const QImage& picture, int quality, bool progressive, bool optimized) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.setOptimizedWrite(optimized);
    EXPECT_TRUE(writer.write(picture));
    return bytes;
}

TEST(JpegDecoder, GivesThePixelsOfQtsReader) {
    struct Case {
        const char* what;
        QSize size;
        QImage::Format format;
        int quality;
        bool progressive;
        bool optimized;
    };
    const Case cases[] = {
        {"colour, quality 75", {333, 217}, QImage::Format_RGB32, 75, false, false},
        {"colour, quality 100", {333, 217}, QImage::Format_RGB32, 100, false, false},
        {"colour, quality 20", {64, 48}, QImage::Format_RGB32, 20, false, false},
        {"progressive", {401, 301}, QImage::Format_RGB32, 90, true, false},
        {"optimized Huffman tables", {257, 129}, QImage::Format_RGB32, 85, false, true},
        {"grey", {333, 217}, QImage::Format_Grayscale8, 75, false, false},
        {"one pixel", {1, 1}, QImage::Format_RGB32, 75, false, false},
        {"a graph of 12 megapixels", {4000, 3000}, QImage::Format_RGB32, 90, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file =
            jpeg(drawnPicture(c.size, c.format), c.quality, c.progressive, c.optimized);
        const QImage expected = paintablePicture(readByQt(file, "JPEG"));
        ASSERT_FALSE(expected.isNull());
        const std::optional<QImage> decoded = decodeJpeg(file);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->format(), QImage::Format_RGB32);
        EXPECT_EQ(*decoded, expected);
        // The reader takes it this way, from a file and from data alike.
        EXPECT_EQ(decodePicture(file).image, expected);
    }
}

// A file the decoder leaves is Qt's: damaged or cut short, it reads as Qt
// reads it, or is refused as Qt refuses it.
TEST(JpegDecoder, LeavesWhatItCannotDecodeWholeToQtsReader) {
    const QByteArray file = jpeg(drawnPicture({200, 150}, QImage::Format_RGB32), 75, false, false);
    QByteArray damaged = file;
    for (qsizetype i = damaged.size() / 2; i < damaged.size() / 2 + 40; ++i) {
        damaged[i] = char(0xff);
    }
    for (const QByteArray& bad : {file.left(file.size() / 2), damaged, file.left(20)}) {
        EXPECT_FALSE(decodeJpeg(bad).has_value());
        EXPECT_EQ(decodePicture(bad).image, paintablePicture(readByQt(bad, "JPEG")));
    }
}

}  // namespace
