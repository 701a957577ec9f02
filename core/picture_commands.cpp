// SPDX-License-Identifier: MIT
#include <QCoreApplication>
#include <QImageReader>
#include <QStringList>

#include <utility>

#include "clipboard.h"
#include "file_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "pointers.h"

namespace {

// The design's own filters, after which the picture filter comes first.
const char* const kDesignFilterText = " bmp file(*.bmp)|*.bmp| all files(*.*)|*.*||";

}  // namespace

// The open dialog's filter text: every format Qt reads here and the
// documents drawn by the program (PDF, SVG), then the design's filters. Qt's
// file dialog matches the patterns without regard to
// letter case.
std::string MainWindow::pictureFileFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    }
    // Documents that the program draws itself.
    patterns << QStringLiteral("*.pdf") << QStringLiteral("*.svg");
    patterns.removeDuplicates();
    const QString description =
        QLatin1Char(' ') + QCoreApplication::translate("vardelk", "picture files");
    return (description + QLatin1Char('|') + patterns.join(QLatin1Char(';')) + QLatin1Char('|'))
               .toStdString() +
           kDesignFilterText;
}

void MainWindow::command1Click() {
    ClipboardPicture picture;
    {
        BusyPointer busy;
        picture = clipboardPicture();
        if (picture.offered && !picture.image.isNull()) {
            showNewPicture(std::move(picture.image));
            return;
        }
    }
    if (!picture.answered) {
        showMessage(this, QCoreApplication::translate("vardelk", "The clipboard does not answer."));
    } else if (picture.offered) {
        showMessage(this, QCoreApplication::translate(
                              "vardelk", "The picture on the clipboard cannot be read.\n%1")
                              .arg(picture.error));
    }
}

void MainWindow::command2Click() {
    FileDialogRequest request;
    prepareFileDialog(request, true, pictureFileFilter(), this);
    request.dialogFlags |= kHideReadOnlyFlag;
    // Whatever was chosen, the content decides: a picture loads whatever its
    // name, anything else is reported as from the command line.
    if (runFileDialog(request) != 1) {
        return;
    }
    openNamedFile(std::filesystem::path(chosenFilePath(request)));
}
