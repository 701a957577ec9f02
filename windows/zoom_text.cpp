// SPDX-License-Identifier: MIT
#include "zoom_text.h"

#include <QCoreApplication>

#include <cmath>

// Turns a zoom factor into percent text, with one decimal only below 100 and off a whole percent:
// 0.5 gives "50 %", 0.333 gives "33.3 %".
QString zoomText(double zoom) {
    const double percent = zoom * 100;
    const double rounded = std::round(percent);
    const QString number = rounded >= 100 || std::abs(percent - rounded) < 0.05
                               ? QString::number(rounded, 'f', 0)
                               : QString::number(percent, 'f', 1);
    return QCoreApplication::translate("vardelk", "%1 %").arg(number);
}
