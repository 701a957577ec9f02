// SPDX-License-Identifier: MIT
#include "picture_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "bmp_header.h"
#include "descriptor_device.h"
#include "jpeg_decoder.h"
#include "page_warmer.h"
#include "picture_document.h"
#include "png_decoder.h"
#include "uncompressed_bmp.h"

qint64 declaredBmpLength(const QByteArray& header) {
    const std::optional<BmpHeader> bmp = bmpHeader(header);
    return bmp ? bmp->declaredLength() : 0;
}

QString displayedPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

namespace {

int limitSet = 0;

// Why a file could not be opened, in the user's words where the cause is a
// common one, else as the system says it.
QString systemReason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return QCoreApplication::translate("vardelk", "The file does not exist.");
        case ELOOP:
            return QCoreApplication::translate("vardelk", "Too many levels of symbolic links.");
        case ENAMETOOLONG:
            return QCoreApplication::translate("vardelk", "The file name is too long.");
        default:
            return QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
    }
}

// Whether two looks at one file saw the same content.
bool sameVersion(const struct stat& before, const struct stat& after) {
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

}  // namespace

QString notEnoughMemory() {
    return QCoreApplication::translate("vardelk", "There is not enough memory to read it.");
}

// The picture on `device`, which holds `length` bytes and begins with
// `head`. The format is decided from the first bytes, and from the header
// what the file must hold and what the picture needs, before any pixel is
// read; the decoder then reads only as far as it gets. `fastBmp` reads an
// uncompressed BMP without Qt's reader, or gives nullopt to leave it to Qt.
// This is where a format of the program's own reading goes.
template <typename FastBmp>
PictureReadResult decodeFrom(QIODevice& device, qint64 length, const QByteArray& head,
                             FastBmp fastBmp) {
    if (isDocument(device.peek(kDocumentHeadBytes), device)) {
        // A document is drawn, not read: it goes back whole, for its page
        // and size to be chosen. Held whole, it is held to a picture's limit
        // before a byte of the rest is read.
        if (const int limit = pictureMemoryLimit(); length > qint64{limit} * 1024 * 1024) {
            return {{},
                    QCoreApplication::translate(
                        "vardelk", "The document takes %1 MB; at most %2 MB can be held.")
                        .arg((length + 1024 * 1024 - 1) / (1024 * 1024))
                        .arg(limit)};
        }
        return {{}, {}, device.readAll()};
    }
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        return {{},
                QCoreApplication::translate("vardelk", "It is not a picture in a known format.")};
    }
    if (format == "bmp") {
        const qint64 declared = declaredBmpLength(head);
        if (declared > length) {
            return {{},
                    QCoreApplication::translate("vardelk",
                                                "The picture data is cut short (%1 of %2 bytes).")
                        .arg(length)
                        .arg(declared)};
        }
    }
    // Qt's reader gives no size for a BMP larger than it reads; its header
    // still says what the picture would need.
    QSize size = reader.size();
    if (const std::optional<BmpHeader> bmp = bmpHeader(head); format == "bmp" && bmp) {
        size = QSize(std::max(bmp->width, 0),
                     int(std::min<qint64>(std::abs(qint64{bmp->height}), INT_MAX)));
    }
    if (std::optional<QString> reason = pictureTooLarge(size)) {
        return {{}, *reason};
    }
    if (format == "bmp") {
        if (std::optional<QImage> picture = fastBmp()) {
            return {std::move(*picture), {}};
        }
    }
    // A JPEG as it comes, unturned, or a PNG, no larger than its pixels:
    // held whole for a moment, it takes no more than the picture will. What
    // the decoders of our own leave goes to Qt's reader.
    const bool jpeg =
        format == "jpeg" && reader.transformation() == QImageIOHandler::TransformationNone;
    if ((jpeg || format == "png") && size.isValid() &&
        length <= qint64{size.width()} * size.height() * 4 + (1 << 20)) {
        const qint64 at = device.pos();
        if (device.seek(0)) {
            QByteArray file = device.read(length);
            if (std::optional<QImage> picture =
                    jpeg ? decodeJpeg(file) : decodePng(std::move(file))) {
                return {std::move(*picture), {}};
            }
        }
        device.seek(at);
    }
    QImageReader::setAllocationLimit(pictureMemoryLimit());
    QImage image;
    if (format == "png" && size.isValid()) {
        // Qt's PNG reader fills a picture of its size and form in place: made
        // here, its memory is had on other threads while the rows come.
        image = QImage(size, reader.imageFormat());
    }
    if (image.isNull()) {
        image = reader.read();
    } else {
        const PageWarmer warmer(image.bits(), std::size_t(image.sizeInBytes()));
        if (!reader.read(&image)) {
            image = QImage();
        }
    }
    if (image.isNull()) {
        // Qt's reader says only that it could not read the data when the
        // memory for the picture could not be had.
        if (size.isValid() && QImage(size, QImage::Format_RGB32).isNull()) {
            return {{}, notEnoughMemory()};
        }
        return {{}, reader.errorString() + QLatin1Char('.')};
    }
    return {std::move(image), {}};
}

namespace {

// `read()`, or the reason of a failed allocation on its way: a picture that
// does not fit in what memory is left is refused like any other.
template <typename Read>
PictureReadResult whileMemoryLasts(Read read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return {{}, notEnoughMemory()};
    }
}

}  // namespace

int pictureMemoryLimit() {
    if (limitSet > 0) {
        return limitSet;
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 1024;
    }
    const qint64 half = qint64{pages} * pageSize / 2 / (1024 * 1024);
    return int(std::min<qint64>(half, std::numeric_limits<int>::max()));
}

void setPictureMemoryLimit(int mebibytes) {
    limitSet = std::max(mebibytes, 0);
}

PictureReadResult readPictureFile(const QString& path) {
    return readPictureFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

PictureReadResult readPictureFile(const std::filesystem::path& path) {
    // Opened by its bytes: a name that is not valid in the system's encoding
    // would not survive the round trip through a QString. Without waiting: a
    // FIFO would wait for a writer, and the program would hang.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return {{}, systemReason(errno)};
    }
    // A file rewritten while it is read can give bytes of both versions (a
    // cut can zero a page being copied): its change time says so, and the
    // read is done again.
    constexpr int kAttempts = 3;
    std::optional<PictureReadResult> result;
    for (int attempt = 0; attempt < kAttempts && !result; ++attempt) {
        struct stat before {};
        if (::fstat(descriptor, &before) != 0) {
            result = PictureReadResult{{}, systemReason(errno)};
            break;
        }
        if (!S_ISREG(before.st_mode)) {
            result =
                PictureReadResult{{}, QCoreApplication::translate("vardelk", "It is not a file.")};
            break;
        }
        // The file is read where the decoder asks, never whole: its length
        // says nothing of the picture.
        DescriptorDevice device(descriptor, before.st_size);
        errno = 0;
        const QByteArray head = device.peek(kUncompressedBmpHeadBytes);
        if (head.isEmpty() && errno != 0) {
            result = PictureReadResult{{}, systemReason(errno)};
            break;
        }
        PictureReadResult read = whileMemoryLasts([&] {
            return decodeFrom(device, before.st_size, head,
                              [&] { return readUncompressedBmp(head, descriptor); });
        });
        struct stat after {};
        if (::fstat(descriptor, &after) == 0 && sameVersion(before, after)) {
            result = std::move(read);
        }
    }
    ::close(descriptor);
    if (!result) {
        return {{}, QCoreApplication::translate("vardelk", "The file changed while it was read.")};
    }
    return std::move(*result);
}

PictureReadResult decodePicture(const QByteArray& bytes) {
    return whileMemoryLasts([&] {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return decodeFrom(buffer, bytes.size(), bytes.left(kUncompressedBmpHeadBytes),
                          [&] { return readUncompressedBmp(bytes); });
    });
}

std::optional<QString> pictureTooLarge(QSize size) {
    const int limit = pictureMemoryLimit();
    // In whole MiB at 4 bytes a pixel, 2^18 pixels a MiB: the sizes of a
    // header go up to 2^31 each, and their product of bytes beyond 64 bits.
    constexpr qint64 kPixelsPerMebibyte = 1024 * 1024 / 4;
    const qint64 needed =
        (qint64{size.width()} * std::abs(qint64{size.height()}) + (kPixelsPerMebibyte - 1)) /
        kPixelsPerMebibyte;
    if (size.width() <= 0 || needed <= limit) {
        return std::nullopt;
    }
    return QCoreApplication::translate("vardelk",
                                       "The picture needs %1 MB; at most %2 MB can be held.")
        .arg(needed)
        .arg(limit);
}
