// SPDX-License-Identifier: MIT
#include "anchored_controls.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

enum class Anchor {
    Fixed,
    Grows,
    Right,
    Below,
    BelowWidened,
};

// The anchor of a control at `control` in the design, against the growing
// area at `area`.
Anchor designAnchor(const QRect& control, const QRect& area, bool widened) {
    if (control.left() > area.right()) {
        return Anchor::Right;
    }
    if (control.top() > area.bottom()) {
        return widened ? Anchor::BelowWidened : Anchor::Below;
    }
    return Anchor::Fixed;
}

// Where a control at `design` lies when the window is `growth` larger than
// its design size.
QRect anchoredRect(const QRect& design, Anchor anchor, QSize growth) {
    switch (anchor) {
        case Anchor::Fixed:
            return design;
        case Anchor::Grows:
            return design.adjusted(0, 0, growth.width(), growth.height());
        case Anchor::Right:
            return design.translated(growth.width(), 0);
        case Anchor::Below:
            return design.translated(0, growth.height());
        case Anchor::BelowWidened:
            return design.translated(0, growth.height()).adjusted(0, 0, growth.width(), 0);
    }
    return design;
}

// Places the controls of one window for its size.
class AnchoredControls : public QObject {
public:
    AnchoredControls(QWidget& window, QWidget* area, std::initializer_list<QWidget*> widened)
        : QObject(&window), window_(window), designSize_(window.size()) {
        for (QObject* child : window.children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control == nullptr || control->isWindow()) {
                continue;
            }
            const bool widens = std::find(widened.begin(), widened.end(), control) != widened.end();
            const Anchor anchor = control == area
                                      ? Anchor::Grows
                                      : designAnchor(control->geometry(), area->geometry(), widens);
            if (anchor != Anchor::Fixed) {
                controls_.push_back({control, control->geometry(), anchor});
            }
        }
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Resize) {
            place();
        }
        return false;
    }

private:
    struct Control {
        QPointer<QWidget> widget;
        QRect design;
        Anchor anchor;
    };

    void place() {
        // Below the design size (before the window manager has taken the
        // smallest size) the controls stay at their design places.
        const QSize growth = (window_.size() - designSize_).expandedTo(QSize(0, 0));
        for (const Control& control : controls_) {
            if (control.widget) {
                control.widget->setGeometry(anchoredRect(control.design, control.anchor, growth));
            }
        }
    }

    QWidget& window_;
    QSize designSize_;
    std::vector<Control> controls_;
};

}  // namespace

void anchorToArea(QWidget& window, QWidget* area, std::initializer_list<QWidget*> widened) {
    window.setMinimumSize(window.size());
    new AnchoredControls(window, area, widened);
}
