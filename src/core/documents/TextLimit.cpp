// SPDX-License-Identifier: MIT
#include "documents/TextLimit.h"

#include <atomic>
#include <string>

#include "documents/DocumentFormatError.h"

namespace {

// Keeps the process-wide limit on decoded text: SetMaxTextBytes replaces it, and CheckTextSize
// loads it once per call, so that test and message agree; a size equal to the limit passes.
std::atomic<std::uint64_t> maxTextBytes{kMaxTextBytes};

}  // namespace

std::uint64_t MaxTextBytes() { return maxTextBytes.load(std::memory_order_relaxed); }

void SetMaxTextBytes(std::uint64_t limit) { maxTextBytes.store(limit, std::memory_order_relaxed); }

void CheckTextSize(std::uint64_t size) {
    const std::uint64_t limit = MaxTextBytes();
    if (size > limit) {
        throw DocumentFormatError("its text is longer than the limit of " + std::to_string(limit) + " bytes",
                                  ErrorKind::TooLarge);
    }
}
