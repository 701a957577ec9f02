// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <span>
#include <string>

// Every key and gesture of the program, written down once. The "Keys" window
// (F1), `vardelk --help` and the manual page all list these rows, in their
// order, under the group of each row; a group's place is where its first row
// stands.
//
// Adding a key is one row in kKeyRows (keys.cpp), beside the others of its
// group:
//     {QT_TRANSLATE_NOOP("vardelk", "View"), QT_TRANSLATE_NOOP("vardelk", "Ctrl+0"),
//      QT_TRANSLATE_NOOP("vardelk", "return to the picture's actual size")},
// The three texts are the group's title, what to press (as a user reads it:
// "Ctrl+Z", "Space+drag") and what it does (lower case, no full stop). Then
// scripts/update-translations.sh brings the translations up to date, and the
// manual page picks the row up when it is built.
struct KeyRow {
    const char* group;
    const char* keys;
    const char* action;
};

// The rows as written, in English.
[[nodiscard]] std::span<const KeyRow> keyRows();

// A text of a row in the user's language.
[[nodiscard]] QString translatedKeyText(const char* text);

// The rows for `vardelk --help` in the user's language: a line
// "Keys and gestures in the window:", then each group's title and its rows,
// the action beside the keys and wrapped at 79 columns (a wide character
// counting two).
[[nodiscard]] QString keysHelpText();

// The rows in the manual page's own markup, in English: a subsection per
// group, a tagged paragraph per row, every character that the markup would
// read as its own escaped.
[[nodiscard]] std::string keysManPageText();
