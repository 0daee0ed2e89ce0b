// SPDX-License-Identifier: MIT
// Small file helpers shared by the tests.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testfiles {

// The whole content of a file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Writes `bytes` to `path`, creating its folder.
inline std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The ".txt" files directly in `folder`, in name order.
inline std::vector<std::filesystem::path> TextFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The folder of real texts that some tests check against: the folder named by
// LEXIVANE_REAL_TEXTS, else realtexts beside the repository's shared folder;
// empty when neither exists.
inline std::filesystem::path RealTextsFolder() {
    const char* named = std::getenv("LEXIVANE_REAL_TEXTS");
    for (const std::filesystem::path& folder :
         {std::filesystem::path(named ? named : ""), std::filesystem::path(LEXIVANE_SHARED_DIR) / "realtexts"}) {
        if (!folder.empty() && std::filesystem::is_directory(folder)) return folder;
    }
    return {};
}

inline constexpr const char* kNoRealTexts =
    "NO REAL TEXTS: neither $LEXIVANE_REAL_TEXTS nor " LEXIVANE_SHARED_DIR
    "/realtexts names a folder; checked on the bundled texts only";

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("lexivane-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testfiles
