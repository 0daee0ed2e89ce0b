// SPDX-License-Identifier: MIT
// Fuzz target: the filter. The input is an expression, a NUL, and a path.
#include <stdexcept>

#include "FuzzFile.h"
#include "selection/TextFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const std::size_t nul = input.find('\0');
    const std::string expression(input.substr(0, nul));
    const std::string path(nul == std::string_view::npos ? input : input.substr(nul + 1));
    try {
        const TextFilter filter(expression);
        filter.Matches(path);
    } catch (const std::runtime_error&) {
        // A malformed expression or a reached limit is reported, not a finding.
    }
    return 0;
}
