#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

ClipboardPicture clipboardPicture() {
    ClipboardPicture picture;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasImage()) {
        return picture;
    }
    picture.offered = true;
    picture.image = qvariant_cast<QImage>(data->imageData());
    return picture;
}

void putTextOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
