// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

// Answers the modal windows that come up while a test runs, one step at a
// time: a step acts on the active modal window once it is of its kind, is on
// screen and is the active window. The action runs from the event loop, so a window
// that opens another modal window from it does not hold up the next step.
class ModalAnswers {
public:
    struct Step {
        const char* kind;  // a class name the modal window inherits
        std::function<void(QWidget*)> action;
    };

    explicit ModalAnswers(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

    // True when every step has run.
    [[nodiscard]] bool done() const { return next_ == steps_.size(); }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (done() || modal == nullptr || !modal->inherits(steps_[next_].kind)) {
            return;
        }
        if (modal->windowHandle() == nullptr || !modal->windowHandle()->isExposed()) {
            return;
        }
        if (!modal->isActiveWindow()) {
            // A dialog uncovered by a closing message box is not activated again by itself.
            modal->activateWindow();
            return;
        }
        std::function<void(QWidget*)> action = steps_[next_++].action;
        QTimer::singleShot(0, modal, [modal, action] { action(modal); });
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
};
