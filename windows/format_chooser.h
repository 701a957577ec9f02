// SPDX-License-Identifier: MIT
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

inline constexpr int kFormatCount = 11;

// The output-format chooser: eleven option buttons, one per format index
// (0 "FULL", 1 "0.0000" .. 5 "0", 6 "0.0000E-0" .. 10 "0E-0"), and "&OK".
// It starts with the button of `formatChoice` selected; an index that is no
// button (outside 0..10, or not whole) shows "FULL", the pattern such an index
// stands for, and stays as it is until the user picks an option. A click on an
// option makes it the choice; a double-click also closes the window. "&OK",
// Enter and Escape close it; there is no cancel: the choice is kept whatever
// way the window closes.
class FormatChooser : public QDialog {
    Q_OBJECT
public:
    explicit FormatChooser(double formatChoice, QWidget* owner = nullptr);

    [[nodiscard]] double formatChoice() const { return formatChoice_; }

    QPushButton* command1 = nullptr;
    std::array<QRadioButton*, kFormatCount> option1{};
    QButtonGroup* option1Group = nullptr;  // ids are the format indices
    QLabel* label1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void option1Click(int index);

    double formatChoice_;
};

// Shows a new chooser over `owner` for the axis whose format index is
// `formatChoice` and returns the index chosen when it closes.
[[nodiscard]] double chooseFormat(QWidget* owner, double formatChoice);
