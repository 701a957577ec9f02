// SPDX-License-Identifier: MIT
#include "clipboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

#include "offered_picture.h"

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
    // The toolkit's own conversion asks for every picture format in turn and
    // waits for each: an owner that lists its formats but never sends one
    // held the window for 5 s a format. One format is asked for instead.
    asking.restart();
    OfferedPicture offered = offeredPicture(*data, formats);
    picture.answered = offered.arrived || asking.elapsed() < kNoAnswerMilliseconds;
    picture.image = std::move(offered.read.image);
    picture.error = std::move(offered.read.error);
    return picture;
}

void putTextOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
