// SPDX-License-Identifier: MIT
// Listing a big folder: its candidate texts found and each added to the text
// list after the check for an entry already listed, as a folder is added.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "selection/TextList.h"

namespace fs = std::filesystem;

namespace {

// A folder of `count` empty texts, made once per process and removed at exit.
class BigFolder {
public:
    explicit BigFolder(int count)
        : path_(fs::temp_directory_path() / ("lexivane-bench-list-" + std::to_string(::getpid()))) {
        fs::create_directories(path_);
        for (int i = 0; i < count; ++i) {
            const fs::path file = path_ / ("text " + std::to_string(i) + ".txt");
            const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
    ~BigFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_ListFolder(benchmark::State& state) {
    static const BigFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TextList list;
        for (const ListedPath& path : CandidatePaths(folder.path().string())) list.AppendIfNew(path);
        if (list.Size() != state.range(0)) state.SkipWithError("the folder was not listed whole");
        benchmark::DoNotOptimize(list.Entries().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListFolder)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
