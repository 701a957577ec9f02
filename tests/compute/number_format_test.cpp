// SPDX-License-Identifier: MIT
#include "number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "numeric_value.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(FormatPattern, MapsTheFormatIndex) {
    const std::vector<std::pair<double, std::string>> rows = {
        // The ten patterns
        {1, "0.0000"},
        {2, "0.000"},
        {3, "0.00"},
        {4, "0.0"},
        {5, "0"},
        {6, "0.0000E-0"},
        {7, "0.000E-0"},
        {8, "0.00E-0"},
        {9, "0.0E-0"},
        {10, "0E-0"},
        // Anything else is the general pattern
        {0, ""},
        {11, ""},
        {-1, ""},
        {2.5, ""},
        {std::nextafter(3.0, 4.0), ""},
        {kNaN, ""},
        {kInf, ""},
    };
    for (const auto& [index, pattern] : rows) {
        SCOPED_TRACE(index);
        EXPECT_EQ(formatPattern(index), pattern);
    }
}

TEST(AutoFormatPattern, SwitchesToExponentFormAtTheStrictLimits) {
    const std::vector<std::pair<double, std::string>> rows = {
        // General text: zero and magnitudes strictly inside (0.0001, 10000)
        {0, ""},
        {-0.0, ""},
        {0.00011, ""},
        {-0.00011, ""},
        {9999.99, ""},
        {-9999.99, ""},
        {std::nextafter(10000.0, 0.0), ""},
        {std::nextafter(0.0001, 1.0), ""},
        // Exponent form: the limits themselves and everything outside
        {10000, "0.00E-0"},
        {-10000, "0.00E-0"},
        {0.0001, "0.00E-0"},
        {-0.0001, "0.00E-0"},
        {0.00009, "0.00E-0"},
        {1E20, "0.00E-0"},
        {std::numeric_limits<double>::denorm_min(), "0.00E-0"},
    };
    for (const auto& [value, pattern] : rows) {
        SCOPED_TRACE(value);
        EXPECT_EQ(autoFormatPattern(value), pattern);
    }
}

struct Rendering {
    double value;
    std::string pattern;
    std::string text;
};

void expectRenderings(const std::vector<Rendering>& rows) {
    for (const Rendering& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << row.value << std::defaultfloat << " ("
                                        << row.value << ") under \"" << row.pattern << "\"");
        EXPECT_EQ(formatNumber(row.value, row.pattern), row.text);
    }
}

TEST(FormatNumber, FixedPoint) {
    expectRenderings({
        // Each number of decimals
        {1234.5678, "0.0000", "1234.5678"},
        {1234.5678, "0.000", "1234.568"},
        {1234.5678, "0.00", "1234.57"},
        {1234.5678, "0.0", "1234.6"},
        {1234.5678, "0", "1235"},
        // Padding with zeros, signs, no point under "0"
        {0.25, "0.00", "0.25"},
        {0.5, "0.00", "0.50"},
        {3, "0.00", "3.00"},
        {-3.14159, "0.00", "-3.14"},
        {2.4, "0", "2"},
        {0, "0.0000", "0.0000"},
        {1E20, "0", "100000000000000000000"},
        // Rounding from the exact binary value: true ties go to even,
        // 1.005 lies below its decimal and 0.025 above
        {0.125, "0.00", "0.12"},
        {0.375, "0.00", "0.38"},
        {2.5, "0", "2"},
        {1.005, "0.00", "1.00"},
        {0.025, "0.00", "0.03"},
        // A negative value that rounds to zero loses its sign
        {-0.001, "0.00", "0.00"},
        {-0.4, "0", "0"},
        {-0.0, "0.0", "0.0"},
        {-0.005, "0.00", "-0.01"},
    });
}

TEST(FormatNumber, ExponentForm) {
    expectRenderings({
        {12345, "0.00E-0", "1.23E4"},
        {0.000123, "0.00E-0", "1.23E-4"},
        {1, "0.00E-0", "1.00E0"},
        {-0.5, "0.00E-0", "-5.00E-1"},
        {31.62277660168379, "0E-0", "3E1"},
        {31.62277660168379, "0.0000E-0", "3.1623E1"},
        {31.62277660168379, "0.000E-0", "3.162E1"},
        {31.62277660168379, "0.0E-0", "3.2E1"},
        // A rounding carry moves to the next exponent
        {9.999, "0.00E-0", "1.00E1"},
        {-9.9999, "0.000E-0", "-1.000E1"},
        {0.099999, "0E-0", "1E-1"},
        // Zero has mantissa 0 and exponent 0, without a sign
        {0, "0.00E-0", "0.00E0"},
        {-0.0, "0.00E-0", "0.00E0"},
        {0, "0E-0", "0E0"},
        // Exponents of three digits, no leading zeros
        {1E300, "0.00E-0", "1.00E300"},
        {-1.5E-300, "0.0E-0", "-1.5E-300"},
        {std::numeric_limits<double>::denorm_min(), "0.00E-0", "4.94E-324"},
        {std::numeric_limits<double>::max(), "0.0000E-0", "1.7977E308"},
    });
}

TEST(FormatNumber, GeneralText) {
    expectRenderings({
        {5, "", "5"},
        {1234.5678, "", "1234.5678"},
        {0.5, "", "0.5"},
        {-0.5, "", "-0.5"},
        {-2.5, "", "-2.5"},
        {0, "", "0"},
        {-0.0, "", "0"},
        {0.1 + 0.2, "", "0.3"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {2.0 / 3.0, "", "0.666666666666667"},
        // Exponent form below 1E-4 and from 1E15 on
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-5"},
        {1.5E-7, "", "1.5E-7"},
        {999999999999999.0, "", "999999999999999"},
        {1E15, "", "1E15"},
        {9999999999999999.0, "", "1E16"},
        {1E20, "", "1E20"},
        {-1.5E20, "", "-1.5E20"},
        {123456789012345678.0, "", "1.23456789012346E17"},
        {std::numeric_limits<double>::max(), "", "1.79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "", "4.94065645841247E-324"},
        // Any text other than the eleven patterns is the general pattern
        {1234.5678, "#.##", "1234.5678"},
        {1234.5678, "0.00 ", "1234.5678"},
    });
}

TEST(FormatNumber, NonFiniteValuesGiveEmptyTextUnderEveryPattern) {
    for (int index = 0; index <= 10; ++index) {
        for (const double value : {kNaN, -kNaN, kInf, -kInf}) {
            SCOPED_TRACE(testing::Message() << value << " under index " << index);
            EXPECT_EQ(formatNumber(value, formatPattern(index)), "");
        }
    }
}

// Every value of 1 to 15 significant digits, positive or negative, across the
// whole range of doubles, denormals included, must come back unchanged.
TEST(FormatNumber, GeneralTextReadsBackToTheSameDouble) {
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> digitCount(1, 15);
    std::uniform_int_distribution<int> exponent(-340, 308);
    std::uniform_int_distribution<std::uint64_t> anyMantissa;
    int failures = 0;
    for (int i = 0; i < 300000 && failures < 10; ++i) {
        const int digits = digitCount(random);
        std::uint64_t low = 1;
        for (int d = 1; d < digits; ++d) {
            low *= 10;
        }
        const std::uint64_t mantissa = low + anyMantissa(random) % (9 * low);
        const std::string decimal =
            (i % 2 ? "-" : "") + std::to_string(mantissa) + "e" + std::to_string(exponent(random));
        double value = 0;
        const auto parsed = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
        if (parsed.ec != std::errc{} || value == 0 || !std::isfinite(value)) {
            continue;
        }
        const std::string text = formatNumber(value, "");
        // Read as it stands, and with a blank that sends it the general way.
        for (const std::string& typed : {text, text + " "}) {
            const double back = numericValue(typed);
            if (std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(value)) {
                ++failures;
                ADD_FAILURE() << decimal << " was written as \"" << typed << "\" and read as "
                              << back;
            }
        }
    }
}

// The stored form of a value: today's 15-digit text wherever it reads back,
// else the fewest further digits that do.
TEST(ExactGeneralText, KeepsTheShortTextAndAddsDigitsOnlyWhereNeeded) {
    struct Row {
        double value;
        const char* text;
    };
    const Row rows[] = {
        // up to 15 significant digits: formatNumber's text
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.5E20, "1.5E20"},
        {123456789012345.0, "123456789012345"},
        {-0.0, "0"},
        // the largest double reads back from 15 digits already (the next text is out of range)
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        // 16 and 17 digits
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1234567890123456.0, "1234567890123456"},
        {123456789012345678.0, "1.2345678901234568E17"},
        {-1.0000000000000002, "-1.0000000000000002"},
        {kNaN, ""},
        {kInf, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(exactGeneralText(row.value), row.text);
    }
}

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What a typed axis value turns into when its box is rewritten: the text and
// the value read back from it, which must be the typed value to the last bit.
TEST(AxisValueText, ShowsTheTypedValueSoThatItReadsBackExactly) {
    struct Row {
        const char* typed;
        const char* shown;
    };
    const Row rows[] = {
        // Exponent form: as many digits as the value needs
        {"12345", "1.2345E4"},
        {"16384", "1.6384E4"},
        {"-12345", "-1.2345E4"},
        {"123456789", "1.23456789E8"},
        {"0.00001234", "1.234E-5"},
        {"1.7976931348623157E300", "1.7976931348623156E300"},
        // ... and the three-digit form where it is exact already
        {"10000", "1.00E4"},
        {"-10000", "-1.00E4"},
        {"0.0001", "1.00E-4"},
        {"12300", "1.23E4"},
        {"1E20", "1.00E20"},
        {"0.00009", "9.00E-5"},
        // General text, just inside the limits, and beyond 15 digits
        {"9999.99", "9999.99"},
        {"0.00011", "0.00011"},
        {"0.5", "0.5"},
        {"1234.5678901234567", "1234.5678901234567"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"0.1", "0.1"},
        // Zero, text that is not a number, the ends of the double range
        {"0", "0"},
        {"-0", "0"},
        {"abc", "0"},
        {"1E400", "1.80E308"},
        {"4.9406564584124654E-324", "4.94E-324"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const double typed = numericValue(row.typed);
        const std::string shown = axisValueText(typed);
        EXPECT_EQ(shown, row.shown);
        EXPECT_TRUE(sameBits(numericValue(shown), typed == 0 ? 0.0 : typed))
            << "read back as " << numericValue(shown);
    }
    EXPECT_EQ(axisValueText(kNaN), "");
    EXPECT_EQ(axisValueText(-kInf), "");
}

// Any double reads back from its box unchanged, and the text is today's
// three-digit or 15-digit one whenever that already reads back.
TEST(AxisValueText, EveryDoubleReadsBackAndKeepsTheShortTextWhereItIsExact) {
    std::mt19937_64 random(20261224);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = axisValueText(value);
        const std::string usual = formatNumber(value, autoFormatPattern(value));
        const bool ok = numericValue(text) == value &&
                        (numericValue(usual) != value ? text.size() > usual.size() : text == usual);
        if (!ok) {
            ++failures;
            ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << " (" << value
                          << ") shown as \"" << text << "\", usually \"" << usual << "\"";
        }
    }
}

// A locale whose decimal separator is "," and whose digits are grouped.
struct GermanPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(NumberTexts, IgnoreTheGlobalLocale) {
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new GermanPunctuation));
    // The C library's locale too, where a German one is installed.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    bool germanC = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            germanC = true;
            break;
        }
    }
    if (!germanC) {
        std::cout << "note: no German C locale installed; the C++ global locale is German\n";
    }

    EXPECT_EQ(formatNumber(1234567.5678, "0.00"), "1234567.57");
    EXPECT_EQ(formatNumber(1234567.5678, "0.00E-0"), "1.23E6");
    EXPECT_EQ(formatNumber(1234567.5678, ""), "1234567.5678");
    EXPECT_EQ(numericValue("1234.5"), 1234.5);
    EXPECT_EQ(numericValue("1,5"), 1.0);

    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}

}  // namespace
