// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

// The Japanese font names of the window designs.
inline const QString kMinchoFamily = QStringLiteral(u"ＭＳ 明朝");
inline const QString kGothicFamily = QStringLiteral(u"ＭＳ ゴシック");

// No installed font has the Japanese names above; this maps them to the IPA
// fonts. Call once before any window.
void installFontSubstitutions();

// A font of the window designs: `family` at `points` (fractions allowed).
[[nodiscard]] QFont designFont(const QString& family, double points);
