#include <QCoreApplication>
#include <QFile>

#include "main_window.h"
#include "message_box.h"
#include "picture_reader.h"
#include "pointers.h"

bool MainWindow::loadPictureFile(const QString& path) {
    return loadPictureFile(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

bool MainWindow::loadPictureFile(const std::filesystem::path& path) {
    PictureReadResult read;
    {
        BusyPointer busy;
        read = readPictureFile(path);
        if (!read.image.isNull()) {
            showNewPicture(read.image);
            return true;
        }
    }
    showMessage(this,
                QCoreApplication::translate("vardelk", "The picture file \"%1\" cannot be read.")
                        .arg(displayedPath(path)) +
                    QLatin1Char('\n') + read.error);
    return false;
}

void MainWindow::showNewPicture(const QImage& picture) {
    BusyPointer busy;
    design_.picture1->setPicture(picture);
    design_.picture2->setPicture(picture);
    resetForNewPicture();
}
