// SPDX-License-Identifier: MIT
#include "results/ElapsedText.h"

#include <algorithm>
#include <cmath>

#include "results/ResultFormat.h"

// Turns times into message text: the first function formats a finished run's ticks through
// FormatFixed, the second extrapolates the rest of a run from its pace so far; neither keeps any
// state.
std::string ElapsedText(std::uint32_t elapsedMs, const std::string& decimalSeparator) {
    // The tick difference plus one, as a signed 32-bit number.
    const auto ticks = static_cast<std::int32_t>(elapsedMs + 1u);
    return FormatFixed(ticks / 1000.0, 2, decimalSeparator) + " sec(s) used!";
}

std::string RemainingTimeText(double doneShare, std::int64_t elapsedMs) {
    constexpr double kStableShare = 0.05;
    constexpr std::int64_t kStableMs = 3000;
    // The negated test also turns away NaN, and a share of 0 never reaches the division.
    if (!(doneShare > 0) || doneShare >= 1 || elapsedMs < 0) return {};
    if (doneShare < kStableShare && elapsedMs < kStableMs) return {};
    const double seconds = static_cast<double>(elapsedMs) / 1000.0 * (1.0 - doneShare) / doneShare;
    if (seconds < 60) {
        const auto fives = static_cast<long long>(std::ceil(std::max(seconds, 1.0) / 5.0));
        return "about " + std::to_string(fives * 5) + " s left";
    }
    // 5,399 s still gives "about 90 min left"; 5,400 s is 1.5 h, which rounds to "about 2 h left".
    if (seconds < 90 * 60) return "about " + std::to_string(std::llround(seconds / 60)) + " min left";
    return "about " + std::to_string(std::llround(seconds / 3600)) + " h left";
}
