// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

// The change events the program's windows rely on, on top of Qt's widgets:
//
// - check box: the handler gets the new state (0 or 1) whenever the state
//   changes, by the user or by the program; setting the state it already has
//   reports nothing;
// - option buttons of one group: the handler gets the index of the button
//   that becomes selected, by the user or by the program; selecting the one
//   already selected reports nothing;
// - text box: the handler gets the text on every change, also when the
//   program sets it (setting the same text again is no change).
void onCheckChanged(QCheckBox* box, QObject* context, std::function<void(int state)> handler);
void onOptionSelected(QButtonGroup* group, QObject* context,
                      std::function<void(int index)> handler);
void onTextChanged(QLineEdit* box, QObject* context, std::function<void(const QString&)> handler);

// Makes the option buttons of `group` one stop of the Tab key: the selected
// button, whichever way it became selected. Qt on its own keeps the stop on
// the button that last had the focus, so after the program selects another
// one, Tab would land on a button that is not selected.
void keepTabStopOnSelected(QButtonGroup* group);

// Makes the access key of `button` give it the keyboard focus before it is
// clicked, as a click with the mouse does; the control that had the focus
// reports losing it first. Qt alone clicks a push button without moving the
// focus, so a text box would keep it through the button's command.
void takeFocusOnAccessKey(QAbstractButton* button);

// A label that reports a click: the left button pressed and released over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A single-line text box that reports losing the keyboard focus to another
// control of the program. Switching to another program's window or opening a
// context menu is not a loss of focus here: the box still owns the focus when
// the user comes back.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
