// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLocale>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "apply_command.h"
#include "ending_saves.h"
#include "export_command.h"
#include "font_configuration.h"
#include "fonts.h"
#include "keys.h"
#include "main_window.h"
#include "picture_read_ahead.h"
#include "settings_store.h"
#include "start_program.h"
#include "translations.h"

namespace {

QString helpText() {
    return QCoreApplication::translate(
               "vardelk",
               "Usage: vardelk [OPTION]... [PICTURE]\n"
               "Turn a picture of a plotted graph into a table of numbers.\n"
               "PICTURE, a picture file (BMP, PNG, JPEG, TIFF, WebP, PDF, SVG and more),\n"
               "is shown at start.\n"
               "\n"
               "      --page=N   open page N of a PDF or multi-page TIFF file\n"
               "      --dpi=D    draw a PDF page at D dots per inch (300 if not given)\n"
               "      --size=S   draw an SVG drawing S pixels on its longer side:\n"
               "                 1500, 3000 (if not given) or 6000\n"
               "      --help     display this help and exit\n"
               "      --version  output version information and exit\n"
               "      --         take every later argument as a file name\n"
               "\n"
               "The axis values, the log boxes and the number patterns are kept in\n"
               "$XDG_CONFIG_HOME/vardelk/win.ini (~/.config/vardelk/win.ini).\n") +
           QLatin1Char('\n') +
           QCoreApplication::translate(
               "vardelk",
               "Without a window (no display needed):\n"
               "  vardelk --export SESSION [--format tsv|csv|json] [--output FILE]\n"
               "                 write the table of a session file, to standard output\n"
               "                 unless --output names a file; tsv is the table as the\n"
               "                 preview shows it\n"
               "  vardelk --apply SESSION PICTURE... [--output-dir DIR] [--format tsv|csv|json]\n"
               "                 [--sessions]\n"
               "                 apply a session's calibration and extraction to pictures\n"
               "                 of the same layout: a table per picture (fig1.png gives\n"
               "                 fig1.dat, .csv or .json) beside it or in DIR, with\n"
               "                 --sessions a session per picture too; exit status 0 when\n"
               "                 all succeeded, 1 when any failed, 2 for a wrong command line\n") +
           QLatin1Char('\n') + keysHelpText();
}

QString versionText() {
    return QStringLiteral("vardelk %1\n").arg(kProgramVersion) +
           QCoreApplication::translate(
               "vardelk",
               "License MIT <https://spdx.org/licenses/MIT.html>\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Prints `text` on standard output; 0 when all of it got there, else 1 with
// the reason on standard error (a full disk, a closed pipe).
int printText(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
            static_cast<std::size_t>(bytes.size()) &&
        std::fflush(stdout) == 0) {
        return 0;
    }
    std::perror("vardelk: standard output");
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // One malloc arena: the few threads allocate little, and the arena each
    // would get otherwise keeps its pages (the font configuration read on a
    // thread of its own at start left 390 kB in one).
    (void)mallopt(M_ARENA_MAX, 1);
    // Every argument is the user's: Qt sees only the program's name, so it
    // takes none of them for its own options ("-reverse", "-style x");
    // its environment variables still apply.
    int qtArgc = 1;
    const StartRequest request = startRequest(argc, argv);
    if (request == StartRequest::Export) {
        // Plain C++ to the end: no application object, no display, no settings.
        const BatchCommand command = batchCommand(request, argc, argv);
        if (!command.error.empty()) {
            std::fprintf(stderr, "vardelk: %s\n", command.error.c_str());
            return 2;
        }
        return exportSessionTable(command.session, *tableFormatNamed(command.format),
                                  command.output, stdout, stderr);
    }
    if (request == StartRequest::Apply) {
        const BatchCommand command = batchCommand(request, argc, argv);
        if (!command.error.empty()) {
            std::fprintf(stderr, "vardelk: %s\n", command.error.c_str());
            return 2;
        }
        // Qt decodes the pictures; no display, no settings, no recovery.
        const QCoreApplication app(qtArgc, argv);
        return applySessionRecipe(command.session, command.pictures,
                                  *tableFormatNamed(command.format), command.outputDir,
                                  command.sessions, stderr);
    }
    if (request != StartRequest::OpenWindow) {
        // No window, so no display is needed.
        const QCoreApplication app(qtArgc, argv);
        installTranslations(QLocale::system());
        return printText(request == StartRequest::ShowHelp ? helpText() : versionText());
    }
    if (const auto refused = documentOptions(argc, argv);
        const std::string* message = std::get_if<std::string>(&refused)) {
        std::fputs(message->c_str(), stderr);
        std::fputs("Try 'vardelk --help' for more information.\n", stderr);
        return 2;
    }
    std::jthread fontConfiguration = startFontConfiguration();
    const StartupData start = prepareStart(argc, argv);
    QApplication app(qtArgc, argv);
    // The picture named on the command line is read while the window is
    // built, once Qt's image readers can be had.
    std::optional<PictureReadAhead> readAhead;
    if (!start.commandArgs[1].empty()) {
        readAhead.emplace(std::filesystem::path(start.commandArgs[1]));
    }
    // Waited for before the first font is looked up: fontconfig builds its
    // configuration once only if no other thread is still building it, and
    // the window's fonts would otherwise read the whole configuration again.
    fontConfiguration.join();
    installFontSubstitutions();
    installTranslations(QLocale::system());
    MainWindow window(start, settingsFilePath(), readAhead ? &*readAhead : nullptr);
    saveSettingsOnEveryEnd(window);
    window.showAsLastTime();
    window.startRecovery(recoveryFolder());
    return QApplication::exec();
}
