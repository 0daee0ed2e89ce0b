// SPDX-License-Identifier: MIT
#include "results/TableColumns.h"

#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>

#include "estimate/DifficultyModel.h"
#include "results/ResultFormat.h"

namespace {

// Reads a plain member that always has a value and widens it to double. The member is a template
// argument, so each column gets its own function with the one signature that a column can store as
// a pointer.
template <auto Member>
std::optional<double> Field(const TReadability& record) {
    return static_cast<double>(record.*Member);
}

// A measure of one of the record's optional groups, reached through the
// members of `Path` in turn; none when the group was not measured.
template <auto Group, auto... Path>
std::optional<double> InGroup(const TReadability& record) {
    const auto& group = record.*Group;
    // A group that was not measured shows as an undefined value; reading through the empty
    // optional would be undefined behaviour.
    if (!group) return std::nullopt;
    // The fold runs from the left: Classic with Word and RootTTR becomes
    // ((*group).*Word).*RootTTR, while Diversity and Sophistication pass a single member.
    return (*group .* ... .* Path);
}

// Fixes the group and leaves the path open, as a classic index is two steps away: first the Word
// or Lemma half, then the index in it.
template <auto... Path>
constexpr auto Classic = &InGroup<&TReadability::ClassicDiversity, Path...>;
template <auto Member>
constexpr auto Sophistication = &InGroup<&TReadability::Sophistication, Member>;
template <auto Member>
constexpr auto Diversity = &InGroup<&TReadability::Diversity, Member>;

// For a member that is itself optional: it is passed on as it is, so empty stays empty, where the
// cast in Field needs a plain number.
template <auto Member>
std::optional<double> Undefinable(const TReadability& record) {
    return record.*Member;
}

std::optional<double> TextDifficulty(const TReadability& record) {
    // The difficulty mirrors the reading ease, 65.5 giving 34.5, and is undefined whenever the
    // reading ease is.
    if (!record.ReadingEase) return std::nullopt;
    return 100.0 - *record.ReadingEase;
}

// Counts pass through double like every other number. Their columns have 0 decimals, which makes
// the jsonl export write them as integers again.
template <auto Member>
std::optional<double> Count(const TReadability& record) {
    return static_cast<double>(record.Detail.counts.*Member);
}

std::optional<double> BlankedCharacters(const TReadability& record) {
    return static_cast<double>(record.Detail.blankedCharacters);
}

// The member is passed on without a cast, unlike in Count, so an optional score keeps its empty
// state.
template <auto Member>
std::optional<double> Formula(const TReadability& record) {
    return record.Detail.formulas.*Member;
}

// A text column's one text, or none when it is empty.
std::vector<std::string> Present(const std::string& text) {
    // An empty text gives an empty list rather than a list with one empty entry, which is what
    // makes the jsonl export write null.
    return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
}

std::vector<std::string> FileName(const TReadability& record) { return {record.FileName}; }
std::vector<std::string> Path(const TReadability& record) { return Present(record.Path); }
std::vector<std::string> ErrorText(const TReadability& record) { return Present(record.Error); }
std::vector<std::string> GradeBand(const TReadability& record) {
    return Present(record.Detail.formulas.daleChallGrade);
}

std::optional<double> EstimatedGrade(const TReadability& record) { return record.Estimate.grade; }
std::optional<double> EstimateConstant(const TReadability& record) {
    if (record.Estimate.terms.empty()) return std::nullopt;  // a record the estimate never saw
    return record.Estimate.constant;
}

// Reads the term at place Index in the record's own list. The test is needed at run time because a
// record can hold fewer terms than there are functions, and none at all when it was never
// estimated.
template <std::size_t Index>
std::optional<double> TermValue(const TReadability& record) {
    if (Index >= record.Estimate.terms.size()) return std::nullopt;
    return record.Estimate.terms[Index].value;
}

// Takes the same place as TermValue, so the two columns of one feature describe the same term.
template <std::size_t Index>
std::optional<double> TermGrades(const TReadability& record) {
    if (Index >= record.Estimate.terms.size()) return std::nullopt;
    return record.Estimate.terms[Index].grades;
}

// Column functions for the model's features by place; a model of more
// features than this is refused where the columns are made.
constexpr std::size_t kMaxEstimateTerms = 12;
using NumberOf = std::optional<double> (*)(const TReadability&);
// Writes out one pair per place: TermValue and TermGrades for place 0, then for place 1, and so
// on. A template's index must be known at compile time, while AddEstimateColumns loops over the
// model's features at run time, so it picks from this ready-made array.
template <std::size_t... I>
constexpr std::array<std::array<NumberOf, 2>, sizeof...(I)> TermFunctions(std::index_sequence<I...>) {
    return {{{TermValue<I>, TermGrades<I>}...}};
}
// Entry i has the value function at [0] and the grades function at [1]; AddEstimateColumns relies
// on that order.
constexpr auto kTermFunctions = TermFunctions(std::make_index_sequence<kMaxEstimateTerms>());

// The estimate's own block: its constant, then each feature's value and its
// grades, named after the built-in model's features.
void AddEstimateColumns(std::vector<TableColumn>& columns) {
    const DifficultyModel& model = DifficultyModel::BuiltIn();
    // Tested before the loop, which would otherwise index kTermFunctions past its 12 entries.
    if (model.Terms().size() > kMaxEstimateTerms) throw std::logic_error("difficulty model of too many features");
    // Kept for the program's life: the columns point into them (a deque never moves its strings).
    static std::deque<std::string>& names = *new std::deque<std::string>();
    columns.push_back({"Estimate Constant", "estimated_grade_constant", kEstimateColumns, ColumnKind::Number, 2,
                       EstimateConstant, nullptr});
    // Columns find their terms by place, so a record's Estimate.terms must stand in the same order
    // as the built-in model's terms, or values would appear under another feature's caption.
    for (std::size_t i = 0; i < model.Terms().size(); ++i) {
        const EstimateFeature& feature = *model.Terms()[i].feature;
        names.push_back(std::string("Grade from ") + feature.caption);
        names.push_back(std::string("grade_from_") + feature.key);
        // Taken after both strings are in: in the first round it is 2, so names[0] is the caption
        // and names[1] the key.
        const std::size_t at = names.size();
        // The feature's value goes under the model's own caption and key with 4 decimals; the
        // column of its grades follows with 2.
        columns.push_back({feature.caption, feature.key, kEstimateColumns, ColumnKind::Number, 4,
                           kTermFunctions[i][0], nullptr});
        columns.push_back({names[at - 2].c_str(), names[at - 1].c_str(), kEstimateColumns, ColumnKind::Number, 2,
                           kTermFunctions[i][1], nullptr});
    }
}

using enum ColumnKind;
using R = TReadability;
using D = TDiversity;
using C = ReadabilityCounts;
using F = ReadabilityFormulas;

// The null last field means no text function, so ColumnTexts gives nothing for such a column. The
// group is the one SetGroups always adds.
TableColumn Measure(const char* caption, const char* key, int decimals,
                    std::optional<double> (*number)(const TReadability&)) {
    return {caption, key, kMeasureColumns, Number, decimals, number, nullptr};
}

TableColumn Of(ColumnGroup group, const char* caption, const char* key, int decimals,
               std::optional<double> (*number)(const TReadability&)) {
    return {caption, key, group, Number, decimals, number, nullptr};
}

using K = TClassicIndices;
using S = TSophistication;

// Sophistication columns share 4 decimals, the mean log frequency as well as the shares.
TableColumn Soph(const char* caption, const char* key, std::optional<double> (*number)(const TReadability&)) {
    return {caption, key, kSophisticationColumns, Number, 4, number, nullptr};
}

}  // namespace

// The nine classic indices of word forms or of lemmas (`kind`).
#define CLASSIC_COLUMNS(caption, key, kind)                                                        \
    Of(kDiversityColumns, caption " Root TTR", key "root_ttr", 4, Classic<kind, &K::RootTTR>),      \
        Of(kDiversityColumns, caption " CTTR", key "cttr", 4, Classic<kind, &K::CTTR>),             \
        Of(kDiversityColumns, caption " Herdan C", key "herdan_c", 4, Classic<kind, &K::HerdanC>),  \
        Of(kDiversityColumns, caption " Uber", key "uber", 2, Classic<kind, &K::Uber>),             \
        Of(kDiversityColumns, caption " Summer", key "summer", 4, Classic<kind, &K::Summer>),       \
        Of(kDiversityColumns, caption " Yule K", key "yule_k", 2, Classic<kind, &K::YuleK>),        \
        Of(kDiversityColumns, caption " Maas a", key "maas_a", 4, Classic<kind, &K::MaasA>),        \
        Of(kDiversityColumns, caption " Maas lgV0", key "maas_lgv0", 4, Classic<kind, &K::MaasLgV0>), \
        Of(kDiversityColumns, caption " MTLD-MA", key "mtld_ma", 2, Classic<kind, &K::MtldMa>)

// The one list of columns, in the order the table shows them. It is built on the first call and
// must not change afterwards, because VisibleColumns hands out pointers into it and ResultTable
// keeps them. File must stay first, as FileOrderedTable sorts by column 0. Keys must be unique, as
// the jsonl export uses them as the names in an object, where a second use would overwrite the
// first value.
const std::vector<TableColumn>& AllTableColumns() {
    // The lambda fills a local vector, which may still move its elements while it grows; pointers
    // are taken only once the static vector is complete.
    static const std::vector<TableColumn> columns = [] {
    std::vector<TableColumn> columns = {
        {"File", "file", kMeasureColumns, Text, 0, nullptr, FileName},
        {"Path", "path", kRecordColumns, Text, 0, nullptr, Path},
        Measure("Reading Ease", "reading_ease", 2, Undefinable<&R::ReadingEase>),
        Measure("Text Difficulty", "text_difficulty", 2, TextDifficulty),
        Measure("Grade Level", "grade_level", 2, Undefinable<&R::GradeLevel>),
        Measure("Sentences", "sentences", 0, Field<&R::Sentences>),
        Measure("ASL", "asl", 2, Field<&R::ASL>),
        Measure("AWL", "awl", 2, Field<&R::AWL>),
        Measure("Tokens", "tokens", 0, Field<&R::Tokens>),
        Measure("Word Types", "word_types", 0, Field<&R::WordTypes>),
        Measure("Lemma Types", "lemma_types", 0, Field<&R::LemmaTypes>),
        Measure("Lemma/Word Ratio", "lemma_word_ratio", 4, Field<&R::LemmaWordRatio>),
        Measure("Word TTR", "word_ttr", 4, Field<&R::WordTTR>),
        Measure("Word STTR", "word_sttr", 4, Field<&R::WordSTTR>),
        Measure("Lemma TTR", "lemma_ttr", 4, Field<&R::LemmaTTR>),
        Measure("Lemma STTR", "lemma_sttr", 4, Field<&R::LemmaSTTR>),
        Of(kDiversityColumns, "Word MSTTR", "word_msttr", 4, Diversity<&D::WordMSTTR>),
        Of(kDiversityColumns, "Word MATTR", "word_mattr", 4, Diversity<&D::WordMATTR>),
        Of(kDiversityColumns, "Word MTLD", "word_mtld", 2, Diversity<&D::WordMTLD>),
        Of(kDiversityColumns, "Word HD-D", "word_hdd", 2, Diversity<&D::WordHDD>),
        Of(kDiversityColumns, "Lemma MSTTR", "lemma_msttr", 4, Diversity<&D::LemmaMSTTR>),
        Of(kDiversityColumns, "Lemma MATTR", "lemma_mattr", 4, Diversity<&D::LemmaMATTR>),
        Of(kDiversityColumns, "Lemma MTLD", "lemma_mtld", 2, Diversity<&D::LemmaMTLD>),
        Of(kDiversityColumns, "Lemma HD-D", "lemma_hdd", 2, Diversity<&D::LemmaHDD>),
        // The classic diversity indices, after the length-robust ones.
        CLASSIC_COLUMNS("Word", "word_", &TClassicDiversity::Word),
        CLASSIC_COLUMNS("Lemma", "lemma_", &TClassicDiversity::Lemma),
        // The sentence count is the measures' "Sentences" column.
        Of(kCountColumns, "Words", "words", 0, Count<&C::words>),
        Of(kCountColumns, "Characters", "characters", 0, Count<&C::characters>),
        Of(kCountColumns, "Syllables", "syllables", 0, Count<&C::syllables>),
        Of(kCountColumns, "Polysyllables", "polysyllables", 0, Count<&C::polysyllables>),
        Of(kCountColumns, "Complex Words", "complex_words", 0, Count<&C::complexWords>),
        Of(kCountColumns, "Unfamiliar Words", "unfamiliar_words", 0, Count<&C::unfamiliarWords>),
        Of(kCountColumns, "Paragraphs", "paragraphs", 0, Count<&C::paragraphs>),
        Of(kCountColumns, "Passive Sentences", "passive_sentences", 0, Count<&C::passiveSentences>),
        Of(kCountColumns, "Blanked Characters", "blanked_characters", 0, BlankedCharacters),
        Of(kFormulaColumns, "SMOG", "smog", 2, Formula<&F::smog>),
        Of(kFormulaColumns, "Coleman-Liau", "coleman_liau", 2, Formula<&F::colemanLiau>),
        Of(kFormulaColumns, "ARI", "ari", 2, Formula<&F::ari>),
        Of(kFormulaColumns, "Gunning Fog", "gunning_fog", 2, Formula<&F::gunningFog>),
        Of(kFormulaColumns, "Dale-Chall", "dale_chall", 2, Formula<&F::daleChall>),
        // The band sorts by the score it comes from.
        {"Dale-Chall Grade", "dale_chall_grade", kFormulaColumns, Text, 0, Formula<&F::daleChall>, GradeBand},
        Of(kFormulaColumns, "Estimated Grade", "estimated_grade", 2, EstimatedGrade),
    };
    // Called from this initialiser alone, so the names it stores are made once, however often the
    // columns are asked for.
    AddEstimateColumns(columns);
    // Lexical sophistication and density, after everything the table had before.
    for (TableColumn column : {
             Soph("Band 1k", "band_1k", Sophistication<&S::Band1k>),
             Soph("Band 2k", "band_2k", Sophistication<&S::Band2k>),
             Soph("Band 3k", "band_3k", Sophistication<&S::Band3k>),
             Soph("Band Academic", "band_academic", Sophistication<&S::BandAcademic>),
             Soph("Band Off-List", "band_off_list", Sophistication<&S::BandOffList>),
             Soph("Band Numbers", "band_numbers", Sophistication<&S::BandNumbers>),
             Soph("Band Names", "band_names", Sophistication<&S::BandNames>),
             Soph("Types Band 1k", "types_band_1k", Sophistication<&S::TypesBand1k>),
             Soph("Types Band 2k", "types_band_2k", Sophistication<&S::TypesBand2k>),
             Soph("Types Band 3k", "types_band_3k", Sophistication<&S::TypesBand3k>),
             Soph("Types Band Academic", "types_band_academic", Sophistication<&S::TypesBandAcademic>),
             Soph("Types Band Off-List", "types_band_off_list", Sophistication<&S::TypesBandOffList>),
             Soph("Mean Log Frequency", "mean_log_frequency", Sophistication<&S::MeanLogFrequency>),
             Soph("Frequency Coverage", "frequency_coverage", Sophistication<&S::FrequencyCoverage>),
             Soph("Sophisticated Types", "sophisticated_types", Sophistication<&S::SophisticatedTypes>),
             Soph("Lexical Density", "lexical_density", Sophistication<&S::LexicalDensity>)}) {
        // The braced list and its elements last only as long as the loop, so each column is copied
        // into the vector.
        columns.push_back(column);
    }
    // A list, not a joined text: the jsonl export writes an array from it, while ColumnDisplayText
    // joins the parts.
    columns.push_back({"Warnings", "warnings", kRecordColumns, TextList, 0, nullptr, RecordWarnings});
    columns.push_back({"Error", "error", kRecordColumns, Text, 0, nullptr, ErrorText});
    return columns;
    }();
    return columns;
}

#undef CLASSIC_COLUMNS

std::vector<const TableColumn*> VisibleColumns(unsigned groups) {
    std::vector<const TableColumn*> visible;
    for (const TableColumn& column : AllTableColumns()) {
        // Groups are bit flags, and one bit in common is enough. The order comes from
        // AllTableColumns, so the flags do not affect it.
        if (column.group & groups) visible.push_back(&column);
    }
    return visible;
}

std::optional<double> ColumnNumber(const TableColumn& column, const TReadability& record) {
    // A failed record may still hold the zeros of a new one, which would look like measured
    // values, so its numbers all count as undefined. The kind is not tested, which lets
    // CompareByColumn get the score behind the Dale-Chall Grade text.
    if (!column.number || !record.Error.empty()) return std::nullopt;
    return column.number(record);
}

std::vector<std::string> ColumnTexts(const TableColumn& column, const TReadability& record) {
    // Error is not tested here, unlike in ColumnNumber: a failed record keeps its file name, path
    // and error text in the table.
    if (!column.texts) return {};
    return column.texts(record);
}

std::string ColumnDisplayText(const TableColumn& column, const TReadability& record,
                              const std::string& decimalSeparator) {
    if (column.kind == ColumnKind::Number) {
        const std::optional<double> value = ColumnNumber(column, record);
        // An undefined value gives an empty cell, and the decimal separator matters for number
        // columns alone.
        return value ? FormatFixed(*value, column.decimals, decimalSeparator) : std::string();
    }
    std::string text;
    // The joining "; " goes in only once the text has content, so "a" and "b" give "a; b" and a
    // single part stays as it is.
    for (const std::string& part : ColumnTexts(column, record)) text += (text.empty() ? "" : "; ") + part;
    return text;
}

std::vector<std::string> RecordWarnings(const TReadability& record) {
    std::vector<std::string> warnings;
    // Diversity comes first, so its list is assigned; the later sources are appended, and this is
    // the order a reader of the table sees. An optional group that was not measured adds nothing.
    if (record.Diversity) warnings = record.Diversity->Warnings;
    if (record.ClassicDiversity) {
        for (const std::string& text : record.ClassicDiversity->Warnings) warnings.push_back(text);
    }
    if (record.Sophistication) {
        for (const std::string& text : record.Sophistication->Warnings) warnings.push_back(text);
    }
    // The formulas and the estimate are plain members of a record, not optional ones, so their
    // warnings are read without a test.
    for (std::string& text : FormulaWarningTexts(record.Detail.formulas.warnings)) warnings.push_back(std::move(text));
    for (const std::string& text : record.Estimate.warnings) warnings.push_back(text);
    return warnings;
}
