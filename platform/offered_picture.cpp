// SPDX-License-Identifier: MIT
#include "offered_picture.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMimeData>

#include <new>

// Turns picture data offered by another program into an image or a reason to show the user.
// offeredPicture gets one type from offeredPictureType and passes the bytes received for it to
// decodePicture; with no such type it takes the toolkit's image and checks its size here. PNG wins
// wherever it stands in the list, otherwise the order of the offer decides.
QString offeredPictureType(const QStringList& types) {
    if (types.contains(QStringLiteral("image/png"))) {
        return QStringLiteral("image/png");
    }
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& type : types) {
        if (type.startsWith(QStringLiteral("image/")) && readable.contains(type.toLatin1())) {
            return type;
        }
    }
    return {};
}

OfferedPicture offeredPicture(const QMimeData& data, const QStringList& types) {
    OfferedPicture offered;
    try {
        if (const QString type = offeredPictureType(types); !type.isEmpty()) {
            const QByteArray bytes = data.data(type);
            // No bytes is reported apart from bytes that cannot be decoded, so decodePicture is
            // not called with an empty array.
            offered.arrived = !bytes.isEmpty();
            offered.read = offered.arrived
                               ? decodePicture(bytes)
                               : PictureReadResult{
                                     {},
                                     QCoreApplication::translate(
                                         "vardelk", "The program that offered it sent nothing.")};
            return offered;
        }
        // The toolkit decodes this form itself, through the same reader.
        QImageReader::setAllocationLimit(pictureMemoryLimit());
        QImage image = qvariant_cast<QImage>(data.imageData());
        if (image.isNull()) {
            offered.read.error =
                QCoreApplication::translate("vardelk", "It is not a picture in a known format.");
        } else if (std::optional<QString> reason = pictureTooLarge(image.size())) {
            offered.read.error = *reason;
        } else {
            offered.read.image = std::move(image);
        }
    } catch (const std::bad_alloc&) {
        // Only `read` is replaced; `arrived` keeps its value, which is still true when fetching
        // the bytes was what failed.
        offered.read = {{}, notEnoughMemory()};
    }
    return offered;
}
