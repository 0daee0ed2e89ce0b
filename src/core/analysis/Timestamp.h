// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The run's timestamp text: the formatted date, then one blank and the
// formatted time (left out at exactly midnight), with ":" and every other
// character that a folder name cannot hold on common systems turned into ".".
std::string TimestampText(std::string_view dateText, std::string_view timeText, bool midnight);

// The timestamp of now in the C library's locale (LC_TIME's date and time
// formats), for front ends without a locale object of their own.
std::string TimestampTextNow();
