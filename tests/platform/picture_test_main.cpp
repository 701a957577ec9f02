// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    // The image plugins (PNG is built in, JPEG and GIF are plugins) load as in
    // the program; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
