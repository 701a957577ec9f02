// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <array>

namespace {

// Loads `name`_<language>.qm from `folder` for the first language of
// `languages` that has one. QTranslator's own search would pass over an
// English that comes first and take a later language.
bool loadFirst(QTranslator& translator, const QStringList& languages, const QString& name,
               const QString& folder) {
    for (const QString& language : languages) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English) {
            return false;
        }
        if (translator.load(name + QLatin1Char('_') + locale.name(), folder)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void installTranslations(const QLocale& locale) {
    static std::array<QPointer<QTranslator>, 3> installed;
    for (QPointer<QTranslator>& translator : installed) {
        delete translator;  // leaves the application as it goes
    }
    const QStringList languages = locale.uiLanguages();
    const std::array<std::pair<QString, QString>, 2> files = {{
        {QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
        {QStringLiteral("vardelk"), QStringLiteral(":/translations")},
    }};
    // Searched after every translator installed later: the English forms of
    // counts, which the messages themselves cannot tell apart.
    auto* english = new QTranslator(QCoreApplication::instance());
    if (english->load(QStringLiteral("vardelk_en"), QStringLiteral(":/translations"))) {
        QCoreApplication::installTranslator(english);
        installed[2] = english;
    } else {
        delete english;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (loadFirst(*translator, languages, files[i].first, files[i].second)) {
            QCoreApplication::installTranslator(translator);
            installed[i] = translator;
        } else {
            delete translator;
        }
    }
}
