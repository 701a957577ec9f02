#include "numeric_value.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// Walks a text while skipping the blanks, tabs and line feeds that may stand
// anywhere in a number.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) { skipIgnored(); }

    // The current character, or '\0' at the end.
    [[nodiscard]] char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    [[nodiscard]] bool atDigit() const { return peek() >= '0' && peek() <= '9'; }
    void advance() {
        ++pos_;
        skipIgnored();
    }

private:
    void skipIgnored() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n')) {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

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

}  // namespace

double numericValue(std::string_view text) {
    Cursor in(text);

    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.advance();
    }

    // The mantissa is collected as significant digits d1 d2 ... (no leading
    // zeros) and the decimal exponent `pointPosition` of 0.d1d2... .
    std::array<char, kKeptDigits + 1> digits;
    std::size_t digitCount = 0;
    bool droppedNonZero = false;
    std::int64_t pointPosition = 0;
    auto takeDigit = [&](char c, bool integerPart) {
        if (digitCount == 0 && c == '0') {
            if (!integerPart) {
                --pointPosition;
            }
            return;
        }
        if (integerPart) {
            ++pointPosition;
        }
        if (digitCount < kKeptDigits) {
            digits[digitCount++] = c;
        } else if (c != '0') {
            droppedNonZero = true;
        }
    };

    while (in.atDigit()) {
        takeDigit(in.peek(), true);
        in.advance();
    }
    if (in.peek() == '.') {
        in.advance();
        while (in.atDigit()) {
            takeDigit(in.peek(), false);
            in.advance();
        }
    }
    if (digitCount == 0) {
        return 0.0;  // no number at all, or a number whose digits are all 0
    }

    // An exponent letter without digits after it adds nothing: the number
    // ends before it.
    std::int64_t exponent = 0;
    const char letter = in.peek();
    if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
        in.advance();
        bool exponentNegative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.advance();
        }
        while (in.atDigit()) {
            if (exponent < kExponentCap) {
                exponent = exponent * 10 + (in.peek() - '0');
            }
            in.advance();
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }

    const double infinity = std::numeric_limits<double>::infinity();
    const std::int64_t decimalExponent = pointPosition + exponent;
    if (decimalExponent > kExponentOverflow) {
        return negative ? -infinity : infinity;
    }
    if (decimalExponent < kExponentUnderflow) {
        return 0.0;
    }

    // Normalised copy "0.<digits>e<exponent>" for the correctly rounded
    // conversion of the standard library.
    if (droppedNonZero) {
        digits[digitCount++] = '1';
    }
    std::array<char, kKeptDigits + 32> normalised;
    char* out = normalised.data();
    *out++ = '0';
    *out++ = '.';
    for (std::size_t i = 0; i < digitCount; ++i) {
        *out++ = digits[i];
    }
    *out++ = 'e';
    out = std::to_chars(out, normalised.data() + normalised.size(), decimalExponent).ptr;

    double value = 0.0;
    const auto [end, error] = std::from_chars(normalised.data(), out, value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        value = decimalExponent > 0 ? infinity : 0.0;
    }
    if (value == 0.0) {
        return 0.0;
    }
    return negative ? -value : value;
}
