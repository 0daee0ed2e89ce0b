// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string_view>

// Writes `content` to a temporary file beside `path` and renames it over
// `path` when complete, so a failure never leaves a half-written file in
// place of a good one. Throws std::runtime_error naming the file and the
// system's reason.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);
