// SPDX-License-Identifier: MIT
#include "documents/DocxReader.h"

#include <expat.h>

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
#include "documents/ZipPackage.h"

namespace {

// Turns the XML of a word-processing package into text in a single pass driven by Expat's
// callbacks. The usual main part is tried first, and the package relationships are consulted only
// when that attempt returns false. Each start tag either pushes its meaning on a stack or begins
// to skip a subtree; each end tag undoes that and writes the mark that closes a paragraph, cell or
// row. Character data counts only directly inside a text element and outside field codes. Stack
// and skip count both rely on balanced start and end events.
const char* const kMainPart = "word/document.xml";
const char* const kPackageRelationships = "_rels/.rels";

// Bounds open_, which gains one entry for each element that counts. Elements inside a skipped
// subtree only raise skipDepth_ and are not held to this limit.
constexpr std::size_t kMaxNesting = 100000;


enum class Ns { Other, Word, Math, Compat };

// Word and Math each have two URIs, for the transitional and the strict form of the standard, so
// that files of either form read alike.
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
            // Only the end of the type is compared, because its beginning differs between the
            // transitional and the strict form.
            if (!Attribute(attributes, "Type").ends_with("/officeDocument")) return;
            // A target may be written from the package root: "/word/a.xml" is looked up as
            // "word/a.xml".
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
            // Expat may deliver one text in several calls; each piece is appended as it comes.
            // White space between elements is dropped here, as the innermost open element is then
            // no text.
            if (story.skipDepth_ == 0 && !story.open_.empty() && story.open_.back() == Kind::Text &&
                story.codeDepth_ == 0)
                story.text_.AppendUtf8(std::string_view(text, static_cast<std::size_t>(length)));
        });
    }

    // Marks inside a field's code are dropped together with the code, even the end of a paragraph.
    void Emit(char32_t c) {
        if (codeDepth_ == 0) text_.Append(c);
    }

    void Start(std::string_view name, const XML_Char** attributes) {
        // Only the depth matters here: the count returns to 0 at the end tag of the element that
        // began the skip.
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        // The flag holds only for the very next start tag. Texts "a" and "b" side by side in a run
        // give "a", CR, "b"; a tab between them, or the end of the run, clears it first.
        const bool afterText = textJustEnded_;
        textJustEnded_ = false;
        if (open_.size() >= kMaxNesting) {
            Fail("the XML is nested too deeply", ErrorKind::Hostile);
            return;
        }
        // Expat gives a name as URI, separator and local name. A name without a namespace counts
        // as Other, and its subtree is skipped.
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
            // A paragraph whose mark is deleted runs into the next one: "ab" and then "cd" come
            // out as "abcd" with a single CR.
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
            // A break of any other type, or of none, is a line break.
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
        // Reached by the elements that are left out and by those whose mark is already written.
        // Their end tag then only lowers skipDepth_ and pops nothing from open_.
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

    // Reads a hexadecimal code: "F0B7" gives 0xF0B7. An empty string gives 0, which the text
    // builder drops; any character that is no hex digit gives U+FFFD.
    static char32_t SymbolCharacter(std::string_view hex) {
        char32_t c = 0;
        for (const char digit : hex) {
            const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                              : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                              : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                                                             : -1;
            // Checked before multiplying, so c stays at or below 0xFFFFFF and cannot wrap around.
            // What lies above U+10FFFF is left to the builder to replace.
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
            // A second separator of the same field changes nothing; otherwise codeDepth_ would be
            // lowered twice for one field.
            if (!fields_.empty() && fields_.back()) {
                fields_.back() = false;
                --codeDepth_;
            }
        } else if (type == "end") {
            if (!fields_.empty()) {
                // A field without a separator is still in its code here and must give back its
                // share of codeDepth_.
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
        // Set at every end tag that pops, so the end of a run that encloses the text clears it
        // again.
        textJustEnded_ = kind == Kind::Text;
        switch (kind) {
            case Kind::Paragraph:
                // A section break takes the place of the CR instead of following it, and a deleted
                // mark suppresses both.
                if (!markDeleted_) Emit(sectionBreak_ ? U'\f' : U'\r');
                sectionBreak_ = false;
                markDeleted_ = false;
                break;
            case Kind::Cell:
                // The cell's last paragraph has written its CR already, so the cell ends with CR
                // and 0x07.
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
    // Equals the number of true entries in fields_. Text shows only at 0, so the result of a field
    // nested in another field's code stays hidden: two begins give 2, the inner separator 1, and
    // the inner end leaves it at 1.
    std::size_t codeDepth_ = 0;
    bool sectionBreak_ = false;
    bool markDeleted_ = false;
    bool textJustEnded_ = false;  // the last element was a text that ended
};

}  // namespace

std::string ReadDocxText(RegularFile& file) {
    ZipPackage package(file);
    return ReadDocxText(package);
}

// Both attempts feed the same story, which relies on a false result from the first having left it
// untouched.
std::string ReadDocxText(ZipPackage& package) {
    StoryParser story;
    if (package.ParseEntry(kMainPart, story)) return story.Take();
    // A package may name its main part otherwise.
    RelationshipsParser rels;
    if (package.ParseEntry(kPackageRelationships, rels) && !rels.mainPart().empty() &&
        package.ParseEntry(rels.mainPart(), story))
        return story.Take();
    throw DocumentFormatError("a ZIP archive without a word-processing document (" +
                              std::string(kMainPart) + ")");
}
