// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <functional>

// The "Keys" window: a small tool window over its owner that does not block
// it, listing every key and gesture of the program (keys.h) in the user's
// language: a row per group title (spanning both columns), then its rows,
// the keys beside what they do, and a button that shows the program's guide
// again (as key H does). Escape closes it.
class KeysWindow : public QWidget {
    Q_OBJECT
public:
    // `showInstructions` shows the guide; the window stays open meanwhile.
    explicit KeysWindow(QWidget* owner = nullptr, std::function<void()> showInstructions = {});

    QTableWidget* list = nullptr;              // accessible name "Keys"
    QPushButton* showInstructions = nullptr;   // accessible name "Show instructions"

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// F1 anywhere in `window` shows its Keys window, made at the first F1 and
// kept (closed, it is only hidden) until `window` goes; a later F1 brings it
// to the front again. A text box with the focus keeps its own keys, since F1
// is none of them. Nothing of the Keys window is made before the first F1.
// Its button runs `showInstructions`.
void showKeysOnF1(QWidget& window, std::function<void()> showInstructions);
