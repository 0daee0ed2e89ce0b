// SPDX-License-Identifier: MIT
#include "tables/XlsxSheet.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "documents/DocumentFormatError.h"
#include "documents/TextLimit.h"
#include "documents/XmlPart.h"
#include "documents/ZipPackage.h"

namespace {

// Turns the XML parts of a workbook package into rows of cells, handed to a callback. The
// constructor follows the package's relationships to the workbook and stores its sheet names
// beside their relationship ids; ReadRows then goes from name to id to part. It parses the shared
// strings before the sheet, since a kept cell that names one is checked against their count. The
// two larger parsers keep a stack of element kinds, pushed in Start and popped in End, and judge
// an element by its parent, so text directly under an unknown element is dropped.
const char* const kPackageRelationships = "_rels/.rels";
const char* const kDefaultWorkbook = "xl/workbook.xml";
// The last column a sheet may have (XFD).
constexpr std::size_t kColumns = 16384;
// The longest index of a shared string a cell may hold.
constexpr std::uint64_t kLongestIndex = 20;

std::string Bytes(std::uint64_t count) { return std::to_string(count) + " bytes"; }

// The entry that `target` (relative to `folder`, or from the package's root
// when it starts with "/") names, "." and ".." resolved.
std::string EntryName(const std::string& folder, std::string_view target) {
    // `folder` has to be empty or end in "/", since the two are joined as they are.
    const std::string path = target.starts_with('/') ? std::string(target.substr(1)) : folder + std::string(target);
    std::vector<std::string_view> parts;
    std::string_view rest = path;
    while (!rest.empty() || !parts.empty()) {
        const std::size_t cut = rest.find('/');
        const std::string_view part = rest.substr(0, cut);
        if (part == "..") {
            // At the root there is nothing to pop, so a further ".." is ignored: "xl/" with
            // "../../a.xml" gives "a.xml".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    std::string name;
    for (const std::string_view part : parts) (name += name.empty() ? "" : "/") += part;
    return name;
}

// Keeps the slash, so that a name can be appended directly: "xl/workbook.xml" gives "xl/", and an
// entry at the root gives an empty folder.
std::string FolderOf(const std::string& entry) {
    const std::size_t cut = entry.rfind('/');
    return cut == std::string::npos ? std::string() : entry.substr(0, cut + 1);
}

// The relationships of a part: id to type and target.
class RelationshipsParser : public XmlPartParser {
public:
    struct Relation {
        std::string type, target;
    };
    RelationshipsParser() { RouteEvents<RelationshipsParser>(); }
    const std::unordered_map<std::string, Relation>& byId() const { return byId_; }
    // The target of the first relation whose type ends in `/kind`, or "".
    std::string TargetOf(std::string_view kind) const {
        // Searches the list rather than the map, whose iteration order is unspecified, so that
        // "first" means first in the part.
        for (const auto& [id, relation] : order_) {
            if (relation.type.ends_with(kind)) return relation.target;
        }
        return {};
    }

private:
    friend class XmlPartParser;
    void Start(std::string_view name, const XML_Char** attributes) {
        if (LocalName(name) != "Relationship") return;
        Relation relation{std::string(Attribute(attributes, "Type")), std::string(Attribute(attributes, "Target"))};
        const std::string id(Attribute(attributes, "Id"));
        // emplace leaves an existing entry alone, so of two relations with the same id the first
        // one counts here; order_ holds both.
        byId_.emplace(id, relation);
        order_.emplace_back(id, std::move(relation));
    }
    void End() {}
    void Text(std::string_view) {}

    std::unordered_map<std::string, Relation> byId_;
    std::vector<std::pair<std::string, Relation>> order_;
};

// The sheets that a workbook lists: names and relationship ids.
class WorkbookParser : public XmlPartParser {
public:
    WorkbookParser() { RouteEvents<WorkbookParser>(); }
    // Filled side by side: names[i] and relations[i] belong to the same sheet.
    std::vector<std::string> names, relations;

private:
    friend class XmlPartParser;
    void Start(std::string_view name, const XML_Char** attributes) {
        if (LocalName(name) != "sheet") return;
        names.emplace_back(Attribute(attributes, "name"));
        relations.emplace_back(Attribute(attributes, "id"));
    }
    void End() {}
    void Text(std::string_view) {}
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one to three bytes, enough for the codes up to 0xFFFF that four hex digits can give. For
// 0x20AC the last branch writes 0xE2, 0x82 and 0xAC. Surrogates have to be ruled out by the
// caller.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the _xHHHH_ escapes by which a workbook writes characters XML
// cannot hold (a carriage return is _x000D_; a literal "_x" is _x005F_x).
// A surrogate code stays as written. The text never grows.
void DecodeEscapes(std::string& text) {
    if (text.find("_x") == std::string::npos) return;
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            unsigned code = 0;
            bool hex = true;
            for (std::size_t k = 2; k < 6 && hex; ++k) {
                const int digit = HexValue(text[i + k]);
                hex = digit >= 0;
                code = code * 16 + static_cast<unsigned>(digit);
            }
            if (hex && (code < 0xD800 || code > 0xDFFF)) {
                AppendUtf8(decoded, code);
                // Six here and one from the loop pass the whole escape. Its result is not scanned
                // again, so "_x005F_x000D_" becomes the literal "_x000D_".
                i += 6;
                continue;
            }
        }
        decoded += text[i];
    }
    text = std::move(decoded);
}

// What an open element of a sheet or shared-strings part is to the reader.
enum class Kind : std::uint8_t { Other, Row, Cell, Value, Inline, Item, Run, Text };

// Appends character data to a text, refusing it beyond `longest` bytes;
// `where()` names the text, asked for only then.
template <typename Where>
void AppendBounded(std::string& text, std::string_view data, std::uint64_t longest, const Where& where) {
    if (text.size() + data.size() > longest) {
        throw DocumentFormatError(where() + " holds more than " + Bytes(longest), ErrorKind::TooLarge);
    }
    text += data;
}

// The shared strings: each <si>, its <t> and the <t> of its runs joined.
class SharedStringsParser : public XmlPartParser {
public:
    SharedStringsParser(XlsxSharedStrings& strings, const TableStop& stop) : strings_(strings), stop_(stop) {
        RouteEvents<SharedStringsParser>();
    }

private:
    friend class XmlPartParser;
    void Start(std::string_view name, const XML_Char**) {
        ThrowIfStopped(stop_);
        const std::string_view local = LocalName(name);
        const Kind parent = kinds_.empty() ? Kind::Other : kinds_.back();
        Kind kind = Kind::Other;
        // A stack of one means that just the root is open, so an <si> counts only as its direct
        // child.
        if (local == "si" && kinds_.size() == 1) {
            kind = Kind::Item;
            text_.clear();
        } else if (local == "r" && parent == Kind::Item) {
            kind = Kind::Run;
        } else if (local == "t" && (parent == Kind::Item || parent == Kind::Run)) {
            // A <t> under another parent, such as the <rPh> of a phonetic run, stays Other and its
            // text is dropped.
            kind = Kind::Text;
        }
        kinds_.push_back(kind);
    }
    void End() {
        if (kinds_.back() == Kind::Item) {
            DecodeEscapes(text_);
            // An <si> without text is added too, as cells name strings by position and a gap would
            // shift the later ones.
            strings_.Add(text_);
        }
        kinds_.pop_back();
    }
    void Text(std::string_view data) {
        ThrowIfStopped(stop_);
        if (!kinds_.empty() && kinds_.back() == Kind::Text) {
            // Text can arrive in several pieces, so the limit applies to their sum. The string
            // being read is not added yet, so size() is its index.
            AppendBounded(text_, data, MaxTextBytes(),
                          [this] { return "shared string " + std::to_string(strings_.size()); });
        }
    }

    XlsxSharedStrings& strings_;
    const TableStop& stop_;
    std::vector<Kind> kinds_;
    std::string text_;
};

// The rows of a sheet, handed on one at a time.
class SheetParser : public XmlPartParser {
public:
    // Keeps references, not copies, so all five arguments have to outlive the parser.
    SheetParser(const XlsxSharedStrings& strings, const TableStop& stop, const std::function<bool(std::size_t)>& keep,
                const std::uint64_t& longest, const XlsxSheetReader::RowHandler& handler)
        : strings_(strings), stop_(stop), keep_(keep), longest_(longest), handler_(handler) {
        RouteEvents<SheetParser>();
    }

private:
    friend class XmlPartParser;

    std::string Where() const { return "row " + std::to_string(row_) + ", column " + std::to_string(column_ + 1); }

    void Start(std::string_view name, const XML_Char** attributes) {
        ThrowIfStopped(stop_);
        const std::string_view local = LocalName(name);
        const Kind parent = kinds_.empty() ? Kind::Other : kinds_.back();
        Kind kind = Kind::Other;
        if (local == "row" && parent == Kind::Other) {
            kind = Kind::Row;
            StartRow(Attribute(attributes, "r"));
        } else if (local == "c" && parent == Kind::Row) {
            kind = Kind::Cell;
            StartCell(Attribute(attributes, "r"), Attribute(attributes, "t"));
        } else if (local == "v" && parent == Kind::Cell) {
            kind = Kind::Value;
            // Set by the element, not by its text, so an empty <v> still counts as a value.
            hasValue_ = true;
        } else if (local == "is" && parent == Kind::Cell) {
            kind = Kind::Inline;
            hasValue_ = true;
        } else if (local == "r" && parent == Kind::Inline) {
            kind = Kind::Run;
        } else if (local == "t" && (parent == Kind::Inline || parent == Kind::Run)) {
            kind = Kind::Text;
        }
        kinds_.push_back(kind);
    }

    void End() {
        const Kind kind = kinds_.back();
        kinds_.pop_back();
        if (kind == Kind::Cell) {
            EndCell();
        } else if (kind == Kind::Row && rowHasValue_) {
            // A row whose values all lie in columns not kept is still handed on, with `cells_`
            // empty.
            handler_(row_, cells_);
        }
    }

    void Text(std::string_view data) {
        ThrowIfStopped(stop_);
        // Drops text outside <v> and <t>, such as a formula in <f> and the white space between
        // elements.
        if (kinds_.empty() || (kinds_.back() != Kind::Value && kinds_.back() != Kind::Text)) return;
        if (kept_) {
            // A shared cell holds an index rather than text, so the small fixed limit applies and
            // not the caller's.
            AppendBounded(value_, data, shared_ ? kLongestIndex : longest_, [this] { return Where(); });
        } else {
            skipped_ += data.size();
            if (skipped_ > MaxTextBytes()) {
                throw DocumentFormatError(Where() + " holds more than " + Bytes(MaxTextBytes()), ErrorKind::TooLarge);
            }
        }
    }

    void StartRow(std::string_view number) {
        std::uint64_t row = 0;
        if (number.empty()) {
            row = row_ + 1;
        } else {
            for (const char c : number) {
                // The bound is tested before multiplying: row * 10 is then at most UINT64_MAX - 9,
                // which leaves room for any digit.
                if (c < '0' || c > '9' || row > (UINT64_MAX - 9) / 10)
                    throw DocumentFormatError("a row is numbered \"" + std::string(number) + "\"");
                row = row * 10 + static_cast<std::uint64_t>(c - '0');
            }
        }
        row_ = row;
        // Wraps round to 0 when a first cell without a reference adds 1.
        column_ = static_cast<std::size_t>(-1);
        cells_.clear();
        rowHasValue_ = false;
    }

    void StartCell(std::string_view reference, std::string_view type) {
        std::size_t column = 0, letters = 0;
        for (; letters < reference.size() && reference[letters] >= 'A' && reference[letters] <= 'Z'; ++letters) {
            // Base 26 with A as 1: "XFD" gives 24, then 24 * 26 + 6 = 630, then 630 * 26 + 4 =
            // 16384, stored below as column 16383.
            column = column * 26 + static_cast<std::size_t>(reference[letters] - 'A' + 1);
            // Stops a long run of letters from overflowing; the value is already past the limit
            // and is refused below.
            if (column > kColumns) break;
        }
        if (letters == 0) {
            column_ = column_ + 1;  // no reference: the column after the last
        } else {
            column_ = column - 1;
        }
        if (column_ >= kColumns) {
            throw DocumentFormatError("row " + std::to_string(row_) + " has a cell beyond the last column (" +
                                      std::string(reference.substr(0, 20)) + ")");
        }
        type_ = type;
        shared_ = type == "s";
        hasValue_ = false;
        kept_ = keep_(column_);
        value_.clear();
        skipped_ = 0;
    }

    void EndCell() {
        if (!hasValue_) return;  // a cell of formatting only is empty
        rowHasValue_ = true;
        if (!kept_) return;
        XlsxCell cell;
        cell.column = column_;
        if (shared_) {
            std::size_t index = 0;
            bool number = !value_.empty();
            for (const char c : value_) {
                number = number && c >= '0' && c <= '9';
                if (number) index = index * 10 + static_cast<std::size_t>(c - '0');
            }
            if (!number || index >= strings_.size()) {
                throw DocumentFormatError(Where() + " names shared string \"" + value_ + "\", but the workbook has " +
                                          std::to_string(strings_.size()));
            }
            cell.shared = index;
        } else if (type_ == "b") {
            // Anything other than "1", an empty value included, reads as FALSE.
            cell.text = value_ == "1" ? "TRUE" : "FALSE";
        } else {
            if (type_ == "inlineStr" || type_ == "str") DecodeEscapes(value_);
            cell.text = std::move(value_);
            value_.clear();
        }
        cells_.push_back(std::move(cell));
    }

    const XlsxSharedStrings& strings_;
    const TableStop& stop_;
    const std::function<bool(std::size_t)>& keep_;
    const std::uint64_t& longest_;
    const XlsxSheetReader::RowHandler& handler_;
    std::vector<Kind> kinds_;
    std::uint64_t row_ = 0;
    std::size_t column_ = 0;
    std::vector<XlsxCell> cells_;
    bool rowHasValue_ = false;
    std::string type_, value_;
    bool shared_ = false, hasValue_ = false, kept_ = false;
    std::uint64_t skipped_ = 0;
};

}  // namespace

// Ends are stored as 32-bit offsets, so the total is checked before the text is appended. Adding
// "ab" and then "c" to an empty table gives "abc" with ends 2 and 3, and At(1) cuts out the "c"
// between them.
void XlsxSharedStrings::Add(std::string_view text) {
    if (text_.size() + text.size() > UINT32_MAX) {
        throw DocumentFormatError("the shared strings hold more than " + Bytes(UINT32_MAX), ErrorKind::TooLarge);
    }
    text_ += text;
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

XlsxSheetReader::XlsxSheetReader(RegularFile& file, TableStop stop)
    : package_(std::make_unique<ZipPackage>(file)),
      stop_(std::move(stop)),
      keep_([](std::size_t) { return true; }),
      longest_(MaxTextBytes()),
      strings_(std::make_shared<XlsxSharedStrings>()) {
    std::string workbook = kDefaultWorkbook;
    RelationshipsParser root;
    if (package_->ParseEntry(kPackageRelationships, root)) {
        // Matching the end of the type accepts both namespaces in which Office Open XML writes it.
        const std::string named = root.TargetOf("/officeDocument");
        if (!named.empty()) workbook = EntryName("", named);
    }
    WorkbookParser sheets;
    if (!package_->ParseEntry(workbook, sheets)) {
        throw DocumentFormatError("no workbook (" + workbook + ") in the package: not an .xlsx workbook?");
    }
    workbook_ = workbook;
    workbookFolder_ = FolderOf(workbook);
    sheetNames_ = std::move(sheets.names);
    sheetRelations_ = std::move(sheets.relations);
}

// Defined here and not in the header, where ZipPackage is only declared: unique_ptr needs the
// complete type to delete it.
XlsxSheetReader::~XlsxSheetReader() = default;

// ReadRows hands both members to its parser by reference, so set them before the read they are
// meant for. `longest` does not apply to shared strings, whose limit is MaxTextBytes(). `keep` has
// to hold a function, or the first cell throws std::bad_function_call.
void XlsxSheetReader::Keep(std::function<bool(std::size_t)> keep, std::uint64_t longest) {
    keep_ = std::move(keep);
    longest_ = longest;
}

bool XlsxSheetReader::ReadRows(const std::string& sheet, const RowHandler& row) {
    std::size_t index = 0;
    if (!sheet.empty()) {
        while (index < sheetNames_.size() && sheetNames_[index] != sheet) ++index;
    }
    if (index >= sheetNames_.size()) {
        if (sheet.empty()) throw DocumentFormatError("the workbook has no sheet");
        return false;
    }
    RelationshipsParser relations;
    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels". The result is not tested, since
    // without that entry the map stays empty and the look-up below throws.
    package_->ParseEntry(workbookFolder_ + "_rels/" + workbook_.substr(workbookFolder_.size()) + ".rels", relations);
    const auto found = relations.byId().find(sheetRelations_[index]);
    if (found == relations.byId().end()) {
        throw DocumentFormatError("the workbook's relationships do not name the part of sheet \"" +
                                  sheetNames_[index] + "\"");
    }
    const std::string sharedPart = relations.TargetOf("/sharedStrings");
    if (!sharedPart.empty()) {
        auto strings = std::make_shared<XlsxSharedStrings>();
        SharedStringsParser parser(*strings, stop_);
        // A missing part leaves the table empty, so a kept cell that names a shared string throws
        // in EndCell.
        package_->ParseEntry(EntryName(workbookFolder_, sharedPart), parser);
        // Replaced only after the parse has succeeded, and by a new object, so a pointer that
        // strings() gave out earlier still shows the former table.
        strings_ = std::move(strings);
    }
    const std::string sheetPart = EntryName(workbookFolder_, found->second.target);
    // Made after strings_ is set, as it binds to the table that strings_ points to at this moment.
    SheetParser rows(*strings_, stop_, keep_, longest_, row);
    if (!package_->ParseEntry(sheetPart, rows)) {
        throw DocumentFormatError("the part of sheet \"" + sheetNames_[index] + "\" (" + sheetPart +
                                  ") is missing");
    }
    return true;
}
