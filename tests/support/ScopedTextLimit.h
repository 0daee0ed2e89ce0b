// SPDX-License-Identifier: MIT
// Lowers the limit on a file's decoded text for one test.
#pragma once

#include <cstdint>

#include "documents/TextLimit.h"

class ScopedTextLimit {
public:
    explicit ScopedTextLimit(std::uint64_t limit) { SetMaxTextBytes(limit); }
    ~ScopedTextLimit() { SetMaxTextBytes(kMaxTextBytes); }
    ScopedTextLimit(const ScopedTextLimit&) = delete;
    ScopedTextLimit& operator=(const ScopedTextLimit&) = delete;
};
