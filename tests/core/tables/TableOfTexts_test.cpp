// SPDX-License-Identifier: MIT
// Tables of texts: every format gives each row the figures of the same text
// in a file of its own; missing columns and damaged tables are refused by
// name, within bounded memory.
#include "tables/TableOfTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "ScopedTextLimit.h"
#include "TestFiles.h"
#include "analysis/TextMeasurer.h"
#include "errors/BoundaryError.h"
#include "lemma/Lemmatiser.h"

namespace fs = std::filesystem;

namespace {

struct Row {
    std::string id, text;
};

// Texts a CSV must quote (commas, quotes), characters beyond ASCII, an empty
// cell, a text of numbers only.
const std::vector<Row> kRows = {
    {"first", "The cat sat on the mat. It was happy, and so were we."},
    {"quotes", "She said \"no\". Then she left, the door banging behind her!"},
    {"accents", "A caf\xC3\xA9 in Z\xC3\xBCrich \xE2\x80\x9Copened\xE2\x80\x9D today \xE2\x80\x93 at last."},
    {"empty", ""},
    {"numbers", "1863 1864 1865"},
};

std::string CsvField(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Csv(const std::vector<Row>& rows, const std::string& lineEnd) {
    std::string csv = "\xEF\xBB\xBFnumber,text,id" + lineEnd;  // a byte-order mark, honoured
    for (std::size_t i = 0; i < rows.size(); ++i) {
        csv += std::to_string(i) + "," + CsvField(rows[i].text) + "," + rows[i].id + lineEnd;
    }
    return csv;
}

std::string Tsv(const std::vector<Row>& rows) {
    std::string tsv = "id\ttext\n";
    for (const Row& row : rows) tsv += row.id + "\t" + row.text + "\n";
    return tsv;
}

std::string Jsonl(const std::vector<Row>& rows) {
    std::string jsonl;
    for (const Row& row : rows) jsonl += nlohmann::json{{"text", row.text}, {"id", row.id}, {"n", 1}}.dump() + "\n";
    return jsonl;
}

// What a measurement comes to, in one string to compare.
std::string Figures(const TextMeasurement& m) {
    std::ostringstream out;
    const TReadability& r = m.record;
    out.precision(17);
    out << m.error << '|' << r.ReadingEase.value_or(-1) << '|' << r.GradeLevel.value_or(-1) << '|' << r.Sentences << '|' << r.ASL << '|'
        << r.AWL << '|' << r.Tokens << '|' << r.WordTypes << '|' << r.LemmaTypes << '|' << r.WordSTTR << '|'
        << r.Detail.blankedCharacters << '|' << m.statisticsMeasured << '|' << m.wordList.content << '|'
        << m.lemmaList.content;
    return out.str();
}

class TableOfTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadArrays();
        settings_.wordLists = settings_.lemmaLists = true;
    }
    void TearDown() override { FreeArrays(); }
    fs::path Write(const std::string& name, const std::string& bytes) {
        return testfiles::WriteFile(scratch_.path() / name, bytes);
    }
    std::string FileFigures(const std::string& name, const std::string& text) {
        TextMeasurer measurer(settings_, {});
        return Figures(measurer.Measure({Write(name, text).string()}));
    }
    std::vector<TextEntry> Entries(const fs::path& table, const std::string& id = "id") {
        return TableEntries(table.string(), *TableFormatOf(table.string()), {"text", id});
    }
    testfiles::ScratchDir scratch_{"tables"};
    RunSettings settings_;
};

TEST_F(TableOfTextsTest, EachFormatGivesEachRowTheFiguresOfItsOwnFile) {
    std::vector<std::string> expected;
    for (const Row& row : kRows) expected.push_back(FileFigures(row.id + ".txt", row.text));
    const std::vector<fs::path> tables = {Write("t.csv", Csv(kRows, "\r\n")), Write("lf.CSV", Csv(kRows, "\n")),
                                          Write("t.tsv", Tsv(kRows)), Write("t.jsonl", Jsonl(kRows))};
    for (const fs::path& table : tables) {
        SCOPED_TRACE(table.filename().string());
        const std::vector<TextEntry> entries = Entries(table);
        ASSERT_EQ(entries.size(), kRows.size());
        TextMeasurer measurer(settings_, {});
        const int firstRow = table.extension() == ".jsonl" ? 1 : 2;  // after the header row
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            const TextMeasurement m = measurer.Measure(entries[i]);
            EXPECT_EQ(Figures(m), expected[i]) << kRows[i].id;
            EXPECT_EQ(m.record.FileName, kRows[i].id);
            EXPECT_EQ(m.record.Path, table.string() + ":" + std::to_string(firstRow + static_cast<int>(i)));
        }
    }
}

TEST_F(TableOfTextsTest, QuotedFieldsHoldLineBreaksAndRowsWithoutIdAreNamedByPlace) {
    const std::string text = "First line, \"quoted\"\r\nsecond line.\n\nA new paragraph.";
    const fs::path table = Write("lines.csv", "text\r\n" + CsvField(text) + "\r\n\r\n" + CsvField("Next.") + "\r\n");
    const std::vector<TextEntry> entries = Entries(table, "");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].source->Bytes(), text);
    TextMeasurer measurer(settings_, {});
    const TextMeasurement first = measurer.Measure(entries[0]);
    EXPECT_EQ(Figures(first), FileFigures("lines.txt", text));
    EXPECT_EQ(first.record.FileName, "lines.csv:2");
    EXPECT_EQ(measurer.Measure(entries[1]).record.FileName, "lines.csv:3");  // the empty line is no row
}

TEST_F(TableOfTextsTest, IdsNameNoFoldersForTheLists) {
    const fs::path table = Write("ids.tsv", "id\ttext\n../up\tx\na/b\ty\n");
    const std::vector<TextEntry> entries = Entries(table);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].source->Name(), ".._up");
    EXPECT_EQ(entries[1].source->Name(), "a_b");
}

TEST_F(TableOfTextsTest, MissingColumnIsRefusedNamingTheTableAndItsColumns) {
    const struct {
        std::string name, content, id, shown;
    } cases[] = {
        {"cols.csv", "name,body\nx,y\n", "", "\"name\", \"body\""},
        {"cols.tsv", "text\tbody\nx\ty\n", "key", "\"text\", \"body\""},
        {"cols.jsonl", "{\"body\": \"x\", \"name\": \"y\"}\n", "", "\"body\", \"name\""},
        {"none.csv", "", "", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path table = Write(c.name, c.content);
        try {
            Entries(table, c.id);
            ADD_FAILURE() << "no error";
        } catch (const BoundaryError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.shown), std::string::npos) << message;
        }
    }
}

TEST_F(TableOfTextsTest, DamagedTablesAreRefusedByNameInBoundedMemory) {
    const ScopedTextLimit limit(4096);  // stands for the gigabyte of a text
    const struct {
        std::string name, content;
        ErrorKind kind;
        std::string said;
    } cases[] = {
        // An unclosed quote swallowing the rest of a large table.
        {"huge.csv", "text\n\"" + std::string(100000, 'a') + "\n", ErrorKind::TooLarge, "row 2"},
        {"unclosed.csv", "text\nok\n\"never closed\n", ErrorKind::Damaged, "row 3"},
        {"hugeid.tsv", "text\tid\nx\t" + std::string(kLongestTableName + 1, 'i') + "\n", ErrorKind::TooLarge, "row 2"},
        {"notjson.jsonl", "{\"text\": \"x\"}\n[1, 2]\n", ErrorKind::Damaged, "line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Entries(Write(c.name, c.content), c.name == "hugeid.tsv" ? "id" : "");
            ADD_FAILURE() << "no error";
        } catch (const BoundaryError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.kind(), c.kind) << message;
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.said), std::string::npos) << message;
        }
    }
}

TEST_F(TableOfTextsTest, TextOfStandardInputIsMeasuredAsAFile) {
    const std::string text = kRows[2].text + "\r\nAnd more.";
    TextMeasurer measurer(settings_, {});
    const TextMeasurement m = measurer.Measure(EntryOfBytes("-", text));
    EXPECT_EQ(Figures(m), FileFigures("stdin.txt", text));
    EXPECT_EQ(m.record.FileName, "-");
}

}  // namespace
