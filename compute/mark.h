// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "picture_view.h"

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One thing drawn over the picture: what a state shows is a list of these,
// drawn in order. Positions are picture positions (fractions kept); sizes are
// screen pixels, so a mark keeps its size on the screen at every zoom.
struct Mark {
    enum class Kind { Circle, Line, Text };
    Kind kind = Kind::Circle;
    ViewPoint at;       // circle centre, line start, or the anchor of a text
    ViewPoint to;       // line end; for a text, its top-left corner's offset from `at` in screen pixels
    double radius = 0;  // circles
    double width = 2;   // pen of circles and lines
    Rgb colour;
    std::string text;   // texts, UTF-8
    friend bool operator==(const Mark&, const Mark&) = default;
};

using Marks = std::vector<Mark>;
