// SPDX-License-Identifier: MIT
#include "controls.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QShortcutEvent>

namespace {

// Moves the focus to the button whose access key was pressed; Qt then clicks it.
class AccessKeyFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An ambiguous key belongs to several controls. Qt then moves the focus among them without
        // clicking, so this filter leaves that case to Qt.
        if (event->type() == QEvent::Shortcut &&
            !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            auto* button = static_cast<QWidget*>(watched);
            if (button->isEnabled() && button->focusPolicy() != Qt::NoFocus) {
                button->setFocus(Qt::ShortcutFocusReason);
            }
        }
        // False hands the event on to the button, whose own handling makes the click. True would
        // swallow the access key.
        return false;
    }
};

}  // namespace

void takeFocusOnAccessKey(QAbstractButton* button) {
    // The button is the filter's parent and deletes it.
    button->installEventFilter(new AccessKeyFocus(button));
}

void onCheckChanged(QCheckBox* box, QObject* context, std::function<void(int)> handler) {
    // With `context` as receiver, the connection ends when either object is destroyed, so the
    // handler cannot outlive what it refers to.
    QObject::connect(box, &QCheckBox::toggled, context,
                     [handler = std::move(handler)](bool checked) { handler(checked ? 1 : 0); });
}

void onOptionSelected(QButtonGroup* group, QObject* context, std::function<void(int)> handler) {
    // idToggled reports the deselected button too; only the newly selected counts.
    QObject::connect(group, &QButtonGroup::idToggled, context,
                     [handler = std::move(handler)](int id, bool checked) {
                         // Going from option 0 to option 2 emits two signals, but calls the
                         // handler once, with 2.
                         if (checked) {
                             handler(id);
                         }
                     });
}

void keepTabStopOnSelected(QButtonGroup* group) {
    auto moveStop = [group] {
        for (QAbstractButton* button : group->buttons()) {
            const int policy = button->focusPolicy();
            // Only the Tab bit changes, so an unselected button can still take the focus by a
            // click, and gets its full policy back when selected.
            button->setFocusPolicy(Qt::FocusPolicy(button->isChecked() ? policy | Qt::TabFocus
                                                                       : policy & ~Qt::TabFocus));
        }
    };
    QObject::connect(group, &QButtonGroup::idToggled, group, [moveStop](int, bool checked) {
        if (checked) {
            moveStop();
        }
    });
    // Sets the stop for the present selection. With no button checked, Tab reaches none of them
    // until one is selected.
    moveStop();
}

void onTextChanged(QLineEdit* box, QObject* context, std::function<void(const QString&)> handler) {
    QObject::connect(box, &QLineEdit::textChanged, context, std::move(handler));
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // A click is made with the left button, as on the buttons and boxes.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signal, so that nothing here touches the label after the handler has run.
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    // QLineEdit finishes its own handling first, so focusLost() comes last.
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit focusLost();
    }
}
