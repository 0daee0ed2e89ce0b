// SPDX-License-Identifier: MIT
// Writing the result table of many texts: the sorted table in each format.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "results/CsvFile.h"
#include "results/JsonLines.h"
#include "results/ResultFile.h"
#include "results/XlsxWorkbook.h"

namespace {

// `count` records with distinct names and values, every column filled.
TTReadabilityArray Records(int count) {
    TTReadabilityArray records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TReadability& r = records[static_cast<std::size_t>(i)];
        // Gives 1000 different values from 0 to 999 / 997, so x can slightly exceed 1. For i = 1
        // it is 919 / 997, about 0.922.
        const double x = (i * 7919 % 1000) / 997.0;
        // As 7919 is prime, the numbers are distinct unless count is a multiple of it. With 10000
        // records, i = 1 gives 7919 and i = 2 gives 5838, so the names arrive out of order and the
        // table has sorting to do. The int product fits up to i = 271181.
        r.FileName = "text " + std::to_string(i * 7919 % count) + ".txt";
        r.Path = "/corpus/" + r.FileName;
        r.ReadingEase = 60 + x;
        r.GradeLevel = 8 + x;
        r.Sentences = 40;
        r.ASL = r.AWL = 4 + x;
        r.Tokens = 1000 + i;
        r.WordTypes = r.LemmaTypes = 400;
        r.LemmaWordRatio = r.WordTTR = r.WordSTTR = r.LemmaTTR = r.LemmaSTTR = x;
        // The measures must be given a value first, because the lines below write through the
        // arrow into it.
        r.Diversity = TDiversity{};
        r.Diversity->WordMATTR = r.Diversity->WordMSTTR = r.Diversity->LemmaMATTR = x;
        r.Diversity->WordMTLD = r.Diversity->LemmaMTLD = r.Diversity->WordHDD = 30 + x;
        r.Detail.counts.words = 1000 + i;
        r.Detail.formulas.smog = r.Detail.formulas.ari = 9 + x;
        r.Detail.formulas.daleChallGrade = "7-8";
    }
    return records;
}

void Tsv(benchmark::State& state) {
    const TTReadabilityArray records = Records(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Ordering the table is inside the loop, so its cost counts along with the formatting. The
        // records themselves are made once, outside.
        const ResultTable table = FileOrderedTable(records, kTableColumnGroups, false);
        benchmark::DoNotOptimize(ResultFileContent(table.Captions(), table.ExportRows(".")));
    }
    // Items are records, so the rate reads as table rows per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Csv(benchmark::State& state) {
    const TTReadabilityArray records = Records(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CsvContent(FileOrderedTable(records, kAllColumnGroups, true)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Jsonl(benchmark::State& state) {
    const TTReadabilityArray records = Records(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(JsonLinesContent(FileOrderedTable(records, kAllColumnGroups, true)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Xlsx(benchmark::State& state) {
    const TTReadabilityArray records = Records(static_cast<int>(state.range(0)));
    // The process id keeps benchmark runs at the same time from writing to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lexivane-bench-" + std::to_string(::getpid()) + ".xlsx");
    // Unlike the other formats, which only build their content in memory, this one also times
    // writing the file. Each pass writes to the same path.
    for (auto _ : state) WriteXlsxWorkbook(file, FileOrderedTable(records, kAllColumnGroups, true), {});
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(Tsv)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Csv)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Jsonl)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Xlsx)->Arg(10000)->Unit(benchmark::kMillisecond);
