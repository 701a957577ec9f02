// SPDX-License-Identifier: MIT
#include "ending_saves.h"

#include <QPointer>

#include "ending_signals.h"
#include "main_window.h"

void saveSettingsOnEveryEnd(MainWindow& window) {
    onEndingSignals(&window, [&window](int signal) {
        window.saveSettingsOnce();
        endBySignal(signal);
    });
    // After an ordinary end the window is gone before exit() runs this.
    onExitCall([open = QPointer<MainWindow>(&window)] {
        if (open) {
            open->saveSettingsOnce();
        }
    });
}
