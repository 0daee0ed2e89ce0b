// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// The run's timestamp text: the formatted date, then one blank and the
// formatted time (left out at exactly midnight), with ":" and every other
// character that a folder name cannot hold on common systems turned into ".".
std::string TimestampText(std::string_view dateText, std::string_view timeText, bool midnight);

// The user's short date and long time formats, as strftime patterns.
struct TimestampFormats {
    std::string date;
    std::string time;
};

// The date and time formats of the C library's LC_TIME: the one source of
// both front ends, so that they name a run's files alike.
TimestampFormats LocaleTimestampFormats();

// The timestamp text of `when`, in local time, under `formats`.
std::string TimestampText(const TimestampFormats& formats, std::time_t when);

// The timestamp text of now under LocaleTimestampFormats().
std::string TimestampTextNow();
