// SPDX-License-Identifier: MIT
// Small file helpers shared by the tests.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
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

// Real texts made from the treebank: one text per "# newdoc id" of its
// development file, from the "# text = " lines, in a folder under the
// system's temporary folder. The whole file beside the project when it is
// there, else the excerpt kept with the tests.
inline std::filesystem::path TreebankTexts() {
    const std::filesystem::path whole =
        std::filesystem::path(LEXIVANE_SHARED_DIR) / "eval" / "lemma" / "en_ewt-ud-dev.conllu";
    std::ifstream in(whole);
    if (!in) in.open(std::filesystem::path(LEXIVANE_TEST_DATA) / "treebank" / "ewt-dev-texts.txt");
    if (!in) throw std::runtime_error("the treebank excerpt in tests/data/treebank is missing");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lexivane-treebank-texts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string line, text;
    int count = 0;
    const auto flush = [&] {
        if (!text.empty()) {
            std::ofstream(folder / ("text-" + std::to_string(count) + ".txt"), std::ios::binary) << text;
        }
        text.clear();
    };
    while (std::getline(in, line)) {
        if (line.rfind("# newdoc id", 0) == 0) {
            flush();
            ++count;
        } else if (line.rfind("# text = ", 0) == 0) {
            text += line.substr(9) + "\n";
        }
    }
    flush();
    return folder;
}

// The folder of real texts that some tests check against: the folder named by
// LEXIVANE_REAL_TEXTS, else realtexts beside the repository's shared folder,
// else texts made from the treebank (see TreebankTexts).
inline std::filesystem::path RealTextsFolder() {
    const char* named = std::getenv("LEXIVANE_REAL_TEXTS");
    for (const std::filesystem::path& folder :
         {std::filesystem::path(named ? named : ""), std::filesystem::path(LEXIVANE_SHARED_DIR) / "realtexts"}) {
        if (!folder.empty() && std::filesystem::is_directory(folder)) return folder;
    }
    // Made once per test program and removed when it ends.
    static const struct Made {
        std::filesystem::path folder = TreebankTexts();
        ~Made() {
            std::error_code ignored;
            if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
        }
    } made;
    return made.folder;
}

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
