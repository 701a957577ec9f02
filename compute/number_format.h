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
// The general pattern gives up to 15 significant digits without trailing
// zeros; its text reads back through numericValue to the same double for every
// value of up to 15 significant digits.
[[nodiscard]] std::string formatNumber(double value, std::string_view pattern);
