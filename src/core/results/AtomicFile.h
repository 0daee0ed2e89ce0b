// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Writes `content` to a temporary file beside `path` and renames it over
// `path` when complete, so a failure never leaves a half-written file in
// place of a good one. A symbolic link is written through: the file it
// points at is replaced, the same way, and the link kept. A file that is not
// writable (no write permission, also for root) is refused and kept; a
// replaced file keeps its permissions. Throws std::runtime_error naming the
// file and the system's reason.
//
// By default the file is synced before the rename, so that a crash leaves
// the old or the new file whole. FileSync::Deferred skips that sync, for new
// files of a batch that the caller makes durable at once afterwards.
enum class FileSync { Now, Deferred };
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         FileSync sync = FileSync::Now);

// Writes `content` as the new file `name` of the open folder `folderFd`
// through a temporary name and a rename that never replaces a file, without
// a sync: for the files of a batch in a folder of its own. Returns false,
// leaving nothing behind, when `name` exists or the file system cannot
// rename without replacing; the caller then writes it with
// WriteFileAtomically. Throws std::runtime_error naming `shown` otherwise.
bool WriteNewFileInFolder(int folderFd, const std::string& name, std::string_view content,
                          const std::filesystem::path& shown);
