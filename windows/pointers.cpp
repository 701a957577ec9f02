// SPDX-License-Identifier: MIT
#include "pointers.h"

#include <QApplication>

// Each guard pushes one wait cursor onto Qt's stack; destruction pops it.
BusyPointer::BusyPointer() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    QApplication::restoreOverrideCursor();
}
