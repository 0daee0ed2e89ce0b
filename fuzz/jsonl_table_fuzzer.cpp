// SPDX-License-Identifier: MIT
// Fuzz target: any bytes read as a JSON lines table.
#include "TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadTable(fuzz::Bytes(data, size), TableFormat::Jsonl);
    return 0;
}
