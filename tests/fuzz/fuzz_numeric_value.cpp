// SPDX-License-Identifier: MIT
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "numeric_value.h"

// numericValue on arbitrary text, compared with an independent reading: the
// longest leading number is cut out by the grammar of the reader's contract
// and handed to the C library's correctly rounded strtod (the process keeps
// the "C" locale, so its decimal point is ".").

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text without the blanks, tabs and line feeds that the reader skips.
std::string withoutSkipped(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            kept += c;
        }
    }
    return kept;
}

// The leading number of `text` (already without skipped characters) in the
// form strtod reads: [-]digits[.digits][e[sign]digits]. Empty when the text
// does not start with a number that has at least one mantissa digit.
std::string leadingNumber(const std::string& text) {
    std::size_t i = 0;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number += text[i++];
    }
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        return "";
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::string exponent = "e";
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent += text[i++];
        }
        bool exponentDigit = false;
        while (i < text.size() && isDigit(text[i])) {
            exponent += text[i++];
            exponentDigit = true;
        }
        // An exponent letter without digits adds nothing.
        if (exponentDigit) {
            number += exponent;
        }
    }
    return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = numericValue(text);

    const std::string number = leadingNumber(withoutSkipped(text));
    double expected = number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
    // Beyond the double range the reader gives the largest double with the sign.
    if (std::isinf(expected)) {
        expected = std::copysign(std::numeric_limits<double>::max(), expected);
    }

    fuzzCheck(std::isfinite(value), "numericValue always gives a finite number");
    if (value == expected) {
        return 0;
    }
    // The contract lets a magnitude below the normal range give 0.
    const bool belowNormal = std::fpclassify(expected) == FP_SUBNORMAL;
    fuzzCheck(belowNormal && value == 0.0,
              "numericValue equals the correctly rounded reading of the leading number");
    return 0;
}
