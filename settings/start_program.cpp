// SPDX-License-Identifier: MIT
#include "start_program.h"

#include <string_view>

#include "settings_store.h"
#include "window_geometry_store.h"

namespace {

// Sorts the command line into a mode and turns the arguments into the data that mode works from.
// startRequest picks the mode; batchCommand parses the files and options of a batch mode, and
// prepareStart gathers settings, window geometry and file arguments for a start with a window.
// They share no state: each walks argv afresh from index 1, stops at argc or a null entry, and
// treats "--" as the end of the options.
constexpr std::string_view kEndOfOptions = "--";

}  // namespace

// Help and version return at once, while a batch mode is only remembered, so a later "--help"
// still wins: "--export a --help" gives ShowHelp.
StartRequest startRequest(int argc, const char* const* argv) {
    StartRequest batch = StartRequest::OpenWindow;
    for (int n = 1; n < argc && argv[n] != nullptr; ++n) {
        const std::string_view arg = argv[n];
        if (arg == kEndOfOptions) {
            break;
        }
        if (arg == "--help") {
            return StartRequest::ShowHelp;
        }
        if (arg == "--version") {
            return StartRequest::ShowVersion;
        }
        // The first batch option fixes the mode. With "--export a --apply" the request stays
        // Export, and batchCommand then reports "--apply" as unknown.
        if (batch == StartRequest::OpenWindow && arg == "--export") {
            batch = StartRequest::Export;
        } else if (batch == StartRequest::OpenWindow && arg == "--apply") {
            batch = StartRequest::Apply;
        }
    }
    return batch;
}

// Collects files and option values in one pass that ends at the first error, then checks the
// format and the file count. The session and pictures are filled in only when no error was found.
// A request other than Apply is parsed as an export.
BatchCommand batchCommand(StartRequest request, int argc, const char* const* argv) {
    BatchCommand command;
    const bool apply = request == StartRequest::Apply;
    const std::string_view own = apply ? "--apply" : "--export";
    std::vector<std::string> files;
    bool optionsEnded = false;
    bool seenOwn = false;
    for (int n = 1; n < argc && argv[n] != nullptr && command.error.empty(); ++n) {
        const std::string_view arg = argv[n];
        if (optionsEnded || !arg.starts_with("--")) {
            files.emplace_back(arg);
            continue;
        }
        if (arg == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        // A second "--export" or "--apply" is not skipped here; it falls through to the option
        // lookup and ends as an unknown option.
        if (arg == own && !seenOwn) {
            seenOwn = true;
            continue;
        }
        if (arg == "--sessions" && apply) {
            command.sessions = true;
            continue;
        }
        // Without "=" the position is npos and substr keeps the whole argument as the name;
        // "--format=csv" splits into "--format" and "csv".
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        std::string* value = name == "--format"                ? &command.format
                             : name == "--output" && !apply    ? &command.output
                             : name == "--output-dir" && apply ? &command.outputDir
                                                               : nullptr;
        if (value == nullptr) {
            command.error = "unknown option " + std::string(arg) + " with " + std::string(own);
        } else if (equals != std::string_view::npos) {
            *value = std::string(arg.substr(equals + 1));
        } else if (n + 1 < argc && argv[n + 1] != nullptr) {
            *value = argv[++n];
        } else {
            command.error = std::string(name) + " needs a value";
        }
        // Catches "--format=" as well as an empty next argument.
        if (command.error.empty() && value != nullptr && value->empty()) {
            command.error = std::string(name) + " needs a value";
        }
    }
    if (!command.error.empty()) {
        return command;
    }
    if (command.format != "tsv" && command.format != "csv" && command.format != "json") {
        command.error = "--format takes tsv, csv or json, not " + command.format;
    } else if (files.empty()) {
        command.error = std::string(own) + " needs a session file";
    } else if (!apply && files.size() > 1) {
        command.error = "--export takes one session file";
    } else if (apply && files.size() < 2) {
        command.error = "--apply needs a session file and at least one picture";
    } else {
        command.session = files.front();
        command.pictures.assign(files.begin() + 1, files.end());
    }
    return command;
}

StartupData prepareStart(int argc, const char* const* argv) {
    StartupData data;
    data.programVersion = kProgramVersion;
    const std::filesystem::path settingsFile = settingsFilePath();
    const LoadedSettings loaded = readSettingsFile(settingsFile);
    data.settings = loaded.settings;
    data.settingsFileTooLarge = loaded.fileTooLarge;
    data.savedWindow = readWindowGeometry(windowGeometryFilePath(settingsFile));
    const auto options = documentOptions(argc, argv);
    // If the result holds the other alternative, the default document options stay in place.
    if (const auto* given = std::get_if<DocumentOptions>(&options)) {
        data.documentOptions = *given;
    }
    bool optionsEnded = false;
    int stored = 0;
    for (int n = 1; n < argc && argv[n] != nullptr && stored < kCommandArgCapacity; ++n) {
        // A second "--" is past the end of the options and is stored like a file name.
        if (!optionsEnded && argv[n] == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        // The length is the number of arguments the option spans, and the loop's own ++n makes the
        // last step: length 2 at n = 3 resumes at 5. After "--" it is forced to 0, so a file named
        // like an option is kept.
        if (const int length = optionsEnded ? 0 : documentOptionLength(argc, argv, n)) {
            n += length - 1;
            continue;
        }
        // The increment comes first, so element 0 stays empty and the last slot used is 20.
        data.commandArgs[++stored] = argv[n];
    }
    return data;
}
