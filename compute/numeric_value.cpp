// SPDX-License-Identifier: MIT
#include "numeric_value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Significant digits kept for the conversion. Deciding the rounding of a
// double never needs more than 767 of them, so the rest is folded into one
// sticky non-zero digit without changing the result.
constexpr std::size_t kKeptDigits = 800;

// Beyond these decimal exponents of 0.ddd every digit string is out of range.
constexpr std::int64_t kExponentOverflow = 400;
constexpr std::int64_t kExponentUnderflow = -400;

// Saturation point of the exponent typed by the user; far beyond both limits
// above, and far from overflowing the 64-bit arithmetic below.
constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;

// Texts up to this length are read without allocating.
constexpr std::size_t kShortText = 128;

// Texts up to this length in the library's own form go to it directly.
constexpr std::ptrdiff_t kPlainLength = 32;

bool isIgnored(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits of [p, end); returns the first position after them.
const char* skipDigits(const char* p, const char* end) {
    while (p != end && isDigit(*p)) {
        ++p;
    }
    return p;
}

// Skips the zeros of [p, end); returns the first position after them.
const char* skipZeros(const char* p, const char* end) {
    while (p != end && *p == '0') {
        ++p;
    }
    return p;
}

// The digits of a mantissa without its leading zeros, in up to two runs
// (before and after the point), standing for 0.<runs> * 10^pointPosition.
struct SignificantDigits {
    const char* firstBegin;
    const char* firstEnd;
    const char* secondBegin;
    const char* secondEnd;
    std::int64_t pointPosition;
};

// Converts 0.<digits> * 10^decimalExponent, for an exponent within
// [kExponentUnderflow, kExponentOverflow], correctly rounded: the standard
// library reads the text "0.<digits>e<exponent>", cut to kKeptDigits digits
// plus a sticky one.
std::errc convertNormalised(const SignificantDigits& digits, std::int64_t decimalExponent,
                            double& value) {
    std::array<char, kKeptDigits + 32> text;
    char* out = text.data();
    *out++ = '0';
    *out++ = '.';
    std::size_t room = kKeptDigits;
    bool droppedNonZero = false;
    auto copyRun = [&](const char* begin, const char* end) {
        const std::size_t kept = std::min<std::size_t>(end - begin, room);
        out = std::copy(begin, begin + kept, out);
        room -= kept;
        droppedNonZero =
            droppedNonZero || std::any_of(begin + kept, end, [](char c) { return c != '0'; });
    };
    copyRun(digits.firstBegin, digits.firstEnd);
    copyRun(digits.secondBegin, digits.secondEnd);
    if (droppedNonZero) {
        *out++ = '1';
    }
    *out++ = 'e';
    out = std::to_chars(out, text.data() + text.size(), decimalExponent).ptr;
    return std::from_chars(text.data(), out, value).ec;
}

// Reads a short number written in the standard library's own form: an
// optional "-", digits with an optional ".", an optional exponent with "E" or
// "e". On such a text the library's grammar and ours agree; false means the
// text must go the general way (a "+", a "D", no number, out of range, long).
bool readPlain(const char* begin, const char* end, double& value) {
    const char* const mantissa = begin != end && *begin == '-' ? begin + 1 : begin;
    if (end - begin > kPlainLength || mantissa == end ||
        !(isDigit(*mantissa) || *mantissa == '.')) {
        return false;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc{} || (stop != end && (*stop == 'D' || *stop == 'd'))) {
        return false;
    }
    if (value == 0.0) {
        value = 0.0;  // "-0" reads as +0
    }
    return true;
}

// Reads the number at the start of [p, end), a text without blanks, tabs or
// line feeds: the general way, for any text.
double readCompact(const char* p, const char* end) {
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '+' || negative)) {
        ++p;
    }
    const char* const integerBegin = p;
    const char* const integerEnd = skipDigits(p, end);
    const char* fractionBegin = integerEnd;
    const char* fractionEnd = integerEnd;
    if (integerEnd != end && *integerEnd == '.') {
        fractionBegin = integerEnd + 1;
        fractionEnd = skipDigits(fractionBegin, end);
    }
    p = fractionEnd;

    // An exponent letter without digits after it adds nothing: the number
    // ends before it.
    std::int64_t exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        for (; p != end && isDigit(*p); ++p) {
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + (*p - '0');
            }
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }

    SignificantDigits digits{skipZeros(integerBegin, integerEnd), integerEnd, fractionBegin,
                             fractionEnd, 0};
    digits.pointPosition = integerEnd - digits.firstBegin;
    if (digits.firstBegin == integerEnd) {
        digits = {skipZeros(fractionBegin, fractionEnd), fractionEnd, fractionEnd, fractionEnd, 0};
        digits.pointPosition = -(digits.firstBegin - fractionBegin);
        if (digits.firstBegin == fractionEnd) {
            return 0.0;  // no digits at all, or digits that are all 0
        }
    }

    const double largest = std::numeric_limits<double>::max();
    const std::int64_t decimalExponent = digits.pointPosition + exponent;
    if (decimalExponent > kExponentOverflow) {
        return negative ? -largest : largest;
    }
    if (decimalExponent < kExponentUnderflow) {
        return 0.0;
    }

    double value = 0.0;
    const std::errc error = convertNormalised(digits, decimalExponent, value);
    if (error == std::errc::result_out_of_range) {
        value = decimalExponent > 0 ? largest : 0.0;
    }
    if (value == 0.0) {
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

double numericValue(std::string_view text) {
    // Blanks, tabs and line feeds may stand anywhere, even among the digits;
    // a text that has any is read from a copy without them.
    const char* const end = text.data() + text.size();
    const char* p = text.data();
    // Every ignored character is at most a blank, so most are passed by one test.
    while (p != end && (static_cast<unsigned char>(*p) > ' ' || !isIgnored(*p))) {
        ++p;
    }
    if (p == end) {
        // The common case, a short number as the program writes it.
        double value = 0.0;
        return readPlain(text.data(), end, value) ? value : readCompact(text.data(), end);
    }
    auto compact = [&text](char* out) {
        for (const char c : text) {
            if (!isIgnored(c)) {
                *out++ = c;
            }
        }
        return out;
    };
    if (text.size() <= kShortText) {
        std::array<char, kShortText> buffer;
        return readCompact(buffer.data(), compact(buffer.data()));
    }
    std::string buffer(text.size(), '\0');
    return readCompact(buffer.data(), compact(buffer.data()));
}
