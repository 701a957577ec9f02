// SPDX-License-Identifier: MIT
#include "number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "numeric_value.h"

namespace {

constexpr std::array<std::string_view, 11> kPatterns = {
    "", "0.0000", "0.000", "0.00", "0.0", "0", "0.0000E-0", "0.000E-0", "0.00E-0", "0.0E-0", "0E-0",
};

enum class Family { Fixed, Exponent, General };

struct PatternShape {
    Family family = Family::General;
    int decimals = 0;
};

// The family and number of decimals of one of the eleven patterns; any other
// text is the general pattern.
PatternShape shapeOf(std::string_view pattern) {
    const bool exponent = pattern.ends_with("E-0");
    const std::string_view mantissa = exponent ? pattern.substr(0, pattern.size() - 3) : pattern;
    const int decimals = mantissa.size() > 2 ? static_cast<int>(mantissa.size()) - 2 : 0;
    const std::size_t index = (exponent ? 10 : 5) - decimals;
    if (decimals <= 4 && pattern == kPatterns[index]) {
        return {exponent ? Family::Exponent : Family::Fixed, decimals};
    }
    return {};
}

// Rewrites the exponent "e+05" / "e-05" that to_chars writes at the end of
// [begin, end) as "E5" / "E-5"; returns the new end. A text without an
// exponent stays as it is.
char* writeExponent(char* begin, char* end) {
    char* e = end;
    while (e != begin && *(e - 1) != 'e') {
        --e;
    }
    if (e == begin) {
        return end;
    }
    --e;
    char* out = e;
    *out++ = 'E';
    if (e[1] == '-') {
        *out++ = '-';
    }
    const char* digits = e + 2;
    while (digits + 1 < end && *digits == '0') {
        ++digits;
    }
    return std::copy(digits, static_cast<const char*>(end), out);
}

// Exponent form with `decimals` mantissa decimals: "1.23E4", "-5.00E-1".
std::string exponentText(double value, int decimals) {
    std::array<char, 64> buffer;
    char* const begin = buffer.data();
    char* end =
        std::to_chars(begin, begin + buffer.size(), value, std::chars_format::scientific, decimals)
            .ptr;
    end = writeExponent(begin, end);
    return std::string(begin, end);
}

// General text with up to `digits` significant digits, like %.<digits>g:
// no trailing zeros, the exponent form below 1E-4 and from 1E<digits> on.
std::string generalText(double value, int digits) {
    std::array<char, 64> buffer;
    char* const begin = buffer.data();
    char* end =
        std::to_chars(begin, begin + buffer.size(), value, std::chars_format::general, digits).ptr;
    end = writeExponent(begin, end);
    return std::string(begin, end);
}

}  // namespace

std::string formatPattern(double index) {
    for (int i = 1; i <= 10; ++i) {
        if (index == i) {
            return std::string(kPatterns[i]);
        }
    }
    return "";
}

std::string autoFormatPattern(double value) {
    const double magnitude = std::fabs(value);
    if (value == 0 || (magnitude < 10000 && magnitude > 0.0001)) {
        return "";
    }
    return "0.00E-0";
}

std::string formatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) {
        return "";
    }
    if (value == 0) {
        value = 0.0;  // -0 is written as 0
    }
    const PatternShape shape = shapeOf(pattern);
    switch (shape.family) {
        case Family::Exponent:
            return exponentText(value, shape.decimals);
        case Family::General:
            return generalText(value, 15);
        case Family::Fixed:
            break;
    }
    // Large enough for every double in fixed form with 4 decimals.
    std::array<char, 400> buffer;
    char* begin = buffer.data();
    char* const end =
        std::to_chars(begin, begin + buffer.size(), value, std::chars_format::fixed, shape.decimals)
            .ptr;
    // A negative value that rounds to zero is written as zero.
    if (*begin == '-' && std::all_of(begin + 1, end, [](char c) { return c == '0' || c == '.'; })) {
        ++begin;
    }
    return std::string(begin, end);
}

std::string exactGeneralText(double value) {
    std::string text = formatNumber(value, "");
    // 17 significant digits tell every two doubles apart.
    for (int digits = 16; std::isfinite(value) && numericValue(text) != value && digits <= 17;
         ++digits) {
        text = generalText(value, digits);
    }
    return text;
}

std::string axisValueText(double value) {
    const std::string pattern = autoFormatPattern(value);
    if (pattern.empty()) {
        return exactGeneralText(value);
    }
    // The three-digit exponent form, then one more mantissa digit at a time
    // up to the 17 significant digits that tell every two doubles apart.
    std::string text = formatNumber(value, pattern);
    for (int decimals = 3; std::isfinite(value) && numericValue(text) != value && decimals <= 16;
         ++decimals) {
        text = exponentText(value, decimals);
    }
    return text;
}
