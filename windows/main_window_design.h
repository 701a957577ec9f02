// SPDX-License-Identifier: MIT
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <array>

#include "controls.h"
#include "picture_box.h"

inline constexpr int kSeriesRows = 7;

// The controls of the main window, by their design names. The window owns
// them; this only points at them.
struct MainWindowDesign {
    PictureBox* picture1 = nullptr;
    PictureBox* picture2 = nullptr;  // never shown: holds the clean picture
    QPushButton* command1 = nullptr;
    QPushButton* command2 = nullptr;
    QPushButton* command3 = nullptr;
    QPushButton* command4 = nullptr;
    QPushButton* command5 = nullptr;
    QPushButton* command7 = nullptr;
    QPushButton* command8 = nullptr;
    QPushButton* command10 = nullptr;
    QPushButton* command11 = nullptr;
    TextBox* text1 = nullptr;
    TextBox* text2 = nullptr;
    TextBox* text3 = nullptr;
    TextBox* text4 = nullptr;
    TextBox* text5 = nullptr;
    TextBox* text6 = nullptr;
    ClickLabel* label1 = nullptr;
    ClickLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;
    QCheckBox* check2 = nullptr;
    QCheckBox* check3 = nullptr;
    QGroupBox* frame1 = nullptr;
    std::array<QRadioButton*, kSeriesRows> option1{};
    QButtonGroup* option1Group = nullptr;  // ids are the indices 0..6
    std::array<QCheckBox*, kSeriesRows> check1{};
};

// The design caption; the start-up replaces it with the real version.
inline const QString kMainWindowDesignCaption =
    QStringLiteral("Graphic to X-Y data converter ver 1.??");

// Builds the main window's design into `window`: every control at its place
// with its caption, font and tab order, the built-in instruction picture in
// Picture1, the window's size, position, frame and icon. The design size is
// the smallest; a larger window grows Picture1 right and down, the column
// right of it keeps its distance from the right edge, the rows below it
// theirs from the bottom edge, and Text5 and Text6 grow in width
// (anchorToArea). Escape anywhere
// in the window clicks Command7; there is no default button. Every control is
// named after its design name (objectName "Command5", "Option1_2", ...).
[[nodiscard]] MainWindowDesign buildMainWindowDesign(QWidget& window);
