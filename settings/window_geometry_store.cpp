// SPDX-License-Identifier: MIT
#include "window_geometry_store.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "ini_file.h"

namespace fs = std::filesystem;

namespace {

// Stores the main window's geometry as five whole numbers in one INI section and reads it back as
// all or nothing. kKeys ties both directions together: position i in it is position i in the
// texts, values and entries, so reordering the keys means changing the indexes in
// readWindowGeometry and the order of texts in saveWindowGeometry.
constexpr std::string_view kSection = "MainWindow";
// The order in which the keys are read and written.
constexpr std::array<std::string_view, 5> kKeys = {"Left", "Top", "Width", "Height", "Maximized"};

// A whole number in decimal, with an optional "-", and nothing else.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so comparing stop with the end
    // rejects "12px". A leading blank or "+" and a number beyond int fail too.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

fs::path windowGeometryFilePath(const fs::path& settingsFile) {
    if (settingsFile.empty()) {
        return {};
    }
    return settingsFile.parent_path() / "main-window.ini";
}

std::optional<WindowGeometry> readWindowGeometry(const fs::path& file) {
    if (file.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string> texts = readIniValues(kSection, kKeys, file);
    std::array<int, kKeys.size()> values{};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const std::optional<int> value = wholeNumber(texts[i]);
        if (!value) {
            // One bad value discards the whole geometry, so old and default numbers are never
            // mixed.
            return std::nullopt;
        }
        values[i] = *value;
    }
    // Index 4 is "Maximized"; a 2 there counts as a damaged record.
    if (values[4] != 0 && values[4] != 1) {
        return std::nullopt;
    }
    return WindowGeometry{{values[0], values[1], values[2], values[3]}, values[4] == 1};
}

void saveWindowGeometry(const WindowGeometry& geometry, const fs::path& file) {
    if (file.empty()) {
        return;
    }
    const ScreenRect& normal = geometry.normal;
    // Must list the values in the order of kKeys, because the loop below pairs them by index.
    const std::array<std::string, kKeys.size()> texts = {
        std::to_string(normal.left),   std::to_string(normal.top),     std::to_string(normal.width),
        std::to_string(normal.height), geometry.maximized ? "1" : "0",
    };
    std::array<IniEntry, kKeys.size()> entries;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        entries[i] = {kKeys[i], texts[i]};
    }
    (void)writeIniValues(kSection, entries, file);
}
