// SPDX-License-Identifier: MIT
// Fuzz target: the readability engine on any bytes, and every statistic of
// its counts.
#include "FuzzFile.h"
#include "readability/ReadabilityEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ReadabilityEngine engine;
    const ReadabilityCounts counts = engine.Measure(fuzz::Bytes(data, size));
    if (counts.words < 0 || counts.sentences < 0 || counts.characters < 0) __builtin_trap();
    for (int number = 1; number <= 10; ++number) ReadabilityStatistic(counts, number);
    return 0;
}
