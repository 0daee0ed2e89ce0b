// SPDX-License-Identifier: MIT
#include "results/ResultFormat.h"

#include <cmath>
#include <cstdio>

namespace {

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

}  // namespace

std::string FormatFixed(double value, int decimals, const std::string& decimalSeparator) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
    const bool negative = std::signbit(value);
    // Far more digits than any double can be from a tie, so the digits after
    // the kept ones tell exactly whether the value lies below, on or above
    // the half.
    constexpr int kExtra = 25;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals + kExtra, std::fabs(value));
    std::string text(buffer);
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
    if (text[point + 1 + static_cast<std::size_t>(decimals)] >= '5') IncrementDigits(digits);
    const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(decimals);
    std::string result;
    if (negative && digits.find_first_not_of('0') != std::string::npos) result.push_back('-');
    result.append(digits, 0, integerDigits);
    if (decimals > 0) result.append(decimalSeparator).append(digits, integerDigits);
    return result;
}

std::string FormatInteger(std::int64_t value) { return std::to_string(value); }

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

std::array<std::string, kResultColumnCount> ResultCellTexts(const TReadability& record,
                                                           const std::string& separator) {
    return {
        record.FileName,
        FormatFixed(record.ReadingEase, 2, separator),
        FormatFixed(100.0 - record.ReadingEase, 2, separator),
        FormatFixed(record.GradeLevel, 2, separator),
        FormatFixed(static_cast<double>(record.Sentences), 0, separator),
        FormatFixed(record.ASL, 2, separator),
        FormatFixed(record.AWL, 2, separator),
        FormatInteger(record.Tokens),
        FormatInteger(record.WordTypes),
        FormatInteger(record.LemmaTypes),
        FormatFixed(record.LemmaWordRatio, 4, separator),
        FormatFixed(record.WordTTR, 4, separator),
        FormatFixed(record.WordSTTR, 4, separator),
        FormatFixed(record.LemmaTTR, 4, separator),
        FormatFixed(record.LemmaSTTR, 4, separator),
    };
}
