// SPDX-License-Identifier: MIT
// Tables of texts: every format gives each row the figures of the same text
// in a file of its own; missing columns and damaged tables are refused by
// name, within bounded memory.
#include "tables/TableOfTexts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "ScopedTextLimit.h"
#include "TestFiles.h"
#include "analysis/TextMeasurer.h"
#include "errors/BoundaryError.h"
#include "lemma/Lemmatiser.h"
#include "tables/XlsxSheet.h"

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

// An .xlsx package of the given parts, around `sheet` (the rows of its
// first sheet, "Texts") and `strings` (the body of its shared strings part
// when not empty).
void WriteXlsx(const fs::path& path, const std::string& rows, const std::string& strings = "",
               const std::string& sharedCount = "") {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"_rels/.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                                "\"><sheets><sheet name=\"Texts\" r:id=\"rId1\"/><sheet name=\"Second\" "
                                "r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + main + "\"><sheetData>" + rows + "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\" count=\"" + sharedCount + "\" uniqueCount=\"" +
                                     sharedCount + "\">" + strings + "</sst>"},
    };
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : parts) {
        if (name == "xl/sharedStrings.xml" && strings.empty() && sharedCount.empty()) continue;
        zip_source_t* source = zip_source_buffer(zip, content.data(), content.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(zip), 0);  // reads the buffers, which live until here
}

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
    std::vector<TextEntry> Entries(const fs::path& table, const std::string& id = "id",
                                   const std::string& sheet = "") {
        return TableEntries(table.string(), *TableFormatOf(table.string()), {"text", id, sheet});
    }
    // The BoundaryError that reading `table` throws, checked to name it.
    BoundaryError Refusal(const fs::path& table, const std::string& id = "", const std::string& sheet = "") {
        try {
            Entries(table, id, sheet);
        } catch (const BoundaryError& error) {
            EXPECT_NE(std::string(error.what()).find(table.filename().string()), std::string::npos) << error.what();
            return error;
        }
        ADD_FAILURE() << "no error";
        return BoundaryError(ErrorKind::Failed, "none");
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

// The committed table, in each of its four forms (made by
// tests/data/tables/make-tables.py), gives the same rows with the same
// names and figures, each those of the text in a file of its own.
TEST_F(TableOfTextsTest, OneTableInEveryFormatGivesIdenticalRows) {
    const fs::path data = fs::path(LEXIVANE_TEST_DATA) / "tables";
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"first", "The cat sat on the mat. It was happy, and so were we."},
        {"quotes", "She said \"no\". Then she left, the door banging behind her!"},
        {"accents", "A caf\xC3\xA9 in Z\xC3\xBCrich \xE2\x80\x9Copened\xE2\x80\x9D today \xE2\x80\x93 at last."},
        {"empty", ""},
        {"7", "1863"},
        {"formula", "Two and two make four. Yes, they do."},
        {"flag", "TRUE"},
    };
    for (const char* form : {"table.csv", "table.tsv", "table.jsonl", "table.xlsx"}) {
        SCOPED_TRACE(form);
        const std::vector<TextEntry> entries = Entries(data / form);
        ASSERT_EQ(entries.size(), rows.size());
        TextMeasurer measurer(settings_, {});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(entries[i].source->Bytes(), rows[i].second) << rows[i].first;
            const TextMeasurement m = measurer.Measure(entries[i]);
            EXPECT_EQ(m.record.FileName, rows[i].first);
            EXPECT_EQ(Figures(m), FileFigures(rows[i].first + ".txt", rows[i].second)) << rows[i].first;
        }
    }
    EXPECT_EQ(TableColumnNames((data / "table.xlsx").string(), TableFormat::Xlsx),
              (std::vector<std::string>{"id", "text", "n"}));
    EXPECT_EQ(TableColumnNames((data / "table.xlsx").string(), TableFormat::Xlsx, "Other"),
              std::vector<std::string>{"body"});
    EXPECT_EQ(TableSheetNames((data / "table.xlsx").string()), (std::vector<std::string>{"Texts", "Other"}));
    EXPECT_EQ(TableColumnNames((data / "table.jsonl").string(), TableFormat::Jsonl),
              (std::vector<std::string>{"id", "n", "text"}));  // JSON keys in order of name
}

TEST_F(TableOfTextsTest, SheetIsChosenByNameAndAnUnknownOneIsRefusedNamingTheSheets) {
    const fs::path data = fs::path(LEXIVANE_TEST_DATA) / "tables";
    const std::vector<TextEntry> entries =
        TableEntries((data / "table.xlsx").string(), TableFormat::Xlsx, {"body", "", "Other"});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].source->Bytes(), "Another sheet holds this text.");
    EXPECT_EQ(entries[0].source->Name(), "table.xlsx:2");
    EXPECT_EQ(entries[0].path, (data / "table.xlsx").string() + ":2");
    const std::string message = Refusal(data / "table.xlsx", "", "Missing").what();
    EXPECT_NE(message.find("no sheet \"Missing\"; its sheets: \"Texts\", \"Other\""), std::string::npos) << message;
}

// Cells are placed by their references (or follow the one before), a cell
// of formatting only is empty, a row without values is no record, and the
// escapes of characters XML cannot hold are decoded.
TEST_F(TableOfTextsTest, SheetCellsArePlacedByReference) {
    const fs::path table = scratch_.path() / "placed.xlsx";
    WriteXlsx(table,
              "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>id</t></is></c><c t=\"s\"><v>0</v></c></row>"
              "<row r=\"3\"><c r=\"C3\" t=\"s\"><v>1</v></c><c r=\"B3\"><v>0.5</v></c></row>"
              "<row r=\"4\"><c r=\"B4\" s=\"3\"/><c r=\"C4\" s=\"3\"/></row>"
              "<row><c r=\"A5\" t=\"e\"><v>#N/A</v></c><c r=\"B5\" t=\"b\"><v>0</v></c></row>"
              "<row r=\"9\"><c r=\"B9\" t=\"inlineStr\"><is><t>x</t></is></c></row>",
              "<si><t>text</t></si><si><r><t>Line_x000D_</t></r><r><t>\nnext _x005F_x000D_</t></r></si>");
    const std::vector<TextEntry> entries = Entries(table, "id");
    ASSERT_EQ(entries.size(), 3u);
    const struct {
        std::string path, name, text;
    } expected[] = {
        {":3", "0.5", "Line\r\nnext _x000D_"},
        {":5", "FALSE", ""},
        {":9", "x", ""},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].path, table.string() + expected[i].path);
        EXPECT_EQ(entries[i].source->Name(), expected[i].name);
        EXPECT_EQ(entries[i].source->Bytes(), expected[i].text);
    }
}

TEST_F(TableOfTextsTest, HostileWorkbooksAreRefusedByNameInBoundedMemory) {
    const ScopedTextLimit limit(4096);  // stands for the gigabyte of a text
    const std::string header = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>text</t></is></c>"
                               "<c r=\"B1\" t=\"inlineStr\"><is><t>other</t></is></c></row>";
    const std::string huge(5000, 'a');
    const struct {
        std::string name, rows, strings;
        ErrorKind kind;
        std::string said;
    } cases[] = {
        {"hugecell.xlsx", header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>" + huge + "</t></is></c></row>",
         "", ErrorKind::TooLarge, "row 2"},
        {"hugeother.xlsx", header + "<row r=\"2\"><c r=\"B2\"><v>" + huge + "</v></c></row>", "",
         ErrorKind::TooLarge, "row 2, column 2"},
        {"hugeshared.xlsx", header, "<si><r><t>" + huge + "</t></r></si>", ErrorKind::TooLarge, "shared string 0"},
        {"unshared.xlsx", header + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>", "<si><t>one</t></si>",
         ErrorKind::Damaged, "row 2, column 1 names shared string \"1\", but the workbook has 1"},
        {"wide.xlsx", header + "<row r=\"2\"><c r=\"XFE2\"><v>1</v></c></row>", "", ErrorKind::Damaged,
         "beyond the last column"},
        {"nocolumn.xlsx", header, "", ErrorKind::Damaged, "no column \"id\"; its columns: \"text\", \"other\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteXlsx(scratch_.path() / c.name, c.rows, c.strings);
        const BoundaryError error = Refusal(scratch_.path() / c.name, c.name == "nocolumn.xlsx" ? "id" : "");
        EXPECT_EQ(error.kind(), c.kind) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos) << error.what();
    }
}

// The declared count of shared strings is never trusted: no room is made
// for four billion strings that are not there.
TEST_F(TableOfTextsTest, SharedStringsThatLieAboutTheirCountAreReadAsTheyAre) {
    const fs::path table = scratch_.path() / "lying.xlsx";
    WriteXlsx(table,
              "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c></row>",
              "<si><t>text</t></si><si><t>The only text.</t></si>", "4294967295");
    const std::vector<TextEntry> entries = Entries(table, "");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].source->Bytes(), "The only text.");
}

// A sheet part that unpacks far beyond what its packed bytes could hold (made
// by make-tables.py) is refused as the ZIP limits of the Word readers refuse it.
TEST_F(TableOfTextsTest, ZipBombIsRefusedByName) {
    const BoundaryError error = Refusal(fs::path(LEXIVANE_TEST_DATA) / "tables" / "bomb.xlsx");
    EXPECT_EQ(error.kind(), ErrorKind::Hostile) << error.what();
    EXPECT_NE(std::string(error.what()).find("ZIP bomb"), std::string::npos) << error.what();
}

// A read whose stop asks for it ends at that look, as stopped rather than as
// a failure of the table; the reads look while they go, not only at the
// start, so a large table is given up promptly.
TEST_F(TableOfTextsTest, AStoppedReadEndsAtTheLookThatAskedForIt) {
    std::vector<Row> rows;
    std::string sheet = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>";
    std::string strings = "<si><t>id</t></si><si><t>text</t></si>";
    for (int i = 0; i < 20000; ++i) {
        const std::string n = std::to_string(i), r = std::to_string(i + 2);
        rows.push_back({"row" + n, "Row " + n + " holds a short sentence of its own."});
        sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>" + rows.back().id +
                 "</t></is></c><c r=\"B" + r + "\" t=\"s\"><v>" + std::to_string(i + 2) + "</v></c></row>";
        strings += "<si><t>" + rows.back().text + "</t></si>";
    }
    const fs::path xlsx = scratch_.path() / "large.xlsx";
    WriteXlsx(xlsx, sheet, strings);
    const fs::path csv = Write("large.csv", Csv(rows, "\r\n")), tsv = Write("large.tsv", Tsv(rows)),
                   jsonl = Write("large.jsonl", Jsonl(rows));
    const TableColumns columns{"text", "id", ""};
    const struct {
        std::string name;
        std::function<void(const TableStop&)> read;
    } cases[] = {
        {"csv", [&](const TableStop& stop) { TableEntries(csv.string(), TableFormat::Csv, columns, stop); }},
        {"tsv", [&](const TableStop& stop) { TableEntries(tsv.string(), TableFormat::Tsv, columns, stop); }},
        {"jsonl",
         [&](const TableStop& stop) { TableEntries(jsonl.string(), TableFormat::Jsonl, columns, stop); }},
        {"xlsx", [&](const TableStop& stop) { TableEntries(xlsx.string(), TableFormat::Xlsx, columns, stop); }},
        {"xlsx columns (shared strings)",
         [&](const TableStop& stop) { TableColumnNames(xlsx.string(), TableFormat::Xlsx, "", stop); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int looks = 0;
        const auto stopAt = [&looks](int look) { return [&looks, look] { return ++looks == look; }; };
        ASSERT_NO_THROW(c.read(stopAt(0)));
        EXPECT_GT(looks, 2) << "a whole read looks at its stop while it goes";
        looks = 0;
        try {
            c.read(stopAt(2));
            ADD_FAILURE() << "the read was not stopped";
        } catch (const TableReadStopped& stopped) {
            EXPECT_EQ(looks, 2);
            EXPECT_STREQ(stopped.what(), "the read of the table was stopped");
        } catch (const std::exception& other) {
            ADD_FAILURE() << "a stop taken for a failure: " << other.what();
        }
    }
}

// The descriptors of this process open on `path`.
int DescriptorsOpenOn(const fs::path& path) {
    const fs::path file = fs::canonical(path);
    int count = 0;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (fs::read_symlink(fd.path(), error) == file) ++count;
    }
    return count;
}

// A thread reads a table's rows through the table kept open from row to row
// (opening it anew for each row cost more than reading the row), closed when
// a row of another table comes or the thread ends. A table changed since it
// was opened (here: a row appended in place) is read as it is now.
TEST_F(TableOfTextsTest, RowsReadOnAThreadShareOneOpenTable) {
    const fs::path csv = Write("kept.csv", Csv(kRows, "\n")), tsv = Write("kept.tsv", Tsv(kRows));
    const std::vector<TextEntry> rows = Entries(csv), others = Entries(tsv);
    ASSERT_EQ(rows.size(), kRows.size());
    std::thread([&] {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].source->Bytes(), kRows[i].text);
            EXPECT_EQ(DescriptorsOpenOn(csv), 1) << "after row " << i;
        }
        EXPECT_EQ(others[1].source->Bytes(), kRows[1].text);
        EXPECT_EQ(DescriptorsOpenOn(csv), 0);
        EXPECT_EQ(DescriptorsOpenOn(tsv), 1);
        std::ofstream(tsv, std::ios::binary | std::ios::app) << "later\tA row added.\n";
        EXPECT_EQ(others[2].source->Bytes(), kRows[2].text);
        EXPECT_EQ(DescriptorsOpenOn(tsv), 1);
    }).join();
    EXPECT_EQ(DescriptorsOpenOn(tsv), 0);
}

// A table saved anew (written aside and renamed over the old one, as editors
// save) and listed again is read as it is now, not through the old table that
// a thread kept open from the listing before.
TEST_F(TableOfTextsTest, ATableListedAgainIsReadAsItIsNow) {
    const fs::path csv = Write("saved.csv", Csv(kRows, "\n"));
    const std::vector<TextEntry> before = Entries(csv);
    std::vector<TextEntry> after;
    std::thread([&] {
        EXPECT_EQ(before[0].source->Bytes(), kRows[0].text);
        const fs::path saved = Write("saved.csv.new", "id,text\nfirst,Saved anew.\n");
        fs::rename(saved, csv);
        after = Entries(csv);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].source->Bytes(), "Saved anew.");
    }).join();
}

TEST_F(TableOfTextsTest, TextOfStandardInputIsMeasuredAsAFile) {
    const std::string text = kRows[2].text + "\r\nAnd more.";
    TextMeasurer measurer(settings_, {});
    const TextMeasurement m = measurer.Measure(EntryOfBytes("-", text));
    EXPECT_EQ(Figures(m), FileFigures("stdin.txt", text));
    EXPECT_EQ(m.record.FileName, "-");
}

}  // namespace
