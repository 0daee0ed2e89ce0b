// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The elapsed-time message: the tick difference plus one, in seconds, as
// "0.00" with the decimal separator, then " sec(s) used!".
std::string ElapsedText(std::uint32_t elapsedMs, const std::string& decimalSeparator);
