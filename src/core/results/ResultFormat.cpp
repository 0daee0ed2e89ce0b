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

const std::array<ResultColumn, kResultColumnCount>& ResultColumns() {
    using enum ColumnAlignment;
    static const std::array<ResultColumn, kResultColumnCount> columns = {{
        {"File", 100, Left},
        {"Reading Ease", 110, Right},
        {"Text Difficulty", 110, Right},
        {"Grade Level", 100, Right},
        {"Sentences", 100, Right},
        {"ASL", 75, Right},
        {"AWL", 75, Right},
        {"Tokens", 75, Right},
        {"Word Types", 110, Right},
        {"Lemma Types", 110, Right},
        {"Lemma/Word Ratio", 150, Right},
        {"Word TTR", 110, Right},
        {"Word STTR", 110, Right},
        {"Lemma TTR", 110, Right},
        {"Lemma STTR", 110, Right},
    }};
    return columns;
}

double ResultColumnValue(const TReadability& record, int column) {
    switch (column) {
        case 1: return record.ReadingEase;
        case 2: return 100.0 - record.ReadingEase;
        case 3: return record.GradeLevel;
        case 4: return static_cast<double>(record.Sentences);
        case 5: return record.ASL;
        case 6: return record.AWL;
        case 7: return record.Tokens;
        case 8: return record.WordTypes;
        case 9: return record.LemmaTypes;
        case 10: return record.LemmaWordRatio;
        case 11: return record.WordTTR;
        case 12: return record.WordSTTR;
        case 13: return record.LemmaTTR;
        case 14: return record.LemmaSTTR;
        default: return 0.0;
    }
}

std::array<std::string, kResultColumnCount> ResultCellTexts(const TReadability& record,
                                                           const std::string& separator) {
    // Decimals of the measure columns 1 to 14 ("0.00", "0", "0.0000").
    static constexpr std::array<int, kResultColumnCount> kDecimals = {0, 2, 2, 2, 0, 2, 2, 0, 0, 0, 4, 4, 4, 4, 4};
    std::array<std::string, kResultColumnCount> texts;
    texts[0] = record.FileName;
    // A text that could not be measured has a name and empty cells, never zeros.
    if (!record.Error.empty()) return texts;
    for (int column = 1; column < kResultColumnCount; ++column) {
        texts[column] = FormatFixed(ResultColumnValue(record, column), kDecimals[column], separator);
    }
    return texts;
}
