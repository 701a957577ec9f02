// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <variant>

// How the picture file named on the command line is drawn when it is a
// document: the page of a PDF or multi-page TIFF file, the resolution of a
// PDF page, the size of an SVG drawing.
struct DocumentOptions {
    int page = 0;     // 1-based; 0: one page opens as it is, several are offered to choose
    int dpi = 300;    // dots per inch of a PDF page
    int size = 3000;  // pixels on the longer side of an SVG drawing
};

// "--page N", "--dpi D" and "--size S" (also "--page=N" and so on) among
// argv[1] onward, before a "--". N is a whole number from 1, D from 10 to
// 2400, S is 1500, 3000 or 6000. The message for the first option without a
// usable value (as "vardelk: ..." lines of standard error).
[[nodiscard]] std::variant<DocumentOptions, std::string> documentOptions(int argc,
                                                                         const char* const* argv);

// How many arguments from argv[n] on are a document option and its value:
// 0 when argv[n] is none, 1 for "--page=2", 2 for "--page" "2".
[[nodiscard]] int documentOptionLength(int argc, const char* const* argv, int n);
