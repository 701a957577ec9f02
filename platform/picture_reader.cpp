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
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "uncompressed_bmp.h"

namespace {

std::uint32_t le32(const QByteArray& data, int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const QByteArray& data, int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + at;
    return std::uint16_t(p[0] | p[1] << 8);
}

constexpr int kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the oldest BMP header: 16-bit sizes
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

}  // namespace

qint64 declaredBmpLength(const QByteArray& header) {
    if (header.size() < kFileHeaderSize + 4 || !header.startsWith("BM")) {
        return 0;
    }
    const qint64 pixelOffset = le32(header, 10);
    const std::uint32_t infoSize = le32(header, 14);
    qint64 width = 0;
    qint64 height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = kUncompressed;
    std::uint32_t imageSize = 0;
    if (infoSize == kCoreHeaderSize && header.size() >= kFileHeaderSize + 12) {
        width = le16(header, 18);
        height = le16(header, 20);
        bitsPerPixel = le16(header, 24);
    } else if (infoSize >= kInfoHeaderSize && header.size() >= kFileHeaderSize + 40) {
        width = static_cast<std::int32_t>(le32(header, 18));
        height = std::abs(static_cast<qint64>(static_cast<std::int32_t>(le32(header, 22))));
        bitsPerPixel = le16(header, 28);
        compression = le32(header, 30);
        imageSize = le32(header, 34);
    } else {
        return 0;
    }
    if (compression == kUncompressed || compression == kBitFields ||
        compression == kAlphaBitFields) {
        if (width <= 0 || bitsPerPixel <= 0) {
            return 0;
        }
        // Rows are padded to whole 32-bit words.
        const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        // A damaged header can declare more than any file holds (and more
        // than 64 bits count): such a length is the largest there is.
        if (height > 0 && rowBytes > (std::numeric_limits<qint64>::max() - pixelOffset) / height) {
            return std::numeric_limits<qint64>::max();
        }
        return pixelOffset + rowBytes * height;
    }
    // Compressed data has no length of its own but the one the header gives.
    return imageSize > 0 ? pixelOffset + imageSize : 0;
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

// The bytes of the open file `descriptor` from `offset` to its end, or its
// first `most` of them; read to the end however the file's length changes
// meanwhile. nullopt with errno set when a read fails.
std::optional<QByteArray> bytesAt(int descriptor, qint64 offset, qint64 most) {
    QByteArray bytes;
    qsizetype filled = 0;
    bytes.resize(qsizetype(std::clamp<qint64>(most, 1, 1 << 20)));
    while (filled < most) {
        if (filled == bytes.size()) {
            bytes.resize(qsizetype(std::min<qint64>(qint64{bytes.size()} * 2, most)));
        }
        const ssize_t got = ::pread(descriptor, bytes.data() + filled,
                                    size_t(bytes.size() - filled), off_t(offset + filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    bytes.resize(filled);
    bytes.squeeze();
    return bytes;
}

// Whether two looks at one file saw the same content.
bool sameVersion(const struct stat& before, const struct stat& after) {
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// Why the picture that `start` (the whole file or its first bytes) declares
// cannot be held, or nullopt when it can. The picture boxes hold 4 bytes a
// pixel, whatever the file holds.
std::optional<QString> tooLarge(const QByteArray& start) {
    QBuffer buffer;
    buffer.setData(start);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    const int limit = pictureMemoryLimit();
    const qint64 needed =
        (qint64{size.width()} * std::abs(qint64{size.height()}) * 4 + (1024 * 1024 - 1)) /
        (1024 * 1024);
    if (size.width() <= 0 || needed <= limit) {
        return std::nullopt;
    }
    return QCoreApplication::translate("vardelk",
                                       "The picture needs %1 MB; at most %2 MB can be held.")
        .arg(needed)
        .arg(limit);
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
        const std::optional<QByteArray> head = bytesAt(descriptor, 0, kUncompressedBmpHeadBytes);
        if (!head) {
            result = PictureReadResult{{}, systemReason(errno)};
            break;
        }
        std::optional<PictureReadResult> read;
        const qint64 bmpLength = uncompressedBmpLength(*head);
        if (bmpLength > 0 && bmpLength <= before.st_size) {
            // An uncompressed BMP is converted as its rows are read.
            if (std::optional<QString> reason = tooLarge(*head)) {
                result = PictureReadResult{{}, *reason};
                break;
            }
            if (std::optional<QImage> picture = readUncompressedBmp(*head, descriptor)) {
                read = PictureReadResult{std::move(*picture), {}};
            }
        }
        if (!read) {
            // Every other file, and a BMP whose rows could not all be had (cut
            // meanwhile, or no memory for the picture): whole, through Qt's
            // reader, which says why.
            const std::optional<QByteArray> bytes = bytesAt(descriptor, 0, before.st_size + 1);
            if (!bytes) {
                result = PictureReadResult{{}, systemReason(errno)};
                break;
            }
            read = decodePicture(*bytes);
        }
        struct stat after {};
        if (read && ::fstat(descriptor, &after) == 0 && sameVersion(before, after)) {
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
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        return {{},
                QCoreApplication::translate("vardelk", "It is not a picture in a known format.")};
    }
    if (format == "bmp") {
        const qint64 declared = declaredBmpLength(bytes.left(kFileHeaderSize + kInfoHeaderSize));
        if (declared > bytes.size()) {
            return {{},
                    QCoreApplication::translate("vardelk",
                                                "The picture data is cut short (%1 of %2 bytes).")
                        .arg(bytes.size())
                        .arg(declared)};
        }
    }
    if (std::optional<QString> reason = tooLarge(bytes)) {
        return {{}, *reason};
    }
    if (format == "bmp") {
        if (std::optional<QImage> picture = readUncompressedBmp(bytes)) {
            return {std::move(*picture), {}};
        }
    }
    QImageReader::setAllocationLimit(pictureMemoryLimit());
    QImage image = reader.read();
    if (image.isNull()) {
        return {{}, reader.errorString() + QLatin1Char('.')};
    }
    return {std::move(image), {}};
}
