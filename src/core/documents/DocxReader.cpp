// SPDX-License-Identifier: MIT
#include "documents/DocxReader.h"

#include <expat.h>
#include <zip.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "documents/DocumentFormatError.h"
#include "documents/DocumentTextBuilder.h"
#include "documents/XmlPart.h"

namespace {

const char* const kMainPart = "word/document.xml";
const char* const kPackageRelationships = "_rels/.rels";

// Limits against ZIP bombs, on the bytes actually read from the file and
// unpacked, never on the sizes the archive claims: a part unpacks to at most
// 1 GiB, and beyond 64 MiB to at most 200 times the bytes read while
// unpacking it. Ten megabytes of even very repetitive text make some 40 MiB
// of XML packed about 130 to 1.
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t{1} << 30;
constexpr zip_uint64_t kRatioCheckFrom = zip_uint64_t{64} << 20;
constexpr zip_uint64_t kMaxRatio = 200;
constexpr std::size_t kMaxNesting = 100000;


enum class Ns { Other, Word, Math, Compat };

Ns NamespaceOf(std::string_view uri) {
    if (uri == "http://schemas.openxmlformats.org/wordprocessingml/2006/main" ||
        uri == "http://purl.oclc.org/ooxml/wordprocessingml/main")
        return Ns::Word;
    if (uri == "http://schemas.openxmlformats.org/officeDocument/2006/math" ||
        uri == "http://purl.oclc.org/ooxml/officeDocument/math")
        return Ns::Math;
    if (uri == "http://schemas.openxmlformats.org/markup-compatibility/2006") return Ns::Compat;
    return Ns::Other;
}

std::string_view LocalName(std::string_view name) {
    const auto cut = name.rfind(kXmlNsSeparator);
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

// The value of the attribute with the given local name, or an empty view.
std::string_view Attribute(const XML_Char** attributes, std::string_view local) {
    for (; *attributes != nullptr; attributes += 2) {
        if (LocalName(attributes[0]) == local) return attributes[1];
    }
    return {};
}

// What an open element means for the text.
enum class Kind : std::uint8_t {
    Container,       // its content counts
    Paragraph,       // ends with a paragraph mark
    ParagraphProps,  // only a section break or a deleted mark matter here
    MarkProps,       // run properties of the paragraph mark
    Row,
    Cell,
    Text,  // character data is text
};

// Finds the main document part named by the package's relationships.
class RelationshipsParser : public XmlPartParser {
public:
    RelationshipsParser() { XML_SetStartElementHandler(parser(), &RelationshipsParser::OnStart); }

    // The main part's name inside the package, or "" when none is named.
    const std::string& mainPart() const { return mainPart_; }

private:
    static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto& rels = Self<RelationshipsParser>(self);
        rels.Guard([&] {
            if (LocalName(name) != "Relationship" || !rels.mainPart_.empty()) return;
            if (!Attribute(attributes, "Type").ends_with("/officeDocument")) return;
            std::string_view target = Attribute(attributes, "Target");
            while (target.starts_with('/')) target.remove_prefix(1);
            rels.mainPart_ = target;
        });
    }

    std::string mainPart_;
};

// Walks the main story's XML once and builds its text.
class StoryParser : public XmlPartParser {
public:
    StoryParser() {
        XML_SetElementHandler(parser(), &StoryParser::OnStart, &StoryParser::OnEnd);
        XML_SetCharacterDataHandler(parser(), &StoryParser::OnText);
    }

    std::string Take() { return text_.Take(); }

private:
    static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
        auto& story = Self<StoryParser>(self);
        story.Guard([&] { story.Start(name, attributes); });
    }
    static void OnEnd(void* self, const XML_Char*) {
        auto& story = Self<StoryParser>(self);
        story.Guard([&] { story.End(); });
    }
    static void OnText(void* self, const XML_Char* text, int length) {
        auto& story = Self<StoryParser>(self);
        story.Guard([&] {
            if (story.skipDepth_ == 0 && !story.open_.empty() && story.open_.back() == Kind::Text &&
                story.codeDepth_ == 0)
                story.text_.AppendUtf8(std::string_view(text, static_cast<std::size_t>(length)));
        });
    }

    void Emit(char32_t c) {
        if (codeDepth_ == 0) text_.Append(c);
    }

    void Start(std::string_view name, const XML_Char** attributes) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        const bool afterText = textJustEnded_;
        textJustEnded_ = false;
        if (open_.size() >= kMaxNesting) {
            Fail("the XML is nested too deeply", ErrorKind::Hostile);
            return;
        }
        const auto cut = name.rfind(kXmlNsSeparator);
        const Ns ns = cut == std::string_view::npos ? Ns::Other : NamespaceOf(name.substr(0, cut));
        const std::string_view local = LocalName(name);
        const Kind parent = open_.empty() ? Kind::Container : open_.back();

        if (parent == Kind::ParagraphProps) {
            if (ns == Ns::Word && local == "sectPr") sectionBreak_ = true;
            if (ns == Ns::Word && local == "rPr") return Open(Kind::MarkProps);
            return Skip();
        }
        if (parent == Kind::MarkProps) {
            if (ns == Ns::Word && (local == "del" || local == "moveFrom")) markDeleted_ = true;
            return Skip();
        }
        switch (ns) {
            case Ns::Word:
                // A writer that drops a control character (a line end of its
                // source) from a run splits the run's text there; the split
                // still separates words.
                if (afterText && local == "t") Emit(U'\r');
                return StartWord(local, attributes);
            case Ns::Math:
                return Open(local == "t" ? Kind::Text : Kind::Container);
            case Ns::Compat:
                // Of an alternative, the first choice is the one a current
                // word processor shows.
                return local == "Fallback" ? Skip() : Open(Kind::Container);
            case Ns::Other:
                return Skip();
        }
    }

    void StartWord(std::string_view local, const XML_Char** attributes) {
        if (local == "t") return Open(Kind::Text);
        if (local == "p") {
            sectionBreak_ = false;
            markDeleted_ = false;
            return Open(Kind::Paragraph);
        }
        if (local == "pPr") return Open(Kind::ParagraphProps);
        if (local == "tr") return Open(Kind::Row);
        if (local == "tc") return Open(Kind::Cell);
        if (local == "tab" || local == "ptab") {
            Emit(U'\t');
        } else if (local == "br") {
            const std::string_view type = Attribute(attributes, "type");
            Emit(type == "page" ? U'\f' : type == "column" ? U'\x0E' : U'\v');
        } else if (local == "cr") {
            Emit(U'\v');
        } else if (local == "noBreakHyphen") {
            Emit(U'\x1E');
        } else if (local == "softHyphen") {
            Emit(U'\x1F');
        } else if (local == "footnoteReference" || local == "endnoteReference") {
            Emit(U'\x02');
        } else if (local == "sym") {
            Emit(SymbolCharacter(Attribute(attributes, "char")));
        } else if (local == "fldChar") {
            Field(Attribute(attributes, "fldCharType"));
        } else if (IsSkippedWordElement(local)) {
            // Properties, deletions, field codes, drawings and text boxes.
        } else {
            return Open(Kind::Container);
        }
        Skip();
    }

    static bool IsSkippedWordElement(std::string_view local) {
        for (const std::string_view skipped :
             {"rPr",   "del",      "moveFrom", "delText",     "instrText",  "delInstrText",
              "tblPr", "tblPrEx",  "tblGrid",  "trPr",        "tcPr",       "sectPr",
              "sdtPr", "sdtEndPr", "drawing",  "pict",        "object",     "txbxContent",
              "rt",    "fldData",  "ffData",   "customXmlPr", "smartTagPr", "background"}) {
            if (local == skipped) return true;
        }
        return false;
    }

    static char32_t SymbolCharacter(std::string_view hex) {
        char32_t c = 0;
        for (const char digit : hex) {
            const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                              : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                              : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                             : -1;
            if (value < 0 || c > 0xFFFFF) return 0xFFFD;
            c = c * 16 + static_cast<char32_t>(value);
        }
        return c;
    }

    // A field shows its result; everything between its begin and its
    // separator (or its end when it has none) is its code.
    void Field(std::string_view type) {
        if (type == "begin") {
            fields_.push_back(true);
            ++codeDepth_;
        } else if (type == "separate") {
            if (!fields_.empty() && fields_.back()) {
                fields_.back() = false;
                --codeDepth_;
            }
        } else if (type == "end") {
            if (!fields_.empty()) {
                if (fields_.back()) --codeDepth_;
                fields_.pop_back();
            }
        }
    }

    void Open(Kind kind) { open_.push_back(kind); }
    void Skip() { skipDepth_ = 1; }

    void End() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        if (open_.empty()) return;
        const Kind kind = open_.back();
        open_.pop_back();
        textJustEnded_ = kind == Kind::Text;
        switch (kind) {
            case Kind::Paragraph:
                if (!markDeleted_) Emit(sectionBreak_ ? U'\f' : U'\r');
                sectionBreak_ = false;
                markDeleted_ = false;
                break;
            case Kind::Cell:
                Emit(U'\a');
                break;
            case Kind::Row:
                Emit(U'\r');
                Emit(U'\a');
                break;
            default:
                break;
        }
    }

    DocumentTextBuilder text_;
    std::vector<Kind> open_;
    std::size_t skipDepth_ = 0;
    std::vector<bool> fields_;  // per open field: still in its code
    std::size_t codeDepth_ = 0;
    bool sectionBreak_ = false;
    bool markDeleted_ = false;
    bool textJustEnded_ = false;  // the last element was a text that ended
};

// libzip reads the package through this source: from the file already
// opened, counting every byte read.
class PackageSource {
public:
    explicit PackageSource(RegularFile& file) : file_(file) { zip_error_init(&error_); }
    ~PackageSource() { zip_error_fini(&error_); }
    PackageSource(const PackageSource&) = delete;
    PackageSource& operator=(const PackageSource&) = delete;

    static zip_int64_t Call(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<PackageSource*>(self)->Handle(data, length, command);
    }

    // Throws what a read of the file threw inside libzip, if anything.
    void RethrowReadError() {
        if (readError_) std::rethrow_exception(std::exchange(readError_, nullptr));
    }

private:
    zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
            case ZIP_SOURCE_OPEN:
                offset_ = 0;
                return 0;
            case ZIP_SOURCE_READ:
                return Read(static_cast<char*>(data), length);
            case ZIP_SOURCE_CLOSE:
            case ZIP_SOURCE_FREE:
                return 0;
            case ZIP_SOURCE_STAT:
                return Stat(static_cast<zip_stat_t*>(data));
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&error_, data, length);
            case ZIP_SOURCE_SEEK: {
                const zip_int64_t at =
                    zip_source_seek_compute_offset(offset_, file_.sizeHint(), data, length, &error_);
                if (at < 0) return -1;
                offset_ = static_cast<zip_uint64_t>(at);
                return 0;
            }
            case ZIP_SOURCE_TELL:
                return static_cast<zip_int64_t>(offset_);
            case ZIP_SOURCE_SUPPORTS:
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                      ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
            default:
                zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }

    zip_int64_t Read(char* buffer, zip_uint64_t length) {
        try {
            const std::size_t got = file_.ReadAt(offset_, buffer, static_cast<std::size_t>(length));
            offset_ += got;
            return static_cast<zip_int64_t>(got);
        } catch (...) {
            // Kept for after libzip returns: no exception passes its frames.
            if (!readError_) readError_ = std::current_exception();
            zip_error_set(&error_, ZIP_ER_READ, errno);
            return -1;
        }
    }

    zip_int64_t Stat(zip_stat_t* stat) const {
        zip_stat_init(stat);
        stat->size = file_.sizeHint();
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }

    RegularFile& file_;
    zip_uint64_t offset_ = 0;
    zip_error_t error_;
    std::exception_ptr readError_;
};

struct ZipDiscard {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// An open package and the file it is read from.
struct Package {
    explicit Package(RegularFile& opened) : file(opened), source(opened) {}

    RegularFile& file;
    PackageSource source;
    std::unique_ptr<zip_t, ZipDiscard> zip;
};

void OpenPackage(Package& package) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&PackageSource::Call, &package.source, &error);
    zip_t* zip = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip == nullptr) {
        if (source != nullptr) zip_source_free(source);
        std::string reason = "damaged ZIP package (" + std::string(zip_error_strerror(&error)) + ")";
        zip_error_fini(&error);
        package.source.RethrowReadError();
        throw DocumentFormatError(reason);
    }
    zip_error_fini(&error);
    package.zip.reset(zip);
}

// Streams the package entry `name` through `part`, within the limits
// against ZIP bombs. Returns false when the package has no such entry.
bool ParseEntry(Package& package, const std::string& name, XmlPartParser& part) {
    zip_t* zip = package.zip.get();
    const zip_int64_t index = zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        package.source.RethrowReadError();
        throw DocumentFormatError("damaged ZIP package (" + std::string(zip_strerror(zip)) + ")");
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw DocumentFormatError("the document is encrypted (password-protected)");
    const std::uint64_t readBefore = package.file.bytesRead();
    const auto checkSize = [&](zip_uint64_t size) {
        const std::uint64_t packed = package.file.bytesRead() - readBefore;
        if (size > kMaxPartSize || (size > kRatioCheckFrom && size / kMaxRatio > packed))
            throw DocumentFormatError(name + " unpacks to more than a document can hold (a ZIP bomb?)",
                                      ErrorKind::Hostile);
    };

    const std::unique_ptr<zip_file_t, ZipFileClose> file(
        zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        package.source.RethrowReadError();
        throw DocumentFormatError("cannot unpack " + name + " (" + zip_strerror(zip) + ")");
    }
    zip_uint64_t total = 0;
    part.Parse(name, [&](char* buffer, std::size_t capacity) {
        const zip_int64_t got = zip_fread(file.get(), buffer, capacity);
        if (got < 0) {
            package.source.RethrowReadError();
            throw DocumentFormatError("damaged ZIP entry " + name + " (" + zip_file_strerror(file.get()) + ")");
        }
        total += static_cast<zip_uint64_t>(got);
        checkSize(total);
        return static_cast<std::size_t>(got);
    });
    return true;
}

}  // namespace

std::string ReadDocxText(RegularFile& file) {
    Package package(file);
    OpenPackage(package);
    StoryParser story;
    if (ParseEntry(package, kMainPart, story)) return story.Take();
    // A package may name its main part otherwise.
    RelationshipsParser rels;
    if (ParseEntry(package, kPackageRelationships, rels) && !rels.mainPart().empty() &&
        ParseEntry(package, rels.mainPart(), story))
        return story.Take();
    throw DocumentFormatError("a ZIP archive without a word-processing document (" +
                              std::string(kMainPart) + ")");
}
