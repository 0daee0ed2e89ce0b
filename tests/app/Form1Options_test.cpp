// SPDX-License-Identifier: MIT
// The Settings tab's options for the diversity measures and the readability
// formulas, the columns they add to the result table, and the file types of
// Save, each file read back by an independent reader.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSpinBox>
#include <cmath>

#include "FormFixture.h"

namespace {

// Drives the form through its own widgets and checks what a run puts in the result table and what
// Save writes to disk. A test sets options, lets Analyze fill the table, and reads it through
// Captions, Column and Cell; Save then writes into the scratch folder, where ReadAll takes the raw
// bytes or ReadBack has a Python script parse the file. Answers to dialogs are queued before the
// action that opens the dialog, and TakeShown collects what was shown, so it is called to clear
// the messages of one step before the next is checked. Some tests use positions in this list as
// column numbers, for example 7 for Tokens.
const QStringList kMeasureCaptions = {
    "File",      "Reading Ease", "Text Difficulty", "Grade Level",      "Sentences",
    "ASL",       "AWL",          "Tokens",          "Word Types",       "Lemma Types",
    "Lemma/Word Ratio", "Word TTR", "Word STTR",    "Lemma TTR",        "Lemma STTR"};
// The order counts as much as the names: the table's captions are compared with the three lists
// joined, so a column moved in the table has to move here too.
const QStringList kDiversityCaptions = {"Word MSTTR",  "Word MATTR",  "Word MTLD",  "Word HD-D",
                                        "Lemma MSTTR", "Lemma MATTR", "Lemma MTLD", "Lemma HD-D",
                                        "Word Root TTR", "Word CTTR", "Word Herdan C", "Word Uber",
                                        "Word Summer", "Word Yule K", "Word Maas a", "Word Maas lgV0",
                                        "Word MTLD-MA", "Lemma Root TTR", "Lemma CTTR", "Lemma Herdan C",
                                        "Lemma Uber", "Lemma Summer", "Lemma Yule K", "Lemma Maas a",
                                        "Lemma Maas lgV0", "Lemma MTLD-MA"};
const QStringList kFormulaCaptions = {"SMOG",       "Coleman-Liau", "ARI",
                                      "Gunning Fog", "Dale-Chall",  "Dale-Chall Grade", "Estimated Grade"};
// Besides being offered to the save dialog, these three strings yield an extension in a test
// below, which takes what follows the '*' and drops one closing bracket. Each therefore needs a
// single '*' and nothing after the bracket.
const QString kXls = "Microsoft Office Excel(*.xls)";
const QString kXlsx = "Excel workbook (*.xlsx)";
const QString kCsv = "CSV (*.csv)";

// A file that cannot be opened yields a text naming its path, so two missing files never compare
// as equal and the failed check shows which one was missing.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read " + path.toUtf8() + ">");
}

// What the independent reader (Python's csv module, openpyxl) makes of `file`.
QByteArray ReadBack(const char* mode, const QString& file) {
    QProcess python;
    python.start("/usr/bin/python3",
                 {LEXIVANE_SOURCE_DIR "/tests/support/read_results.py", mode, file});
    // Waits up to two minutes; the result is also false when the interpreter does not start.
    const bool finished = python.waitForFinished(120000);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
    // After a failure the caller still gets whatever was printed; if that is not JSON, the
    // document is null and its array is empty.
    EXPECT_TRUE(finished && python.exitCode() == 0)
        << "/usr/bin/python3 with openpyxl (Debian python3-openpyxl) must read " << file.toStdString()
        << ": " << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

QJsonDocument ReadBackJson(const char* mode, const QString& file) {
    return QJsonDocument::fromJson(ReadBack(mode, file));
}

// True when `shown` is `value` rounded to the decimals it shows.
bool ShowsValue(const QString& shown, double value) {
    // With "63.4" there is one decimal, so the tolerance is 0.05: 63.44 passes and 63.46 does not.
    // Without a point the tolerance is 0.5. The added 1e-9 absorbs floating-point error when a
    // value lies exactly on the rounding limit.
    const qsizetype point = shown.indexOf('.');
    const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
    return std::abs(shown.toDouble() - value) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

class Form1OptionsTest : public FormFixture {
protected:
    void SetOption(const char* name, bool on) {
        auto* box = Widget<QCheckBox>(name);
        // A click toggles the box, so it is sent only when the state differs from the one wanted.
        if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(box->isChecked(), on) << name;
    }
    // The diversity option must be on first, since the spin box is disabled without it, and
    // `tokens` must lie within 10 to 1000 to be accepted.
    void SetMattrWindow(int tokens) {
        auto* spin = Widget<QSpinBox>("spnMattrWindow");
        // Selecting the old number makes the typed digits replace it instead of joining it; Return
        // then commits the entry.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(tokens));
        QTest::keyClick(spin, Qt::Key_Return);
        ASSERT_EQ(spin->value(), tokens);
    }
    void Analyze() {
        // The folder is chosen only while the list is empty, so a later run keeps the same texts
        // and checks. A text added with WriteText must therefore exist before the first call.
        if (ListCount() == 0) ChooseFolder(texts_);
        Click("btnAnalyze");
        // Drops the messages of the run, so that a later check for no messages concerns the save
        // alone.
        Dialogs::TakeShown();
    }
    // Saves under the typed `name` in the scratch folder with `filter` chosen.
    void Save(const QString& name, const QString& filter) {
        Dialogs::QueueSaveName(dir_.path() + "/" + name, filter);
        Click("btnSave");
    }
    // Gives -1 for a column that is not shown. Callers ask for more than 0, which also rules out
    // the File column.
    int ColumnOf(const QString& caption) const { return Captions().indexOf(caption); }
    // A long sentence of long words: its Gunning Fog is above 10, the others' below.
    void WriteHardText() {
        // By the usual formula, 11 words in one sentence with 10 complex ones give 0.4 * (11 + 100
        // * 10 / 11), about 40.
        WriteText("d.txt",
                  "Extraordinary administrative responsibilities necessitate considerable "
                  "organisational capability and unusually comprehensive communication.\n");
    }
};

TEST_F(Form1OptionsTest, OptionsStartOffAndLeaveTheTableAndItsExportAsBefore) {
    EXPECT_FALSE(Widget<QCheckBox>("chxDiversity")->isChecked());
    EXPECT_FALSE(Widget<QCheckBox>("chxFormulas")->isChecked());
    const auto* window = Widget<QSpinBox>("spnMattrWindow");
    EXPECT_EQ(window->value(), 50);
    EXPECT_EQ(window->minimum(), 10);
    EXPECT_EQ(window->maximum(), 1000);
    EXPECT_FALSE(window->isEnabled());  // it belongs to the diversity option

    // The options are first run switched on, so that the second run proves their columns are
    // removed again and not merely never added.
    SetOption("chxDiversity", true);
    EXPECT_TRUE(window->isEnabled());
    SetOption("chxFormulas", true);
    Analyze();
    ASSERT_EQ(Captions(), kMeasureCaptions + kDiversityCaptions + kFormulaCaptions);

    SetOption("chxDiversity", false);  // off again: nothing of the options is left
    SetOption("chxFormulas", false);
    Analyze();
    EXPECT_EQ(Captions(), kMeasureCaptions);
    // With no filter and no typed extension the file is written as results.xls, which is compared
    // byte for byte.
    Save("results", {});
    // The export of the window before the options existed, for a.txt, b.txt and c.txt.
    EXPECT_EQ(ReadAll(dir_.path() + "/results.xls"), ReadAll(LEXIVANE_TEST_DATA "/app/three-texts-export.xls"));
}

TEST_F(Form1OptionsTest, TheOptionsAddTheirColumnsWithTheirDecimals) {
    SetOption("chxDiversity", true);
    SetOption("chxFormulas", true);
    Analyze();
    const int mattr = ColumnOf("Word MATTR");
    ASSERT_GT(mattr, 0);
    EXPECT_EQ(Column(mattr), QStringList({"", "", ""}));  // no text reaches a window of 50 tokens

    // At the smallest window allowed, only b.txt with its 12 tokens can fill one; the texts of 9
    // and 3 tokens stay blank.
    SetMattrWindow(10);
    Analyze();
    ASSERT_EQ(Column(0), QStringList({"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Cell(0, mattr), "");  // 9 tokens
    EXPECT_EQ(Cell(2, mattr), "");  // 3 tokens
    // The patterns are anchored, so they fix the exact number of decimals, and ^$ demands a blank
    // cell. Coleman-Liau and ARI may carry a minus sign, as short and easy texts can score below
    // zero. Dale-Chall Grade only has to be non-empty.
    const struct {
        const char* caption;
        const char* pattern;
    } kCases[] = {
        {"Word MATTR", R"(^0\.\d{4}$)"},  {"Lemma MATTR", R"(^0\.\d{4}$)"},
        {"Word MSTTR", R"(^$)"},          // under one segment of 100 tokens
        {"Word MTLD", R"(^(\d+\.\d{2})?$)"}, {"Word HD-D", R"(^$)"},  // under 42 tokens
        {"SMOG", R"(^\d+\.\d{2}$)"},      {"Coleman-Liau", R"(^-?\d+\.\d{2}$)"},
        {"ARI", R"(^-?\d+\.\d{2}$)"},     {"Gunning Fog", R"(^\d+\.\d{2}$)"},
        {"Dale-Chall", R"(^\d+\.\d{2}$)"}, {"Dale-Chall Grade", R"(^\S.*$)"},
    };
    for (const auto& c : kCases) {
        const int column = ColumnOf(c.caption);
        ASSERT_GT(column, 0) << c.caption;
        const QString text = Cell(1, column);  // b.txt: 12 tokens
        EXPECT_TRUE(QRegularExpression(c.pattern).match(text).hasMatch()) << c.caption << ": " << text.toStdString();
    }
}

TEST_F(Form1OptionsTest, ANewColumnSortsByValueNotByText) {
    WriteHardText();
    SetOption("chxFormulas", true);
    Analyze();
    const int fog = ColumnOf("Gunning Fog");
    ASSERT_GT(fog, 0);
    // Reads the column afresh on each call, in the row order shown at that moment.
    const auto values = [&] {
        std::vector<double> numbers;
        for (const QString& text : Column(fog)) numbers.push_back(text.toDouble());
        return numbers;
    };
    const std::vector<double> unsorted = values();
    ASSERT_EQ(unsorted.size(), 4u);
    const auto [low, high] = std::minmax_element(unsorted.begin(), unsorted.end());
    // As text "9.50" comes after "10.20", so the two orders differ only if numbers on both sides
    // of 10 are present.
    ASSERT_TRUE(*low < 10 && *high >= 10) << "texts of one and two digits show the order by value";

    ClickHeader(fog);  // first click: descending
    std::vector<double> shown = values();
    // Ascending when read from the back means descending from the front.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << Column(fog).join(' ').toStdString();
    EXPECT_EQ(Column(0).front(), "d.txt");
    ClickHeader(fog);
    shown = values();
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << Column(fog).join(' ').toStdString();
    EXPECT_EQ(Column(0).back(), "d.txt");
}

TEST_F(Form1OptionsTest, AWorkbookHoldsTheTableAsShownAndTheRunsSettings) {
    SetOption("chxDiversity", true);
    SetOption("chxFormulas", true);
    Analyze();
    // Sorting before the save makes the shown order differ from the order by name, so the
    // comparison below proves that the file follows the table.
    ClickHeader(7);  // Tokens, descending: b, a, c
    Save("results", kXlsx);
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());

    const QJsonArray rows = ReadBackJson("cells", dir_.path() + "/results.xlsx").array();
    ASSERT_EQ(rows.size(), 4);
    QStringList header;
    for (const QJsonValue& caption : rows[0].toArray()) header << caption.toString();
    EXPECT_EQ(header, Captions());
    const int ease = ColumnOf("Reading Ease");
    for (int row = 0; row < 3; ++row) {
        const QJsonArray cells = rows[row + 1].toArray();
        EXPECT_EQ(cells[0].toString(), Cell(row, 0));
        // A JSON string converts to 0 here, so a count stored as text would fail the comparison.
        EXPECT_EQ(cells[7].toDouble(), Cell(row, 7).toDouble());  // a number, not a text
        EXPECT_TRUE(ShowsValue(Cell(row, ease), cells[ease].toDouble())) << Cell(row, ease).toStdString();
    }
    const QJsonObject settings = ReadBackJson("settings", dir_.path() + "/results.xlsx").object();
    EXPECT_EQ(settings["Format"].toString(), "xlsx");
    EXPECT_EQ(settings["MATTR window"].toString(), "50");
    EXPECT_EQ(settings["STTR basis and MSTTR segment"].toString(), "100");
    EXPECT_EQ(settings["Texts"].toString(), "3");
}

TEST_F(Form1OptionsTest, ACsvFileHoldsTheTableAsShownWithItsProvenanceBeside) {
    // The comma and the quotes force the name to be quoted and escaped in the CSV file.
    WriteText("d, \"quoted\".txt", "A name with a comma and quotes survives.\n");
    Analyze();
    ClickHeader(0);  // names, descending
    Save("results", kCsv);
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());

    const QJsonArray rows = ReadBackJson("rows", dir_.path() + "/results.csv").array();
    ASSERT_EQ(rows.size(), 5);
    // The columns shown, with each text's path after its name and its
    // warnings and error at the end, as the command line writes them.
    const QJsonArray header = rows[0].toArray();
    // The three extra columns are path, warnings and error, which makes 15 + 3 = 18.
    ASSERT_EQ(header.size(), kMeasureCaptions.size() + 3);
    EXPECT_EQ(header[0].toString(), "file");
    EXPECT_EQ(header[1].toString(), "path");
    EXPECT_EQ(header[2].toString(), "reading_ease");
    EXPECT_EQ(header[header.size() - 2].toString(), "warnings");
    EXPECT_EQ(header[header.size() - 1].toString(), "error");
    const QStringList names = Column(0);
    EXPECT_EQ(names.front(), "d, \"quoted\".txt");
    for (int row = 0; row < 4; ++row) {
        const QJsonArray cells = rows[row + 1].toArray();
        EXPECT_EQ(cells[0].toString(), names[row]);
        EXPECT_EQ(cells[1].toString(), Path(names[row]));
        for (int column = 1; column < kMeasureCaptions.size(); ++column) {
            // The path sits at index 1 of the file, so each measure is one place further right
            // than in the table: Reading Ease is column 1 there and field 2 here.
            const QString csv = cells[column + 1].toString();
            EXPECT_TRUE(ShowsValue(Cell(row, column), csv.toDouble()))
                << names[row].toStdString() << " " << kMeasureCaptions[column].toStdString() << ": "
                << csv.toStdString() << " shown as " << Cell(row, column).toStdString();
        }
    }
    EXPECT_EQ(ReadBack("provenance", dir_.path() + "/results.provenance.json"),
              "basis 100, mattr_window 50, texts 4, format csv\n");
}

// The provenance says which texts were measured: the folders they were
// listed from and, when the filter checked them, its expression; checks
// changed by hand afterwards were not the filter's choice.
TEST_F(Form1OptionsTest, TheProvenanceNamesTheFoldersAndTheFilterThatChoseTheTexts) {
    const QString other = FolderWithOneText("other", "a.txt");  // a second a.txt
    const QString unused = FolderWithOneText("unused", "u.txt");
    ChooseFolder(texts_);
    // Choosing a folder while the list holds texts raises a question, so its answer is queued
    // beforehand; the first folder needs none.
    Dialogs::QueueAnswer(false);  // keep the list
    ChooseFolder(other);
    Dialogs::QueueAnswer(false);
    ChooseFolder(unused);
    Dialogs::TakeShown();
    const auto provenance = [this](const QString& name) {
        Save(name, kCsv);
        EXPECT_TRUE(Dialogs::TakeShown().isEmpty());
        // Cuts ".csv" off the name, so run.csv leads to run.provenance.json.
        QFile file(dir_.path() + "/" + name.chopped(4) + ".provenance.json");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QJsonDocument::fromJson(file.readAll()).object();
    };
    // The cases build on each other. The filter leaves the two a.txt checked; checking u.txt by
    // hand then makes three texts, clears the filter entry and brings in its folder, which was not
    // named while none of its texts was measured.
    const struct {
        QString expression;  // empty: a check changed by hand after the filter
        QJsonValue filter;
        QStringList folders;
        int texts;
    } cases[] = {
        {"/a\\.txt$", "/a\\.txt$", {texts_, other}, 2},
        {"", QJsonValue::Null, {texts_, other, unused}, 3},
    };
    for (const auto& c : cases) {
        if (c.expression.isEmpty()) {
            ToggleWithSpace(ListCount() - 1);  // u.txt, by hand
        } else {
            Filter(c.expression);
        }
        Click("btnAnalyze");
        Dialogs::TakeShown();
        const QJsonObject object = provenance("run.csv");
        EXPECT_EQ(object["filter"], c.filter) << c.expression.toStdString();
        EXPECT_EQ(object["folders"].toVariant().toStringList(), c.folders) << c.expression.toStdString();
        EXPECT_EQ(object["texts"].toInt(), c.texts) << c.expression.toStdString();
        // The two a.txt stay apart by their paths.
        const QJsonArray rows = ReadBackJson("rows", dir_.path() + "/run.csv").array();
        QStringList paths;
        for (int row = 1; row < rows.size(); ++row) paths << rows[row].toArray()[1].toString();
        EXPECT_TRUE(paths.contains(Path("a.txt")) && paths.contains(other + "/a.txt")) << paths.join(' ').toStdString();
        // Without this the second save would meet an existing run.csv, and the check for no
        // messages would fail on the overwrite question.
        QFile::remove(dir_.path() + "/run.csv");
    }
}

TEST_F(Form1OptionsTest, EachTypeGetsItsExtensionAndAFailedWriteKeepsTheOldFile) {
    Analyze();
    // An extension is added only when none was typed. A typed one is kept in its own letter case,
    // even where it disagrees with the chosen filter.
    const struct {
        QString filter, typed, written;
    } kNames[] = {
        {kXlsx, "book", "book.xlsx"},  {kXlsx, "Book.XLSX", "Book.XLSX"},
        {kCsv, "table", "table.csv"},  {kCsv, "table.xls", "table.xls"},
        {kXls, "sheet.xlsx", "sheet.xlsx"},  // a typed known extension chooses the format
    };
    for (const auto& c : kNames) {
        Save(c.typed, c.filter);
        EXPECT_TRUE(QFileInfo::exists(dir_.path() + "/" + c.written)) << c.written.toStdString();
    }
    EXPECT_TRUE(Dialogs::TakeShown().isEmpty());

    for (const QString& filter : {kXls, kXlsx, kCsv}) {
        // From "CSV (*.csv)" the part after '*' is ".csv)", and dropping the last character leaves
        // ".csv".
        const QString name = "kept" + filter.section('*', 1).chopped(1);  // kept.xls, kept.xlsx, kept.csv
        const QString path = dir_.path() + "/" + name;
        {
            // The inner scope closes the file, so "keep" is on disk before the permissions change.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("keep");
        }
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));  // refused even for root
        // Agreeing to overwrite lets the save go on to the write itself, so the failure comes from
        // there and not from a refusal.
        Dialogs::QueueAnswer(true);  // overwrite it
        Save(name, filter);
        const QStringList shown = Dialogs::TakeShown();
        ASSERT_EQ(shown.size(), 2) << name.toStdString();  // the question, then the failure
        EXPECT_TRUE(shown[1].contains(name)) << shown[1].toStdString();
        EXPECT_EQ(ReadAll(path), "keep") << name.toStdString();
    }
    // A CSV file that could not be written leaves no provenance file behind either.
    EXPECT_FALSE(QFileInfo::exists(dir_.path() + "/kept.provenance.json"));
    EXPECT_EQ(Column(0).size(), 3);
}

}  // namespace

namespace {

TEST_F(Form1OptionsTest, LettersBeyondAsciiKeepAccentedWordsWholeWhenChecked) {
    const auto* box = Widget<QCheckBox>("chxUnicodeLetters");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), "Letters beyond ASCII");
    // The box must be wide enough to show its whole caption.
    EXPECT_LE(box->sizeHint().width(), box->width());
    // The escapes are the UTF-8 bytes of the two accented letters. A hex escape runs on over any
    // hex digits that follow, so a letter from a to f directly after one would be swallowed; the
    // space and the "v" here end them.
    WriteText("d.txt", "The caf\xC3\xA9 was na\xC3\xAFve.\n");
    Analyze();
    const int tokens = ColumnOf("Tokens");
    ASSERT_GT(tokens, 0);
    EXPECT_EQ(Column(tokens), QStringList({"9", "12", "3", "5"}));  // "caf", "na", "ve" without the option
    SetOption("chxUnicodeLetters", true);
    // The counts change only through a new run. The, café, was and naïve now make 4 tokens, where
    // The, caf, was, na and ve made 5; the other three texts keep their counts.
    Analyze();
    EXPECT_EQ(Column(tokens), QStringList({"9", "12", "3", "4"}));
}

}  // namespace
