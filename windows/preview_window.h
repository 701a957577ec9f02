// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include <string>

// Where the preview's text box and its row of buttons go, in twips measured
// from the top-left corner of the client area.
struct PreviewLayout {
    int textLeft = 0;
    int textTop = 0;
    int textWidth = 0;
    int textHeight = 0;
    int buttonTop = 0;  // the buttons keep their left edges, widths and heights
};

// The layout for a window whose outer size (frame and caption included) is
// `outerWidth` x `outerHeight` twips: the text box at 200, 200, W - 400 wide
// and H - 1500 high, the buttons' top at H - 1200. A window too small for the
// text box gets it with width or height 0.
[[nodiscard]] PreviewLayout layoutPreview(int outerWidth, int outerHeight);

// The preview of the output text. "&Save File" writes the text to a file
// chosen in a save dialog, "&Clipboard" puts it on the clipboard, "Cancel",
// Escape and a click on the window's own surface (not on a control) close it.
// Every command closes the window, except a save that fails: its message names
// the file and the reason, and the text stays for another try.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* owner = nullptr);

    // Puts the output text into the text box; its CR LF line ends become
    // lines of the box.
    void setOutputText(const QString& text);
    // The box's current content, edits included, every line break as CR LF.
    [[nodiscard]] QString outputText() const;

    QPlainTextEdit* text1 = nullptr;
    QPushButton* command1 = nullptr;  // "Cancel"
    QPushButton* command2 = nullptr;  // "&Save File"
    QPushButton* command3 = nullptr;  // "&Clipboard"

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void command2Click();
    void command3Click();
    // The window's size with the frame the window manager gives it.
    [[nodiscard]] QSize outerSize() const;
    void applyLayout();

    bool surfacePressed_ = false;
    QSize laidOutFor_;  // the outer size of the last layout
};

// Shows `text` (UTF-8, CR LF line ends) in a new preview over `owner` and
// returns when the user has left it.
void showPreview(QWidget* owner, const std::string& text);
