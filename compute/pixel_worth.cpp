// SPDX-License-Identifier: MIT
#include "pixel_worth.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The gradient of s = (row . p) / (w . p) at p, by the quotient rule.
AxisPixelWorth axisWorth(const GridAxisMap& axis, const GridMap& map, double px, double py) {
    if (!axis.defined) {
        return {};
    }
    const double w = map.w[0] * px + map.w[1] * py + map.w[2];
    if (!(w * map.orientation > 0)) {
        return {};
    }
    const double r = axis.row[0] * px + axis.row[1] * py + axis.row[2];
    const double gx = (axis.row[0] * w - r * map.w[0]) / (w * w);
    const double gy = (axis.row[1] * w - r * map.w[1]) / (w * w);
    const double length = std::hypot(gx, gy);
    if (!std::isfinite(length)) {
        return {};
    }
    // On a log axis s is the value's logarithm: a step of `length` in s is
    // the factor exp(length).
    if (axis.log) {
        const double relative = std::expm1(length);
        if (!std::isfinite(relative)) {
            return {};
        }
        return {AxisPixelWorth::Kind::Relative, relative};
    }
    return {AxisPixelWorth::Kind::Step, length};
}

}  // namespace

PixelWorth pixelWorth(const GridMap& map, double px, double py) {
    return {axisWorth(map.x, map, px, py), axisWorth(map.y, map, px, py)};
}

std::string significantText(double amount, int digits) {
    if (amount == 0) {
        return "0";
    }
    // The rounding is the scientific form's, so that 9.96 becomes 10 with
    // the exponent of 10, not 10.0.
    char scientific[64];
    const auto done = std::to_chars(scientific, scientific + sizeof scientific, amount,
                                    std::chars_format::scientific, digits - 1);
    const std::string text(scientific, done.ptr);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    if (exponent < -4 || exponent >= 6) {
        return text.substr(0, e) + "E" + std::to_string(exponent);
    }
    const double rounded = std::strtod(text.c_str(), nullptr);
    char fixed[64];
    const auto written =
        std::to_chars(fixed, fixed + sizeof fixed, rounded, std::chars_format::fixed,
                      std::max(0, digits - 1 - exponent));
    return {fixed, written.ptr};
}
