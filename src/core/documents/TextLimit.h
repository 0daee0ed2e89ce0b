// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The most decoded text, in UTF-8 bytes, that one file may give: a larger
// text is refused by name while it is read, before it is held whole.
inline constexpr std::uint64_t kMaxTextBytes = std::uint64_t{1} << 30;

// The limit in force: kMaxTextBytes unless a test lowered it.
std::uint64_t MaxTextBytes();
// Sets the limit in force; for tests, which cannot make gigabytes of text.
void SetMaxTextBytes(std::uint64_t limit);

// Throws DocumentFormatError (kind TooLarge) when `size` bytes of text exceed the limit.
void CheckTextSize(std::uint64_t size);
