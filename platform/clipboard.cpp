#include "clipboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Qt's X11 clipboard asks the clipboard's owner for its formats on every
// question while the answer is empty, and waits up to 5 s each time:
// hasImage() alone asks once per picture format it knows (13 times). So the
// formats are asked for once; a full answer is kept for the questions that
// follow. An empty one is what an empty clipboard gives at once and what an
// owner that never answers gives after the wait, told apart by the time taken.
constexpr qint64 kNoAnswerMilliseconds = 1000;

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
    picture.image = qvariant_cast<QImage>(data->imageData());
    return picture;
}

void putTextOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
