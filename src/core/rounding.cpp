#include "rounding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvane {

namespace {

// Powers of ten, all exact as doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

int clampedDecimals(int decimals) {
    return decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);
}

} // namespace

double roundTo(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    decimals = clampedDecimals(decimals);
    // Away from a half, the value's 15-digit text and the scaled value agree
    // on the direction, and the whole number divided by an exact power of ten
    // is the nearest double to the decimal result, as reading the text gives.
    // The margin covers the product's rounding and the text's last digit.
    const double magnitude = std::fabs(value * kPowersOfTen[decimals]);
    if (magnitude < 1e13) {
        const double whole = std::floor(magnitude);
        const double margin = 1e-9 + magnitude * 1e-13;
        if (std::fabs(magnitude - whole - 0.5) > margin)
            return std::copysign(std::round(magnitude) / kPowersOfTen[decimals], value);
    }
    return detail::roundToByText(value, decimals);
}

namespace detail {

double roundToByText(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    decimals = clampedDecimals(decimals);

    // 15 significant digits, as d.dddddddddddddde±XX
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string s(buf);
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const auto ePos = s.find('e');
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (s[i] != '.')
            digits.push_back(s[i]);
    // digits = 15 digits; the first one has weight 10^exponent.
    // Keep the digits down to weight 10^-decimals.
    const int keep = exponent + 1 + decimals; // how many leading digits survive
    if (keep >= static_cast<int>(digits.size()))
        return value; // already exact at this precision
    if (keep < 0)
        return negative ? -0.0 : 0.0;
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    int scale = exponent + 1; // digits before the decimal point within `kept`
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0)
            kept[static_cast<std::size_t>(i)]++;
        else {
            kept.insert(kept.begin(), '1');
            ++scale;
        }
    }
    if (kept.empty())
        return negative ? -0.0 : 0.0;
    // Rebuild as "0.<kept>e<scale>" and let strtod do the exact conversion.
    std::string text = (negative ? "-0." : "0.") + kept + "e" + std::to_string(scale);
    return std::strtod(text.c_str(), nullptr);
}

} // namespace detail

double roundHalfEven(double value) {
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5)
        return lower + 1.0;
    if (diff < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

} // namespace corvane
