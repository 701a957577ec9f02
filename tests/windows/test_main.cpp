// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>

#include "fonts.h"

// Starts Qt and the font substitutions before GoogleTest, since widgets need a QApplication.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
