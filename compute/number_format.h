// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The eleven output patterns. Index 1..10 give "0.0000" .. "0" and
// "0.0000E-0" .. "0E-0"; any other index (0, 11, 2.5, NaN) gives "", the
// general pattern.
[[nodiscard]] std::string formatPattern(double index);

// The pattern for the axis value boxes: "" for 0 and for magnitudes strictly
// between 0.0001 and 10000, "0.00E-0" otherwise.
[[nodiscard]] std::string autoFormatPattern(double value);

// Renders `value` by one of the eleven patterns (see formatPattern); any other
// pattern text is treated as the general pattern "". "." is the decimal point,
// no grouping, "-" before negative values. Independent of locale and globals.
//   Fixed "0" .. "0.0000": all integer digits, then n decimals ("0": no point).
//   Exponent "0E-0" .. "0.0000E-0": one digit, n decimals, "E", "-" only for a
//     negative exponent, no leading zeros (1.23E4, 1.23E-4, 0.00E0 for zero); a
//     rounding carry raises the exponent (9.999 -> 1.00E1).
//   General "": like %.15g: up to 15 significant digits without trailing
//     zeros, "0.5" with its leading zero, exponent form "1E20" / "1.5E-7" when
//     the exponent is below -4 or at least 15.
// Rounding is correct from the exact binary value (a tie of decimals goes the
// way the binary value lies). A negative value that rounds to zero is written
// without "-" (0.00, 0.00E0, 0). NaN and infinities give "" under every
// pattern: an empty readout or cell stands for "no defined value".
// The general text reads back through numericValue to the same double for
// every value of up to 15 significant digits.
[[nodiscard]] std::string formatNumber(double value, std::string_view pattern);

// formatNumber(value, "") when that text reads back through numericValue as
// `value` (every value of up to 15 significant digits: "0.1", "1.5E20");
// otherwise the general form with 16 or 17 significant digits, the fewest
// that read back exactly ("0.30000000000000004", "1.2345678901234568E17").
// NaN and infinities give "", as formatNumber does.
[[nodiscard]] std::string exactGeneralText(double value);

// The text of an axis value box: formatNumber(value, autoFormatPattern(value))
// when that text reads back through numericValue as `value` ("1.00E4",
// "1.00E-4", "0.5"); otherwise the same form with the fewest further digits
// that read back exactly ("1.2345E4" for 12345, "1.6384E4" for 16384, up to 17
// significant digits), so rewriting a box never changes its value. NaN and
// infinities give "", as formatNumber does.
[[nodiscard]] std::string axisValueText(double value);
