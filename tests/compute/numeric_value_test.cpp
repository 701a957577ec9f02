// SPDX-License-Identifier: MIT
#include "numeric_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kMax = std::numeric_limits<double>::max();

struct Reading {
    std::string text;
    double expected;
};

// Long inputs are shown by their start and length only.
std::string shown(const std::string& text) {
    return text.size() <= 60 ? "\"" + text + "\""
                             : "\"" + text.substr(0, 40) + "...\" (" + std::to_string(text.size()) +
                                   " characters)";
}

void expectReadings(const std::vector<Reading>& rows) {
    for (const Reading& row : rows) {
        // A trailing blank changes nothing, but sends a short number the
        // general way instead of the direct one.
        for (const std::string& text : {row.text, row.text + " "}) {
            SCOPED_TRACE(shown(text));
            const double actual = numericValue(text);
            // Bit patterns: 0 must be +0, and rounding must be exact.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(actual),
                      std::bit_cast<std::uint64_t>(row.expected))
                << "got " << actual << ", expected " << row.expected;
        }
    }
}

TEST(NumericValue, ReadsTheLeadingNumber) {
    expectReadings({
        // Plain numbers
        {"0", 0.0},
        {"42", 42.0},
        {"-3.25", -3.25},
        {"+7", 7.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"007.50", 7.5},
        // Exponents: E or D in either case, with or without a sign
        {"1.5e3", 1500.0},
        {"1.5E3", 1500.0},
        {"2D2", 200.0},
        {"2d-2", 0.02},
        {"1E+2", 100.0},
        {".5E1", 5.0},
        // An exponent letter without digits ends the number
        {"1.5e", 1.5},
        {"1.5e+", 1.5},
        {"1.5ex3", 1.5},
        // Blanks, tabs and line feeds are ignored anywhere, nothing else is
        {"  12", 12.0},
        {"1 2 3", 123.0},
        {"- 1 . 5 E - 3", -0.0015},
        {"\t\n7\n", 7.0},
        {"1\r2", 1.0},
        // Whatever follows the number is ignored
        {"12abc", 12.0},
        {"3.5.6", 3.5},
        {"1,5", 1.0},
        {"12-3", 12.0},
        {"1e2e3", 100.0},
    });
}

TEST(NumericValue, TextThatIsNoNumberGivesZero) {
    expectReadings({
        {"", 0.0},
        {"   ", 0.0},
        {"abc", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"-.", 0.0},
        {"E5", 0.0},
        {"+-5", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"x12", 0.0},
        {"-0", 0.0},
        {"-0.000e5", 0.0},
    });
}

TEST(NumericValue, RangeLimitsGiveDefinedResults) {
    expectReadings({
        // Overflow gives the largest double with the number's sign
        {"1E400", kMax},
        {"-1E400", -kMax},
        {"1.7976931348623157E308", kMax},
        {"1.7976931348623159E308", kMax},
        {"1E99999999999", kMax},
        {"-1E99999999999999999999999999", -kMax},
        // Underflow gives +0 or a denormal
        {"1E-400", 0.0},
        {"-1E-400", 0.0},
        {"1E-99999999999", 0.0},
        {"4.9E-324", std::numeric_limits<double>::denorm_min()},
        {"2.2250738585072014E-308", std::numeric_limits<double>::min()},
        // A huge exponent that digits before the point bring back into range
        {"1" + std::string(100000, '0') + "E-100000", 1.0},
        {"0." + std::string(100000, '0') + "25E100001", 2.5},
    });
}

// The exact decimal text of a long double, which holds every value halfway
// between two doubles.
std::string exactDecimal(long double value) {
    static_assert(std::numeric_limits<long double>::digits >= 54);
    std::string text(1200, '\0');
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::fixed, 1100);
    text.resize(end.ptr - text.data());
    return text;
}

TEST(NumericValue, RoundsCorrectly) {
    const std::string tie = "9007199254740993";  // halfway between 2^53 and 2^53 + 2
    // Halfway between the two smallest normal doubles: it takes 767
    // significant digits to tell it from its neighbours.
    const double smallest = std::numeric_limits<double>::min();
    const std::string lowTie =
        exactDecimal(static_cast<long double>(smallest) + std::ldexp(1.0L, -1075));
    expectReadings({
        {"0.1", 0.1},
        {"1.5e-7", 1.5e-7},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {tie, 9007199254740992.0},
        {tie + ".0000000000000000000001", 9007199254740994.0},
        // A non-zero digit far beyond the first hundreds still decides the tie
        {tie + "." + std::string(5000, '0') + "1", 9007199254740994.0},
        {tie + std::string(5000, '0') + "E-5000", 9007199254740992.0},
        {"1.00000000000000011102230246251565404236316680908203125", 1.0},
        {"1.000000000000000111022302462515654042363166809082031250001", 1.0000000000000002},
        {lowTie, smallest},
        {lowTie + "1", std::nextafter(smallest, 1.0)},
    });
}

}  // namespace
