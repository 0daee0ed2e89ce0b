// SPDX-License-Identifier: MIT
#include "tables/TableOfTexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "documents/DocumentFormatError.h"
#include "documents/RegularFile.h"
#include "documents/TextLimit.h"
#include "tables/XlsxSheet.h"
#include "text/AsciiCase.h"

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string Describe(std::uint64_t bytes) { return std::to_string(bytes) + " bytes"; }

// Reads a table's records from a byte offset on, one at a time, keeping of
// each field only what the caller asks for, up to the offset `end` (the
// file's end by default).
class RecordReader {
public:
    RecordReader(RegularFile& file, TableFormat format, std::uint64_t start,
                 std::uint64_t end = std::numeric_limits<std::uint64_t>::max())
        : file_(file), format_(format), offset_(start), end_(end) {}

    // The offset where the record Next read last began.
    std::uint64_t RecordStart() const { return recordStart_; }
    // The offset after the record Next read last.
    std::uint64_t Offset() const { return offset_; }
    // Asks `stop` before each chunk of bytes read.
    void StopWhen(const TableStop& stop) { stop_ = &stop; }

    // Reads the next record into `fields`, each field kept when `keep(index)`
    // says so (others are left empty), up to `longest` bytes. False at the
    // end of the table. Throws DocumentFormatError naming `row` for a field
    // beyond MaxTextBytes() or a kept field beyond `longest`, and for a
    // quoted field that is never closed.
    template <class Keep>
    bool Next(std::vector<std::string>& fields, Keep keep, std::size_t longest, std::uint64_t row) {
        fields.clear();
        int c = Peek();
        while (c == '\n' || c == '\r') {  // empty lines are no records
            Take();
            c = Peek();
        }
        if (c < 0) return false;
        recordStart_ = offset_;
        const char separator = format_ == TableFormat::Csv ? ',' : format_ == TableFormat::Tsv ? '\t' : '\n';
        for (;;) {
            const std::size_t index = fields.size();
            const bool kept = keep(index);
            fields.emplace_back();
            std::string& field = fields.back();
            std::uint64_t length = 0;
            const auto add = [&](char byte) {
                if (++length > MaxTextBytes()) {
                    throw DocumentFormatError("row " + std::to_string(row) + " holds a field of more than " +
                                                  Describe(MaxTextBytes()) + " (an unclosed quote?)",
                                              ErrorKind::TooLarge);
                }
                if (!kept) return;
                if (field.size() >= longest) {
                    throw DocumentFormatError("row " + std::to_string(row) + ", column " +
                                                  std::to_string(index + 1) + ": a field of more than " +
                                                  Describe(longest) + " where a name or id belongs",
                                              ErrorKind::TooLarge);
                }
                field.push_back(byte);
            };
            bool quoted = format_ == TableFormat::Csv && Peek() == '"';
            if (quoted) Take();
            int byte;
            for (;;) {
                byte = Take();
                if (byte < 0) {
                    if (quoted) {
                        throw DocumentFormatError("row " + std::to_string(row) +
                                                  " holds a quoted field that is never closed");
                    }
                    break;
                }
                if (quoted) {
                    if (byte != '"') {
                        add(static_cast<char>(byte));
                    } else if (Peek() == '"') {
                        Take();
                        add('"');
                    } else {
                        quoted = false;  // what follows the closing quote up to the separator is kept as it is
                    }
                    continue;
                }
                if (byte == separator || byte == '\n') break;
                if (byte == '\r' && Peek() == '\n') continue;  // CR LF ends the record
                add(static_cast<char>(byte));
            }
            if (byte != separator || separator == '\n') return true;
        }
    }

private:
    int Peek() {
        if (at_ == size_ && !Fill()) return -1;
        return static_cast<unsigned char>(buffer_[at_]);
    }
    int Take() {
        const int byte = Peek();
        if (byte >= 0) {
            ++at_;
            ++offset_;
        }
        return byte;
    }
    bool Fill() {
        if (stop_ != nullptr) ThrowIfStopped(*stop_);
        // One row of a table is read alone: only its bytes, not a whole
        // buffer's worth of the rows after it.
        if (buffer_.empty()) buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, end_ - offset_)));
        size_ = file_.ReadAt(offset_, buffer_.data(), std::min<std::uint64_t>(buffer_.size(), end_ - offset_));
        at_ = 0;
        return size_ > 0;
    }

    RegularFile& file_;
    TableFormat format_;
    std::uint64_t offset_;  // of the next byte Take gives
    std::uint64_t end_;
    std::uint64_t recordStart_ = 0;
    const TableStop* stop_ = nullptr;
    std::string buffer_;
    std::size_t at_ = 0, size_ = 0;
};

std::string ColumnList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return list.empty() ? "none" : list;
}

[[noreturn]] void MissingColumn(const std::string& kind, const std::string& name,
                                const std::vector<std::string>& names) {
    throw DocumentFormatError("it has no " + kind + " \"" + name + "\"; its " + kind + "s: " + ColumnList(names));
}

// A JSON line's object; throws naming the row when the line is none.
nlohmann::json ObjectOf(const std::string& line, std::uint64_t row) {
    nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
    if (!object.is_object()) throw DocumentFormatError("line " + std::to_string(row) + " is no JSON object");
    return object;
}

// The text of a JSON value as a cell: a string as it is, null as empty,
// anything else as its JSON.
std::string CellOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

std::vector<std::string> KeysOf(const nlohmann::json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// The offset where a table's records begin: after a UTF-8 byte-order mark.
std::uint64_t FirstOffset(RegularFile& file) {
    char head[3] = {};
    const std::size_t got = file.ReadAt(0, head, sizeof head);
    return std::string_view(head, got) == kUtf8Mark ? kUtf8Mark.size() : 0;
}

// Reads `table` through ReadRegularFile; a stop passes through as itself,
// not as a failure of the file.
void ReadTable(const std::string& table, const std::function<void(RegularFile&)>& read) {
    bool stopped = false;
    ReadRegularFile(table, [&](RegularFile& file) {
        try {
            read(file);
        } catch (const TableReadStopped&) {
            stopped = true;
        }
        return std::string();
    });
    if (stopped) throw TableReadStopped();
}

// Where a row of a table is, and which of its fields is the text.
struct RowPlace {
    std::string table;
    TableFormat format;
    std::string textColumn;     // JSON lines: the key
    std::size_t textIndex = 0;  // CSV and TSV: the field
};

// The table this thread read its last row from, kept open for the next row:
// a run reads a table's rows one after another, and opening, checking and
// closing the table anew for each row cost more than reading the row. It is
// kept for one listing of the table (the rows' RowPlace), so a table saved
// anew and listed again is opened again; it is closed when a row of another
// listing comes and when the thread ends.
struct KeptTable {
    std::shared_ptr<const RowPlace> place;
    std::unique_ptr<RegularFile> file;
};
thread_local KeptTable keptTable;

// Reads a row of the table at `place` with `read` through the table kept
// open, as ReadRegularFile would (`read` checks nothing of its own). A read
// through the kept table that fails, as when the table changed since it was
// opened, is made again through the table as it is now, and only that one's
// failure counts.
std::string ReadRow(const std::shared_ptr<const RowPlace>& place,
                    const std::function<std::string(RegularFile&)>& read) {
    return ReadNamingFile(place->table, [&] {
        KeptTable& kept = keptTable;
        if (kept.file && kept.place == place) {
            try {
                std::string text = read(*kept.file);
                kept.file->CheckUnchanged();
                return text;
            } catch (const std::exception&) {
            }
        }
        kept = {};
        auto file = std::make_unique<RegularFile>(place->table);
        std::string text = read(*file);
        file->CheckUnchanged();
        kept = {place, std::move(file)};
        return text;
    });
}

class TableRow : public TextSource {
public:
    TableRow(std::shared_ptr<const RowPlace> place, std::uint64_t offset, std::uint64_t end, std::uint64_t row,
             std::string name)
        : place_(std::move(place)), offset_(offset), end_(end), row_(row), name_(std::move(name)) {}

    std::string Bytes() const override {
        return ReadRow(place_, [this](RegularFile& file) {
            RecordReader reader(file, place_->format, offset_, end_);
            std::vector<std::string> fields;
            if (place_->format == TableFormat::Jsonl) {
                if (!reader.Next(fields, [](std::size_t) { return true; }, MaxTextBytes(), row_)) Changed();
                const nlohmann::json object = ObjectOf(fields[0], row_);
                const auto found = object.find(place_->textColumn);
                if (found == object.end()) Changed();
                return CellOf(*found);
            }
            const std::size_t index = place_->textIndex;
            if (!reader.Next(fields, [index](std::size_t i) { return i == index; }, MaxTextBytes(), row_)) Changed();
            if (index >= fields.size()) {
                throw DocumentFormatError("row " + std::to_string(row_) + " has " + std::to_string(fields.size()) +
                                          " fields, too few for the text column");
            }
            return std::move(fields[index]);
        });
    }
    std::string Name() const override { return name_; }

private:
    [[noreturn]] void Changed() const {
        throw DocumentFormatError("row " + std::to_string(row_) + " is no longer where it was: the table changed",
                                  ErrorKind::Failed);
    }

    std::shared_ptr<const RowPlace> place_;
    std::uint64_t offset_, end_;  // of the row's bytes
    std::uint64_t row_;
    std::string name_;
};

// A row of an .xlsx sheet: its text kept from the listing, as a shared
// string or as its own.
class SheetRow : public TextSource {
public:
    SheetRow(std::shared_ptr<const XlsxSharedStrings> strings, XlsxCell cell, std::string name)
        : strings_(std::move(strings)), cell_(std::move(cell)), name_(std::move(name)) {}

    std::string Bytes() const override {
        return cell_.shared == XlsxCell::kOwnText ? cell_.text : std::string(strings_->At(cell_.shared));
    }
    std::string Name() const override { return name_; }

private:
    std::shared_ptr<const XlsxSharedStrings> strings_;
    XlsxCell cell_;
    std::string name_;
};

// Thrown by a row handler that has read all it needs of a sheet.
struct EnoughRows {};

// The columns of a sheet's header row, by place ("" where no cell is).
std::vector<std::string> HeaderOf(const XlsxSheetReader& reader, const std::vector<XlsxCell>& cells) {
    std::vector<std::string> names;
    for (const XlsxCell& cell : cells) {
        if (cell.column >= names.size()) names.resize(cell.column + 1);
        names[cell.column] =
            cell.shared == XlsxCell::kOwnText ? cell.text : std::string(reader.strings()->At(cell.shared));
    }
    return names;
}

// Reads `sheet` of an .xlsx (the first when empty), handing its header's
// column names to `header` and then each further row to `row`; throws
// naming the sheets when there is no such sheet.
void ReadSheet(XlsxSheetReader& reader, const std::string& sheet,
               const std::function<void(std::vector<std::string>)>& header,
               const XlsxSheetReader::RowHandler& row) {
    bool seenHeader = false;
    const bool found = reader.ReadRows(sheet, [&](std::uint64_t number, std::vector<XlsxCell>& cells) {
        if (seenHeader) return row(number, cells);
        seenHeader = true;
        std::vector<std::string> names = HeaderOf(reader, cells);
        for (const std::string& name : names) {
            if (name.size() > kLongestTableName) {
                throw DocumentFormatError("row " + std::to_string(number) + ": a column name of more than " +
                                              Describe(kLongestTableName),
                                          ErrorKind::TooLarge);
            }
        }
        header(std::move(names));
    });
    if (!found) MissingColumn("sheet", sheet, reader.SheetNames());
    if (!seenHeader) header({});
}

std::size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// The name a row is shown by: its id, or TABLE:ROW; no folders, no NUL,
// since it also names the row's frequency lists.
std::string RowName(std::string id, const std::string& shownTable, std::uint64_t row) {
    std::string name = id.empty() ? shownTable + ":" + std::to_string(row) : std::move(id);
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; }, '_');
    return name;
}

std::vector<TextEntry> SheetEntries(const std::string& table, const TableColumns& columns, const TableStop& stop) {
    const std::string shownTable = FileNamePart(table);
    std::vector<TextEntry> entries;
    ReadTable(table, [&](RegularFile& file) {
        XlsxSheetReader reader(file, stop);
        std::size_t textIndex = 0, idIndex = 0;
        const bool hasId = !columns.id.empty();
        ReadSheet(
            reader, columns.sheet,
            [&](std::vector<std::string> names) {
                textIndex = IndexOf(names, columns.text);
                if (textIndex == names.size()) MissingColumn("column", columns.text, names);
                idIndex = hasId ? IndexOf(names, columns.id) : names.size();
                if (hasId && idIndex == names.size()) MissingColumn("column", columns.id, names);
                reader.Keep([=](std::size_t column) { return column == textIndex || (hasId && column == idIndex); },
                            MaxTextBytes());
            },
            [&](std::uint64_t row, std::vector<XlsxCell>& cells) {
                XlsxCell text;
                std::string id;
                for (XlsxCell& cell : cells) {
                    if (cell.column == textIndex) {
                        text = std::move(cell);
                    } else if (hasId && cell.column == idIndex) {
                        id = cell.shared == XlsxCell::kOwnText ? std::move(cell.text)
                                                               : std::string(reader.strings()->At(cell.shared));
                        if (id.size() > kLongestTableName) {
                            throw DocumentFormatError("row " + std::to_string(row) + ": an id of more than " +
                                                          Describe(kLongestTableName),
                                                      ErrorKind::TooLarge);
                        }
                    }
                }
                entries.push_back({table + ":" + std::to_string(row), true, nullptr,
                                   std::make_shared<SheetRow>(reader.strings(), std::move(text),
                                                              RowName(std::move(id), shownTable, row))});
            });
    });
    return entries;
}

}  // namespace

std::optional<TableFormat> TableFormatOf(std::string_view path) {
    if (EndsWithIgnoringAsciiCase(path, ".csv")) return TableFormat::Csv;
    if (EndsWithIgnoringAsciiCase(path, ".tsv")) return TableFormat::Tsv;
    if (EndsWithIgnoringAsciiCase(path, ".jsonl")) return TableFormat::Jsonl;
    if (EndsWithIgnoringAsciiCase(path, ".xlsx")) return TableFormat::Xlsx;
    return std::nullopt;
}

std::vector<TextEntry> TableEntries(const std::string& table, TableFormat format, const TableColumns& columns,
                                    const TableStop& stop) {
    if (format == TableFormat::Xlsx) return SheetEntries(table, columns, stop);
    auto place = std::make_shared<RowPlace>();
    place->table = table;
    place->format = format;
    place->textColumn = columns.text;
    const std::string shownTable = FileNamePart(table);
    std::vector<TextEntry> entries;
    ReadTable(table, [&](RegularFile& file) {
        RecordReader reader(file, format, FirstOffset(file));
        reader.StopWhen(stop);
        std::vector<std::string> fields;
        const auto add = [&](std::uint64_t row, std::string id) {
            const std::string path = table + ":" + std::to_string(row);
            entries.push_back({path, true, nullptr,
                               std::make_shared<TableRow>(place, reader.RecordStart(), reader.Offset(), row,
                                                          RowName(std::move(id), shownTable, row))});
        };
        std::uint64_t row = 1;
        if (format == TableFormat::Jsonl) {
            for (; reader.Next(fields, [](std::size_t) { return true; }, MaxTextBytes(), row); ++row) {
                const nlohmann::json object = ObjectOf(fields[0], row);
                if (!object.contains(columns.text)) MissingColumn("key", columns.text, KeysOf(object));
                std::string id;
                if (!columns.id.empty()) {
                    const auto found = object.find(columns.id);
                    if (found == object.end()) MissingColumn("key", columns.id, KeysOf(object));
                    id = CellOf(*found);
                }
                add(row, std::move(id));
            }
            return;
        }
        if (!reader.Next(fields, [](std::size_t) { return true; }, kLongestTableName, row)) {
            MissingColumn("column", columns.text, {});
        }
        const auto indexOf = [&fields](const std::string& name) { return IndexOf(fields, name); };
        place->textIndex = indexOf(columns.text);
        if (place->textIndex == fields.size()) MissingColumn("column", columns.text, fields);
        const std::size_t idIndex = columns.id.empty() ? fields.size() : indexOf(columns.id);
        if (!columns.id.empty() && idIndex == fields.size()) MissingColumn("column", columns.id, fields);
        const bool hasId = !columns.id.empty();
        for (++row; reader.Next(fields, [&](std::size_t i) { return hasId && i == idIndex; }, kLongestTableName, row);
             ++row) {
            add(row, hasId && idIndex < fields.size() ? std::move(fields[idIndex]) : std::string());
        }
    });
    return entries;
}

std::vector<std::string> TableColumnNames(const std::string& table, TableFormat format, const std::string& sheet,
                                          const TableStop& stop) {
    std::vector<std::string> names;
    ReadTable(table, [&](RegularFile& file) {
        if (format == TableFormat::Xlsx) {
            XlsxSheetReader reader(file, stop);
            try {
                ReadSheet(
                    reader, sheet,
                    [&](std::vector<std::string> header) {
                        names = std::move(header);
                        throw EnoughRows{};
                    },
                    [](std::uint64_t, std::vector<XlsxCell>&) {});
            } catch (const EnoughRows&) {
            }
            return;
        }
        RecordReader reader(file, format, FirstOffset(file));
        reader.StopWhen(stop);
        std::vector<std::string> fields;
        if (format == TableFormat::Jsonl) {
            if (reader.Next(fields, [](std::size_t) { return true; }, MaxTextBytes(), 1)) {
                names = KeysOf(ObjectOf(fields[0], 1));
            }
        } else if (reader.Next(fields, [](std::size_t) { return true; }, kLongestTableName, 1)) {
            names = std::move(fields);
        }
    });
    return names;
}

std::vector<std::string> TableSheetNames(const std::string& table) {
    std::vector<std::string> names;
    ReadRegularFile(table, [&](RegularFile& file) {
        names = XlsxSheetReader(file).SheetNames();
        return std::string();
    });
    return names;
}
