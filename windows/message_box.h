// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Question };
enum class MessageAnswer { Ok, Yes, No };

// One modal message as the user sees it.
struct MessageRequest {
    QString text;  // lines joined by a single line feed
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

// Shows a modal message box over `parent` and returns the button pressed.
// Closing a Yes/No box without choosing counts as No. Every message of the
// program goes through here.
MessageAnswer showMessage(QWidget* parent, const QString& text, const QString& title = "VARDELK",
                          MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::None,
                          MessageAnswer defaultButton = MessageAnswer::Ok);

// Replaces the message box by `handler` (an empty handler brings the real box
// back); returns the handler it replaces. Tests answer messages through this.
using MessageHandler = std::function<MessageAnswer(QWidget* parent, const MessageRequest& request)>;
MessageHandler setMessageHandler(MessageHandler handler);
