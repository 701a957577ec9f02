#include "number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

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
    // Large enough for every double in fixed form with 4 decimals.
    std::array<char, 400> buffer;
    char* begin = buffer.data();
    char* end = begin;
    char* const limit = begin + buffer.size();
    const PatternShape shape = shapeOf(pattern);
    switch (shape.family) {
        case Family::Fixed:
            end = std::to_chars(begin, limit, value, std::chars_format::fixed, shape.decimals).ptr;
            // A negative value that rounds to zero is written as zero.
            if (*begin == '-' &&
                std::all_of(begin + 1, end, [](char c) { return c == '0' || c == '.'; })) {
                ++begin;
            }
            break;
        case Family::Exponent:
            end = std::to_chars(begin, limit, value, std::chars_format::scientific, shape.decimals)
                      .ptr;
            end = writeExponent(begin, end);
            break;
        case Family::General:
            // Like %.15g: 15 significant digits without trailing zeros, the
            // exponent form below 1E-4 and from 1E15 on.
            end = std::to_chars(begin, limit, value, std::chars_format::general, 15).ptr;
            end = writeExponent(begin, end);
            break;
    }
    return std::string(begin, end);
}
