// SPDX-License-Identifier: MIT
#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <string>

#include "file_dialog.h"
#include "modal_answers.h"

// What Qt's real file dialog made of a name typed into it.
struct TypedNameRun {
    int status = 0;
    std::string path;  // the chosen path when the status is 1
    // The create question followed by its Yes button's caption in brackets;
    // empty when the dialog asked nothing.
    QString question;
};

// Runs `request` on Qt's real dialog, whatever dialog function is installed,
// types `name` and accepts it. A create question is refused, and the dialog
// is then cancelled.
inline TypedNameRun typeIntoFileDialog(FileDialogRequest& request, const QString& name) {
    const FileDialogFunction installed = setFileDialogFunction({});
    TypedNameRun run;
    ModalAnswers answers({
        {"QFileDialog",
         [name](QWidget* w) {
             w->findChild<QLineEdit*>("fileNameEdit")->setText(name);
             QMetaObject::invokeMethod(w, "accept");
         }},
        {"QMessageBox",
         [&run](QWidget* w) {
             auto* box = static_cast<QMessageBox*>(w);
             run.question = box->text() + " [" + box->button(QMessageBox::Yes)->text() + "]";
             box->button(QMessageBox::No)->click();
         }},
        {"QFileDialog", [](QWidget* w) { static_cast<QFileDialog*>(w)->reject(); }},
    });
    run.status = runFileDialog(request);
    run.path = chosenFilePath(request);
    setFileDialogFunction(installed);
    return run;
}
