// SPDX-License-Identifier: MIT
// The entry point of the benchmarks that run on real windows: the offscreen
// platform unless another is asked for, settings in a throwaway folder, and
// every message box answered at once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "message_box.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    setMessageHandler([](QWidget*, const MessageRequest&) { return MessageAnswer::Ok; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
