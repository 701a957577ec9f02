// SPDX-License-Identifier: MIT
#include "document_options.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// One row of the table that drives parsing. The member pointer says where the number goes, so an
// option with a plain range needs only a new row.
struct Option {
    std::string_view name;
    int DocumentOptions::*field;
    int least;
    int most;
    std::string_view values;  // as the message names them
};

constexpr std::array kOptions = {
    Option{"--page", &DocumentOptions::page, 1, 1000000, "a page number from 1"},
    Option{"--dpi", &DocumentOptions::dpi, 10, 2400, "a resolution from 10 to 2400 dpi"},
    Option{"--size", &DocumentOptions::size, 1500, 6000, "1500, 3000 or 6000"},
};

// The option argv[n] names, with its value's text when it is joined by "=".
std::optional<std::pair<const Option*, std::optional<std::string_view>>> optionAt(const char* arg) {
    // The argument must not be null; both callers check that first.
    const std::string_view text = arg;
    for (const Option& option : kOptions) {
        if (text == option.name) {
            return std::pair{&option, std::nullopt};
        }
        // The "=" must follow the name directly, so "--pages=3" is not taken for "--page".
        // "--page=" does match, with an empty value that valueOf refuses.
        if (text.size() > option.name.size() && text.starts_with(option.name) &&
            text[option.name.size()] == '=') {
            return std::pair{&option, text.substr(option.name.size() + 1)};
        }
    }
    return std::nullopt;
}

std::optional<int> valueOf(const Option& option, std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12x" stops early, and "+5", " 5" or a number too large
    // for int fail to parse.
    if (error != std::errc() || end != text.data() + text.size() || value < option.least ||
        value > option.most) {
        return std::nullopt;
    }
    // The range alone would let 2000 through.
    if (option.field == &DocumentOptions::size && value != 1500 && value != 3000 && value != 6000) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int documentOptionLength(int argc, const char* const* argv, int n) {
    if (n >= argc || argv[n] == nullptr) {
        return 0;
    }
    const auto found = optionAt(argv[n]);
    if (!found) {
        return 0;
    }
    // Counts arguments without checking the value: "--dpi=300" is 1, "--dpi 300" is 2, and "--dpi"
    // at the very end is 1.
    return found->second || n + 1 >= argc ? 1 : 2;
}

std::variant<DocumentOptions, std::string> documentOptions(int argc, const char* const* argv) {
    DocumentOptions options;
    // Arguments that are no option are passed over, a repeated option keeps its last value, and
    // the first bad value ends the parsing with its message.
    for (int n = 1; n < argc && argv[n] != nullptr; ++n) {
        if (std::string_view(argv[n]) == "--") {
            break;
        }
        const auto found = optionAt(argv[n]);
        if (!found) {
            continue;
        }
        const Option& option = *found->first;
        std::optional<std::string_view> text = found->second;
        if (!text && n + 1 < argc && argv[n + 1] != nullptr) {
            // Steps past the value, so it is not looked at as an argument itself. In "--page --"
            // the "--" is thus taken as the value and refused.
            text = argv[++n];
        }
        const std::optional<int> value = text ? valueOf(option, *text) : std::nullopt;
        if (!value) {
            return "vardelk: " + std::string(option.name) + " needs " + std::string(option.values) +
                   "\n";
        }
        options.*option.field = *value;
    }
    return options;
}
