// SPDX-License-Identifier: MIT
#include "results/ElapsedText.h"

#include "results/ResultFormat.h"

std::string ElapsedText(std::uint32_t elapsedMs, const std::string& decimalSeparator) {
    // The tick difference plus one, as a signed 32-bit number.
    const auto ticks = static_cast<std::int32_t>(elapsedMs + 1u);
    return FormatFixed(ticks / 1000.0, 2, decimalSeparator) + " sec(s) used!";
}
