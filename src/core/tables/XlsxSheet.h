// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/RegularFile.h"
#include "tables/TableStop.h"

class ZipPackage;

// The shared strings of a workbook, in one block of text with the offset of
// each string: a few bytes per string, however many the part holds, and
// never more than the part's declared count would make room for, since that
// count is not read.
class XlsxSharedStrings {
public:
    std::size_t size() const { return ends_.size(); }
    std::string_view At(std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(begin, ends_[index] - begin);
    }
    void Add(std::string_view text);

private:
    std::string text_;
    std::vector<std::uint32_t> ends_;  // a part unpacks to at most 1 GiB
};

// One cell of a sheet's row as read: its column (0 for A) and its text, or
// the index of the shared string that is its text.
struct XlsxCell {
    static constexpr std::size_t kOwnText = static_cast<std::size_t>(-1);
    std::size_t column = 0;
    std::string text;
    std::size_t shared = kOwnText;
};

// Reads one sheet of an .xlsx workbook from a file already opened, through
// the ZIP limits and XML parser of the Word readers. The sheet is found by
// name in xl/workbook.xml (the part that the package's relationships name)
// and by its relationship in the workbook's relationships; the shared
// strings are read whole, the sheet's rows streamed. A cell's text is its
// shared string (rich text runs joined, phonetic runs left out), its inline
// string, or its value as written (numbers; a formula's cached value; dates
// and errors), TRUE or FALSE for a boolean; _xHHHH_ escapes are decoded.
// Throws DocumentFormatError for a damaged or hostile package, a cell or
// shared string beyond MaxTextBytes() (TooLarge), a cell beyond column XFD
// or naming a shared string the workbook lacks; TableReadStopped when
// `stop` asks for it while the shared strings or the sheet are read.
class XlsxSheetReader {
public:
    explicit XlsxSheetReader(RegularFile& file, TableStop stop = {});
    ~XlsxSheetReader();
    XlsxSheetReader(const XlsxSheetReader&) = delete;
    XlsxSheetReader& operator=(const XlsxSheetReader&) = delete;

    // The workbook's sheets, in its order.
    const std::vector<std::string>& SheetNames() const { return sheetNames_; }

    // Which cells of the next rows are kept (others only counted against
    // MaxTextBytes()), and the longest text a kept own-text cell may have.
    // At first every cell is kept up to MaxTextBytes().
    void Keep(std::function<bool(std::size_t column)> keep, std::uint64_t longest);

    // Streams the rows of the named sheet (the first when `sheet` is empty):
    // `row(number, cells)` for each row holding at least one cell with a
    // value, `number` being the sheet's row number, `cells` the kept cells in
    // the order written. False when the workbook has no such sheet.
    using RowHandler = std::function<void(std::uint64_t number, std::vector<XlsxCell>& cells)>;
    bool ReadRows(const std::string& sheet, const RowHandler& row);

    // The shared strings, read by ReadRows.
    std::shared_ptr<const XlsxSharedStrings> strings() const { return strings_; }

private:
    std::unique_ptr<ZipPackage> package_;
    std::string workbook_, workbookFolder_;
    std::vector<std::string> sheetNames_, sheetRelations_;
    TableStop stop_;
    std::function<bool(std::size_t)> keep_;
    std::uint64_t longest_;
    std::shared_ptr<XlsxSharedStrings> strings_;
};
