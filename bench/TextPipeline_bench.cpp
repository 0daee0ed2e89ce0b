// SPDX-License-Identifier: MIT
// Throughput of the per-text pipeline, from reading the file to both STTRs,
// without (diversity:0) and with (diversity:1) the four diversity measures
// of word forms and lemmas, and with those and the classic indices
// (diversity:2), and with all those and the sophistication measures, word
// bands, frequency and density (diversity:3).
// The prose is the file named by LEXIVANE_BENCH_TEXT, or else about 4 MB
// made from the sample texts and the licence texts of the system.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/ClassicDiversity.h"
#include "analysis/LexicalDiversity.h"
#include "documents/LoadText.h"
#include "analysis/Normalise.h"
#include "analysis/Sophistication.h"
#include "analysis/Tokens.h"
#include "analysis/Sttr.h"
#include "analysis/TypeIds.h"
#include "lemma/Lemmatiser.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

fs::path BenchText() {
    if (const char* given = std::getenv("LEXIVANE_BENCH_TEXT")) return given;
    const fs::path path = fs::temp_directory_path() / "lexivane-bench-prose.txt";
    std::string prose;
    for (const fs::path& folder : {fs::path(LEXIVANE_SOURCE_DIR) / "samples", fs::path("/usr/share/common-licenses")}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.is_regular_file() && entry.path().extension() != ".md") prose += ReadAll(entry.path()) + "\n";
        }
    }
    std::string text;
    for (int copy = 0; text.size() < 4'000'000; ++copy) text += prose;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void TextPipeline(benchmark::State& state) {
    const fs::path path = BenchText();
    const bool diversity = state.range(0) != 0;
    const bool classic = state.range(0) >= 2;
    const bool sophistication = state.range(0) == 3;
    LoadArrays();
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // as the programs' main() does
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = NormaliseForTokens(NormaliseCharacters(LoadText(path, TextDecoding{})));
        const TokenTypes types = AnalyseText(text);
        benchmark::DoNotOptimize(ComputeSttr(types.words, 100) + ComputeSttr(types.lemmas, 100));
        if (diversity) benchmark::DoNotOptimize(MeasureDiversity(types.words, types.lemmas, 50, 100));
        if (classic) benchmark::DoNotOptimize(MeasureClassicDiversity(types.words, types.lemmas));
        if (sophistication) benchmark::DoNotOptimize(MeasureSophistication(types));
        bytes += fs::file_size(path);
    }
    FreeArrays();
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(TextPipeline)->ArgName("diversity")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Each measure alone over the word ids of the same prose: 0 MSTTR, 1 MATTR,
// 2 MTLD, 3 HD-D, 4 moving-average MTLD.
void DiversityMeasure(benchmark::State& state) {
    LoadArrays();
    const std::string text = NormaliseForTokens(NormaliseCharacters(LoadText(BenchText(), TextDecoding{})));
    const TokenTypes types = AnalyseText(text);
    FreeArrays();
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0: benchmark::DoNotOptimize(ComputeMsttr(types.words, 100)); break;
            case 1: benchmark::DoNotOptimize(ComputeMattr(types.words, 50)); break;
            case 2: benchmark::DoNotOptimize(ComputeMtld(types.words)); break;
            case 3: benchmark::DoNotOptimize(ComputeHdd(types.words)); break;
            default: benchmark::DoNotOptimize(ComputeMtldMa(types.words)); break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * types.Tokens()));
}
BENCHMARK(DiversityMeasure)->ArgName("measure")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
