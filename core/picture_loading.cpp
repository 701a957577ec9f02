// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QFile>

#include <utility>

#include "main_window.h"
#include "message_box.h"
#include "paintable_picture.h"
#include "picture_reader.h"
#include "pointers.h"

bool MainWindow::loadPictureFile(const QString& path) {
    return loadPictureFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

bool MainWindow::loadPictureFile(const std::filesystem::path& path) {
    PictureReadResult read;
    {
        BusyPointer busy;
        const std::optional<FileVersion> readFrom = fileVersion(path);
        read = readPictureFile(path);
        if (!read.image.isNull()) {
            showNewPicture(std::move(read.image), fileSource(path, readFrom));
            return true;
        }
    }
    showMessage(
        this, QCoreApplication::translate("vardelk", "The picture file \"%1\" cannot be read.\n%2")
                  .arg(displayedPath(path), read.error));
    return false;
}

void MainWindow::showNewPicture(QImage picture, PictureSource source) {
    BusyPointer busy;
    // Converted once here, whatever the source, and then shared by both
    // boxes, which take a picture of this form as it is: one copy of the
    // pixels. The original goes as soon as it is converted.
    const QImage shown = paintablePicture(std::move(picture));
    design_.picture1->setPicture(shown);
    design_.picture2->setPicture(shown);
    takeNewPicture(document_, shown, std::move(source));
    showReset();
}
