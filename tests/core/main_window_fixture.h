// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>

#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "main_window.h"
#include "message_box.h"

// A fresh main window for each test, with its settings file in a temporary
// folder and every message box answered here instead of shown.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // The start-up data of a first run: version 1.11, the settings a missing
    // settings file gives, no command-line argument.
    [[nodiscard]] static StartupData firstStart();
    // Creates the window from `start` (taking `readAhead`'s reading of the
    // picture named in it, if given), shows it and waits until it is active.
    MainWindow& open(const StartupData& start = firstStart(),
                     PictureReadAhead* readAhead = nullptr);
    // Opens a window with work in it: a 400 x 300 picture, both axes set, two
    // samples in series 1 and one in series 3, series 3 current and sampling
    // on; the messages asked so far are forgotten.
    void openWithWork();

    // A plain picture file of `colour` in the temporary folder.
    [[nodiscard]] QString pictureFile(const QString& name, QSize size, QColor colour) const;
    // A file holding exactly `bytes` in the temporary folder.
    [[nodiscard]] QString file(const QString& name, const QByteArray& bytes) const;
    [[nodiscard]] QString tempPath(const QString& name) const { return dir_.filePath(name); }
    [[nodiscard]] std::filesystem::path settingsFile() const;

    MainWindow& window() { return *window_; }
    const MainWindowDesign& d() const { return window_->design(); }
    const DigitizingState& state() const { return window_->state(); }

    void click(QAbstractButton* button);
    // A button pressed on Picture1 at a picture position, fractions kept.
    void clickPicture(QPointF position, Qt::MouseButton button = Qt::LeftButton);
    void movePointer(QPointF position);
    // A mouse event of `type` for the left button on Picture1 at area position `at`.
    void sendMouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    // Ctrl + press at `from`, the drag through the middle to `to`, the release there.
    void ctrlDrag(QPointF from, QPointF to);
    // Sets both axes by their buttons and two clicks each.
    void setAxes(QPointF xStart, QPointF xEnd, QPointF yStart, QPointF yEnd);
    // Replaces the text of an axis value box as typing would.
    void typeInto(QLineEdit* box, const QString& text);

    // What Picture1 shows at a picture position.
    [[nodiscard]] QColor pixel(double x, double y) const;
    [[nodiscard]] static bool isRed(const QColor& c);
    [[nodiscard]] static bool isBlue(const QColor& c);
    // Black-ish (text) pixels within the rectangle of picture positions.
    [[nodiscard]] int darkPixels(const QRect& area) const;

    std::vector<MessageRequest> messages;  // every message asked, in order
    std::deque<MessageAnswer> answers;     // the next answers; Ok / No when empty

private:
    QTemporaryDir dir_;
    MessageHandler previousHandler_;
    std::unique_ptr<MainWindow> window_;
};
