// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the perspective window shows, all of it from the digitizing state.
struct PerspectiveView {
    // Each point's picture position as text; empty while it is not set.
    std::array<QString, 6> positions;
    // The values the map gives at the two check points, as text.
    std::array<QString, 2> checkX;
    std::array<QString, 2> checkY;
    QString message;       // why the map is not defined; empty when it is
    bool canUse = false;   // the map is defined: the box may be ticked
    bool use = false;      // the box is ticked
    int waitingPoint = 0;  // the point (1 to 6) the next press takes, else 0
};

// The non-modal tool window "Perspective": four reference points whose X and
// Y values are both known ("Point 1" to "Point 4", each followed by one press
// on the picture, with the text boxes "X value N" and "Y value N"), two
// check points ("Check point 5", "Check point 6") that show the values the
// map gives there, and "Use perspective". It holds no state: its buttons,
// boxes and tick go out as signals, and show() brings it up to date.
class PerspectiveWindow : public QWidget {
    Q_OBJECT
public:
    explicit PerspectiveWindow(QWidget* owner);

    void show(const PerspectiveView& view);
    using QWidget::show;

    // The value boxes of reference point n (1 to 4).
    [[nodiscard]] QLineEdit* xValue(int n) const { return xValues_[n - 1]; }
    [[nodiscard]] QLineEdit* yValue(int n) const { return yValues_[n - 1]; }
    [[nodiscard]] QPushButton* pointButton(int n) const { return buttons_[n - 1]; }
    [[nodiscard]] QCheckBox* useBox() const { return use_; }

signals:
    void pointClicked(int point);
    // The text of a value box of reference point `point` changed.
    void xValueEdited(int point, const QString& text);
    void yValueEdited(int point, const QString& text);
    void useClicked(bool ticked);

private:
    std::array<QPushButton*, 6> buttons_{};
    std::array<QLabel*, 6> positions_{};
    std::array<QLineEdit*, 4> xValues_{};
    std::array<QLineEdit*, 4> yValues_{};
    std::array<QLabel*, 2> checkX_{};
    std::array<QLabel*, 2> checkY_{};
    QCheckBox* use_;
    QLabel* message_;
};
