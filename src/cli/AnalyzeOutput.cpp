// SPDX-License-Identifier: MIT
#include "AnalyzeOutput.h"

#include <cstdio>
#include <stdexcept>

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
    return kMeasureColumns | (settings.diversity ? kDiversityColumns : 0u) | (options.counts ? kCountColumns : 0u) |
           (options.formulas ? kFormulaColumns : 0u);
}

Provenance RunProvenance(const AnalyzeOptions& options, const RunSettings& settings, const RunOutcome& outcome,
                         std::time_t started) {
    Provenance provenance = ProvenanceOfRun(settings, started);
    provenance.format = options.format;
    provenance.filter = options.filter;
    provenance.texts = outcome.results.size();
    return provenance;
}

// The file content of a text format.
std::string TextContent(const AnalyzeOptions& options, const RunSettings& settings, const RunOutcome& outcome,
                        const std::string& separator) {
    if (options.format == "tsv") {
        // A kept-going run lists its failed texts too: a name and empty cells.
        const ResultTable table = FileOrderedTable(outcome.results, TsvGroups(options, settings), settings.keepGoing);
        return ResultFileContent(table.Captions(), table.ExportRows(separator));
    }
    const ResultTable table = FileOrderedTable(outcome.results, kAllColumnGroups, true);
    return options.format == "csv" ? CsvContent(table) : JsonLinesContent(table);
}

void WriteToStandardOutput(const std::string& content) {
    std::fwrite(content.data(), 1, content.size(), stdout);
    if (std::fflush(stdout) != 0) throw std::runtime_error("Cannot write the table to standard output");
}

}  // namespace

std::optional<std::string> OutputProblem(const AnalyzeOptions& options) {
    if (options.format == "xlsx" && !options.output) {
        return "--format xlsx needs -o FILE: a workbook cannot go to standard output";
    }
    return std::nullopt;
}

RunSettings SettingsForFormat(const AnalyzeOptions& options) {
    RunSettings settings = options.settings;
    if (options.format != "tsv") settings.diversity = true;
    return settings;
}

void WriteAnalyzeOutput(const AnalyzeOptions& options, const RunSettings& settings, const RunOutcome& outcome,
                        std::time_t started, const std::string& separator) {
    const Provenance provenance = RunProvenance(options, settings, outcome, started);
    if (options.format == "xlsx") {
        const ResultTable table = FileOrderedTable(outcome.results, kAllColumnGroups, true);
        WriteXlsxWorkbook(*options.output, table, ProvenanceRows(provenance));
    } else if (options.output) {
        WriteFileAtomically(*options.output, TextContent(options, settings, outcome, separator));
    } else {
        WriteToStandardOutput(TextContent(options, settings, outcome, separator));
    }
    if (options.provenance) WriteFileAtomically(*options.provenance, ProvenanceJson(provenance));
}
