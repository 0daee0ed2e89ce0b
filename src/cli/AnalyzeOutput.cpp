// SPDX-License-Identifier: MIT
#include "AnalyzeOutput.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "CliOutput.h"
#include "analysis/RunEnvironment.h"
#include "results/AtomicFile.h"
#include "results/CsvFile.h"
#include "results/JsonLines.h"
#include "results/Provenance.h"
#include "results/ResultFile.h"
#include "results/ResultTable.h"
#include "results/XlsxWorkbook.h"

namespace {

// The table's column groups for tsv: the measures and what the options add.
unsigned TsvGroups(const AnalyzeOptions& options, const RunSettings& settings) {
    // Each option adds its bit to the mask. With `counts` alone, the table gets the measure and
    // count columns.
    return kMeasureColumns | (settings.diversity ? kDiversityColumns : 0u) | (options.counts ? kCountColumns : 0u) |
           (options.formulas ? kFormulaColumns : 0u) | (settings.sophistication ? kSophisticationColumns : 0u);
}

// The number of texts is passed in because the caller moves the records away afterwards.
Provenance RunProvenance(const AnalyzeOptions& options, const RunSettings& settings, std::size_t texts,
                         std::time_t started) {
    Provenance provenance = ProvenanceOfRun(settings, started);
    provenance.format = options.format;
    provenance.filter = options.filter;
    for (const std::string& path : options.paths) {
        std::error_code ignored;
        // The error_code form does not throw, so a path that cannot be examined, or the "-" of
        // standard input, is simply not listed as a folder unless it is one.
        if (std::filesystem::is_directory(path, ignored)) provenance.folders.push_back(path);
    }
    provenance.list = options.filesFrom;
    provenance.texts = texts;
    return provenance;
}

// The file content of a text format.
std::string TextContent(const AnalyzeOptions& options, const RunSettings& settings, TTReadabilityArray records,
                        const std::string& separator) {
    if (options.format == "tsv") {
        // A kept-going run lists its failed texts too: a name and empty cells.
        const ResultTable table = FileOrderedTable(std::move(records), TsvGroups(options, settings), settings.keepGoing);
        return ResultFileContent(table, separator);
    }
    // The other formats take all column groups and list failed texts whatever `keepGoing` says.
    // They are not given the locale's separator, which only the tsv content uses.
    const ResultTable table = FileOrderedTable(std::move(records), kAllColumnGroups, true);
    return options.format == "csv" ? CsvContent(table) : JsonLinesContent(table);
}

// The table's content in the options' format.
std::string TableContent(const AnalyzeOptions& options, const RunSettings& settings, TTReadabilityArray records,
                         const std::string& separator, const Provenance& provenance) {
    if (options.format != "xlsx") return TextContent(options, settings, std::move(records), separator);
    const ResultTable table = FileOrderedTable(std::move(records), kAllColumnGroups, true);
    // The dereference relies on OutputProblem having refused xlsx without an output file, so that
    // check must run first.
    return XlsxWorkbookContent(table, ProvenanceRows(provenance), *options.output);
}

}  // namespace

// Returns the first problem found, or nothing if the options fit together. It has to run before
// the output is written, as later steps count on what it rules out.
std::optional<std::string> OutputProblem(const AnalyzeOptions& options) {
    if (options.format == "xlsx" && !options.output) {
        return "--format xlsx needs -o FILE: a workbook cannot go to standard output";
    }
    // Compared as files rather than as strings, since two different spellings can lead to the same
    // file.
    if (options.output && options.provenance && OutputFile(*options.output).SameFileAs(OutputFile(*options.provenance))) {
        return "-o and --provenance name the same file";
    }
    if (options.idColumn && !options.textColumn) return "--id-column needs --text-column";
    if (options.sheet && !options.textColumn) return "--sheet needs --text-column";
    const bool stdinText = std::find(options.paths.begin(), options.paths.end(), "-") != options.paths.end();
    // Standard input can be read only once: whichever came second, the path list or the text,
    // would find it used up.
    if (stdinText && options.filesFrom == "-") return "- and --files-from - cannot both read standard input";
    return std::nullopt;
}

RunSettings SettingsForFormat(const AnalyzeOptions& options) {
    RunSettings settings = options.settings;
    // The other formats write all the column groups, so diversity and sophistication have to be
    // measured even where the options did not ask for them. For tsv the options stand as given.
    if (options.format != "tsv") settings.diversity = settings.sophistication = true;
    return settings;
}

void WriteAnalyzeOutput(const AnalyzeOptions& options, const RunSettings& settings, TTReadabilityArray records,
                        std::time_t started, const std::string& separator) {
    // Must come before the records are moved into the table on the next line, or the count would
    // no longer be theirs.
    const Provenance provenance = RunProvenance(options, settings, records.size(), started);
    const std::string table = TableContent(options, settings, std::move(records), separator, provenance);
    // Both files are prepared before either is committed: a provenance that
    // cannot be written keeps the table back too.
    std::optional<OutputFile> provenanceFile, tableFile;
    if (options.provenance) provenanceFile.emplace(*options.provenance);
    if (options.output) tableFile.emplace(*options.output);
    const std::string json = ProvenanceJson(provenance);
    if (provenanceFile && tableFile) {
        // With two files, preparing and committing are left to one call, so that neither is put in
        // place on its own account.
        WriteOutputsTogether({{&*provenanceFile, json}, {&*tableFile, table}});
    } else if (provenanceFile) {
        // The provenance is prepared first and committed last. If it cannot be prepared, no table
        // reaches standard output; if writing the table throws, the provenance is not committed.
        provenanceFile->Prepare(json);
        WriteStandardOutput("the table", table);
        provenanceFile->Commit();
    } else if (tableFile) {
        tableFile->Prepare(table);
        tableFile->Commit();
    } else {
        WriteStandardOutput("the table", table);
    }
}
