// SPDX-License-Identifier: MIT
#include "analysis/BatchMemory.h"

#include <malloc.h>

// Raises two malloc thresholds once per process, through a static's initialiser; where
// M_MMAP_THRESHOLD is not defined it does nothing.
void KeepMemoryBetweenTexts() {
#ifdef M_MMAP_THRESHOLD
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)done;
#endif
}
