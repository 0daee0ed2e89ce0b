// SPDX-License-Identifier: MIT
#include "analysis/Timestamp.h"

#include <langinfo.h>

#include <array>
#include <ctime>

namespace {

// Characters that a folder name cannot hold on Linux, Windows or macOS.
bool IsUnsafeInFolderName(unsigned char c) {
    // Takes an unsigned char so that bytes from 0x80 up, as in UTF-8 month names, don't compare as
    // negative and fall under 0x20.
    switch (c) {
        case ':': case '/': case '\\': case '*': case '?': case '"': case '<': case '>': case '|':
            return true;
        default:
            return c < 0x20;
    }
}

std::string FormatTime(const char* format, const std::tm& when) {
    std::array<char, 256> buffer{};
    // strftime returns 0 when the result does not fit the buffer, which gives an empty text.
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &when);
    return std::string(buffer.data(), length);
}

}  // namespace

std::string TimestampText(std::string_view dateText, std::string_view timeText, bool midnight) {
    std::string text(dateText);
    if (!midnight) text.append(" ").append(timeText);
    // Runs over the joined text, and the blank survives: "03/04/25" and "14:05:09" become
    // "03.04.25 14.05.09".
    for (char& c : text) {
        if (IsUnsafeInFolderName(static_cast<unsigned char>(c))) c = '.';
    }
    return text;
}

TimestampFormats LocaleTimestampFormats() { return {nl_langinfo(D_FMT), nl_langinfo(T_FMT)}; }

std::string TimestampText(const TimestampFormats& formats, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // Midnight is judged in local time and to the second: 00:00:01 already shows its time.
    const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
    return TimestampText(FormatTime(formats.date.c_str(), local), FormatTime(formats.time.c_str(), local), midnight);
}

std::string TimestampTextNow() { return TimestampText(LocaleTimestampFormats(), std::time(nullptr)); }
