// SPDX-License-Identifier: MIT
// lexivane._native: the core's analysis run, explain, lemma and syllable
// count for the Python package around it. Results come back as the same
// JSON lines lexivane-cli writes, so that Python sees the same values; the
// package turns them into Python objects.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AnalyzeEntries.h"
#include "ExplainOutput.h"
#include "analysis/AnalysisRun.h"
#include "analysis/RunEnvironment.h"
#include "analysis/Sophistication.h"
#include "analysis/StatisticsText.h"
#include "documents/TextDecoding.h"
#include "errors/BoundaryError.h"
#include "lemma/Lemmatiser.h"
#include "readability/SentenceDetail.h"
#include "readability/Syllables.h"
#include "results/JsonLines.h"
#include "results/ResultTable.h"
#include "results/TableColumns.h"

namespace py = pybind11;

namespace {

// What a run came to, for the package: the records as JSON lines and, when
// the run ended on a failing text, its message and the text's name; when a
// signal handler raised (Ctrl+C), its exception and the texts measured.
struct RunResult {
    std::string jsonl;
    std::optional<std::string> error;
    std::optional<std::string> failedName;
    std::vector<std::string> notices;
    py::object interrupt = py::none();
    std::size_t measured = 0;
};

RunSettings SettingsOf(int basis, int mattrWindow, const std::string& codepage, int jobs, bool keepGoing,
                       bool unicodeLetters) {
    RunSettings settings;
    settings.decoding.unicodeLetters = unicodeLetters;
    settings.basis = basis;
    settings.mattrWindow = mattrWindow;
    settings.decoding.legacyCodepage = codepage;
    settings.threads = jobs;
    settings.keepGoing = keepGoing;
    settings.diversity = settings.sophistication = true;  // as the csv and jsonl formats
    FillRunEnvironment(settings, ThisProcessPlace(ThisProgramFolder()));
    return settings;
}

// Runs the analysis without the GIL. Between texts the calling thread takes
// the GIL to let Python handle signals: an exception they raise (a
// KeyboardInterrupt) stops the run before the next text.
RunResult Run(const std::vector<TextEntry>& entries, const RunSettings& settings, bool fileOrder) {
    std::optional<py::error_already_set> interrupt;
    RunCallbacks callbacks;
    callbacks.stopRequested = [&interrupt] {
        py::gil_scoped_acquire gil;
        if (PyErr_CheckSignals() == 0) return false;
        interrupt.emplace();  // takes the pending exception
        return true;
    };
    RunOutcome outcome;
    RunResult result;
    {
        py::gil_scoped_release release;
        outcome = RunAnalysis(entries, settings, callbacks);
        result.measured = outcome.results.size();
        // The records as lexivane-cli analyze --format jsonl writes them:
        // paths in its file-name order, texts from memory in their own order.
        const ResultTable table = fileOrder ? FileOrderedTable(std::move(outcome.results), kAllColumnGroups, true)
                                            : ResultTable(std::move(outcome.results), kAllColumnGroups, true);
        result.jsonl = JsonLinesContent(table);
    }
    if (interrupt) result.interrupt = interrupt->value();
    result.error = outcome.error;
    result.notices = outcome.notices;
    if (outcome.error) {
        // Every entry is checked: the failing text is the first not measured.
        if (outcome.measuredBeforeError < entries.size()) result.failedName = entries[outcome.measuredBeforeError].path;
    }
    return result;
}

py::dict ResultDict(RunResult result) {
    py::dict out;
    out["jsonl"] = py::bytes(result.jsonl);
    out["error"] = result.error;
    out["failed"] = result.failedName;
    out["notices"] = result.notices;
    out["interrupt"] = result.interrupt;
    out["measured"] = result.measured;
    return out;
}

py::dict AnalyzePaths(const std::vector<std::string>& paths, std::optional<std::string> filter, int basis,
                      int mattrWindow, const std::string& codepage, int jobs, bool keepGoing, bool unicodeLetters) {
    std::vector<std::string> alreadyListed;
    std::vector<TextEntry> entries;
    try {
        py::gil_scoped_release release;  // listing a large folder takes a while
        entries = CollectEntries(paths, [&alreadyListed](const std::string& path) { alreadyListed.push_back(path); });
    } catch (const BoundaryError& error) {
        // A folder that cannot be listed ends the run before any text, as in the CLI.
        RunResult failed;
        failed.error = error.what();
        return ResultDict(std::move(failed));
    }
    if (filter) {
        try {
            KeepMatching(entries, *filter);
        } catch (const std::exception& error) {
            throw py::value_error(std::string("bad filter: ") + error.what());
        }
    }
    py::dict out = ResultDict(Run(entries, SettingsOf(basis, mattrWindow, codepage, jobs, keepGoing, unicodeLetters), true));
    out["already_listed"] = alreadyListed;
    return out;
}

// The paths of the texts `paths` stand for, in list order, as a run takes them.
std::vector<std::string> ListTexts(const std::vector<std::string>& paths, std::optional<std::string> filter) {
    std::vector<TextEntry> entries;
    try {
        entries = CollectEntries(paths, [](const std::string&) {});
        if (filter) KeepMatching(entries, *filter);
    } catch (const std::exception& error) {
        throw py::value_error(error.what());
    }
    std::vector<std::string> listed;
    for (TextEntry& entry : entries) listed.push_back(std::move(entry.path));
    return listed;
}

// The positions of `names` in the order the CLI's table puts its rows:
// by file name, equal names in the given order.
std::vector<std::size_t> FileOrder(const std::vector<std::string>& names) {
    TTReadabilityArray records(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        records[i].FileName = names[i];
        records[i].Path = std::to_string(i);
    }
    const ResultTable table = FileOrderedTable(std::move(records), kMeasureColumns, true);
    std::vector<std::size_t> order;
    for (int row = 0; row < table.RowCount(); ++row) order.push_back(std::stoul(table.Record(row).Path));
    return order;
}

// `texts`: pairs of an id and the text's UTF-8 bytes.
py::dict AnalyzeTexts(const std::vector<std::pair<std::string, std::string>>& texts, int basis, int mattrWindow,
                      int jobs, bool keepGoing, bool unicodeLetters) {
    std::vector<TextEntry> entries;
    entries.reserve(texts.size());
    for (const auto& [id, text] : texts) {
        entries.push_back(TextEntry{id, true, std::make_shared<const std::string>(text)});
    }
    return ResultDict(Run(entries, SettingsOf(basis, mattrWindow, "", jobs, keepGoing, unicodeLetters), false));
}

// The explain output as JSON lines: one per sentence, then the summary.
py::bytes Explain(const std::optional<std::string>& path, const std::optional<std::string>& text,
                  const std::string& codepage, int top, bool unicodeLetters) {
    if (path.has_value() == text.has_value()) throw py::value_error("explain takes a path or a text");
    std::string jsonl;
    {
        py::gil_scoped_release release;
        TextDecoding chosen;
        chosen.legacyCodepage = codepage;
        chosen.unicodeLetters = unicodeLetters;
        const TextDecoding decoding = DecodingOfThisProcess(chosen);
        const std::string read =
            path ? ReadStatisticsText(*path, decoding).text : StatisticsTextOfBytes(*text, decoding).text;
        jsonl = ExplainJsonl(ExplainText(ReadabilityEngine(), read, static_cast<std::size_t>(top), IsOffListWord));
    }
    return py::bytes(jsonl);
}

std::string Lemma(const std::string& word) {
    unsigned char result[kLemmaResultSize];
    DeInflection(word.c_str(), result);
    return std::string(reinterpret_cast<const char*>(result + 1), result[0]);
}

int Syllables(const std::string& word) {
    static const SyllableCounter counter;
    return counter.Count(word);
}

}  // namespace

PYBIND11_MODULE(_native, module) {
    module.doc() = "The compiled part of lexivane; use the functions of the lexivane package.";
    module.def("analyze_paths", &AnalyzePaths, py::arg("paths"), py::arg("filter"), py::arg("basis"),
               py::arg("mattr_window"), py::arg("codepage"), py::arg("jobs"), py::arg("keep_going"), py::arg("unicode_letters"),
               "Measures files and folders; the records as JSON lines and how the run ended.");
    module.def("analyze_texts", &AnalyzeTexts, py::arg("texts"), py::arg("basis"), py::arg("mattr_window"),
               py::arg("jobs"), py::arg("keep_going"), py::arg("unicode_letters"),
               "Measures (id, UTF-8 bytes) pairs; the records as JSON lines and how the run ended.");
    module.def("explain", &Explain, py::arg("path"), py::arg("text"), py::arg("codepage"), py::arg("top"),
               py::arg("unicode_letters"),
               "The explain output of a file or a text as JSON lines.");
    module.def("list_texts", &ListTexts, py::arg("paths"), py::arg("filter"),
               "The paths of the texts that files and folders stand for, in list order.");
    module.def("file_order", &FileOrder, py::arg("names"),
               "The positions of file names in the order of the CLI's table.");
    module.def("lemma", &Lemma, py::arg("word"), "The lemma of a word form.");
    module.def("syllables", &Syllables, py::arg("word"), "The syllables of a word.");
    module.def("is_known_codepage", &IsKnownCodepage, py::arg("name"), "True when the code page name is known.");
}
