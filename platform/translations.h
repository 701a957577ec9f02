// SPDX-License-Identifier: MIT
#pragma once

class QLocale;

// Installs the translations for `locale` into the running application,
// replacing those of an earlier call: Qt's own texts (dialog buttons, the
// file dialog) from Qt's translations folder, and the program's own messages
// (context "vardelk"), built into the program. Each is taken for the first of
// the locale's user-interface languages that has one; a language of English
// before it keeps the English texts, as a user who puts English first wants.
// The English singular and plural of counts ("1 marker found", "2 markers
// found") are installed whatever the language, beneath the others.
void installTranslations(const QLocale& locale);
