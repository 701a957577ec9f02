// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>

#include <cstdlib>

// The application a fuzz target that reads pictures needs, made once on the
// offscreen platform from LLVMFuzzerInitialize. Never destroyed: the process
// ends with it, and Qt's own globals are gone by the time static objects
// would be destroyed.
inline void startGuiApplication(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication* const application = new QGuiApplication(*argc, *argv);
    (void)application;
}
