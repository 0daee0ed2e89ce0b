// SPDX-License-Identifier: MIT
// Replays a fuzz target on every file of the folders given: its seed corpus
// (which must hold files) and its reproducers (which may be absent). A crash
// fails the run; the name of the file being replayed is printed first.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().filename() != ".gitkeep") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void Replay(const fs::path& file) {
    std::fprintf(stderr, "replaying %s\n", file.c_str());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [REPRODUCER_FOLDER...]\n", argv[0]);
        return 2;
    }
    const std::vector<fs::path> corpus = FilesOf(argv[1]);
    if (corpus.empty()) {
        std::fprintf(stderr, "%s: the seed corpus %s holds no file\n", argv[0], argv[1]);
        return 1;
    }
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& file : i == 1 ? corpus : FilesOf(argv[i])) {
            Replay(file);
            ++replayed;
        }
    }
    std::fprintf(stderr, "%zu inputs replayed without a crash\n", replayed);
    return 0;
}
