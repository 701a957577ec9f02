// SPDX-License-Identifier: MIT
#include "dropped_picture.h"

#include <QByteArray>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "offered_picture.h"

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

// Whether the drag carries picture data: a picture of Qt's own or a picture
// type. A drag from another program lists its types as it enters: they are
// known without a question to it.
bool offersPictureData(const QMimeData& data) {
    const QStringList types = data.formats();
    return data.hasImage() || std::any_of(types.begin(), types.end(), [](const QString& type) {
               return type.startsWith(QLatin1String("image/"));
           });
}

}  // namespace

bool offersPicture(const QMimeData& data) {
    return firstLocalFile(data).has_value() || offersPictureData(data);
}

DragOffer dragOffer(const QMimeData& data) {
    DragOffer offer;
    offer.file = firstLocalFile(data);
    if (!offer.file && offersPictureData(data)) {
        offer.pictureType = offeredPictureType(data.formats());
    }
    return offer;
}

DroppedPicture droppedPicture(const QMimeData& data) {
    DroppedPicture picture;
    picture.file = firstLocalFile(data);
    if (picture.file) {
        return picture;
    }
    if (offersPictureData(data)) {
        picture.imageOffered = true;
        OfferedPicture offered = offeredPicture(data, data.formats());
        picture.image = std::move(offered.read.image);
        picture.error = std::move(offered.read.error);
    }
    return picture;
}
