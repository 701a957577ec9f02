#include "number_format.h"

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
    for (int index = 1; index <= 10; ++index) {
        if (pattern == kPatterns[index]) {
            return index <= 5 ? PatternShape{Family::Fixed, 5 - index}
                              : PatternShape{Family::Exponent, 10 - index};
        }
    }
    return {};
}

// Drops the "-" of a text whose digits are all zero: a negative value that
// rounds to zero is written as zero. [begin, end) is the text of to_chars,
// the exponent part excluded.
const char* withoutNegativeZero(const char* begin, const char* end) {
    if (*begin != '-') {
        return begin;
    }
    for (const char* c = begin + 1; c != end; ++c) {
        if (*c >= '1' && *c <= '9') {
            return begin;
        }
    }
    return begin + 1;
}

// Turns the text of to_chars, "<mantissa>" or "<mantissa>e<sign><digits>",
// into the written form "<mantissa>" or "<mantissa>E[-]<digits without
// leading zeros>".
std::string writtenForm(const char* begin, const char* end) {
    const char* e = begin;
    while (e != end && *e != 'e') {
        ++e;
    }
    std::string text(withoutNegativeZero(begin, e), e);
    if (e == end) {
        return text;
    }
    const char* exponent = e + 1;
    const bool negative = *exponent == '-';
    ++exponent;  // to_chars always writes the sign
    while (exponent + 1 < end && *exponent == '0') {
        ++exponent;
    }
    text += negative ? "E-" : "E";
    text.append(exponent, end);
    return text;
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
    // Large enough for every double in fixed form with 4 decimals.
    std::array<char, 400> buffer;
    char* const begin = buffer.data();
    char* const limit = begin + buffer.size();
    const PatternShape shape = shapeOf(pattern);
    std::to_chars_result result{};
    switch (shape.family) {
        case Family::Fixed:
            result = std::to_chars(begin, limit, value, std::chars_format::fixed, shape.decimals);
            break;
        case Family::Exponent:
            result =
                std::to_chars(begin, limit, value, std::chars_format::scientific, shape.decimals);
            break;
        case Family::General:
            // Like %.15g: 15 significant digits without trailing zeros, the
            // exponent form below 1E-4 and from 1E15 on.
            result = std::to_chars(begin, limit, value, std::chars_format::general, 15);
            break;
    }
    return writtenForm(begin, result.ptr);
}
