#pragma once

#include <string_view>

// Reads the number at the start of `text`, the way every typed axis value and
// every stored setting is read.
//
// Blanks, tabs and line feeds anywhere in the text are skipped. The longest
// leading decimal number is taken: optional sign, digits, optional "." and
// digits, optional exponent ("E", "e", "D" or "d", optional sign, digits).
// The decimal separator is always ".", whatever the locale. Text that does not
// start with a number gives 0. A magnitude too large for a double gives
// +/-infinity; one too small gives 0 (or a denormal).
[[nodiscard]] double numericValue(std::string_view text);
