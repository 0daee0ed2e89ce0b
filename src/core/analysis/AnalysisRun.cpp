// SPDX-License-Identifier: MIT
#include "analysis/AnalysisRun.h"

#include <chrono>
#include <stdexcept>

#include "analysis/FrequencyList.h"
#include "analysis/FrequencyListFiles.h"
#include "analysis/LexicalDiversity.h"
#include "documents/LoadText.h"
#include "analysis/Normalise.h"
#include "analysis/Tokens.h"
#include "analysis/Sttr.h"
#include "analysis/TypeIndex.h"
#include "lemma/Lemmatiser.h"

namespace {

std::uint32_t Milliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double Ratio(int numerator, std::size_t denominator) {
    return denominator == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(denominator);
}

// The statistics of a run: opened before the first text and again after a
// text whose statistics failed (that session has closed itself), closed once.
class StatisticsConnection {
public:
    explicit StatisticsConnection(const RunCallbacks& callbacks) : callbacks_(callbacks) { Open(); }
    ~StatisticsConnection() {
        try {
            Close();
        } catch (...) {
        }
    }

    bool Measure(std::string_view text, TReadability& record) {
        if (!session_) Open();
        if (session_->MeasureText(text, record)) return true;
        session_.reset();
        return false;
    }

    void Close() {
        if (session_) {
            auto session = std::move(session_);
            session->End();
        }
    }

private:
    void Open() {
        session_ = callbacks_.makeStatisticsSession ? callbacks_.makeStatisticsSession()
                                                    : MakeStatisticsSession();
        session_->Start();
    }

    const RunCallbacks& callbacks_;
    std::unique_ptr<StatisticsSession> session_;
};

void AnalyseText(const std::string& path, const RunSettings& settings, StatisticsConnection& statistics,
                 FrequencyListFiles& lists, const CaseInsensitiveCollation& collation, TReadability& record) {
    const std::string fileName = FileNamePart(path);
    std::int64_t blanked = 0;
    const std::string readabilityText = NormaliseCharacters(LoadText(path, settings.decoding), blanked);
    const std::string tokenText = NormaliseForTokens(readabilityText);

    const std::vector<std::string_view> words = SplitTokens(tokenText);
    const TokenTypes types = AnalyseTokens(words);
    const TypeIds& wordTypes = types.words;
    const TypeIds& lemmaTypes = types.lemmas;

    record.FileName = fileName;
    record.Path = path;
    record.Detail.blankedCharacters = blanked;
    record.Tokens = static_cast<std::int32_t>(words.size());
    record.WordTypes = static_cast<std::int32_t>(wordTypes.types);
    record.WordTTR = Ratio(record.WordTypes, words.size());
    record.WordSTTR = ComputeSttr(wordTypes, settings.basis);
    record.LemmaTypes = static_cast<std::int32_t>(lemmaTypes.types);
    record.LemmaWordRatio = Ratio(record.LemmaTypes, static_cast<std::size_t>(record.WordTypes));
    record.LemmaTTR = Ratio(record.LemmaTypes, lemmaTypes.ids.size());
    record.LemmaSTTR = ComputeSttr(lemmaTypes, settings.basis);
    if (settings.diversity) {
        record.Diversity = MeasureDiversity(wordTypes, lemmaTypes, settings.mattrWindow, settings.basis);
    }

    const bool measured = statistics.Measure(readabilityText, record);
    if (lists.WritesLists()) {
        lists.Write(measured ? ApplyDocRule(fileName) : fileName,
                    settings.wordLists ? BuildFrequencyList(words, collation) : std::vector<std::string>{},
                    settings.lemmaLists ? BuildFrequencyList(types.LemmaTokens(), collation)
                                        : std::vector<std::string>{});
    }
}

}  // namespace

std::string FileNamePart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

RunOutcome RunAnalysis(const std::vector<TextEntry>& entries, const RunSettings& settings,
                       const RunCallbacks& callbacks) {
    const std::uint32_t startTick = Milliseconds();
    LoadArrays();
    RunOutcome outcome;
    std::string currentPath;
    try {
        StatisticsConnection statistics(callbacks);
        FrequencyListFiles lists(settings.listsRoot, settings.timestamp, settings.wordLists,
                                 settings.lemmaLists);
        outcome.listFolder = lists.Folder();
        const CaseInsensitiveCollation collation(settings.collationLocale);
        int position = 0;
        const std::size_t count = entries.size();
        for (std::size_t index = 0; index < count; ++index) {
            if (callbacks.processPendingEvents) callbacks.processPendingEvents();
            if (callbacks.stopRequested && callbacks.stopRequested()) {
                outcome.stopped = true;
                break;
            }
            const TextEntry& entry = entries[index];
            if (!entry.checked) continue;
            currentPath = entry.path;
            if (callbacks.progress) callbacks.progress(++position, entry.path);
            outcome.results.emplace_back();
            AnalyseText(entry.path, settings, statistics, lists, collation, outcome.results.back());
        }
        currentPath.clear();
        statistics.Close();
        outcome.listsWritten = lists.WritesLists();
    } catch (const std::exception& error) {
        std::string message = error.what();
        // Every message names its file; add the entry when a stage did not.
        if (!currentPath.empty() && message.find(currentPath) == std::string::npos) {
            message = "\"" + currentPath + "\": " + message;
        }
        outcome.error = message;
        outcome.measuredBeforeError = outcome.results.size();
        // A failing text has a record of its own, the last one.
        if (!currentPath.empty() && outcome.measuredBeforeError > 0) --outcome.measuredBeforeError;
    }
    outcome.elapsedMs = Milliseconds() - startTick;
    return outcome;
}
