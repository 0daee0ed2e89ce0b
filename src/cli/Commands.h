// SPDX-License-Identifier: MIT
#pragma once

// The commands of lexivane-cli: each one's options, the declaration of those
// options to the shared parser, and the run that takes them. main.cpp lists
// the commands; each run lives in its own file.
#include <optional>
#include <string>
#include <vector>

#include "OptionParser.h"
#include "analysis/AnalysisRun.h"
#include "documents/TextDecoding.h"

// Exit codes of every command.
enum CliExit { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

struct AnalyzeOptions {
    RunSettings settings;
    std::optional<std::string> filter;
    std::optional<std::string> output;
    std::string format = "tsv";  // tsv, csv, jsonl or xlsx
    bool counts = false;         // tsv: the count columns
    bool formulas = false;       // tsv: the formula columns
    std::optional<std::string> provenance;
    std::vector<std::string> paths;
    std::optional<std::string> filesFrom;  // a file list, "-" for standard input
    bool nullSeparated = false;            // the file list is NUL-separated
    std::optional<std::string> textColumn;  // tables of texts: the column of the texts
    std::optional<std::string> idColumn;    // tables of texts: the column naming the rows
    std::optional<std::string> sheet;       // tables of texts: the sheet of an .xlsx
    bool allDocuments = false;             // a folder also lists PDF, ODT, HTML and EPUB names
};
void DeclareOptions(OptionParser& parser, AnalyzeOptions& options);
int RunAnalyze(const AnalyzeOptions& options);
// The operands followed by the --files-from list; none when it cannot be read (reported).
std::optional<std::vector<std::string>> AnalyzePaths(const AnalyzeOptions& options);
// The errors of the texts of a keep-going run that failed.
std::vector<std::string> FailedTextErrors(const RunOutcome& outcome);
// Reports each of those errors; the exit code they call for.
int ReportFailedTexts(const std::vector<std::string>& errors);

struct ExplainOptions {
    TextDecoding decoding;
    std::string format = "tsv";
    int top = 10;
    std::vector<std::string> paths;
};
void DeclareOptions(OptionParser& parser, ExplainOptions& options);
int RunExplain(const ExplainOptions& options);

struct LemmaOptions {};
void DeclareOptions(OptionParser& parser, LemmaOptions& options);
int RunLemma(const LemmaOptions& options);

struct StatsOptions {
    TextDecoding decoding;
    bool features = false;  // the estimate's candidate features instead of the statistics
    std::vector<std::string> paths;
};
void DeclareOptions(OptionParser& parser, StatsOptions& options);
int RunStats(const StatsOptions& options);

struct SyllablesOptions {
    bool rulesOnly = false;
};
void DeclareOptions(OptionParser& parser, SyllablesOptions& options);
int RunSyllables(const SyllablesOptions& options);
