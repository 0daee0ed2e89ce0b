// SPDX-License-Identifier: MIT
// Fuzz target: the input after its first byte read as a CSV table (first
// byte even) or a TSV table (odd).
#include "TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::ReadTable(fuzz::Bytes(data + 1, size - 1), data[0] % 2 == 0 ? TableFormat::Csv : TableFormat::Tsv);
    return 0;
}
