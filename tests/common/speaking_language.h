// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>

#include "translations.h"

// The program speaks `language` while this lives, English afterwards.
class Language {
public:
    explicit Language(const QString& language) { installTranslations(QLocale(language)); }
    ~Language() { installTranslations(QLocale(QLocale::English)); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;
};
