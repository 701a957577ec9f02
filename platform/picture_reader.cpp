#include "picture_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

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

PictureReadResult readPictureFile(const QString& path) {
    return readPictureFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

PictureReadResult readPictureFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {{}, QCoreApplication::translate("vardelk", "The file does not exist.")};
    }
    if (!S_ISREG(info.st_mode)) {
        return {{}, QCoreApplication::translate("vardelk", "It is not a file.")};
    }
    // Opened by its bytes: a name that is not valid in the system's encoding
    // would not survive the round trip through a QString.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    QFile file;
    if (descriptor < 0 ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return {{}, reason};
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        return {{},
                QCoreApplication::translate("vardelk", "It is not a picture in a known format.")};
    }
    if (format == "bmp") {
        const QByteArray header = file.peek(kFileHeaderSize + kInfoHeaderSize);
        const qint64 declared = declaredBmpLength(header);
        if (declared > file.size()) {
            return {{},
                    QCoreApplication::translate("vardelk",
                                                "The picture data is cut short (%1 of %2 bytes).")
                        .arg(file.size())
                        .arg(declared)};
        }
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {{}, reader.errorString() + QLatin1Char('.')};
    }
    return {image, {}};
}
