// SPDX-License-Identifier: MIT
#include "analysis/Timestamp.h"

#include <langinfo.h>

#include <array>
#include <ctime>

namespace {

// Characters that a folder name cannot hold on Linux, Windows or macOS.
bool IsUnsafeInFolderName(unsigned char c) {
    switch (c) {
        case ':': case '/': case '\\': case '*': case '?': case '"': case '<': case '>': case '|':
            return true;
        default:
            return c < 0x20;
    }
}

std::string FormatTime(const char* format, const std::tm& when) {
    std::array<char, 256> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format, &when);
    return std::string(buffer.data(), length);
}

}  // namespace

std::string TimestampText(std::string_view dateText, std::string_view timeText, bool midnight) {
    std::string text(dateText);
    if (!midnight) text.append(" ").append(timeText);
    for (char& c : text) {
        if (IsUnsafeInFolderName(static_cast<unsigned char>(c))) c = '.';
    }
    return text;
}

std::string TimestampTextNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
    return TimestampText(FormatTime(nl_langinfo(D_FMT), local), FormatTime(nl_langinfo(T_FMT), local),
                         midnight);
}
