// SPDX-License-Identifier: MIT
#include "start_program.h"

#include <string_view>

#include "settings_store.h"

namespace {

constexpr std::string_view kEndOfOptions = "--";

}  // namespace

StartRequest startRequest(int argc, const char* const* argv) {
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
    }
    return StartRequest::OpenWindow;
}

StartupData prepareStart(int argc, const char* const* argv) {
    StartupData data;
    data.programVersion = kProgramVersion;
    data.settings = loadSettings(settingsFilePath());
    bool optionsEnded = false;
    int stored = 0;
    for (int n = 1; n < argc && argv[n] != nullptr && stored < kCommandArgCapacity; ++n) {
        if (!optionsEnded && argv[n] == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        data.commandArgs[++stored] = argv[n];
    }
    return data;
}
