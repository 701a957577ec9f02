// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>

#include <utility>

#include "dropped_picture.h"
#include "main_window.h"
#include "message_box.h"
#include "x11_drop_reader.h"

namespace {

// Takes the drag as a copy (or a link), never as a move: a file manager
// deletes the file it moved, and the picture is only read. False when the
// drag offers neither.
bool takeAsCopy(QDropEvent* event) {
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (event->possibleActions().testFlag(action)) {
            event->setDropAction(action);
            event->accept();
            return true;
        }
    }
    return false;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() == nullptr || !offersPicture(*event->mimeData()) || !takeAsCopy(event)) {
        if (dropReader_) {
            dropReader_->forget();
        }
        return;
    }
    if (!dropReader_) {
        dropReader_ = X11DropReader::create(
            this, [this](const DroppedPicture& dropped) { takeDroppedPicture(dropped); });
    }
    if (dropReader_) {
        DragOffer offer = dragOffer(*event->mimeData());
        dropReader_->expect(std::move(offer.file), std::move(offer.pictureType));
    }
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent*) {
    if (dropReader_) {
        dropReader_->forget();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (dropReader_) {
        dropReader_->forget();
    }
    if (event->mimeData() == nullptr) {
        return;
    }
    DroppedPicture dropped = droppedPicture(*event->mimeData());
    if ((!dropped.file && !dropped.imageOffered) || !takeAsCopy(event)) {
        return;
    }
    // The program the drag came from waits until the drop returns: the
    // picture is read, and a message shown, once it has.
    QMetaObject::invokeMethod(
        this, [this, dropped = std::move(dropped)] { takeDroppedPicture(dropped); },
        Qt::QueuedConnection);
}

void MainWindow::takeDroppedPicture(const DroppedPicture& dropped) {
    // Closed while the drop was read (a source slow to answer): the program
    // is ending, and nothing is shown without its window.
    if (!isVisible()) {
        return;
    }
    if (dropped.file) {
        openNamedFile(*dropped.file);
    } else if (!dropped.image.isNull()) {
        showNewPicture(dropped.image);
    } else {
        showMessage(
            this, QCoreApplication::translate("vardelk", "The dropped picture cannot be read.\n%1")
                      .arg(dropped.error));
    }
}
