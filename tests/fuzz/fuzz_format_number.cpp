// SPDX-License-Identifier: MIT
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "number_format.h"
#include "numeric_value.h"

// formatNumber on arbitrary doubles and patterns. Input: 8 bytes of a double,
// one byte choosing the pattern (0..10 by format index; anything else takes
// the remaining bytes as the pattern text).
//
// Properties, all exact:
// - a value that is not finite gives "";
// - the text has the shape of its pattern (digits, point, exponent, sign);
// - reading the text back and formatting again gives the same text (for the
//   general pattern whenever the text reads back as a finite number: the
//   largest doubles round up to a text beyond the double range,
//   1.79769313486232E308 among them; for the exponent patterns whenever it
//   reads back as a normal number or 0);
// - under the general pattern, a double of at most 15 significant digits reads
//   back to itself;
// - a pattern text that is none of the eleven formats like the general one;
// - the text of an axis value box reads back as the value itself.

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - from;
}

bool hasNonZeroDigit(std::string_view text) {
    for (const char c : text) {
        if (c >= '1' && c <= '9') {
            return true;
        }
    }
    return false;
}

// "[-]d+[.d{decimals}]": at least one integer digit, no leading zero, a point
// followed by exactly `decimals` digits when decimals > 0, nothing else.
bool isFixedText(std::string_view text, int decimals) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t integerDigits = digitRun(text, i);
    if (integerDigits == 0 || (integerDigits > 1 && text[i] == '0')) {
        return false;
    }
    i += integerDigits;
    if (decimals == 0) {
        return i == text.size();
    }
    return i < text.size() && text[i] == '.' &&
           digitRun(text, i + 1) == static_cast<std::size_t>(decimals) &&
           i + 1 + decimals == text.size();
}

// "[-]m[.d{decimals}]E[-]e": one mantissa digit (1..9, or 0 for zero), the
// decimals, "E", an exponent without leading zeros (exactly 0 for zero).
bool isExponentText(std::string_view text, int decimals) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    if (i >= text.size() || !isDigit(text[i])) {
        return false;
    }
    const bool zero = text[i] == '0';
    ++i;
    if (decimals > 0) {
        if (i >= text.size() || text[i] != '.' ||
            digitRun(text, i + 1) != static_cast<std::size_t>(decimals)) {
            return false;
        }
        i += 1 + decimals;
    }
    if (i >= text.size() || text[i] != 'E') {
        return false;
    }
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (negativeExponent) {
        ++i;
    }
    const std::size_t exponentDigits = digitRun(text, i);
    if (exponentDigits == 0 || i + exponentDigits != text.size() ||
        (exponentDigits > 1 && text[i] == '0')) {
        return false;
    }
    if (zero) {
        return !hasNonZeroDigit(text) && !negativeExponent;
    }
    return !(negativeExponent && text[i] == '0');
}

// "[-]d+[.d*]" with at most 15 significant digits and no trailing zero after
// the point, optionally followed by "E[-]e" (no leading zeros).
bool isGeneralText(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t mantissaStart = i;
    const std::size_t integerDigits = digitRun(text, i);
    if (integerDigits == 0 || (integerDigits > 1 && text[i] == '0')) {
        return false;
    }
    i += integerDigits;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = digitRun(text, i + 1);
        if (fraction == 0 || text[i + fraction] == '0') {
            return false;
        }
        i += 1 + fraction;
    }
    const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);
    std::size_t significant = 0;
    bool started = false;
    for (const char c : mantissa) {
        started = started || (c >= '1' && c <= '9');
        significant += started && isDigit(c) ? 1 : 0;
    }
    if (significant > 15) {
        return false;
    }
    if (i == text.size()) {
        return true;
    }
    if (text[i] != 'E') {
        return false;
    }
    ++i;
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t exponentDigits = digitRun(text, i);
    return exponentDigits > 0 && i + exponentDigits == text.size() && text[i] != '0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) {
        return 0;
    }
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const int choice = data[8];
    const std::string pattern =
        choice <= 10 ? formatPattern(choice)
                     : std::string(reinterpret_cast<const char*>(data + 9), size - 9);
    const std::string text = formatNumber(value, pattern);

    if (std::isfinite(value)) {
        fuzzCheck(numericValue(axisValueText(value)) == value,
                  "an axis value box reads back as its value");
        fuzzCheck(numericValue(exactGeneralText(value)) == value,
                  "a stored setting reads back as its value");
    }
    if (!std::isfinite(value)) {
        fuzzCheck(text.empty(), "a value that is not finite gives the empty text");
        return 0;
    }
    fuzzCheck(!text.starts_with('-') || (value < 0 && hasNonZeroDigit(text)),
              "a minus sign only before a negative value that does not round to zero");
    fuzzCheck(
        value >= 0 || text.starts_with('-') || !hasNonZeroDigit(text.substr(0, text.find('E'))),
        "a negative value that does not round to zero keeps its minus sign");

    const double readBack = numericValue(text);
    int decimals = -1;
    bool exponentForm = false;
    for (int index = 1; index <= 10; ++index) {
        if (pattern == formatPattern(index)) {
            exponentForm = index > 5;
            decimals = exponentForm ? 10 - index : 5 - index;
        }
    }
    if (decimals < 0) {
        fuzzCheck(text == formatNumber(value, ""), "any other pattern text is the general one");
        fuzzCheck(isGeneralText(text), "the general text has its shape");
        if (std::isfinite(readBack)) {
            fuzzCheck(formatNumber(readBack, "") == text, "general text: read back, format again");
        }

        // A double of at most 15 significant digits reads back to itself.
        char digits[64];
        std::snprintf(digits, sizeof digits, "%.15g", value);
        const double short15 = std::strtod(digits, nullptr);
        if (std::isfinite(short15)) {
            fuzzCheck(numericValue(formatNumber(short15, "")) == short15,
                      "a value of 15 significant digits reads back unchanged");
        }
    } else if (!exponentForm) {
        fuzzCheck(isFixedText(text, decimals), "the fixed-point text has its shape");
        fuzzCheck(formatNumber(readBack, pattern) == text, "fixed point: read back, format again");
    } else {
        fuzzCheck(isExponentText(text, decimals), "the exponent text has its shape");
        // Below the normal range doubles lie further apart than two digits
        // can tell (1.0E-322 reads back as 9.88E-323).
        if (std::isnormal(readBack) || readBack == 0) {
            fuzzCheck(formatNumber(readBack, pattern) == text,
                      "exponent form: read back, format again");
        }
    }
    return 0;
}
