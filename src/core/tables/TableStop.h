// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <functional>

// Asked now and then while a table is read: at each 64 KiB of a CSV, TSV or
// JSON lines table, at each element and piece of text of a workbook's shared
// strings and sheet. True ends the read with TableReadStopped. It is asked
// on the reading thread. An empty one never stops a read.
using TableStop = std::function<bool()>;

// What a table reader throws when its stop asked for it: the read ended
// early and all it had read is freed. The table is not at fault.
class TableReadStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the read of the table was stopped"; }
};

// Throws TableReadStopped when `stop` asks for it.
inline void ThrowIfStopped(const TableStop& stop) {
    if (stop && stop()) throw TableReadStopped();
}
