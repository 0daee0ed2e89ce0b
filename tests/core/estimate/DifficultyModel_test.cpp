// SPDX-License-Identifier: MIT
// The difficulty estimate: feature values worked by hand, the estimate and
// its terms on a small model, undefined and short texts, model files that
// are refused, and the built-in model read back from its data file.
#include "estimate/DifficultyModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "estimate/ModelData.h"
#include "readability/ReadabilityEngine.h"
#include "results/TableColumns.h"

namespace {

// Looks the feature up by key and applies its value function to the counts. An unknown key throws,
// so a mistyped key in a case table ends the test with that key in the message instead of a null
// dereference. An empty result is handed on to the caller.
std::optional<double> Feature(const char* key, const ReadabilityCounts& counts) {
    const EstimateFeature* feature = FindEstimateFeature(key);
    if (feature == nullptr) throw std::logic_error(std::string("no feature ") + key);
    return feature->value(counts);
}

TEST(DifficultyModel, FeaturesOfAMeasuredTextAreWorkedByHand) {
    // Sentences of 6, 3 and 3 words: mean 4, squares 36 + 9 + 9 = 54, so a
    // spread of sqrt(54 / 3 - 16) = sqrt(2). "was taken" makes the second passive.
    const ReadabilityCounts counts = ReadabilityEngine().Measure("The cat sat on the mat. It was taken. We ran home.");
    // The expected values below divide by 12 words and 3 sentences, so another count here stops
    // the test before it reports misleading feature values.
    ASSERT_EQ(counts.words, 12);
    ASSERT_EQ(counts.sentences, 3);
    // Checked apart from the spread: a failure here points to the counting, one in
    // sentence_length_sd alone to the formula.
    EXPECT_EQ(counts.sentenceWordSquares, 54);
    // The last three cases take their numerators from the measured counts, so they check the
    // division by words and not how syllables, characters or unfamiliar words are counted.
    struct Case {
        const char* key;
        double expected;
    } const cases[] = {
        {"sentence_length", 4.0},
        {"log_sentence_length", std::log(4.0)},
        {"sentence_length_sd", std::sqrt(2.0)},
        {"passive_share", 1.0 / 3.0},
        {"syllables_per_word", static_cast<double>(counts.syllables) / 12.0},
        {"characters_per_word", static_cast<double>(counts.characters) / 12.0},
        {"unfamiliar_share", static_cast<double>(counts.unfamiliarWords) / 12.0},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = Feature(c.key, counts);
        ASSERT_TRUE(value) << c.key;
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since the roots and thirds may be
        // rounded differently in the feature's own formula.
        EXPECT_DOUBLE_EQ(*value, c.expected) << c.key;
    }
}

TEST(DifficultyModel, EveryFeatureIsUndefinedWithoutWordsOrSentences) {
    // The test relies on a default ReadabilityCounts having zero words and zero sentences.
    ReadabilityCounts none;
    ReadabilityCounts noSentences;
    // Words without a sentence: even a feature that divides by words alone, such as
    // syllables_per_word, must stay undefined here.
    noSentences.words = 5;
    for (const EstimateFeature& feature : EstimateFeatures()) {
        EXPECT_FALSE(feature.value(none)) << feature.key;
        EXPECT_FALSE(feature.value(noSentences)) << feature.key;
    }
}

// The text also exercises the parser: a comment, a blank line, a carriage return before a newline
// and a double space between fields must all be accepted.
constexpr const char* kSmallModel =
    "# a comment\n"
    "corpus hand-made\r\n"
    "grade_mean 10\n"
    "grade_scale 2\n"
    "\n"
    "feature sentence_length mean 10 scale 5 weight 1.5\n"
    "feature passive_share  mean 0.25 scale 0.5 weight -1\n";

TEST(DifficultyModel, EstimateIsTheConstantPlusItsTerms) {
    const DifficultyModel model(kSmallModel);
    // The corpus line ends in CR LF, so this fails if the carriage return stays in the value.
    EXPECT_EQ(model.Info("corpus"), "hand-made");
    // A key that the model text does not set gives an empty string, not an error.
    EXPECT_EQ(model.Info("date"), "");
    ReadabilityCounts counts;
    // 120 words is above the 100-word limit for reliable estimates, which is why no warning is
    // expected at the end.
    counts.words = 120;
    counts.sentences = 8;  // 15 words a sentence: 2 * 1.5 * (15 - 10) / 5 = 3 grades
    counts.passiveSentences = 4;  // a share of 0.5: 2 * -1 * (0.5 - 0.25) / 0.5 = -1 grade
    const DifficultyEstimate estimate = model.Estimate(counts);
    ASSERT_TRUE(estimate.grade);
    // The constant 10 plus 3 for sentence length minus 1 for the passive share.
    EXPECT_DOUBLE_EQ(*estimate.grade, 12.0);
    EXPECT_DOUBLE_EQ(estimate.constant, 10.0);
    // Terms keep the order of the feature lines in the model text; the indexes below depend on it.
    ASSERT_EQ(estimate.terms.size(), 2u);
    EXPECT_DOUBLE_EQ(*estimate.terms[0].value, 15.0);
    EXPECT_DOUBLE_EQ(*estimate.terms[0].grades, 3.0);
    EXPECT_DOUBLE_EQ(*estimate.terms[1].value, 0.5);
    EXPECT_DOUBLE_EQ(*estimate.terms[1].grades, -1.0);
    EXPECT_TRUE(estimate.warnings.empty());
}

TEST(DifficultyModel, UndefinedAndShortTextsHaveWarnings) {
    const DifficultyModel model(kSmallModel);
    ReadabilityCounts empty;
    ReadabilityCounts shortText;
    // 30 words in 3 sentences is enough to compute each feature, but under the 100-word limit.
    shortText.words = 30;
    shortText.sentences = 3;
    struct Case {
        const char* label;
        ReadabilityCounts counts;
        bool defined;
        const char* warning;
    } const cases[] = {
        {"no words", empty, false, "Estimated Grade: the text has no words, nothing to estimate from"},
        {"short", shortText, true, "Estimated Grade: fewer than 100 words, too short a text to estimate reliably"},
    };
    for (const Case& c : cases) {
        const DifficultyEstimate estimate = model.Estimate(c.counts);
        EXPECT_EQ(estimate.grade.has_value(), c.defined) << c.label;
        // Exactly one warning: the text without words is also shorter than 100 words, yet must not
        // get the second warning too.
        ASSERT_EQ(estimate.warnings.size(), 1u) << c.label;
        EXPECT_EQ(estimate.warnings[0], c.warning) << c.label;
        // An undefined estimate still lists both terms, with their grades left empty, so callers
        // must test each optional before reading it.
        ASSERT_EQ(estimate.terms.size(), 2u) << c.label;
        EXPECT_EQ(estimate.terms[0].grades.has_value(), c.defined) << c.label;
    }
}

TEST(DifficultyModel, RefusesAModelItCannotRead) {
    const std::string head = "grade_mean 10\ngrade_scale 2\n";
    // The message is a fragment to be found in the error text. The last two cases concern the
    // model as a whole, so they expect no line number. In "1,5" the number must fill the whole
    // field; reading it as 1 and dropping the rest would be accepted silently.
    struct Case {
        std::string text;
        const char* message;
    } const cases[] = {
        {head + "feature no_such_thing mean 1 scale 1 weight 1\n", "line 3: no feature is called \"no_such_thing\""},
        {head + "feature passive_share mean x scale 1 weight 1\n", "line 3: \"x\" is not a number"},
        {head + "feature passive_share mean 1 scale 0 weight 1\n", "line 3: the scale of passive_share is not positive"},
        {head + "feature passive_share mean 1 scale 1\n", "line 3: a feature line reads"},
        {head + "feature passive_share mean 1 scale 1 weight 1\nfeature passive_share mean 1 scale 1 weight 1\n",
         "line 4: a feature named twice"},
        {head + "grade_mean 1,5\n", "line 3: \"1,5\" is not a number"},
        {head, "no feature"},
        {"grade_mean 10\nfeature passive_share mean 1 scale 1 weight 1\n", "no grade_mean or grade_scale"},
    };
    for (const Case& c : cases) {
        try {
            // Parsing happens in the constructor, so the next line is reached only if the bad text
            // was accepted. An exception not derived from std::runtime_error, such as the
            // std::invalid_argument of std::stod, is not caught below and fails the test.
            DifficultyModel model(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// The built-in model is the data file as it stands, and writing its numbers
// back in the file's format gives the file's feature lines.
TEST(DifficultyModel, BuiltInModelIsTheDataFile) {
    // Binary mode prevents newline translation, as the comparison below is byte for byte.
    std::ifstream in(LEXIVANE_SOURCE_DIR "/data/estimate/difficulty-model.txt", std::ios::binary);
    ASSERT_TRUE(in) << "data/estimate/difficulty-model.txt cannot be read";
    std::ostringstream file;
    file << in.rdbuf();
    EXPECT_EQ(std::string(DifficultyModelText()), file.str());

    const DifficultyModel& model = DifficultyModel::BuiltIn();
    ASSERT_FALSE(model.Terms().empty());
    EXPECT_FALSE(model.Info("corpus").empty());
    EXPECT_FALSE(model.Info("cv_pair_order").empty());
    for (const DifficultyModel::Term& term : model.Terms()) {
        char line[256];
        // The newlines at both ends make the search match a whole line, not part of a longer one.
        // Changing the spacing or the six decimals in the data file therefore breaks this test,
        // even if the values stay equal.
        std::snprintf(line, sizeof line, "\nfeature %s mean %.6f scale %.6f weight %.6f\n", term.feature->key,
                      term.mean, term.scale, term.weight);
        EXPECT_NE(file.str().find(line), std::string::npos) << line;
    }
}

// The research formats' estimate block adds up: the constant plus every
// feature's grades is the estimated grade.
TEST(DifficultyModel, ResearchColumnsAddUpToTheEstimate) {
    TReadability record;
    record.FileName = "a.txt";
    record.Detail.counts = ReadabilityEngine().Measure(
        "The committee was asked to consider the proposal. It declined, after a long and heated debate that "
        "lasted well into the night. Nobody was surprised.");
    record.Estimate = DifficultyModel::BuiltIn().Estimate(record.Detail.counts);
    ASSERT_TRUE(record.Estimate.grade);
    double sum = 0;
    int grades = 0;
    std::optional<double> estimated;
    for (const TableColumn& column : AllTableColumns()) {
        const std::string key = column.key;
        const std::optional<double> value = ColumnNumber(column, record);
        if (key == "estimated_grade") estimated = value;
        // rfind with position 0 can match only at the start, so this selects keys that begin with
        // grade_from_.
        if (key == "estimated_grade_constant" || key.rfind("grade_from_", 0) == 0) {
            ASSERT_TRUE(value) << key;
            sum += *value;
            // The constant goes into the sum but not into the count, which is compared with the
            // number of model terms.
            grades += key == "estimated_grade_constant" ? 0 : 1;
        }
    }
    ASSERT_TRUE(estimated);
    // A missing column whose grades happen to be 0 would leave the sum right; the count still
    // finds it.
    EXPECT_EQ(grades, static_cast<int>(DifficultyModel::BuiltIn().Terms().size()));
    // Adding the terms in column order may round differently from the model's own sum, hence a
    // tolerance.
    EXPECT_NEAR(sum, *estimated, 1e-9);
    // A record that failed shows nothing of the estimate.
    record.Error = "unreadable";
    // The counts and the estimate are still in the record, so only the error text can make these
    // columns empty.
    for (const TableColumn& column : AllTableColumns()) {
        if (column.group == kEstimateColumns) {
            EXPECT_FALSE(ColumnNumber(column, record)) << column.key;
        }
    }
}

}  // namespace
