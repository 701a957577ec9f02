// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QFile>

#include <utility>

#include "main_window.h"
#include "message_box.h"
#include "paintable_picture.h"
#include "picture_on_white.h"
#include "picture_read_ahead.h"
#include "picture_reader.h"
#include "pointers.h"

bool MainWindow::loadPictureFile(const QString& path) {
    return loadPictureFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

bool MainWindow::loadPictureFile(const std::filesystem::path& path,
                                 const DocumentOptions& options) {
    PictureReadResult read;
    std::optional<FileVersion> readFrom;
    {
        BusyPointer busy;
        std::optional<PictureReadAhead::Reading> ahead;
        if (readAhead_ != nullptr) {
            ahead = readAhead_->take(path);
        }
        if (ahead) {
            readFrom = ahead->version;
            read = std::move(ahead->read);
        } else {
            readFrom = fileVersion(path);
            read = readPictureFile(path);
        }
        if (!read.image.isNull()) {
            showNewPicture(std::move(read.image), fileSource(path, readFrom));
            return true;
        }
    }
    if (!read.document.isEmpty()) {
        return showDocument(fileSource(path, readFrom), read.document, options);
    }
    refusePictureFile(path, read.error);
    return false;
}

void MainWindow::refusePictureFile(const std::filesystem::path& path, const QString& reason) {
    showMessage(
        this, QCoreApplication::translate("vardelk", "The picture file \"%1\" cannot be read.\n%2")
                  .arg(displayedPath(path), reason));
}

void MainWindow::showNewPicture(QImage picture, PictureSource source) {
    noteChange();
    BusyPointer busy;
    // Converted once here, whatever the source, and then shared by both
    // boxes, which take a picture of this form as it is: one copy of the
    // pixels. The original goes as soon as it is converted.
    // Transparent pixels are seen over white, as on the paper the figure
    // was made for.
    const QImage shown = paintablePicture(pictureOnWhite(std::move(picture)));
    design_.picture1->setPicture(shown);
    design_.picture2->setPicture(shown);
    takeNewPicture(document_, shown, std::move(source));
    showReset();
    followExtraction();
}
