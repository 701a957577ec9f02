// SPDX-License-Identifier: MIT
// The main window's size and place: where it opens, and what is kept of it
// for the next run.
#include <QGuiApplication>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include <vector>

#include "main_window.h"

namespace {

ScreenRect screenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect toRect(const ScreenRect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

bool isNormal(Qt::WindowStates states) {
    return !(states & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

}  // namespace

void MainWindow::showAsLastTime() {
    std::vector<ScreenRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(screenRect(screen->availableGeometry()));
    }
    // The window is at its design place and size until it is first shown.
    const WindowGeometry opening = openingGeometry(savedWindow_, screenRect(geometry()), screens);
    setGeometry(toRect(opening.normal));
    keptGeometry_ = opening;
    earlierNormal_ = opening.normal;
    if (opening.maximized) {
        showMaximized();
    } else {
        show();
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    noteGeometry();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    noteGeometry();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !keptGeometry_) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool maximizedNow = windowState().testFlag(Qt::WindowMaximized);
    if (maximizedNow && isNormal(change->oldState()) &&
        keptGeometry_->normal == screenRect(geometry())) {
        // The maximized size came before the state that explains it.
        keptGeometry_->normal = earlierNormal_;
    }
    noteGeometry();
}

void MainWindow::noteGeometry() {
    const Qt::WindowStates states = windowState();
    if (!keptGeometry_) {
        keptGeometry_ = WindowGeometry{screenRect(geometry()), false};
        earlierNormal_ = keptGeometry_->normal;
    }
    if (states & Qt::WindowMinimized) {
        // Maximized or not, it comes back as it was.
        return;
    }
    keptGeometry_->maximized = states.testFlag(Qt::WindowMaximized);
    if (isNormal(states) && screenRect(geometry()) != keptGeometry_->normal) {
        earlierNormal_ = keptGeometry_->normal;
        keptGeometry_->normal = screenRect(geometry());
    }
}
