// SPDX-License-Identifier: MIT
#include "documents/OdfReader.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "documents/DocumentFormatError.h"
#include "documents/DocumentTextBuilder.h"
#include "documents/XmlPart.h"

namespace {

constexpr std::size_t kMaxNesting = 100000;
// The most spaces one <text:s> gives; a larger count is a hostile file's.
constexpr std::size_t kMaxSpaces = 1000;

// Elements of the text namespace that hold no body text: declarations,
// deleted text, numbering labels, ruby text, the sources of indexes.
constexpr std::array<std::string_view, 18> kSkippedText = {
    "tracked-changes",  "change",          "change-start",           "change-end",
    "sequence-decls",   "variable-decls",  "user-field-decls",       "dde-connection-decls",
    "number",           "ruby-text",       "soft-page-break",        "table-of-content-source",
    "alphabetical-index-source",           "illustration-index-source", "table-index-source",
    "object-index-source", "user-index-source", "bibliography-source"};

enum class Ns { Other, Office, Text, Table };

Ns NamespaceOf(std::string_view uri) {
    if (uri == "urn:oasis:names:tc:opendocument:xmlns:office:1.0") return Ns::Office;
    if (uri == "urn:oasis:names:tc:opendocument:xmlns:text:1.0") return Ns::Text;
    if (uri == "urn:oasis:names:tc:opendocument:xmlns:table:1.0") return Ns::Table;
    return Ns::Other;
}

enum class Kind : std::uint8_t {
    Outside,    // the document around its body text
    Container,  // its content counts
    Paragraph,  // a paragraph or heading: ends with CR
    Row,
    Cell,
};

class BodyParser : public XmlPartParser {
public:
    BodyParser() { RouteEvents<BodyParser>(); }

    std::string Take() {
        if (!sawBody_) throw DocumentFormatError("an OpenDocument file without a text body (office:text)");
        return text_.Take();
    }

private:
    friend class XmlPartParser;

    void Text(std::string_view text) {
        if (skipDepth_ == 0 && paragraphs_ > 0) text_.AppendCollapsed(text, afterSpace_);
    }

    void Emit(char32_t c) {
        text_.Append(c);
        afterSpace_ = false;
    }

    void Start(std::string_view name, const XML_Char** attributes) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        if (open_.size() >= kMaxNesting) return Fail("the XML is nested too deeply", ErrorKind::Hostile);
        const auto cut = name.rfind(kXmlNsSeparator);
        const Ns ns = cut == std::string_view::npos ? Ns::Other : NamespaceOf(name.substr(0, cut));
        const std::string_view local = LocalName(name);

        if (open_.empty()) {
            if (ns != Ns::Office || (local != "document" && local != "document-content"))
                return Fail("no OpenDocument text (the root element is not office:document)");
            return Open(Kind::Outside);
        }
        if (open_.back() == Kind::Outside) {
            if (ns == Ns::Office && local == "body") return Open(Kind::Outside);
            if (ns == Ns::Office && local == "text" && open_.size() == 2) {
                sawBody_ = true;
                return Open(Kind::Container);
            }
            return Skip();
        }
        switch (ns) {
            case Ns::Text:
                return StartText(local, attributes);
            case Ns::Table:
                if (local == "table-row") return Open(Kind::Row);
                if (local == "table-cell") return Open(Kind::Cell);
                if (local == "table" || local == "table-rows" || local == "table-header-rows" ||
                    local == "table-row-group")
                    return Open(Kind::Container);
                return Skip();  // columns, covered cells, sources
            case Ns::Office:
                // Comments and forms are no body text.
                return Skip();
            case Ns::Other:
                // Frames, drawings and text boxes.
                return Skip();
        }
    }

    void StartText(std::string_view local, const XML_Char** attributes) {
        if (local == "p" || local == "h") {
            ++paragraphs_;
            afterSpace_ = true;
            return Open(Kind::Paragraph);
        }
        if (local == "tab") {
            Emit(U'\t');
        } else if (local == "line-break") {
            Emit(U'\v');
        } else if (local == "s") {
            std::size_t count = 1;
            const std::string_view value = Attribute(attributes, "c");
            if (!value.empty()) std::from_chars(value.data(), value.data() + value.size(), count);
            for (std::size_t i = 0; i < count && i < kMaxSpaces; ++i) text_.Append(U' ');
            afterSpace_ = false;
        } else if (local == "note") {
            Emit(U'\x02');
        } else if (std::ranges::find(kSkippedText, local) == kSkippedText.end()) {
            return Open(Kind::Container);
        }
        Skip();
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
        if (kind == Kind::Paragraph) {
            --paragraphs_;
            text_.Append(U'\r');
            afterSpace_ = true;
        } else if (kind == Kind::Cell) {
            text_.EndTableCell();
        } else if (kind == Kind::Row) {
            text_.EndTableRow();
        }
    }

    DocumentTextBuilder text_;
    std::vector<Kind> open_;
    std::size_t skipDepth_ = 0;
    std::size_t paragraphs_ = 0;  // open paragraphs (one inside a note's is skipped)
    bool afterSpace_ = true;
    bool sawBody_ = false;
};

}  // namespace

std::string ReadOdtText(ZipPackage& package) {
    BodyParser body;
    if (!package.ParseEntry("content.xml", body))
        throw DocumentFormatError("an OpenDocument package without its content (content.xml)");
    return body.Take();
}

std::string ReadFodtText(RegularFile& file) {
    BodyParser body;
    body.Parse("the document", [&](char* buffer, std::size_t capacity) { return file.Read(buffer, capacity); });
    return body.Take();
}
