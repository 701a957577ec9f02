#include "start_program.h"

#include <algorithm>

#include "settings_store.h"

StartupData prepareStart(int argc, const char* const* argv) {
    StartupData data;
    data.programVersion = 1.11;
    data.settings = loadSettings(settingsFilePath());
    const int given = std::min(argc - 1, kCommandArgCapacity);
    for (int n = 1; n <= given && argv[n] != nullptr; ++n) {
        data.commandArgs[n] = argv[n];
    }
    return data;
}
