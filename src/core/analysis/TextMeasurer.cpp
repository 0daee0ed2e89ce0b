// SPDX-License-Identifier: MIT
#include "analysis/TextMeasurer.h"

#include <exception>

#include "analysis/ClassicDiversity.h"
#include "analysis/LexicalDiversity.h"
#include "analysis/Sophistication.h"
#include "analysis/StatisticsText.h"
#include "analysis/Sttr.h"
#include "analysis/Tokens.h"
#include "analysis/TypeIds.h"
#include "errors/BoundaryError.h"
#include "selection/TextEntry.h"

namespace {

// A zero denominator gives 0 instead of NaN or infinity, so an empty text still gets plain
// numbers; 3 types over 4 tokens give 0.75.
double Ratio(int numerator, std::size_t denominator) {
    return denominator == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(denominator);
}

// An empty factory falls back to MakeStatisticsSession. The session is handed on only once Start
// has returned, so `session_` holds either nothing or a started session.
std::unique_ptr<StatisticsSession> StartedSession(const TextMeasurer::SessionFactory& make) {
    std::unique_ptr<StatisticsSession> session = make ? make() : MakeStatisticsSession();
    session->Start();
    return session;
}

// The record's lexical variety: tokens, word and lemma types, their ratio,
// TTR and STTR, and the diversity measures when the run asks for them.
void FillLexicalVariety(const TokenTypes& types, const RunSettings& settings, TReadability& record) {
    const std::size_t tokens = types.Tokens();
    const TypeIds& wordTypes = types.words;
    const TypeIds& lemmaTypes = types.lemmas;
    record.Tokens = static_cast<std::int32_t>(tokens);
    record.WordTypes = static_cast<std::int32_t>(wordTypes.types);
    record.WordTTR = Ratio(record.WordTypes, tokens);
    record.WordSTTR = ComputeSttr(wordTypes, settings.basis);
    record.LemmaTypes = static_cast<std::int32_t>(lemmaTypes.types);
    // Divided by the word types, not by the tokens: 3 lemma types over 4 word types give 0.75.
    record.LemmaWordRatio = Ratio(record.LemmaTypes, static_cast<std::size_t>(record.WordTypes));
    record.LemmaTTR = Ratio(record.LemmaTypes, lemmaTypes.size());
    record.LemmaSTTR = ComputeSttr(lemmaTypes, settings.basis);
    if (settings.diversity) {
        record.Diversity = MeasureDiversity(wordTypes, lemmaTypes, settings.mattrWindow, settings.basis);
        record.ClassicDiversity = MeasureClassicDiversity(wordTypes, lemmaTypes);
    }
    if (settings.sophistication) record.Sophistication = MeasureSophistication(types);
}

}  // namespace

// The whole path is searched for as it stands, so a message that names only the file's last part
// still gets the prefix. An empty path is found in every message, which then stays as it is.
std::string MessageNamingFile(const std::string& path, const std::string& message) {
    if (message.find(path) != std::string::npos) return message;
    return "\"" + path + "\": " + message;
}

// `settings_` is a reference: the settings must outlive the measurer.
TextMeasurer::TextMeasurer(const RunSettings& settings, const SessionFactory& makeSession)
    : settings_(settings), reopen_(makeSession), session_(StartedSession(makeSession)) {
    // Built once and used for every text. MeasureInto dereferences it under the same two flags, so
    // a list flag must not be switched on after construction.
    if (settings.wordLists || settings.lemmaLists) collation_.emplace(settings.collationLocale);
}

void TextMeasurer::Close() {
    if (session_) {
        // Moved out first, so that `session_` is already empty if End throws, and a second Close
        // does nothing.
        auto session = std::move(session_);
        session->End();
    }
}

// After a failure the record may be filled in part, so `error` has to be looked at before the
// other fields.
TextMeasurement TextMeasurer::Measure(const TextEntry& entry) {
    const std::string& path = entry.path;
    TextMeasurement out;
    try {
        MeasureInto(entry, out);
    } catch (const std::exception& error) {
        out.error = MessageNamingFile(path, error.what());
    } catch (...) {
        out.error = MessageNamingFile(path, "unknown failure");
    }
    return out;
}

bool TextMeasurer::MeasureStatistics(std::string_view text, TReadability& record) {
    // Reached with no session after a failed text or after Close; a failure to start one surfaces
    // as this text's error.
    if (!session_) session_ = StartedSession(reopen_);
    if (session_->MeasureText(text, record)) return true;
    session_.reset();  // a failed session has closed itself
    return false;
}

void TextMeasurer::MeasureInto(const TextEntry& entry, TextMeasurement& out) {
    const std::string& path = entry.path;
    TReadability& record = out.record;
    // Bytes from a source win over text held in memory, and the path is read only when the entry
    // has neither.
    StatisticsText read = entry.source ? StatisticsTextOfBytes(entry.source->Bytes(), settings_.decoding)
                          : entry.text ? StatisticsTextOfBytes(*entry.text, settings_.decoding)
                                       : ReadStatisticsText(path, settings_.decoding);
    std::string& readabilityText = read.text;
    // Checked before the session and the tokeniser see the text. A run of exactly kLongestToken
    // bytes still passes.
    if (const std::size_t longest = LongestRunWithoutBlanks(readabilityText); longest > kLongestToken) {
        throw BoundaryError(ErrorKind::TooLarge, "it holds " + std::to_string(longest) +
                                                     " bytes without a blank; the longest run measured is " +
                                                     std::to_string(kLongestToken) + " bytes (1 MiB)");
    }
    // A false result is no error: the lexical measures and lists below are still made.
    out.statisticsMeasured = MeasureStatistics(readabilityText, record);
    TokenTypes types = AnalyseNormalisedText(readabilityText, &lexicon_);
    // Swapping with an empty string gives the memory back, which clear() need not do. It is
    // possible only because AnalyseNormalisedText copies the spellings into bytes of its own.
    std::string().swap(readabilityText);  // the types hold all that is needed from here
    record.FileName = EntryName(entry);
    record.Path = path;
    record.Detail.blankedCharacters = read.blankedCharacters;
    FillLexicalVariety(types, settings_, record);
    if (settings_.wordLists) {
        out.wordList.content = RenderFrequencyList(types.WordTallies(), *collation_, out.wordList.lines);
    }
    if (settings_.lemmaLists) {
        out.lemmaList.content = RenderFrequencyList(types.LemmaTallies(), *collation_, out.lemmaList.lines);
    }
}
