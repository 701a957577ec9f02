// SPDX-License-Identifier: MIT
#pragma once

class MainWindow;

// Makes every end of the program save the settings of `window`, as its close
// box does: SIGTERM, SIGHUP, SIGINT and SIGQUIT save them (a modal dialog
// open or not) and then end the program by that signal; an exit() while the
// window is still there (the X server went away) saves them on the way out.
// Call once, after the window is built.
void saveSettingsOnEveryEnd(MainWindow& window);
