// SPDX-License-Identifier: MIT
#include "results/XlsxWorkbook.h"

#include <locale.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>

#include "errors/BoundaryError.h"
#include "errors/NameForMessage.h"
#include "results/AtomicFile.h"
#include "results/TemporaryFiles.h"
#include "text/Utf.h"

namespace fs = std::filesystem;

namespace {

// A sheet column is never wider than this many characters.
constexpr std::size_t kMaxColumnWidth = 60;
// The characters a cell holds.
constexpr std::size_t kMaxCellCharacters = 32767;

// Counts the header row too. It is atomic so that SetWorkbookRowLimit may store a new limit while
// another thread is building a workbook.
std::atomic<std::size_t> rowLimit{kWorkbookMaxRows};

// Ends each failure raised in this file's own helpers: the message names the workbook the user
// asked for, not the temporary file the library really writes to. Callers rely on it not
// returning, so they use a pointer without a further test after it.
[[noreturn]] void Fail(const fs::path& path, ErrorKind kind, const std::string& reason) {
    throw BoundaryError(kind, "Cannot write the workbook \"" + NameForMessage(path.string()) + "\": " + reason);
}

// Every status of the library is checked: it drops a cell it refuses and
// carries on.
void Check(lxw_error error, const fs::path& path) {
    if (error != LXW_NO_ERROR) Fail(path, ErrorKind::Failed, lxw_strerror(error));
}

// A temporary file that libxlsxwriter writes the workbook to; removed at
// the end, and on SIGINT or SIGTERM.
class ScratchFile {
public:
    // Only the name is kept: the library opens the file by its path, so the descriptor is closed
    // at once. `shown` serves the error message alone.
    explicit ScratchFile(const fs::path& shown) {
        std::string name;
        const int fd =
            CreateTemporaryFile(AT_FDCWD, (fs::temp_directory_path() / "lexivane-xlsx-").string(), name, registered_, 0600);
        if (fd < 0) {
            // Saved first, because building the message may call functions that change errno.
            const int error = errno;
            Fail(shown, ErrorKindOfErrno(error), "cannot make a temporary file: " + std::string(std::strerror(error)));
        }
        ::close(fd);
        path_ = name;
    }
    // The body runs before the members are destroyed, so the file is removed while registered_
    // still exists.
    ~ScratchFile() {
        // With an error code, remove reports a failure there instead of throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    std::optional<RegisteredTemporary> registered_;
};

// The C locale's numbers for this thread while it lives: the library prints
// numbers with printf, which would otherwise put a comma locale's separator
// into the file.
class CNumericLocale {
public:
    // c_ must stay declared before previous_, whose initializer reads it. uselocale changes the
    // calling thread only, so the whole use of the library has to stay on the thread that made
    // this object.
    CNumericLocale() : c_(::newlocale(LC_ALL_MASK, "C", nullptr)), previous_(c_ ? ::uselocale(c_) : nullptr) {
        if (!c_) throw std::runtime_error("Cannot switch to the C locale to write the workbook");
    }
    // The old locale goes back in place before c_ is freed, as a locale must not be freed while a
    // thread uses it.
    ~CNumericLocale() {
        ::uselocale(previous_);
        ::freelocale(c_);
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

// Cuts well-formed UTF-8 `text` to `limit` characters; false when it is no longer.
bool CutToCharacters(std::string& text, std::size_t limit) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so a cut falls only where a
    // character starts. With limit 2, the four bytes of "aéb" count a and é, then stop at b, at
    // offset 3, and leave "aé".
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        if (characters++ == limit) {
            text.resize(at);
            return true;
        }
    }
    return false;
}

// Holds the library's workbook from its start to its closing. The sheets and formats belong to
// book_ and are freed with it, so their pointers are of no use after Close. The sheets appear in
// the order they are added, and Close comes last, since it is what writes the file and reports
// whether that worked.
class Workbook {
public:
    Workbook(const fs::path& file, const fs::path& shown) : book_(workbook_new(file.c_str())), shown_(shown) {
        if (!book_) Fail(shown_, ErrorKind::Failed, "the library cannot start it");
        bold_ = workbook_add_format(book_);
        if (!bold_) Fail(shown_, ErrorKind::Failed, "the library cannot add a format");
        format_set_bold(bold_);
    }
    ~Workbook() {
        // Reached with a workbook still open only when an exception cut the work short; closing
        // then frees the library's memory, and its status is dropped because the first error is
        // already on its way.
        if (book_) workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void AddResults(const ResultTable& table);
    void AddSettings(const std::vector<std::pair<std::string, std::string>>& settings);

    // Writes the file.
    void Close() {
        const lxw_error error = workbook_close(book_);
        // Cleared before the status is checked: workbook_close frees the workbook even when it
        // fails, and Check may throw, after which the destructor would close it a second time.
        book_ = nullptr;
        Check(error, shown_);
    }

private:
    lxw_worksheet* AddSheet(const char* name) {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, name);
        if (!sheet) Fail(shown_, ErrorKind::Failed, std::string("the library cannot add the sheet ") + name);
        return sheet;
    }
    // One format per number of decimals, made on first use and shared by all cells that need it,
    // rather than a new one per cell. For 2 decimals the pattern is "0.00", for 0 it is "0".
    lxw_format* NumberFormat(int decimals) {
        // A reference to the map's slot, null when just inserted, so that assigning to it below
        // also stores the new format.
        lxw_format*& format = numberFormats_[decimals];
        if (!format) {
            format = workbook_add_format(book_);
            if (!format) Fail(shown_, ErrorKind::Failed, "the library cannot add a format");
            const std::string pattern = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
            format_set_num_format(format, pattern.c_str());
        }
        return format;
    }
    // The texts of a row's text cells, cut to a cell's characters; the
    // warnings cell says which were cut.
    std::vector<std::string> RowTexts(const ResultTable& table, int row, int warningsColumn) const;

    lxw_workbook* book_;
    fs::path shown_;
    lxw_format* bold_ = nullptr;
    std::map<int, lxw_format*> numberFormats_;
};

// Gives one string per column, so that a column's number is also its index here; those of number
// columns stay empty. `warningsColumn` is -1 when the table has no such column, and then cuts are
// made without a note.
std::vector<std::string> Workbook::RowTexts(const ResultTable& table, int row, int warningsColumn) const {
    std::vector<std::string> texts(static_cast<std::size_t>(table.ColumnCount()));
    std::string notes;
    for (int column = 0; column < table.ColumnCount(); ++column) {
        if (table.Column(column).kind == ColumnKind::Number) continue;
        std::string& text = texts[static_cast<std::size_t>(column)];
        // Repaired before cutting, because CutToCharacters finds the characters by their lead
        // bytes and needs well-formed UTF-8.
        text = ReplaceInvalidUtf8(table.DisplayText(row, column, "."));
        // The warnings cell waits until after the loop, since the notes on the other columns still
        // have to go into it.
        if (column != warningsColumn && CutToCharacters(text, kMaxCellCharacters)) {
            notes += std::string(notes.empty() ? "" : "; ") + table.Column(column).key + " cut to " +
                     std::to_string(kMaxCellCharacters) + " characters (csv and jsonl hold it whole)";
        }
    }
    if (warningsColumn >= 0) {
        std::string& warnings = texts[static_cast<std::size_t>(warningsColumn)];
        // Measured before the notes are added, so this note speaks of the table's own warnings
        // being too long.
        if (CountCodePoints(warnings) > kMaxCellCharacters) {
            notes += std::string(notes.empty() ? "" : "; ") + "warnings cut to " +
                     std::to_string(kMaxCellCharacters) + " characters";
        }
        // The notes come first, so that cutting the cell keeps them.
        if (!notes.empty()) warnings = notes + (warnings.empty() ? "" : "; ") + warnings;
        CutToCharacters(warnings, kMaxCellCharacters);
    }
    return texts;
}

void Workbook::AddResults(const ResultTable& table) {
    lxw_worksheet* sheet = AddSheet("Results");
    std::vector<std::size_t> widths;
    // Found by key in the header loop, before RowTexts needs it for the first row.
    int warningsColumn = -1;
    for (int column = 0; column < table.ColumnCount(); ++column) {
        const TableColumn& shown = table.Column(column);
        if (std::string_view(shown.key) == "warnings") warningsColumn = column;
        widths.push_back(CountCodePoints(shown.caption));
        Check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column), shown.caption, bold_), shown_);
    }
    for (int row = 0; row < table.RowCount(); ++row) {
        // Sheet row 0 holds the captions, so table row 0 goes to sheet row 1.
        const auto cellRow = static_cast<lxw_row_t>(row + 1);
        const std::vector<std::string> texts = RowTexts(table, row, warningsColumn);
        for (int column = 0; column < table.ColumnCount(); ++column) {
            const auto col = static_cast<lxw_col_t>(column);
            const TableColumn& shown = table.Column(column);
            const std::size_t at = static_cast<std::size_t>(column);
            if (shown.kind == ColumnKind::Number) {
                const std::optional<double> value = table.Number(row, column);
                // An undefined number writes nothing, which leaves the cell empty rather than 0.
                if (!value) continue;
                // The width follows the rounded text the reader sees, while the cell gets the full
                // double below.
                widths[at] = std::max(widths[at], table.DisplayText(row, column, ".").size());
                Check(worksheet_write_number(sheet, cellRow, col, *value, NumberFormat(shown.decimals)), shown_);
            } else if (!texts[at].empty()) {
                widths[at] = std::max(widths[at], CountCodePoints(texts[at]));
                Check(worksheet_write_string(sheet, cellRow, col, texts[at].c_str(), nullptr), shown_);
            }
        }
    }
    // Done after the rows, when the widest text of each column is known. The cap comes before the
    // margin of 2: a widest text of 9 characters gives width 11, one of 80 gives 62.
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        Check(worksheet_set_column(sheet, col, col, static_cast<double>(std::min(widths[column], kMaxColumnWidth) + 2),
                                   nullptr),
              shown_);
    }
    // Keeps the first row in view while scrolling, and no column.
    worksheet_freeze_panes(sheet, 1, 0);
}

void Workbook::AddSettings(const std::vector<std::pair<std::string, std::string>>& settings) {
    lxw_worksheet* sheet = AddSheet("Settings");
    Check(worksheet_write_string(sheet, 0, 0, "Setting", bold_), shown_);
    Check(worksheet_write_string(sheet, 0, 1, "Value", bold_), shown_);
    // The lengths of the two captions, "Setting" and "Value", as the least widths.
    std::size_t widths[2] = {7, 5};
    lxw_row_t row = 1;
    for (const auto& [setting, value] : settings) {
        std::string text = ReplaceInvalidUtf8(value);
        CutToCharacters(text, kMaxCellCharacters);
        Check(worksheet_write_string(sheet, row, 0, setting.c_str(), nullptr), shown_);
        Check(worksheet_write_string(sheet, row, 1, text.c_str(), nullptr), shown_);
        widths[0] = std::max(widths[0], CountCodePoints(setting));
        widths[1] = std::max(widths[1], CountCodePoints(text));
        ++row;
    }
    // These columns may grow to twice the cap of the results, 120 characters and the margin of 2.
    for (lxw_col_t col = 0; col < 2; ++col) {
        Check(worksheet_set_column(sheet, col, col,
                                   static_cast<double>(std::min(widths[col], kMaxColumnWidth * 2) + 2), nullptr),
              shown_);
    }
}

// The finished workbook's bytes; a failed or empty read is an error, never
// an empty workbook.
std::string ReadWorkbook(const fs::path& file, const fs::path& shown) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) Fail(shown, ErrorKindOfErrno(errno), std::string("cannot read it back: ") + std::strerror(errno));
    std::string bytes;
    char buffer[1 << 16];
    // fread returns 0 both at the end and on an error, so ferror has to tell them apart after the
    // loop.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, got);
    const bool failed = std::ferror(in) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(in);
    if (failed) Fail(shown, ErrorKind::Failed, std::string("cannot read it back: ") + std::strerror(error));
    if (bytes.empty()) Fail(shown, ErrorKind::Failed, "the library wrote nothing");
    return bytes;
}

}  // namespace

void SetWorkbookRowLimit(std::size_t rows) { rowLimit = rows; }

std::string XlsxWorkbookContent(const ResultTable& table,
                                const std::vector<std::pair<std::string, std::string>>& settings,
                                const fs::path& shown) {
    // The header counts as a row: under the default limit of 1,048,576, a table of 1,048,575 rows
    // still fits and one more is refused. The test stands before the temporary file is made, so a
    // refusal leaves nothing to clean up.
    const std::size_t rows = static_cast<std::size_t>(table.RowCount()) + 1;
    if (rows > rowLimit) {
        Fail(shown, ErrorKind::TooLarge,
             "its " + std::to_string(rows) + " rows (a header and a row per text) exceed a sheet's " +
                 std::to_string(rowLimit.load()) + " rows; write --format csv or jsonl instead");
    }
    // Declared outside the block below, so that the file outlives the workbook written to it and
    // is still there to be read back.
    const ScratchFile scratch(shown);
    {
        // Declared before the workbook and so destroyed after it: even a close from the workbook's
        // destructor runs under the C locale. The block's end gives the thread its own locale back
        // before the reading.
        const CNumericLocale cNumbers;
        Workbook book(scratch.path(), shown);
        book.AddResults(table);
        book.AddSettings(settings);
        book.Close();
    }
    return ReadWorkbook(scratch.path(), shown);
}

// The whole content is built in memory before WriteFileAtomically is called, so a table that is
// refused or a library failure never reaches `path`.
void WriteXlsxWorkbook(const fs::path& path, const ResultTable& table,
                       const std::vector<std::pair<std::string, std::string>>& settings) {
    WriteFileAtomically(path, XlsxWorkbookContent(table, settings, path));
}
