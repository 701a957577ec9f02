#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ending_saves.h"
#include "fonts.h"
#include "main_window.h"
#include "settings_store.h"
#include "start_program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    // Qt's own texts (dialog buttons, file dialog questions) in the user's language.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslator);
    }
    const StartupData start = prepareStart(argc, argv);
    MainWindow window(start, settingsFilePath());
    saveSettingsOnEveryEnd(window);
    window.show();
    return QApplication::exec();
}
