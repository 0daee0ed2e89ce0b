// SPDX-License-Identifier: MIT
#include "results/XlsxWorkbook.h"

#include <locale.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "results/AtomicFile.h"
#include "text/Utf.h"

namespace fs = std::filesystem;

namespace {

// A sheet column is never wider than this many characters.
constexpr std::size_t kMaxColumnWidth = 60;

// A temporary file that libxlsxwriter writes the workbook to; removed at the end.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (fs::temp_directory_path() / "lexivane-xlsx-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("Cannot make a temporary file for the workbook");
        ::close(fd);
        path_ = pattern;
    }
    ~ScratchFile() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The C locale's numbers for this thread while it lives: the library prints
// numbers with printf, which would otherwise put a comma locale's separator
// into the file.
class CNumbers {
public:
    CNumbers() : c_(::newlocale(LC_ALL_MASK, "C", nullptr)), previous_(c_ ? ::uselocale(c_) : nullptr) {
        if (!c_) throw std::runtime_error("Cannot switch to the C locale to write the workbook");
    }
    ~CNumbers() {
        ::uselocale(previous_);
        ::freelocale(c_);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

class Workbook {
public:
    explicit Workbook(const fs::path& file) : book_(workbook_new(file.c_str())) {
        if (!book_) throw std::runtime_error("Cannot start the workbook");
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
    }
    ~Workbook() {
        if (book_) workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void AddResults(const ResultTable& table);
    void AddSettings(const std::vector<std::pair<std::string, std::string>>& settings);

    // Writes the file; returns the library's reason on failure.
    lxw_error Close() {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        return error;
    }

private:
    lxw_format* NumberFormat(int decimals) {
        lxw_format*& format = numberFormats_[decimals];
        if (!format) {
            format = workbook_add_format(book_);
            const std::string pattern = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
            format_set_num_format(format, pattern.c_str());
        }
        return format;
    }

    lxw_workbook* book_;
    lxw_format* bold_ = nullptr;
    std::map<int, lxw_format*> numberFormats_;
};

void Workbook::AddResults(const ResultTable& table) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, "Results");
    for (int column = 0; column < table.ColumnCount(); ++column) {
        const auto col = static_cast<lxw_col_t>(column);
        const TableColumn& shown = table.Column(column);
        std::size_t width = CountCodePoints(shown.caption);
        worksheet_write_string(sheet, 0, col, shown.caption, bold_);
        for (int row = 0; row < table.RowCount(); ++row) {
            const auto cellRow = static_cast<lxw_row_t>(row + 1);
            const std::string text = ReplaceInvalidUtf8(table.DisplayText(row, column, "."));
            width = std::max(width, CountCodePoints(text));
            const std::optional<double> value = table.Number(row, column);
            if (value) worksheet_write_number(sheet, cellRow, col, *value, NumberFormat(shown.decimals));
            else if (!text.empty() && shown.kind != ColumnKind::Number) worksheet_write_string(sheet, cellRow, col, text.c_str(), nullptr);
        }
        worksheet_set_column(sheet, col, col, static_cast<double>(std::min(width, kMaxColumnWidth) + 2), nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 0);
}

void Workbook::AddSettings(const std::vector<std::pair<std::string, std::string>>& settings) {
    lxw_worksheet* sheet = workbook_add_worksheet(book_, "Settings");
    worksheet_write_string(sheet, 0, 0, "Setting", bold_);
    worksheet_write_string(sheet, 0, 1, "Value", bold_);
    std::size_t widths[2] = {7, 5};
    lxw_row_t row = 1;
    for (const auto& [setting, value] : settings) {
        const std::string text = ReplaceInvalidUtf8(value);
        worksheet_write_string(sheet, row, 0, setting.c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, text.c_str(), nullptr);
        widths[0] = std::max(widths[0], CountCodePoints(setting));
        widths[1] = std::max(widths[1], CountCodePoints(text));
        ++row;
    }
    for (lxw_col_t col = 0; col < 2; ++col) {
        worksheet_set_column(sheet, col, col, static_cast<double>(std::min(widths[col], kMaxColumnWidth * 2) + 2), nullptr);
    }
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

void WriteXlsxWorkbook(const fs::path& path, const ResultTable& table,
                       const std::vector<std::pair<std::string, std::string>>& settings) {
    const ScratchFile scratch;
    const CNumbers numbers;
    Workbook book(scratch.path());
    book.AddResults(table);
    book.AddSettings(settings);
    if (const lxw_error error = book.Close(); error != LXW_NO_ERROR) {
        throw std::runtime_error("Cannot write the workbook \"" + path.string() + "\": " + lxw_strerror(error));
    }
    WriteFileAtomically(path, ReadBytes(scratch.path()));
}
