// SPDX-License-Identifier: MIT
#include "settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ini_file.h"
#include "number_format.h"
#include "numeric_value.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSection = "VARDELK";

// One stored setting: its key, its member, and what a value of 0 becomes.
struct SettingKey {
    std::string_view key;
    double AxisSettings::*member;
    double replacementForZero;  // 0 where a stored 0 stays 0
};

// The order in which the keys are read and written.
constexpr SettingKey kKeys[] = {
    {"XaxisMin", &AxisSettings::XaxisMin, 0},   {"XaxisMax", &AxisSettings::XaxisMax, 1},
    {"YaxisMin", &AxisSettings::YaxisMin, 0},   {"YaxisMax", &AxisSettings::YaxisMax, 1},
    {"XDataForm", &AxisSettings::XDataForm, 3}, {"YDataForm", &AxisSettings::YDataForm, 8},
    {"XLogFlag", &AxisSettings::XLogFlag, 0},   {"YLogFlag", &AxisSettings::YLogFlag, 0},
};

// The stored text of a setting: a blank before a value that is not negative,
// so 0 is " 0" and -2.5 is "-2.5". A typed value of more than 15 significant
// digits keeps them all, so the next start shows what the box showed.
std::string storedText(double value) {
    if (!std::isfinite(value)) {
        value = 0;
    }
    const std::string digits = exactGeneralText(value);
    return value < 0 ? digits : " " + digits;
}

// The home folder: $HOME, else the account's entry; empty when neither exists.
fs::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* account = ::getpwuid(::getuid());
    if (account != nullptr && account->pw_dir != nullptr && *account->pw_dir != '\0') {
        return account->pw_dir;
    }
    return {};
}

}  // namespace

fs::path settingsFilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && fs::path(config).is_absolute()) {
        return fs::path(config) / "vardelk" / "win.ini";
    }
    const fs::path home = homeFolder();
    if (home.empty()) {
        return {};
    }
    return home / ".config" / "vardelk" / "win.ini";
}

AxisSettings loadSettings(const fs::path& file) {
    std::array<std::string_view, std::size(kKeys)> keys;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        keys[i] = kKeys[i].key;
    }
    // One reading of the file for all eight keys, as the save writes them all at once.
    const std::vector<std::string> texts = readIniValues(kSection, keys, file);
    AxisSettings settings;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        double value = numericValue(texts[i]);
        if (value == 0 && kKeys[i].replacementForZero != 0) {
            value = kKeys[i].replacementForZero;
        }
        settings.*kKeys[i].member = value;
    }
    return settings;
}

void saveSettings(const AxisSettings& settings, const fs::path& file) {
    std::array<std::string, std::size(kKeys)> texts;
    std::array<IniEntry, std::size(kKeys)> entries;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        texts[i] = storedText(settings.*kKeys[i].member);
        entries[i] = {kKeys[i].key, texts[i]};
    }
    // One replacement of the file for all eight keys: the section is never
    // left half old, half new. A failed write is not reported: the settings
    // are simply not kept.
    (void)writeIniValues(kSection, entries, file);
}
