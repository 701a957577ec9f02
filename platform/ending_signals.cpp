// SPDX-License-Identifier: MIT
#include "ending_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

// Carries signals to the event loop through a pipe: the signal handler writes the signal's number,
// and a notifier on the read end takes it out and calls the given function. The pipe's write end
// and the exit function are shared by the whole process, and each is set before the handler that
// uses it is installed.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The write end of the pipe that carries caught signals to the event loop.
int signalPipeInput = -1;

std::function<void()> exitHandle;

// Async-signal-safe: one write of one byte, errno kept for the code it interrupted.
void passSignalOn(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipeInput, &number, 1);
    errno = savedErrno;
}

void runExitHandle() {
    if (exitHandle) {
        exitHandle();
    }
}

}  // namespace

void onEndingSignals(QObject* context, std::function<void(int signal)> handle) {
    int ends[2];
    // The write end also marks an earlier installation. Being non-blocking, it cannot hang the
    // signal handler when the pipe is full.
    if (signalPipeInput != -1 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    signalPipeInput = ends[1];
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [readEnd = ends[0], handle = std::move(handle)] {
                         unsigned char number = 0;
                         // One signal is taken per activation; bytes left in the pipe make the
                         // notifier fire again.
                         if (::read(readEnd, &number, 1) == 1) {
                             handle(number);
                         }
                     });

    struct sigaction action = {};
    action.sa_handler = passSignalOn;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) {
        // All four are blocked while the handler runs, so one of them cannot interrupt the
        // handling of another.
        sigaddset(&action.sa_mask, signal);
    }
    for (const int signal : kEndingSignals) {
        struct sigaction previous = {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

void endBySignal(int signal) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // A signal blocked in this thread would stay pending after raise(), so it is unblocked first.
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Reached only for a signal whose default action does not end a process.
    std::_Exit(128 + signal);
}

void onExitCall(std::function<void()> handle) {
    if (exitHandle) {
        return;
    }
    exitHandle = std::move(handle);
    std::atexit(runExitHandle);
}
