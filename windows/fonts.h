#pragma once

#include <QFont>
#include <QString>

// The Japanese font names of the window designs have no installed font of
// that name; this maps them to the IPA fonts. Call once before any window.
void installFontSubstitutions();

// A font of the window designs: `family` at `points` (fractions allowed).
[[nodiscard]] QFont designFont(const QString& family, double points);
