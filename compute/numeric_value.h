// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Reads the number at the start of `text`, the way every typed axis value and
// every stored setting is read.
//
// Blanks, tabs and line feeds anywhere in the text are skipped. The longest
// leading decimal number is taken: optional sign, digits, optional "." and
// digits (".5" and "5." read as 0.5 and 5), optional exponent ("E", "e", "D"
// or "d", optional sign, digits; a letter without digits ends the number).
// The decimal separator is always ".", whatever the locale. Text that does not
// start with a number gives 0. A magnitude too large for a double gives the
// largest double with the number's sign, so a typed value never becomes a
// value that cannot be shown or stored; one too small gives 0 (or a denormal). A zero result is
// always +0. The result is the correctly rounded double of the decimal text,
// however many digits it has; no length or exponent can overflow.
[[nodiscard]] double numericValue(std::string_view text);
