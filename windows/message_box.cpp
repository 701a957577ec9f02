// SPDX-License-Identifier: MIT
#include "message_box.h"

#include <QMessageBox>

namespace {

// Shows modal messages, or hands them to an installed replacement. showMessage packs its arguments
// into a MessageRequest and looks up the current handler; if that is empty, runMessageBox builds a
// QMessageBox and turns its result back into a MessageAnswer. The handler lives in one
// function-local static, so setMessageHandler affects every later message.
MessageHandler& installedHandler() {
    static MessageHandler handler;
    return handler;
}

QMessageBox::StandardButton standardButton(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
        case MessageAnswer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

MessageAnswer runMessageBox(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(request.text);
    box.setIcon(request.icon == MessageIcon::Question ? QMessageBox::Question
                                                      : QMessageBox::NoIcon);
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Makes Escape and closing the window return No from exec.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    box.setDefaultButton(standardButton(request.defaultButton));
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            break;
    }
    // Reached after Ok, or for any other result; a Yes/No question then counts as declined.
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

}  // namespace

MessageAnswer showMessage(QWidget* parent, const QString& text, const QString& title,
                          MessageButtons buttons, MessageIcon icon, MessageAnswer defaultButton) {
    const MessageRequest request{text, title, buttons, icon, defaultButton};
    const MessageHandler& handler = installedHandler();
    return handler ? handler(parent, request) : runMessageBox(parent, request);
}

MessageHandler setMessageHandler(MessageHandler handler) {
    // Moved out before the slot is overwritten, so that the caller can later pass it back to
    // restore it.
    MessageHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}
