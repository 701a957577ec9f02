// SPDX-License-Identifier: MIT
#include "fonts.h"

void installFontSubstitutions() {
    // Qt consults a substitution only when the named family is not installed.
    QFont::insertSubstitution(kMinchoFamily, QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(kGothicFamily, QStringLiteral("IPAGothic"));
}

QFont designFont(const QString& family, double points) {
    QFont font(family);
    // Set separately because QFont's constructor takes whole points only.
    font.setPointSizeF(points);
    return font;
}
