// SPDX-License-Identifier: MIT
// Reads a fuzzed table of texts as the window and the command line do: its
// column names first, then every row's text and name, the first column
// taken as the text and the second (if any) as the id.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzFile.h"
#include "tables/TableOfTexts.h"

namespace fuzz {

inline void ReadTable(std::string_view bytes, TableFormat format) {
    static const ScratchFile file("table");
    const std::string path = file.Write(bytes).string();
    try {
        const std::vector<std::string> names = TableColumnNames(path, format);
        const TableColumns columns{names.empty() ? "text" : names[0], names.size() > 1 ? names[1] : "", ""};
        for (const TextEntry& entry : TableEntries(path, format, columns)) {
            entry.source->Bytes();
            entry.source->Name();
        }
    } catch (const std::runtime_error&) {
        // A refused table is a correct answer; only a crash or a hang is a finding.
    }
}

}  // namespace fuzz
