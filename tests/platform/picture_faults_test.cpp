// SPDX-License-Identifier: MIT
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

#include "encoded_picture.h"
#include "picture_reader.h"

// The picture reader on files that are not the pictures they claim to be.
// Each is refused with a reason (or, for a picture in another format than its
// name says, read by its content), and none takes long or much memory.

namespace {

void put32(QByteArray& data, int at, std::uint32_t value) {
    qToLittleEndian(value, data.data() + at);
}

void put16(QByteArray& data, int at, std::uint16_t value) {
    qToLittleEndian(value, data.data() + at);
}

// A BMP file header and a 40-byte info header with the given fields,
// followed by `pixelBytes` bytes of pixel data.
QByteArray bmp(std::int32_t width, std::int32_t height, int bitsPerPixel, int compression,
               int pixelBytes, std::uint32_t imageSize = 0) {
    QByteArray data(54 + pixelBytes, '\0');
    data[0] = 'B';
    data[1] = 'M';
    put32(data, 2, static_cast<std::uint32_t>(data.size()));
    put32(data, 10, 54);
    put32(data, 14, 40);
    put32(data, 18, static_cast<std::uint32_t>(width));
    put32(data, 22, static_cast<std::uint32_t>(height));
    put16(data, 26, 1);
    put16(data, 28, static_cast<std::uint16_t>(bitsPerPixel));
    put32(data, 30, static_cast<std::uint32_t>(compression));
    put32(data, 34, imageSize);
    return data;
}

// The CRC-32 of PNG chunks (ISO 3309), bit by bit.
std::uint32_t crc32(const char* data, int size) {
    std::uint32_t crc = 0xffffffff;
    for (int i = 0; i < size; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

// A PNG whose header says 100 000 x 100 000 pixels, with a valid checksum.
QByteArray pngDeclaringHugeSize() {
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray data = encoded(small, "PNG");
    // The IHDR chunk starts at byte 8: length, "IHDR", 13 bytes (width,
    // height, ...), CRC of type and data.
    qToBigEndian(std::uint32_t{100000}, data.data() + 16);
    qToBigEndian(std::uint32_t{100000}, data.data() + 20);
    qToBigEndian(crc32(data.constData() + 12, 17), data.data() + 29);
    return data;
}

class PictureFaultsTest : public testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

TEST_F(PictureFaultsTest, FilesThatAreNoReadablePictureAreRefusedWithAReason) {
    QDir(path("")).mkdir("folder.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.bmp")).constData(), 0600), 0);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QByteArray png = encoded(picture, "PNG");

    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"zero bytes", file("empty.bmp", {})},
        {"a folder", path("folder.bmp")},
        // Opening a FIFO would wait for a writer: the program would hang.
        {"a FIFO", path("pipe.bmp")},
        {"only the letters BM", file("bm.bmp", "BM")},
        {"header cut inside the info header", file("cut.bmp", bmp(2, 2, 24, 0, 16).left(30))},
        {"100 000 x 100 000 pixels declared, 16 bytes there",
         file("huge.bmp", bmp(100000, 100000, 24, 0, 16))},
        // Run-length data declares its own length; Qt's allocation limit
        // refuses the picture of 10^10 pixels.
        {"100 000 x 100 000 pixels, run-length coded",
         file("huge-rle.bmp", bmp(100000, 100000, 8, 1, 16, 16))},
        // Width, height and depth whose product is beyond 64 bits.
        {"size beyond any file", file("overflow.bmp", bmp(0x4f4f4f4f, 0x4f4f4f4f, 0x4f4f, 0, 16))},
        {"7 bits per pixel", file("depth.bmp", bmp(2, 2, 7, 0, 16))},
        {"negative width", file("width.bmp", bmp(-2, 2, 24, 0, 16))},
        {"unknown compression", file("compression.bmp", bmp(2, 2, 24, 99, 16, 16))},
        {"PNG header declaring 100 000 x 100 000", file("huge.png", pngDeclaringHugeSize())},
        {"PNG cut in half", file("half.png", png.left(png.size() / 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureReadResult result = readPictureFile(c.path);
        EXPECT_TRUE(result.image.isNull());
        EXPECT_FALSE(result.error.isEmpty());
    }
}

TEST_F(PictureFaultsTest, APictureIsReadByItsContentWhateverItsName) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    for (const char* format : {"PNG", "BMP"}) {
        SCOPED_TRACE(format);
        const PictureReadResult result =
            readPictureFile(file("graph.bmp", encoded(picture, format)));
        ASSERT_FALSE(result.image.isNull()) << result.error.toStdString();
        EXPECT_EQ(result.image.size(), QSize(30, 20));
        EXPECT_EQ(result.image.pixelColor(5, 5), QColor(Qt::magenta));
    }
}

// A name that cannot be opened gives the system's reason, not a guess.
TEST_F(PictureFaultsTest, ANameThatCannotBeOpenedSaysWhy) {
    ASSERT_EQ(::symlink("loop-b.bmp", QFile::encodeName(path("loop-a.bmp")).constData()), 0);
    ASSERT_EQ(::symlink("loop-a.bmp", QFile::encodeName(path("loop-b.bmp")).constData()), 0);
    const QString folder = path("");
    QString longPath = folder;
    while (longPath.size() < 5045 - 6) {
        longPath += QStringLiteral("/x");
    }
    longPath += QStringLiteral("/a.bmp").left(5045 - longPath.size());
    ASSERT_EQ(QFile::encodeName(longPath).size(), 5045);
    struct Case {
        const char* what;
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing file", path("missing.bmp"), "The file does not exist."},
        {"missing folder", path("gone/graph.bmp"), "The file does not exist."},
        {"a file taken for a folder", file("plain.bmp", "x") + "/graph.bmp",
         "The file does not exist."},
        {"symbolic links in a loop", path("loop-a.bmp"), "Too many levels of symbolic links."},
        {"a name of 256 bytes", path(QString(252, 'n') + ".bmp"), "The file name is too long."},
        {"a path of 5045 bytes", longPath, "The file name is too long."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureReadResult result = readPictureFile(c.path);
        EXPECT_TRUE(result.image.isNull());
        EXPECT_EQ(result.error.toStdString(), c.reason);
    }
}

TEST_F(PictureFaultsTest, APictureLargerThanItsMemoryLimitSaysWhatItNeeds) {
    QImage picture(1000, 800, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString bmpPath = file("large.bmp", encoded(picture, "BMP"));
    const QString pngPath = file("large.png", encoded(picture, "PNG"));
    setPictureMemoryLimit(3);
    for (const QString& name : {bmpPath, pngPath}) {
        SCOPED_TRACE(name.toStdString());
        const PictureReadResult result = readPictureFile(name);
        EXPECT_TRUE(result.image.isNull());
        EXPECT_EQ(result.error.toStdString(), "The picture needs 4 MB; at most 3 MB can be held.");
    }
    setPictureMemoryLimit(4);
    EXPECT_EQ(readPictureFile(pngPath).image.size(), QSize(1000, 800)) << "4 MB are enough";
    setPictureMemoryLimit(0);
    EXPECT_GE(pictureMemoryLimit(), 1024) << "half of any machine this runs on";
}

// The length check and the decoding use the bytes of one read: a file cut
// short and restored over and over while it loads is either refused or read
// whole, never taken with damaged pixels.
TEST_F(PictureFaultsTest, AFileRewrittenWhileItLoadsIsNeverTakenDamaged) {
    QImage picture(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
    }
    const QByteArray bytes = encoded(picture, "BMP");
    const QString name = file("changing.bmp", bytes);
    const QByteArray native = QFile::encodeName(name);

    std::atomic<bool> stop = false;
    std::atomic<int> cuts = 0;
    std::thread cutter([&] {
        const int descriptor = ::open(native.constData(), O_WRONLY);
        const qsizetype half = bytes.size() / 2;
        while (!stop) {
            if (::ftruncate(descriptor, half) != 0 ||
                ::pwrite(descriptor, bytes.constData() + half, size_t(bytes.size() - half), half) !=
                    bytes.size() - half) {
                break;
            }
            ++cuts;
            // Whole for a while, so that some loads find it whole.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(descriptor);
    });
    int taken = 0;
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        const PictureReadResult result = readPictureFile(name);
        if (result.image.isNull()) {
            ++refused;
            EXPECT_TRUE(result.error.startsWith("The picture data is cut short") ||
                        result.error == "The file changed while it was read.")
                << result.error.toStdString();
        } else {
            ++taken;
            ASSERT_EQ(result.image, picture) << "load " << i;
        }
    }
    stop = true;
    cutter.join();
    EXPECT_GT(cuts, 0);
    std::printf("%d loads taken whole, %d refused, during %d cuts\n", taken, refused, int(cuts));
}

TEST(DeclaredBmpLength, AHeaderDeclaringMoreThan64BitsCountGivesTheLargestLength) {
    EXPECT_EQ(declaredBmpLength(bmp(0x4f4f4f4f, 0x4f4f4f4f, 0x4f4f, 0, 0)),
              std::numeric_limits<qint64>::max());
    EXPECT_EQ(declaredBmpLength(bmp(0x7fffffff, -0x7fffffff - 1, 0xffff, 0, 0)),
              std::numeric_limits<qint64>::max());
    // The largest sizes that still count: 54 + 4 * 10^5 * 10^5 * 3 bytes.
    EXPECT_EQ(declaredBmpLength(bmp(100000, 100000, 24, 0, 0)), 54 + qint64{300000} * 100000);
}

}  // namespace
