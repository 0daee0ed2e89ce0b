// SPDX-License-Identifier: MIT
#include "results/ResultFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>


namespace {

// Significant digits of a double as a spreadsheet shows it.
constexpr int kShownDigits = 15;

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The digits of a non-negative finite value taken to kShownDigits
// significant digits, split at the decimal point.
struct ShownDigits {
    std::string integer;
    std::string fraction;
};

ShownDigits ToShownDigits(double magnitude) {
    // "d.dddddddddddddde±x": to_chars never depends on the process locale.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                       kShownDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');
    const std::string digits = std::string(text.substr(0, 1)) + std::string(text.substr(2, e - 2));
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) return {"0", std::string(static_cast<std::size_t>(-integerDigits), '0') + digits};
    if (integerDigits >= kShownDigits) {
        return {digits + std::string(static_cast<std::size_t>(integerDigits - kShownDigits), '0'), ""};
    }
    const auto split = static_cast<std::size_t>(integerDigits);
    return {digits.substr(0, split), digits.substr(split)};
}

}  // namespace

std::string FormatFixed(double value, int decimals, const std::string& decimalSeparator) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
    const auto kept = static_cast<std::size_t>(std::max(decimals, 0));
    const ShownDigits shown = ToShownDigits(std::fabs(value));
    std::string fraction = shown.fraction.substr(0, std::min(kept, shown.fraction.size()));
    fraction.resize(kept, '0');
    std::string digits = shown.integer + fraction;
    // Half away from zero on the shown digits: the next digit alone decides.
    if (shown.fraction.size() > kept && shown.fraction[kept] >= '5') IncrementDigits(digits);
    const std::size_t integerDigits = digits.size() - kept;
    std::string result;
    if (std::signbit(value) && digits.find_first_not_of('0') != std::string::npos) result.push_back('-');
    result.append(digits, 0, integerDigits);
    if (kept > 0) result.append(decimalSeparator).append(digits, integerDigits);
    return result;
}

std::string ShortestNumber(double value) {
    if (!std::isfinite(value)) return {};
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string SpreadsheetText(std::string text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        text.insert(text.begin(), '\'');
    }
    return text;
}
