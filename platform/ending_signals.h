// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <functional>

// The ways the program is ended from outside, turned into calls on its own
// thread, where it can save what it must before it goes.

// From now on SIGTERM, SIGHUP, SIGINT and SIGQUIT call `handle(signal)` from
// the event loop of `context`'s thread (a modal dialog's loop too). The
// signal handler only writes the signal's number into a pipe. A signal that
// was ignored when the program started (nohup, a background job) stays
// ignored. `handle` should end the program with endBySignal. Installed once;
// later calls do nothing.
void onEndingSignals(QObject* context, std::function<void(int signal)> handle);

// Ends the process by `signal` with the signal's default action, so that
// whoever sent it sees the program ended by it (a core dump for SIGQUIT where
// the limits allow one).
[[noreturn]] void endBySignal(int signal);

// Calls `handle` when the process ends through exit() while the program is
// running: Qt's X11 platform prints "The X11 connection broke" and calls
// exit(1) from its event loop when the display goes away. `handle` runs on
// that thread while static objects made later than this call are already
// gone, so it must touch no widget: plain file code only. Set once.
void onExitCall(std::function<void()> handle);
