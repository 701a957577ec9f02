// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "child_faults.h"
#include "encoded_picture.h"
#include "picture_reader.h"

// The picture reader on files far larger than memory and on pictures that
// do not fit in what memory is left. Each case runs in a child whose address
// space is held to 64 MB more than it has, so that reading more than the
// header tells it to, or an allocation that fails and is not caught, ends the
// child instead of passing.

namespace {

constexpr qint64 kGiB = qint64{1} << 30;
constexpr rlim_t kRoom = 64 << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCounts = false;  // the sanitizer maps terabytes of shadow
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceCounts = false;
#else
constexpr bool kAddressSpaceCounts = true;
#endif
#else
constexpr bool kAddressSpaceCounts = true;
#endif

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS", "VmSize").
long long statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0 && line[std::strlen(field)] == ':') {
            return std::stoll(line.substr(std::strlen(field) + 1)) * 1024;
        }
    }
    return 0;
}

// Holds the child's address space to what it has mapped plus `kRoom`, and
// starts its peak resident memory afresh.
bool littleRoom() {
    if (kAddressSpaceCounts) {
        const rlim_t size = rlim_t(statusBytes("VmSize")) + kRoom;
        const rlimit limit{size, size};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            return false;
        }
    }
    std::ofstream("/proc/self/clear_refs") << "5";
    return true;
}

// Runs `read` in a child with little room; true when it returned true there.
// An exception that escapes it (what ends the program) counts as false.
bool inLittleRoom(const std::function<bool()>& read) {
    return runInChild(littleRoom, [&] {
        try {
            return read();
        } catch (const std::exception& e) {
            std::printf("escaped: %s\n", e.what());
            std::fflush(stdout);
            return false;
        }
    });
}

class PictureMemoryTest : public testing::Test {
protected:
    // A file of `length` bytes that begins with `head`; the rest is a hole
    // that takes no disk.
    QString sparse(const QString& name, const QByteArray& head, qint64 length) {
        const QString path = dir_.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(head), head.size());
        EXPECT_TRUE(out.resize(length));
        return path;
    }

private:
    QTemporaryDir dir_;
};

TEST_F(PictureMemoryTest, AFileOfAnySizeIsDecidedByItsHeaderInLittleMemory) {
    QByteArray random(16 << 20, '\0');
    QRandomGenerator generator(16);
    generator.fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray hugeBmp = encoded(picture, "BMP").left(54);
    qToLittleEndian(std::uint32_t{100000}, hugeBmp.data() + 18);
    qToLittleEndian(std::uint32_t{100000}, hugeBmp.data() + 22);
    struct Case {
        const char* what;
        QString path;
        const char* reason;  // how the reason begins; nullptr: the picture loads
    };
    const Case cases[] = {
        {"64 GB of nothing", sparse("nothing.bmp", {}, 64 * kGiB),
         "It is not a picture in a known format."},
        {"1 GB that begins with 16 MB of noise", sparse("noise.png", random, kGiB),
         "It is not a picture in a known format."},
        {"a BMP header of 120 x 80 before 64 GB",
         sparse("head.bmp", encoded(picture, "BMP").left(54), 64 * kGiB), nullptr},
        {"a BMP declaring 100 000 x 100 000 in 64 GB", sparse("huge.bmp", hugeBmp, 64 * kGiB),
         "The picture needs 38147 MB;"},
        {"a PDF header before 64 GB", sparse("huge.pdf", "%PDF-1.4\n", 64 * kGiB),
         "The document takes 65536 MB;"},
        {"a PNG followed by 64 GB", sparse("tail.png", encoded(picture, "PNG"), 64 * kGiB),
         nullptr},
        {"a JPEG followed by 64 GB", sparse("tail.jpg", encoded(picture, "JPEG"), 64 * kGiB),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long long peak = -1;
        const bool asExpected = inLittleRoom([&] {
            const long long idle = statusBytes("VmRSS");
            const PictureReadResult result = readPictureFile(c.path);
            peak = statusBytes("VmHWM") - idle;
            std::printf("%s: %.1f MB above idle, %s\n", c.what, double(peak) / (1 << 20),
                        result.image.isNull() ? qPrintable(result.error) : "read");
            std::fflush(stdout);
            const bool taken =
                c.reason == nullptr
                    ? result.image.size() == picture.size()
                    : result.image.isNull() && result.error.startsWith(QString::fromUtf8(c.reason));
            return taken && peak <= qint64{kRoom};
        });
        EXPECT_TRUE(asExpected);
    }
}

// A picture too large for the memory that is left is refused with a reason,
// whichever way it is read: the fast path for BMP files, Qt's reader for the
// rest, and picture data handed over whole.
TEST_F(PictureMemoryTest, APictureThatDoesNotFitInMemoryLeftIsRefusedWithAReason) {
    if (!kAddressSpaceCounts) {
        GTEST_SKIP() << "the sanitizer's allocator does not fail within an address-space limit";
    }
    QImage picture(6000, 4000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QByteArray png = encoded(picture, "PNG");
    const QByteArray bmp = encoded(picture, "BMP");
    const QString pngPath = sparse("large.png", png, png.size());
    const QString bmpPath = sparse("large.bmp", bmp, bmp.size());
    const auto refused = [](const PictureReadResult& result) {
        std::printf("refused: %s\n", qPrintable(result.error));
        std::fflush(stdout);
        return result.image.isNull() && !result.error.isEmpty();
    };
    EXPECT_TRUE(inLittleRoom([&] { return refused(readPictureFile(bmpPath)); }));
    EXPECT_TRUE(inLittleRoom([&] { return refused(readPictureFile(pngPath)); }));
    EXPECT_TRUE(inLittleRoom([&] { return refused(decodePicture(png)); }));
}

}  // namespace
