// SPDX-License-Identifier: MIT
#include "analysis/Sttr.h"

#include <algorithm>
#include <limits>

double ComputeSttr(const TypeIds& typeIds, int basis) {
    const TypeIds& ids = typeIds;
    if (ids.empty() || basis <= 0) return 0.0;
    const std::size_t chunk = static_cast<std::size_t>(basis);
    // The chunk in which each type was last seen.
    std::vector<std::size_t> lastChunk(typeIds.types, std::numeric_limits<std::size_t>::max());
    double sum = 0.0;
    std::size_t chunks = 0;
    for (std::size_t start = 0; start < ids.size(); start += chunk, ++chunks) {
        const std::size_t end = std::min(start + chunk, ids.size());
        std::size_t types = 0;
        // Without a branch per token: whether a token's type is new to its
        // chunk is as good as random, and a mispredicted branch per few
        // tokens cost more than the store it saves.
        for (std::size_t i = start; i < end; ++i) {
            std::size_t& last = lastChunk[ids[i]];
            types += last != chunks ? 1 : 0;
            last = chunks;
        }
        sum += static_cast<double>(types) / static_cast<double>(end - start);
    }
    return sum / static_cast<double>(chunks);
}
