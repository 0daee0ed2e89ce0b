// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// Calls `visit(key, value)` for each line "key TAB value" of a built-in
// table; lines without a key or without a TAB are passed over.
template <typename Visit>
void ForEachTabbedLine(std::string_view text, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == 0 || tab == std::string_view::npos) continue;
        visit(line.substr(0, tab), line.substr(tab + 1));
    }
}
