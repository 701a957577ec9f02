#include <QCoreApplication>

#include <utility>

#include "clipboard.h"
#include "file_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "pointers.h"

namespace {

const char* const kPictureFileFilter = " bmp file(*.bmp)|*.bmp| all files(*.*)|*.*||";

// The dialog may give the extension in either case.
bool isBmpExtension(const std::string& extension) {
    return extension.size() == 3 && (extension[0] | 0x20) == 'b' && (extension[1] | 0x20) == 'm' &&
           (extension[2] | 0x20) == 'p';
}

}  // namespace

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
                              "vardelk", "The picture on the clipboard cannot be read."));
    }
}

void MainWindow::command2Click() {
    FileDialogRequest request;
    prepareFileDialog(request, true, kPictureFileFilter, this);
    request.dialogFlags |= kHideReadOnlyFlag;
    if (runFileDialog(request) != 1 || !isBmpExtension(chosenFileExtension(request))) {
        return;
    }
    loadPictureFile(std::filesystem::path(chosenFilePath(request)));
}
