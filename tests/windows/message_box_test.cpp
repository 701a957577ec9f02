// SPDX-License-Identifier: MIT
#include "message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// What the real box showed, and the answer given by pressing Enter on it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

class RealMessageBoxTest : public testing::Test {
protected:
    // Runs showMessage with the real box and presses Enter on it.
    MessageAnswer showAndPressEnter(const QString& text, const QString& title,
                                    MessageButtons buttons, MessageIcon icon,
                                    MessageAnswer defaultButton) {
        // showMessage does not return until the box is answered, so the key press has to come from
        // a timer that fires in the box's own event loop.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The box may not exist or be active yet. Returning keeps the timer running, so the
            // check is repeated 10 ms later.
            if (box == nullptr || !box->isActiveWindow()) {
                return;
            }
            // Read the box before the key press closes it. The values stand in the order of the
            // fields of SeenBox, and standardButton turns the default button's pointer into its
            // enum value.
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                    box->standardButton(box->defaultButton())};
            // This code runs inside the timer's own signal, so the timer must not be deleted
            // directly.
            timer->deleteLater();
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer->start(10);
        return showMessage(nullptr, text, title, buttons, icon, defaultButton);
    }
    SeenBox seen;
};

TEST_F(RealMessageBoxTest, AQuestionShowsItsTextTitleIconAndYesAsDefault) {
    // The line break and the wide space must reach the box unchanged.
    const QString text = QString::fromUtf8("First line\n\u3000second line");
    const MessageAnswer answer = showAndPressEnter(text, "Caution!", MessageButtons::YesNo,
                                                   MessageIcon::Question, MessageAnswer::Yes);
    EXPECT_EQ(answer, MessageAnswer::Yes);
    EXPECT_EQ(seen.title, "Caution!");
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
}

TEST_F(RealMessageBoxTest, ARefusalHasOkOnlyNoIconAndTheProgramTitle) {
    const MessageAnswer answer = showAndPressEnter("Refused.", "VARDELK", MessageButtons::Ok,
                                                   MessageIcon::None, MessageAnswer::Ok);
    EXPECT_EQ(answer, MessageAnswer::Ok);
    EXPECT_EQ(seen.title, "VARDELK");
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST(MessageHandlerTest, AnInstalledHandlerAnswersInsteadOfTheBox) {
    MessageRequest asked;
    // The handler captures asked by reference, so it must not stay installed after this test. The
    // handler it replaces is kept and put back at the end.
    MessageHandler previous = setMessageHandler([&](QWidget*, const MessageRequest& request) {
        asked = request;
        return MessageAnswer::No;
    });
    // The handler says No while the default is Yes, so the result can have come from nowhere but
    // the handler.
    EXPECT_EQ(showMessage(nullptr, "Sure?", "Caution!", MessageButtons::YesNo,
                          MessageIcon::Question, MessageAnswer::Yes),
              MessageAnswer::No);
    EXPECT_EQ(asked.text, "Sure?");
    EXPECT_EQ(asked.title, "Caution!");
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_EQ(asked.icon, MessageIcon::Question);
    EXPECT_EQ(asked.defaultButton, MessageAnswer::Yes);

    // With just a parent and a text given, the remaining arguments take their defaults, which the
    // handler then sees in the request.
    showMessage(nullptr, "Plain.");
    EXPECT_EQ(asked.title, "VARDELK") << "the program's title when none is given";
    EXPECT_EQ(asked.buttons, MessageButtons::Ok);
    EXPECT_EQ(asked.icon, MessageIcon::None);
    setMessageHandler(std::move(previous));
}

}  // namespace
