// SPDX-License-Identifier: MIT
// The result table model: column groups and captions, cell texts, sorting by
// the records' values, rows of failed texts.
#include "results/ResultTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A measured record named `name` with MTLD `mtld` (empty: undefined) and
// SMOG `smog`.
TReadability Record(const std::string& name, std::optional<double> mtld, std::optional<double> smog = 5.0) {
    TReadability record;
    record.FileName = name;
    record.Path = "/texts/" + name;
    // The diversity block has to exist before its fields can be set through the arrow. The fields
    // not set here, such as HD-D, stay undefined and give the empty cells tested below.
    record.Diversity = TDiversity{};
    record.Diversity->WordMTLD = mtld;
    record.Diversity->WordMATTR = 0.72345;
    record.Detail.counts.words = 120;
    record.Detail.blankedCharacters = 3;
    record.Detail.formulas.smog = smog;
    // Kept one above SMOG and undefined together with it, so both columns put the rows in the same
    // order.
    record.Detail.formulas.daleChall = smog ? std::optional<double>(*smog + 1) : std::nullopt;
    // The text contains the record's name, so sorting by this text would give the order of the
    // names and not that of the scores. The sort test depends on that difference.
    record.Detail.formulas.daleChallGrade = smog ? "grade of " + name : "";
    return record;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : "|") + text;
    return joined;
}

// The file names of the rows, in display order.
std::string RowNames(const ResultTable& table) {
    // Record(row) counts rows as they are displayed, so this list changes with each sort.
    std::vector<std::string> names;
    for (int row = 0; row < table.RowCount(); ++row) names.push_back(table.Record(row).FileName);
    return Joined(names);
}

int ColumnOf(const ResultTable& table, const std::string& caption) {
    for (int column = 0; column < table.ColumnCount(); ++column) {
        if (table.Column(column).caption == caption) return column;
    }
    // Records a failure and then returns column 0, which exists, so the caller can go on without
    // an index out of range.
    ADD_FAILURE() << "no column " << caption;
    return 0;
}

constexpr const char* kMeasureCaptions =
    "File|Reading Ease|Text Difficulty|Grade Level|Sentences|ASL|AWL|Tokens|Word Types|Lemma Types|"
    "Lemma/Word Ratio|Word TTR|Word STTR|Lemma TTR|Lemma STTR";

TEST(ResultTable, ShowsTheMeasuresAndTheGroupsAskedFor) {
    const std::string measures = kMeasureCaptions;
    const std::string diversity =
        "Word MSTTR|Word MATTR|Word MTLD|Word HD-D|Lemma MSTTR|Lemma MATTR|Lemma MTLD|Lemma HD-D|"
        "Word Root TTR|Word CTTR|Word Herdan C|Word Uber|Word Summer|Word Yule K|Word Maas a|Word Maas lgV0|"
        "Word MTLD-MA|Lemma Root TTR|Lemma CTTR|Lemma Herdan C|Lemma Uber|Lemma Summer|Lemma Yule K|Lemma Maas a|"
        "Lemma Maas lgV0|Lemma MTLD-MA";
    const std::string counts = "Words|Characters|Syllables|Polysyllables|Complex Words|Unfamiliar Words|Paragraphs|"
                               "Passive Sentences|Blanked Characters";
    const std::string formulas = "SMOG|Coleman-Liau|ARI|Gunning Fog|Dale-Chall|Dale-Chall Grade|Estimated Grade";
    struct Case {
        unsigned groups;
        std::string expected;
    } const cases[] = {
        {kMeasureColumns, measures},
        {0, measures},  // the measures are always shown
        {kDiversityColumns, measures + "|" + diversity},
        {kCountColumns | kFormulaColumns, measures + "|" + counts + "|" + formulas},
        {kTableColumnGroups, measures + "|" + diversity + "|" + counts + "|" + formulas},
    };
    ResultTable table({Record("a.txt", 40.0)});
    for (const Case& c : cases) {
        // The same table is used for all the cases, so this also shows that the groups are
        // replaced and not added up: the counts case comes after the diversity case and has no
        // diversity columns.
        table.SetGroups(c.groups);
        EXPECT_EQ(Joined(table.Captions()), c.expected) << "groups " << c.groups;
        EXPECT_EQ(table.ColumnCount(), static_cast<int>(table.Captions().size()));
    }
}

TEST(ResultTable, ResearchColumnsHaveTheirKeysInOrder) {
    // The full set has columns the on-screen groups lack: the path, the parts of the estimate, the
    // word bands, the warnings and the error.
    const ResultTable table({Record("a.txt", 40.0)}, kAllColumnGroups, true);
    std::vector<std::string> keys;
    for (int column = 0; column < table.ColumnCount(); ++column) keys.emplace_back(table.Column(column).key);
    // The CSV header and the JSON Lines names use these keys, so renaming or moving one changes
    // the files that are written.
    EXPECT_EQ(Joined(keys),
              "file|path|reading_ease|text_difficulty|grade_level|sentences|asl|awl|tokens|word_types|lemma_types|"
              "lemma_word_ratio|word_ttr|word_sttr|lemma_ttr|lemma_sttr|word_msttr|word_mattr|word_mtld|word_hdd|"
              "lemma_msttr|lemma_mattr|lemma_mtld|lemma_hdd|word_root_ttr|word_cttr|word_herdan_c|word_uber|"
              "word_summer|word_yule_k|word_maas_a|word_maas_lgv0|word_mtld_ma|lemma_root_ttr|lemma_cttr|"
              "lemma_herdan_c|lemma_uber|lemma_summer|lemma_yule_k|lemma_maas_a|lemma_maas_lgv0|lemma_mtld_ma|"
              "words|characters|syllables|polysyllables|complex_words|"
              "unfamiliar_words|paragraphs|passive_sentences|blanked_characters|smog|coleman_liau|ari|gunning_fog|"
              "dale_chall|dale_chall_grade|estimated_grade|estimated_grade_constant|log_sentence_length|"
              "grade_from_log_sentence_length|sentence_length_sd|grade_from_sentence_length_sd|unfamiliar_share|"
              "grade_from_unfamiliar_share|passive_share|grade_from_passive_share|band_1k|band_2k|band_3k|"
              "band_academic|band_off_list|band_numbers|band_names|types_band_1k|types_band_2k|types_band_3k|"
              "types_band_academic|types_band_off_list|mean_log_frequency|frequency_coverage|sophisticated_types|"
              "lexical_density|warnings|error");
}

TEST(ResultTable, CellsShowTheColumnsDecimalsAndNothingWhereUndefined) {
    // 40.126 with two decimals shows as 40,13, and 0.72345 with four as 0,7235, the half rounded
    // up. The second record has neither MTLD nor formulas, so its cells are empty and not 0.
    ResultTable table({Record("a.txt", 40.126), Record("b.txt", std::nullopt, std::nullopt)}, kTableColumnGroups);
    struct Case {
        int row;
        const char* caption;
        const char* expected;
    } const cases[] = {
        {0, "Word MATTR", "0,7235"}, {0, "Word MTLD", "40,13"}, {1, "Word MTLD", ""},  {0, "Word HD-D", ""},
        {0, "Words", "120"},         {0, "Blanked Characters", "3"}, {0, "SMOG", "5,00"}, {1, "SMOG", ""},
        {0, "Dale-Chall Grade", "grade of a.txt"}, {1, "Dale-Chall Grade", ""}, {0, "File", "a.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.DisplayText(c.row, ColumnOf(table, c.caption), ","), c.expected) << c.caption << " row " << c.row;
    }
    // Number gives the stored value and not the rounded cell, 40.126 against 40,13. A text column
    // has no number even when its cell is filled.
    EXPECT_EQ(table.Number(0, ColumnOf(table, "Word MTLD")), 40.126);
    EXPECT_EQ(table.Number(0, ColumnOf(table, "Dale-Chall Grade")), std::nullopt);
}

TEST(ResultTable, SortsNewColumnsByValueUndefinedLastAndFlipsWithEachClick) {
    // MTLD is 9.5 for a and d, 10.25 for c, 100 for e and undefined for b. SMOG is 5 for a by
    // default, 6 for c, 12 for d and 1 for e, which makes Dale-Chall 6, 7, 13 and 2.
    ResultTable table({Record("a", 9.5), Record("b", std::nullopt, std::nullopt), Record("c", 10.25, 6.0),
                       Record("d", 9.5, 12.0), Record("e", 100.0, 1.0)},
                      kTableColumnGroups);
    struct Case {
        const char* caption;
        int clicks;
        const char* expected;
    } const cases[] = {
        {"Word MTLD", 0, "a|d|c|e|b"},  // 100 after 10.25: values, not text; blanks last
        {"Word MTLD", 1, "e|c|a|d|b"},  // and last again
        {"SMOG", 0, "e|a|c|d|b"},
        {"Dale-Chall Grade", 2, "e|a|c|d|b"},  // the band sorts by its score
        {"Dale-Chall Grade", 3, "d|c|a|e|b"},
        {"File", 1, "e|d|c|b|a"},
    };
    for (const Case& c : cases) {
        // An even click count sorts upwards and an odd one downwards. The table is not reset
        // between cases. a and d tie on MTLD and stay a before d in both directions, so sorting
        // downwards is not simply the upward order reversed.
        table.Sort(ColumnOf(table, c.caption), c.clicks);
        EXPECT_EQ(RowNames(table), c.expected) << c.caption << " after " << c.clicks << " clicks";
    }
}

TEST(ResultTable, SortsATextColumnIgnoringCaseAndKeepsTiesInTheirOrder) {
    // The MTLD values serve as marks here: the two records named a differ only in 1.0 and 2.0,
    // which tells them apart after sorting.
    ResultTable table({Record("b", 1.0), Record("A", 1.0), Record("a", 1.0), Record("C", 1.0), Record("a", 2.0)},
                      kMeasureColumns);
    table.Sort(ColumnOf(table, "File"), 0);
    EXPECT_EQ(RowNames(table), "A|a|a|b|C");
    // A, a and a are equal when case is ignored, so they keep the order they were given in, and
    // row 1 is the a with 1.0.
    EXPECT_EQ(table.Record(1).Diversity->WordMTLD, 1.0);
    table.Sort(ColumnOf(table, "File"), 1);
    EXPECT_EQ(RowNames(table), "C|b|A|a|a");
    // Downwards the three equal names move as a block behind C and b, with their own order
    // unchanged, so the a with 1.0 is now in row 3.
    EXPECT_EQ(table.Record(3).Diversity->WordMTLD, 1.0);
}

TEST(ResultTable, AFailedTextHasARowOnlyWhereAsked) {
    TReadability failed = Record("bad.txt", 40.0);
    failed.Error = "Cannot read \"bad.txt\"";
    // A real figure is set on purpose, so the empty cell checked below must come from the error
    // and not from a missing value.
    failed.ReadingEase = 50;
    const TTReadabilityArray records = {Record("z.txt", 40.0), failed};
    // With false the failed text gets no row; with true, below, it gets one.
    EXPECT_EQ(RowNames(FileOrderedTable(records, kMeasureColumns, false)), "z.txt");

    const ResultTable all = FileOrderedTable(records, kAllColumnGroups, true);
    // bad.txt comes first although it was second in the array, because rows are ordered by file
    // name. The check is fatal, since the lines after it rely on rows 0 and 1.
    ASSERT_EQ(RowNames(all), "bad.txt|z.txt");
    EXPECT_EQ(all.DisplayText(0, ColumnOf(all, "Error"), "."), "Cannot read \"bad.txt\"");
    EXPECT_EQ(all.DisplayText(0, ColumnOf(all, "Reading Ease"), "."), "");  // not measured, not 0
    EXPECT_EQ(all.DisplayText(1, ColumnOf(all, "Error"), "."), "");
    EXPECT_EQ(all.DisplayText(0, ColumnOf(all, "Path"), "."), "/texts/bad.txt");
}

TEST(ResultTable, ExportRowsFollowTheSortAndTheSeparator) {
    ResultTable table({Record("b.txt", 1.0), Record("a.txt", 2.0)}, kDiversityColumns);
    // One click sorts downwards, so a.txt with 2.0 goes above b.txt with 1.0, the reverse of the
    // order given. By file name a.txt would also be first, but only when sorted upwards.
    table.Sort(ColumnOf(table, "Word MTLD"), 1);
    const auto rows = table.ExportRows(",");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "a.txt");
    EXPECT_EQ(rows[0][ColumnOf(table, "Word MTLD")], "2,00");
    // An exported row has one cell for each visible column, so it lines up with the captions.
    EXPECT_EQ(rows[1].size(), static_cast<std::size_t>(table.ColumnCount()));
}

}  // namespace
