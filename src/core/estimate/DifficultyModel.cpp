// SPDX-License-Identifier: MIT
#include "estimate/DifficultyModel.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "estimate/ModelData.h"
#include "readability/ReadabilityFormulas.h"

namespace {

using Counts = ReadabilityCounts;

std::optional<double> PerWord(std::int64_t part, const Counts& c) {
    // Sentences are required too, although only words divide, so a text that lacks either leaves
    // the per-word and the per-sentence features undefined alike.
    if (c.words <= 0 || c.sentences <= 0) return std::nullopt;
    return static_cast<double>(part) / static_cast<double>(c.words);
}

std::optional<double> PerSentence(std::int64_t part, const Counts& c) {
    if (c.words <= 0 || c.sentences <= 0) return std::nullopt;
    return static_cast<double>(part) / static_cast<double>(c.sentences);
}

std::optional<double> SentenceLength(const Counts& c) { return PerSentence(c.words, c); }

std::optional<double> LogSentenceLength(const Counts& c) {
    const std::optional<double> length = SentenceLength(c);
    if (!length) return std::nullopt;
    // The length is above zero here, because PerSentence gives a value only when both counts are
    // positive; the logarithm is therefore finite.
    return std::log(*length);
}

// The population standard deviation of the words per sentence.
std::optional<double> SentenceLengthSpread(const Counts& c) {
    const std::optional<double> mean = SentenceLength(c);
    // The spread is the root of the mean square less the squared mean. Sentences of 4 and 8 words
    // give a mean of 6 and a mean square of 80 / 2 = 40, so the spread is sqrt(40 - 36) = 2.
    const std::optional<double> meanSquare = PerSentence(c.sentenceWordSquares, c);
    if (!mean || !meanSquare) return std::nullopt;
    // With sentences of equal length, rounding can leave the difference slightly below zero, and
    // its root would be NaN.
    return std::sqrt(std::max(0.0, *meanSquare - *mean * *mean));
}

std::optional<double> SyllablesPerWord(const Counts& c) { return PerWord(c.syllables, c); }
std::optional<double> CharactersPerWord(const Counts& c) { return PerWord(c.characters, c); }
std::optional<double> PolysyllableShare(const Counts& c) { return PerWord(c.polysyllables, c); }
std::optional<double> ComplexWordShare(const Counts& c) { return PerWord(c.complexWords, c); }
std::optional<double> UnfamiliarShare(const Counts& c) { return PerWord(c.unfamiliarWords, c); }
std::optional<double> PassiveShare(const Counts& c) { return PerSentence(c.passiveSentences, c); }

[[noreturn]] void Fail(int line, const std::string& why) {
    throw std::runtime_error("difficulty model, line " + std::to_string(line) + ": " + why);
}

double ParseNumber(std::string_view text, int line) {
    double value = 0;
    // from_chars ignores the locale, so the decimal point is a point on every system. It stops at
    // the first character it cannot use, hence the check that it reached the end: "1.5x" is
    // refused. It also accepts "inf" and "nan", which isfinite turns away.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) {
        Fail(line, "\"" + std::string(text) + "\" is not a number");
    }
    return value;
}

// Splits at runs of spaces and tabs. The fields are views into `line` and live only as long as its
// text does.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t begin = line.find_first_not_of(" \t", at);
        if (begin == std::string_view::npos) break;
        // Without a further blank the search gives npos, and min turns that into the end of the
        // line.
        const std::size_t end = std::min(line.find_first_of(" \t", begin), line.size());
        fields.push_back(line.substr(begin, end - begin));
        at = end;
    }
    return fields;
}

// "feature KEY mean M scale S weight W"
DifficultyModel::Term ParseTerm(const std::vector<std::string_view>& fields, int line) {
    // The words and their order are fixed, so the numbers always stand in fields 3, 5 and 7.
    if (fields.size() != 8 || fields[2] != "mean" || fields[4] != "scale" || fields[6] != "weight") {
        Fail(line, "a feature line reads \"feature KEY mean M scale S weight W\"");
    }
    const EstimateFeature* feature = FindEstimateFeature(fields[1]);
    if (feature == nullptr) Fail(line, "no feature is called \"" + std::string(fields[1]) + "\"");
    const DifficultyModel::Term term{feature, ParseNumber(fields[3], line), ParseNumber(fields[5], line),
                                     ParseNumber(fields[7], line)};
    // Estimate divides by the scale, so zero must not get through; a negative one would turn the
    // weight's sign around.
    if (term.scale <= 0) Fail(line, "the scale of " + std::string(fields[1]) + " is not positive");
    return term;
}

}  // namespace

const std::vector<EstimateFeature>& EstimateFeatures() {
    // Built at the first call and not changed afterwards, so pointers to its elements stay valid.
    // Terms keep such pointers and are compared by them.
    static const std::vector<EstimateFeature> features = {
        {"sentence_length", "Words per Sentence", SentenceLength},
        {"log_sentence_length", "Log Words per Sentence", LogSentenceLength},
        {"sentence_length_sd", "Sentence Length Spread", SentenceLengthSpread},
        {"syllables_per_word", "Syllables per Word", SyllablesPerWord},
        {"characters_per_word", "Characters per Word", CharactersPerWord},
        {"polysyllable_share", "Polysyllable Share", PolysyllableShare},
        {"complex_word_share", "Complex Word Share", ComplexWordShare},
        {"unfamiliar_share", "Unfamiliar Word Share", UnfamiliarShare},
        {"passive_share", "Passive Sentence Share", PassiveShare},
    };
    return features;
}

const EstimateFeature* FindEstimateFeature(std::string_view key) {
    for (const EstimateFeature& feature : EstimateFeatures()) {
        if (key == feature.key) return &feature;
    }
    return nullptr;
}

DifficultyModel::DifficultyModel(std::string_view text) {
    bool haveMean = false, haveScale = false;
    int number = 0;
    while (!text.empty()) {
        // The last line may lack its line feed: find gives npos, and min makes the line run to the
        // end of the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Skips the line feed as well, but not beyond the end, where remove_prefix would be
        // undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Blank lines and comments count too, so the number in a message is the line's place in
        // the text.
        ++number;
        // Lets a text with CR LF line ends read like one with LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.empty() || fields[0].front() == '#') continue;
        if (fields[0] == "feature") {
            terms_.push_back(ParseTerm(fields, number));
            // Compares the new term with those before it; a feature listed twice would count twice
            // in the grade.
            for (std::size_t i = 0; i + 1 < terms_.size(); ++i) {
                if (terms_[i].feature == terms_.back().feature) Fail(number, "a feature named twice");
            }
        } else if (fields[0] == "grade_mean" || fields[0] == "grade_scale") {
            if (fields.size() != 2) Fail(number, std::string(fields[0]) + " takes one number");
            const bool mean = fields[0] == "grade_mean";
            (mean ? gradeMean_ : gradeScale_) = ParseNumber(fields[1], number);
            (mean ? haveMean : haveScale) = true;
        } else {
            // Any other first word is a key, and its value is the rest of the line with inner
            // spacing kept: "note  two  words" stores "two  words" under "note". The search finds
            // the key itself, as only blanks can stand before it. A key alone gets an empty value.
            const std::size_t rest = line.find_first_not_of(" \t", line.find(fields[0]) + fields[0].size());
            info_.emplace_back(fields[0], rest == std::string_view::npos ? "" : line.substr(rest));
        }
    }
    // Checked only after the whole text is read, because the lines may come in any order.
    if (terms_.empty()) throw std::runtime_error("difficulty model: no feature");
    if (!haveMean || !haveScale) throw std::runtime_error("difficulty model: no grade_mean or grade_scale");
}

// Never destroyed: nothing is to be released at exit.
const DifficultyModel& DifficultyModel::BuiltIn() {
    // The first call parses the text, and initialising a local static is thread-safe. If parsing
    // throws, the exception reaches the caller and the next call tries again.
    static const DifficultyModel& model = *new DifficultyModel(DifficultyModelText());
    return model;
}

// The first entry with the key wins. An unknown key gives an empty string, the same as a key
// without a value.
std::string DifficultyModel::Info(std::string_view key) const {
    for (const auto& [name, value] : info_) {
        if (name == key) return value;
    }
    return {};
}

DifficultyEstimate DifficultyModel::Estimate(const ReadabilityCounts& counts) const {
    DifficultyEstimate estimate;
    // The constant and the terms' grades add up to the estimate, so a caller can show what each
    // feature contributed.
    estimate.constant = gradeMean_;
    estimate.terms.reserve(terms_.size());
    double grade = gradeMean_;
    bool defined = true;
    for (const Term& term : terms_) {
        // One entry is added for each term, in the model's order and even when its value is
        // undefined, so positions match terms_.
        EstimateTerm& got = estimate.terms.emplace_back();
        got.value = term.feature->value(counts);
        if (!got.value) {
            defined = false;
            // Goes on after an undefined value, so the remaining terms still get their entries,
            // but the sum is then incomplete and not given as a grade.
            continue;
        }
        // The value's distance from its mean, in units of its scale, times the weight, turned into
        // grades. With gradeScale_ 3, weight 0.5, mean 15 and scale 5, a value of 20 adds 3 * 0.5
        // * 5 / 5 = 1.5 grades; on a gradeMean_ of 8 that makes 9.5.
        got.grades = gradeScale_ * term.weight * (*got.value - term.mean) / term.scale;
        grade += *got.grades;
    }
    if (defined && std::isfinite(grade)) {
        estimate.grade = grade;
    } else if (counts.words <= 0) {
        // Tested before the sentences, since an empty text lacks both and the missing words are
        // the plainer reason.
        estimate.warnings.emplace_back("Estimated Grade: the text has no words, nothing to estimate from");
    } else {
        estimate.warnings.emplace_back("Estimated Grade: the text has no sentences, nothing to estimate from");
    }
    // A short text keeps its grade and only gains a warning. Zero words are left out here because
    // they have their own message above.
    if (counts.words > 0 && counts.words < kMinReliableWords) {
        estimate.warnings.push_back("Estimated Grade: fewer than " + std::to_string(kMinReliableWords) +
                                    " words, too short a text to estimate reliably");
    }
    return estimate;
}
