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
#include "safe_write.h"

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

// The texts of the eight keys in the file, in their order ("" for a missing key).
std::vector<std::string> storedTexts(const fs::path& file) {
    std::array<std::string_view, std::size(kKeys)> keys;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        keys[i] = kKeys[i].key;
    }
    // One reading of the file for all eight keys, as the save writes them all at once.
    return readIniValues(kSection, keys, file);
}

// The settings that the key texts give, with the defaults and replacements;
// a missing text (`texts` may be empty) reads as "".
AxisSettings settingsFromTexts(const std::vector<std::string>& texts) {
    AxisSettings settings;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        double value = i < texts.size() ? numericValue(texts[i]) : 0;
        if (value == 0 && kKeys[i].replacementForZero != 0) {
            value = kKeys[i].replacementForZero;
        }
        settings.*kKeys[i].member = value;
    }
    return settings;
}

// Whether a setting still has the value it was read with; NaN counts as itself.
bool sameValue(double now, double read) {
    return now == read || (std::isnan(now) && std::isnan(read));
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

LoadedSettings readSettingsFile(const fs::path& file) {
    LoadedSettings loaded;
    if (file.empty()) {
        loaded.settings = settingsFromTexts({});
        return loaded;
    }
    const UpdateLock lock(file);
    completeInterruptedRewrite(file);
    loaded.fileTooLarge = iniFileTooLarge(file);
    loaded.settings = settingsFromTexts(storedTexts(file));
    return loaded;
}

AxisSettings loadSettings(const fs::path& file) {
    return readSettingsFile(file).settings;
}

void saveSettings(const AxisSettings& settings, const fs::path& file,
                  const std::optional<AxisSettings>& asRead) {
    if (file.empty()) {
        return;
    }
    // The folder is there before it is locked, on the first save too.
    std::error_code error;
    fs::create_directories(fs::absolute(file, error).parent_path(), error);
    const UpdateLock lock(file);
    AxisSettings written = settings;
    if (asRead) {
        const std::vector<std::string> texts = storedTexts(file);
        const AxisSettings now = settingsFromTexts(texts);
        for (std::size_t i = 0; i < std::size(kKeys); ++i) {
            const auto member = kKeys[i].member;
            if (!texts[i].empty() && sameValue(settings.*member, *asRead.*member)) {
                written.*member = now.*member;
            }
        }
    }
    std::array<std::string, std::size(kKeys)> texts;
    std::array<IniEntry, std::size(kKeys)> entries;
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        texts[i] = storedText(written.*kKeys[i].member);
        entries[i] = {kKeys[i].key, texts[i]};
    }
    // One replacement of the file for all eight keys: the section is never
    // left half old, half new. A failed write is not reported: the settings
    // are simply not kept.
    (void)writeIniValues(kSection, entries, file);
}
