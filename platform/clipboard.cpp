// SPDX-License-Identifier: MIT
#include "clipboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>

namespace {

// Qt's X11 clipboard asks the clipboard's owner for its formats on every
// question while the answer is empty, and waits up to 5 s each time:
// hasImage() alone asks once per picture format it knows (13 times). So the
// formats are asked for once; a full answer is kept for the questions that
// follow. An empty one is what an empty clipboard gives at once and what an
// owner that never answers gives after the wait, told apart by the time taken.
constexpr qint64 kNoAnswerMilliseconds = 1000;

// The one picture format to ask the owner for: PNG when it is offered, else
// the first offered that a reader is installed for; empty when none is (the
// picture then comes only in a form of the toolkit's own, such as an X
// pixmap or a picture put there by this process).
QString pictureFormat(const QStringList& formats) {
    if (formats.contains(QStringLiteral("image/png"))) {
        return QStringLiteral("image/png");
    }
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& format : formats) {
        if (format.startsWith(QStringLiteral("image/")) && readable.contains(format.toLatin1())) {
            return format;
        }
    }
    return {};
}

}  // namespace

ClipboardPicture clipboardPicture() {
    ClipboardPicture picture;
    QElapsedTimer asking;
    asking.start();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QStringList formats = data != nullptr ? data->formats() : QStringList();
    if (formats.isEmpty()) {
        picture.answered = asking.elapsed() < kNoAnswerMilliseconds;
        return picture;
    }
    if (!data->hasImage()) {
        return picture;
    }
    picture.offered = true;
    // The toolkit's own conversion asks for every picture format in turn and
    // waits for each: an owner that lists its formats but never sends one
    // held the window for 5 s a format. One format is asked for instead.
    const QString format = pictureFormat(formats);
    if (format.isEmpty()) {
        picture.image = qvariant_cast<QImage>(data->imageData());
        return picture;
    }
    asking.restart();
    const QByteArray bytes = data->data(format);
    if (bytes.isEmpty()) {
        picture.answered = asking.elapsed() < kNoAnswerMilliseconds;
        return picture;
    }
    picture.image = QImage::fromData(bytes);
    return picture;
}

void putTextOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
