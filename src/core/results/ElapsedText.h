// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The elapsed-time message: the tick difference plus one, in seconds, as
// "0.00" with the decimal separator, then " sec(s) used!".
std::string ElapsedText(std::uint32_t elapsedMs, const std::string& decimalSeparator);

// The time a run has still to go, from the share of its work done
// (0 to 1) in `elapsedMs`, as "about 40 s left", "about 2 min left" or
// "about 3 h left" (seconds to the next 5, minutes and hours to the
// nearest whole). Empty until the estimate is stable: 5% done, or 3 s gone
// and some work done.
std::string RemainingTimeText(double doneShare, std::int64_t elapsedMs);
