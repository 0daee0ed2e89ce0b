// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analysis/RunSettings.h"
#include "analysis/FrequencyList.h"
#include "analysis/FrequencyListFiles.h"
#include "analysis/SpellingLexicon.h"
#include "results/ResultRecord.h"
#include "selection/TextEntry.h"
#include "word/StatisticsSession.h"

// What measuring one text came to: its record and, when wanted, the bytes of
// its frequency lists; or why it could not be measured.
struct TextMeasurement {
    TReadability record;
    bool statisticsMeasured = false;  // false: the list name keeps ".doc"
    FrequencyListText wordList;
    FrequencyListText lemmaList;
    std::string error;  // names the file; empty when the text was measured
};

// Measures texts one after another with state of its own: a statistics
// session, a collation for the lists and a lexicon of spellings that later
// texts reuse. One measurer serves one thread at a time.
class TextMeasurer {
public:
    using SessionFactory = std::function<std::unique_ptr<StatisticsSession>()>;

    // Opens a statistics session from `makeSession` at once; a session that
    // fails on a text closes itself and the next text asks `reopenSession`.
    TextMeasurer(const RunSettings& settings, const SessionFactory& makeSession);

    // Never throws: a failure is returned in the measurement's `error`.
    TextMeasurement Measure(const TextEntry& entry);

    void SetReopen(SessionFactory reopenSession) { reopen_ = std::move(reopenSession); }
    // Ends the open session, if any, after the last text.
    void Close();

private:
    void MeasureInto(const TextEntry& entry, TextMeasurement& out);
    bool MeasureStatistics(std::string_view text, TReadability& record);

    const RunSettings& settings_;
    SessionFactory reopen_;
    std::unique_ptr<StatisticsSession> session_;
    std::optional<CaseInsensitiveCollation> collation_;
    SpellingLexicon lexicon_;
};

// `message` as the run reports it: naming `path` when it does not already.
std::string MessageNamingFile(const std::string& path, const std::string& message);
