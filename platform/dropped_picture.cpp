// SPDX-License-Identifier: MIT
#include "dropped_picture.h"

#include <QByteArray>
#include <QMimeData>
#include <QUrl>

namespace {

// The path of the first file: URL of the drag as bytes. The URL's path is
// taken percent-encoded and decoded here: QUrl::toLocalFile would decode it as
// UTF-8 and turn the bytes of a Latin-1 name into replacement characters.
std::optional<std::filesystem::path> firstLocalFile(const QMimeData& data) {
    if (!data.hasUrls()) {
        return std::nullopt;
    }
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && !url.path().isEmpty()) {
            const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
            return std::filesystem::path(QByteArray::fromPercentEncoding(encoded).toStdString());
        }
    }
    return std::nullopt;
}

// The first picture type among the drag's own types ("image/png", ...).
// Qt offers these as one image of its own when the drag comes from another
// program; data put together in this program keeps only its own types.
QString pictureType(const QMimeData& data) {
    for (const QString& type : data.formats()) {
        if (type.startsWith(QLatin1String("image/"))) {
            return type;
        }
    }
    return {};
}

}  // namespace

bool offersPicture(const QMimeData& data) {
    return firstLocalFile(data).has_value() || data.hasImage() || !pictureType(data).isEmpty();
}

DroppedPicture droppedPicture(const QMimeData& data) {
    DroppedPicture picture;
    picture.file = firstLocalFile(data);
    if (picture.file) {
        return picture;
    }
    if (data.hasImage()) {
        picture.imageOffered = true;
        picture.image = qvariant_cast<QImage>(data.imageData());
    } else if (const QString type = pictureType(data); !type.isEmpty()) {
        picture.imageOffered = true;
        picture.image = QImage::fromData(data.data(type));
    }
    return picture;
}
