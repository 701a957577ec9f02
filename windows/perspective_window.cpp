// SPDX-License-Identifier: MIT
#include "perspective_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

// Builds a tool window for six points and passes the user's actions on as signals. Rows 1 to 4 are
// reference points with editable X and Y values; rows 5 and 6 are check points whose values are
// only displayed. Clicks and edits leave through pointClicked, xValueEdited, yValueEdited and
// useClicked, and show writes a PerspectiveView back into the controls without raising those
// signals.
PerspectiveWindow::PerspectiveWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setWindowTitle(QCoreApplication::translate("vardelk", "Perspective"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QCoreApplication::translate("vardelk", "Position"), this), 0, 1);
    grid->addWidget(new QLabel(QCoreApplication::translate("vardelk", "X value"), this), 0, 2);
    grid->addWidget(new QLabel(QCoreApplication::translate("vardelk", "Y value"), this), 0, 3);
    // n is at once the number the signals carry and the grid row, as row 0 holds the headings; the
    // arrays use n - 1.
    for (int n = 1; n <= 6; ++n) {
        const bool reference = n <= 4;
        auto* button =
            new QPushButton((reference ? QCoreApplication::translate("vardelk", "Point %1")
                                       : QCoreApplication::translate("vardelk", "Check point %1"))
                                .arg(n),
                            this);
        button->setCheckable(true);
        buttons_[n - 1] = button;
        positions_[n - 1] = new QLabel(this);
        positions_[n - 1]->setMinimumWidth(120);
        grid->addWidget(button, n, 0);
        grid->addWidget(positions_[n - 1], n, 1);
        // clicked reports the user's presses but not setChecked, and n is captured by value
        // because the loop variable is gone by the time the signal comes.
        connect(button, &QPushButton::clicked, this, [this, n] { emit pointClicked(n); });
        if (reference) {
            auto* x = new QLineEdit(this);
            auto* y = new QLineEdit(this);
            x->setAccessibleName(QCoreApplication::translate("vardelk", "X value %1").arg(n));
            y->setAccessibleName(QCoreApplication::translate("vardelk", "Y value %1").arg(n));
            xValues_[n - 1] = x;
            yValues_[n - 1] = y;
            grid->addWidget(x, n, 2);
            grid->addWidget(y, n, 3);
            // textChanged also fires when code sets the text, not only when the user types.
            connect(x, &QLineEdit::textChanged, this,
                    [this, n](const QString& text) { emit xValueEdited(n, text); });
            connect(y, &QLineEdit::textChanged, this,
                    [this, n](const QString& text) { emit yValueEdited(n, text); });
        } else {
            auto* x = new QLabel(this);
            auto* y = new QLabel(this);
            x->setAccessibleName(
                QCoreApplication::translate("vardelk", "X value at check point %1").arg(n));
            y->setAccessibleName(
                QCoreApplication::translate("vardelk", "Y value at check point %1").arg(n));
            // Lets the user mark and copy the value although it cannot be edited.
            x->setTextInteractionFlags(Qt::TextSelectableByMouse);
            y->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Check points 5 and 6 go into slots 0 and 1.
            checkX_[n - 5] = x;
            checkY_[n - 5] = y;
            grid->addWidget(x, n, 2);
            grid->addWidget(y, n, 3);
        }
    }
    use_ = new QCheckBox(QCoreApplication::translate("vardelk", "Use perspective"), this);
    grid->addWidget(use_, 7, 0, 1, 4);
    connect(use_, &QCheckBox::clicked, this, &PerspectiveWindow::useClicked);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setAccessibleName(QCoreApplication::translate("vardelk", "Perspective message"));
    grid->addWidget(message_, 8, 0, 1, 4);
}

// Updates the contents only and does not make the window visible, unlike QWidget::show. The typed
// X and Y values are left alone, so a refresh cannot disturb an edit in progress.
void PerspectiveWindow::show(const PerspectiveView& view) {
    for (int n = 1; n <= 6; ++n) {
        const QSignalBlocker quiet(buttons_[n - 1]);
        // A click has already toggled the checkable button; this brings it back in line with the
        // view, where at most the waiting point is pressed.
        buttons_[n - 1]->setChecked(view.waitingPoint == n);
        positions_[n - 1]->setText(
            view.waitingPoint == n ? QCoreApplication::translate("vardelk", "press on the picture")
                                   : view.positions[n - 1]);
    }
    for (int c = 0; c < 2; ++c) {
        checkX_[c]->setText(view.checkX[c]);
        checkY_[c]->setText(view.checkY[c]);
    }
    // Enabled and checked are set independently, so a disabled box still displays view.use.
    const QSignalBlocker quiet(use_);
    use_->setEnabled(view.canUse);
    use_->setChecked(view.use);
    message_->setText(view.message);
}
