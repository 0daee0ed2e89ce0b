// SPDX-License-Identifier: MIT
#include "ExplainOutput.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>

#include "analysis/Sophistication.h"
#include "estimate/DifficultyModel.h"
#include "results/ResultFormat.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns the counted sentences and summary of a text into the two output formats of the explain
// command. ExplainTsv() builds a table of sentences followed by titled sections, and
// ExplainJsonl() builds one object per sentence and a last one for the summary. Both take grade
// levels and estimates through the same helpers, so these agree between the formats, with an
// undefined one shown as an empty cell or as null. A column or key that is added to one format
// usually needs its counterpart in the other.
constexpr int kGradeDecimals = 2;

// Flesch-Kincaid Grade Level; undefined for counts without words or sentences.
std::optional<double> GradeLevel(const ReadabilityCounts& counts) {
    // Words per sentence and syllables per word are both quotients, so zero words or sentences
    // would mean a division by zero.
    if (counts.words <= 0 || counts.sentences <= 0) return std::nullopt;
    return ReadabilityStatistic(counts, 10);
}

// Printed with the estimate in both formats, so the wording is kept in one place.
constexpr const char* kSentenceEstimateNote =
    "a sentence's estimated grade rests on that one sentence: short spans are noisy";

// Takes bare counts, so the same model serves a single sentence and the totals of the whole text.
DifficultyEstimate EstimateOf(const ReadabilityCounts& counts) { return DifficultyModel::BuiltIn().Estimate(counts); }

// Also formats plain grade levels and the grades a single term contributes. The fixed "." keeps
// the locale out of the number.
std::string EstimateText(const std::optional<double>& grade) {
    return grade ? FormatFixed(*grade, kGradeDecimals, ".") : std::string();
}

// The estimate as JSON prints it: the double nearest the rounded text; null where undefined.
Json EstimateNumber(const std::optional<double>& grade) {
    // A nullptr becomes JSON null, so the key is still present in the object.
    if (!grade) return nullptr;
    // Going through the text makes both formats show the same digits: 7.346 becomes "7.35" and is
    // read back as 7.35. from_chars() ignores the locale, which matches the "." that
    // EstimateText() writes.
    const std::string text = EstimateText(grade);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string GradeText(const ReadabilityCounts& counts) { return EstimateText(GradeLevel(counts)); }

// The grade level as JSON prints it, as the estimate: rounded, null where undefined.
Json GradeNumber(const ReadabilityCounts& counts) { return EstimateNumber(GradeLevel(counts)); }

// A sentence on one line: each run of blanks, tabs and line breaks as one blank.
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    bool blank = false;
    for (const char c : text) {
        // The cast is needed where char is signed: the bytes of a UTF-8 letter beyond ASCII would
        // be negative there and count as blanks. Other control characters and DEL count as blanks
        // too.
        const bool space = static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
        // Just the first character of a run adds a blank: "a", line break, tab, "b" gives "a b". A
        // run at the start or end also leaves one blank, as nothing is trimmed.
        if (space && !blank) line.push_back(' ');
        if (!space) line.push_back(c);
        blank = space;
    }
    return line;
}

// Joins `cells` with tabs and ends the line.
void AppendRow(std::string& out, std::initializer_list<std::string> cells) {
    bool first = true;
    for (const std::string& cell : cells) {
        if (!first) out.push_back('\t');
        out += cell;
        first = false;
    }
    out.push_back('\n');
}

std::string Number(std::int64_t value) { return std::to_string(value); }

// The line break before the title makes the blank line that separates a section from the one above
// it.
void AppendSection(std::string& out, const char* title, std::initializer_list<std::string> header) {
    out.append("\n").append(title).append("\n");
    AppendRow(out, header);
}

void AppendTsvSummary(std::string& out, const TextDetail& detail) {
    const ReadabilityCounts& totals = detail.totals;
    AppendSection(out, "Totals",
                  {"sentences", "words", "syllables", "polysyllables", "unfamiliar_words",
                   "passive_sentences", "grade_level", "estimated_grade"});
    // Calculated once for the text as a whole; the totals row and the section on the estimate both
    // draw on it.
    const DifficultyEstimate estimate = EstimateOf(totals);
    AppendRow(out, {Number(totals.sentences), Number(totals.words), Number(totals.syllables),
                    Number(totals.polysyllables), Number(totals.unfamiliarWords),
                    Number(totals.passiveSentences), GradeText(totals), EstimateText(estimate.grade)});
    AppendSection(out, "Estimated grade", {"feature", "value", "grades"});
    // The empty cell keeps the amount in the third column, "grades", since the constant belongs to
    // no feature and has no value.
    AppendRow(out, {"constant", "", FormatFixed(estimate.constant, kGradeDecimals, ".")});
    const auto& terms = DifficultyModel::BuiltIn().Terms();
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // The names come from the model and the numbers from the estimate, matched by position.
        // This relies on both lists having the same order and length.
        const EstimateTerm& term = estimate.terms[i];
        // The value gets four decimals and its share of the grade two. A missing value or share
        // leaves its cell empty, and the row is still written.
        AppendRow(out, {terms[i].feature->key, term.value ? FormatFixed(*term.value, 4, ".") : std::string(),
                        EstimateText(term.grades)});
    }
    // Warnings and the note are rows of two cells under the same three-column header, told apart
    // from features by their first cell.
    for (const std::string& warning : estimate.warnings) AppendRow(out, {"warning", warning});
    AppendRow(out, {"note", kSentenceEstimateNote});
    AppendSection(out, "Longest sentences", {"sentence", "words", "text"});
    for (const SentenceCounted& sentence : detail.summary.longestSentences) {
        AppendRow(out,
                  {Number(sentence.number), Number(sentence.counts.words), OneLine(sentence.text)});
    }
    AppendSection(out, "Most syllables", {"word", "syllables", "occurrences"});
    for (const WordTally& word : detail.summary.mostSyllables) {
        AppendRow(out, {word.word, Number(word.syllables), Number(word.occurrences)});
    }
    AppendSection(out, "Most frequent unfamiliar words", {"word", "occurrences", "band"});
    for (const WordTally& word : detail.summary.unfamiliarWords) {
        // Counts the occurrences taken as unfamiliar, not all occurrences of the word, unlike the
        // sections before and after it.
        AppendRow(out, {word.word, Number(word.unfamiliarOccurrences), BandName(BandOfWord(word.word))});
    }
    AppendSection(out, "Most frequent off-list words", {"word", "occurrences"});
    for (const WordTally& word : detail.summary.offListWords) AppendRow(out, {word.word, Number(word.occurrences)});
}

// The JSON twin of a row in the sentence table. Here passive is true or false, where the table
// prints the number, and ordered_json keeps the keys in the order written.
Json SentenceObject(const SentenceCounted& sentence) {
    const ReadabilityCounts& counts = sentence.counts;
    return Json{{"sentence", sentence.number},
                {"text", OneLine(sentence.text)},
                {"words", counts.words},
                {"syllables", counts.syllables},
                {"polysyllables", counts.polysyllables},
                {"unfamiliar_words", counts.unfamiliarWords},
                {"passive", counts.passiveSentences > 0},
                {"grade_level", GradeNumber(counts)},
                {"estimated_grade", EstimateNumber(EstimateOf(counts).grade)}};
}

// Carries the same lists as AppendTsvSummary(), gathered under one key so that a reader can tell
// this line from the sentence lines.
Json SummaryObject(const TextDetail& detail) {
    const ReadabilityCounts& totals = detail.totals;
    const DifficultyEstimate estimate = EstimateOf(totals);
    // Created as arrays from the start, so an empty list prints as [] and not as null.
    Json longest = Json::array(), syllables = Json::array(), unfamiliar = Json::array(), offList = Json::array();
    for (const SentenceCounted& sentence : detail.summary.longestSentences) {
        longest.push_back({{"sentence", sentence.number},
                           {"words", sentence.counts.words},
                           {"text", OneLine(sentence.text)}});
    }
    for (const WordTally& word : detail.summary.mostSyllables) {
        syllables.push_back({{"word", word.word},
                             {"syllables", word.syllables},
                             {"occurrences", word.occurrences}});
    }
    for (const WordTally& word : detail.summary.unfamiliarWords) {
        // As in the table, the occurrences are the unfamiliar ones, under the same key that the
        // other word lists use for their full count.
        unfamiliar.push_back({{"word", word.word},
                              {"occurrences", word.unfamiliarOccurrences},
                              {"band", BandName(BandOfWord(word.word))}});
    }
    for (const WordTally& word : detail.summary.offListWords) {
        offList.push_back({{"word", word.word}, {"occurrences", word.occurrences}});
    }
    const Json totalsObject{{"sentences", totals.sentences},
                            {"words", totals.words},
                            {"syllables", totals.syllables},
                            {"polysyllables", totals.polysyllables},
                            {"unfamiliar_words", totals.unfamiliarWords},
                            {"passive_sentences", totals.passiveSentences},
                            {"grade_level", GradeNumber(totals)},
                            {"estimated_grade", EstimateNumber(estimate.grade)}};
    Json features = Json::array();
    const auto& terms = DifficultyModel::BuiltIn().Terms();
    for (std::size_t i = 0; i < terms.size(); ++i) {
        // The same pairing by position as in the table: term i of the estimate belongs to feature
        // i of the model.
        const EstimateTerm& term = estimate.terms[i];
        // The value and grades are given unrounded here, while the table rounds them to four and
        // two decimals.
        features.push_back({{"feature", terms[i].feature->key},
                            {"value", term.value ? Json(*term.value) : Json(nullptr)},
                            {"grades", term.grades ? Json(*term.grades) : Json(nullptr)}});
    }
    // The constant is unrounded too, so adding up the printed table cells may differ slightly from
    // adding up these numbers.
    const Json estimateObject{{"constant", estimate.constant},
                              {"features", features},
                              {"warnings", estimate.warnings},
                              {"note", kSentenceEstimateNote}};
    return Json{{"summary", Json{{"totals", totalsObject},
                                 {"estimated_grade", estimateObject},
                                 {"longest_sentences", longest},
                                 {"most_syllables", syllables},
                                 {"unfamiliar_words", unfamiliar},
                                 {"off_list_words", offList}}}};
}

void AppendJsonLine(std::string& out, const Json& object) {
    // An indent of -1 keeps the object on a single line, as JSON lines need. Letters beyond ASCII
    // stay as UTF-8, and bytes that are not valid UTF-8 become U+FFFD; the default handler would
    // throw on them.
    out += object.dump(-1, ' ', false, Json::error_handler_t::replace);
    out.push_back('\n');
}

}  // namespace

// The text is the last column, so the numbers before it stay aligned. A text without sentences
// still gets the header and the summary sections.
std::string ExplainTsv(const TextDetail& detail) {
    std::string out;
    AppendRow(out, {"sentence", "words", "syllables", "polysyllables", "unfamiliar_words",
                    "passive", "grade_level", "estimated_grade", "text"});
    for (const SentenceCounted& sentence : detail.sentences) {
        const ReadabilityCounts& counts = sentence.counts;
        AppendRow(out,
                  {Number(sentence.number), Number(counts.words), Number(counts.syllables),
                   Number(counts.polysyllables), Number(counts.unfamiliarWords),
                   Number(counts.passiveSentences), GradeText(counts), EstimateText(EstimateOf(counts).grade),
                   OneLine(sentence.text)});
    }
    AppendTsvSummary(out, detail);
    return out;
}

std::string ExplainJsonl(const TextDetail& detail) {
    std::string out;
    for (const SentenceCounted& sentence : detail.sentences)
        AppendJsonLine(out, SentenceObject(sentence));
    // Written even when there are no sentences, so the output has at least this one line.
    AppendJsonLine(out, SummaryObject(detail));
    return out;
}
