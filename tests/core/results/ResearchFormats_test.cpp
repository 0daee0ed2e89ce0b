// SPDX-License-Identifier: MIT
// The research formats written from the result table: CSV quoting and
// numbers, JSON Lines values, the provenance object; none depends on the
// process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <regex>

#include "GeneratedLocale.h"
#include "estimate/DifficultyModel.h"
#include "results/CsvFile.h"
#include "results/JsonLines.h"
#include "results/Provenance.h"

namespace {

// Fills one record with values that are awkward to write and passes it through the result table to
// the CSV and JSON Lines writers. Provenance objects are built directly and checked both as JSON
// and as rows for a sheet. The expected texts pin the order of keys, full precision, and how an
// undefined value looks in each format. One test writes everything twice, before and after a
// change of locale, and expects the same bytes.
TReadability Record(const std::string& name) {
    TReadability record;
    record.FileName = name;
    record.Path = "/t/" + name;
    // A third has no finite decimal form, so it shows how many digits are written.
    record.ReadingEase = 1.0 / 3;
    record.GradeLevel = 0.0;
    record.Tokens = 1520;
    record.Sentences = 17.0f;
    record.WordTTR = 0.1;
    record.Diversity = TDiversity{};
    // So small that rounding to a few decimals would make it 0; it has to survive as 1e-07.
    record.Diversity->WordMTLD = 1e-7;
    record.Diversity->Warnings = {"42 tokens or more needed for HD-D"};
    record.Detail.counts.words = 1520;
    record.Detail.formulas.daleChall = 7.25;
    record.Detail.formulas.daleChallGrade = "7-8";
    return record;
}

// The final true keeps the rows of texts that failed, which the JSON Lines test relies on.
ResultTable Table(TTReadabilityArray records) { return FileOrderedTable(std::move(records), kAllColumnGroups, true); }

// Line `n` (0-based) of CR LF separated content.
std::string Line(const std::string& content, std::size_t n) {
    std::size_t start = 0;
    // Each step jumps over one CR LF, 2 characters, so n = 0 is the header and n = 1 the first
    // record. The content must hold at least n line ends.
    for (std::size_t i = 0; i < n; ++i) start = content.find("\r\n", start) + 2;
    return content.substr(start, content.find("\r\n", start) - start);
}

TEST(CsvContent, QuotesOnlyWhatNeedsItAndEndsLinesWithCrLf) {
    struct Case {
        const char* name;
        const char* field;
    } const cases[] = {
        {"plain.txt", "plain.txt,"},
        {"a, b.txt", "\"a, b.txt\","},
        {"say \"hi\".txt", "\"say \"\"hi\"\".txt\","},
        {"two\nlines.txt", "\"two\nlines.txt\","},
        {"tab\there \xC3\xA9.txt", "tab\there \xC3\xA9.txt,"},
    };
    // A comma, a quote or a line feed puts the field in quotes, and a quote inside is doubled: say
    // "hi".txt becomes "say ""hi"".txt". A tab or a non-ASCII letter changes nothing.
    for (const Case& c : cases) {
        const std::string content = CsvContent(Table({Record(c.name)}));
        // The file name is the first column, so its field starts right after the header's CR LF.
        // The expected text includes the comma that follows, which proves where the field ends.
        EXPECT_EQ(content.substr(content.find("\r\n") + 2, std::string(c.field).size()), c.field) << c.name;
        EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
    }
}

TEST(CsvContent, HeaderOfKeysAndUnroundedNumbers) {
    const std::string content = CsvContent(Table({Record("a.txt")}));
    const std::string header = Line(content, 0);
    EXPECT_EQ(header.substr(0, 30), "file,path,reading_ease,text_di");
    EXPECT_EQ(header.substr(header.size() - 15), ",warnings,error");  // no separator after the last
    const std::string row = Line(content, 1);
    // Text difficulty is 100 minus the reading ease, 99.66666666666667, and a grade of 0.0 is
    // written as plain 0 and not left empty.
    const std::string start = "a.txt,/t/a.txt,0.3333333333333333,99.66666666666667,0,";
    EXPECT_EQ(row.substr(0, start.size()), start);
    EXPECT_NE(row.find(",1520,"), std::string::npos) << row;
    EXPECT_NE(row.find(",0.1,"), std::string::npos) << row;
    EXPECT_NE(row.find(",,1e-07,,"), std::string::npos) << row;  // undefined MATTR empty, MTLD in full
    // A record the estimate never saw: its estimate block (the grade, the
    // constant and two columns per feature) is empty; so are the sixteen
    // sophistication columns of a record measured without them.
    const std::string end = ",7-8," + std::string(2 + 2 * DifficultyModel::BuiltIn().Terms().size() + 16, ',') +
                            "42 tokens or more needed for HD-D,";  // no error
    // Every empty column adds one comma. With four features that is 2 + 2 * 4 + 16 = 26 commas
    // between the Dale-Chall grade and the warnings, and the row ends in a comma because the error
    // after it is empty.
    EXPECT_EQ(row.substr(row.size() - end.size()), end);
}

TEST(JsonLinesContent, NullForUndefinedIntegersForCountsListsForWarnings) {
    // The byte FF cannot occur in UTF-8, so this name has to be repaired before it can stand in
    // JSON.
    TReadability failed = Record("bad\xFF.txt");
    failed.Error = "Cannot read it";
    const std::string content = JsonLinesContent(Table({Record("a.txt"), failed}));
    // Rows are ordered by file name, so a.txt is the first line and the failed text the second.
    // The line feed stays with the first part, because the last expected part ends in it.
    const std::size_t split = content.find('\n');
    const std::string good = content.substr(0, split + 1), bad = content.substr(split + 1);
    const std::string start = "{\"file\":\"a.txt\",\"path\":\"/t/a.txt\",\"reading_ease\":0.3333333333333333,";
    EXPECT_EQ(good.substr(0, start.size()), start);
    const char* expectedParts[] = {"\"tokens\":1520,", "\"sentences\":17,", "\"word_ttr\":0.1,", "\"word_mattr\":null,",
                                   "\"word_mtld\":1e-07,", "\"words\":1520,", "\"dale_chall\":7.25,",
                                   "\"dale_chall_grade\":\"7-8\",",
                                   "\"warnings\":[\"42 tokens or more needed for HD-D\"],\"error\":null}\n"};
    for (const char* part : expectedParts) EXPECT_NE(good.find(part), std::string::npos) << part << " in " << good;
    // A failed text: its error, no measures, a name that is not UTF-8 kept readable.
    const std::string replaced = "{\"file\":\"bad\xEF\xBF\xBD.txt\",";
    EXPECT_EQ(bad.substr(0, replaced.size()), replaced);
    // The helper gave this record a reading ease of a third; the error is what turns it into null.
    EXPECT_NE(bad.find("\"reading_ease\":null,"), std::string::npos) << bad;
    EXPECT_NE(bad.find("\"error\":\"Cannot read it\"}"), std::string::npos) << bad;
}

TEST(ResearchFormats, AreTheSameUnderACommaLocale) {
    const ResultTable table = Table({Record("a.txt")});
    Provenance provenance;
    provenance.mattrWindow = 75;
    // Written before the locale changes, to serve as the expected texts afterwards.
    const std::string csv = CsvContent(table), jsonl = JsonLinesContent(table);
    const std::string json = ProvenanceJson(provenance);
    ASSERT_TRUE(testlocale::UseForThisProcess("de_DE"));
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    // Makes sure the comma is really in force; otherwise the comparisons below would pass without
    // testing anything.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(CsvContent(table), csv);
    EXPECT_EQ(JsonLinesContent(table), jsonl);
    EXPECT_EQ(ProvenanceJson(provenance), json);
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
}

TEST(Provenance, OneJsonObjectAndTheSameSettingsForASheet) {
    Provenance provenance;
    provenance.version = "9.8";
    // 365 days after the epoch is 1 January 1971, since 1970 was no leap year. The pattern below
    // leaves the clock time and the offset open, as they depend on the time zone.
    provenance.started = 86400 * 365;
    provenance.format = "csv";
    provenance.basis = 200;
    provenance.mattrWindow = 100;
    provenance.filter = "ch[0-9]";
    provenance.folders = {"/t/a", "/t/b \"c\""};
    provenance.lemmaLists = true;
    provenance.texts = 3;
    const std::string json = ProvenanceJson(provenance);
    EXPECT_EQ(json.back(), '\n');
    EXPECT_EQ(json.find('\n'), json.size() - 1);
    // regex_match has to cover the whole text, so a key added, dropped or moved fails here. The
    // raw strings need the delimiter re because the pattern itself contains a bracket followed by
    // a quote, which would end a plain raw string.
    const std::regex expected(
        R"re(\{"program":"Lexivane","version":"9.8","run_started":"1971-01-0[12]T\d\d:\d\d:\d\d[+-]\d\d:\d\d",)re"
        R"re("format":"csv","basis":200,"mattr_window":100,"codepage":"chosen by content \(GBK or Windows-1252\)",)re"
        R"re("folders":\["/t/a","/t/b \\"c\\""\],"list":null,"filter":"ch\[0-9\]","word_lists":false,"lemma_lists":true,"unicode_letters":false,"texts":3,"cite_as":"Lexivane \(version 9.8\).*"\}\n)re");
    EXPECT_TRUE(std::regex_match(json, expected)) << json;

    const auto rows = ProvenanceRows(provenance);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"STTR basis and MSTTR segment", "200"}));
    EXPECT_EQ(rows[7], (std::pair<std::string, std::string>{"Folders", "/t/a; /t/b \"c\""}));
    // An unset text list is null in the JSON but an empty cell in the sheet.
    EXPECT_EQ(rows[8], (std::pair<std::string, std::string>{"Text list", ""}));
    EXPECT_EQ(rows[9].second, "ch[0-9]");
    EXPECT_EQ(rows[11].second, "yes");
    EXPECT_EQ(rows[2].second.substr(0, 8), "1971-01-");
}

TEST(Provenance, NamesTheWordListsOfASophisticationRun) {
    Provenance provenance;
    provenance.version = "9.8";
    provenance.wordBands = "NGSL 1.2 + NAWL 1.0";
    provenance.wordFrequency = "SUBTLEX-US 2.0.0";
    const std::string json = ProvenanceJson(provenance);
    EXPECT_NE(json.find(R"("texts":0,"word_bands":"NGSL 1.2 + NAWL 1.0","word_frequency":"SUBTLEX-US 2.0.0","cite_as")"),
              std::string::npos)
        << json;
    const auto rows = ProvenanceRows(provenance);
    // The two word lists add two rows to the 15 of a run without them, and the bands take index
    // 14, which was the last row there.
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[14], (std::pair<std::string, std::string>{"Word bands", "NGSL 1.2 + NAWL 1.0"}));
}

}  // namespace
