// SPDX-License-Identifier: MIT
#include "documents/HtmlReader.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "documents/DocumentFormatError.h"
#include "documents/GumboPool.h"
#include "documents/TextLimit.h"
#include "text/AsciiCase.h"

namespace {

// The most markup one HTML file may hold: the text it gives is limited
// further by the document text limit.
constexpr std::uint64_t kMaxHtmlBytes = 2 * kMaxTextBytes;
// How far into the bytes an encoding declaration is looked for.
constexpr std::size_t kPrescanBytes = 1024;

// The charset that a <meta> tag or the XML declaration names near the start,
// lower case; "" when none.
std::string DeclaredCharset(std::string_view bytes) {
    const std::string head = LowerAscii(bytes.substr(0, kPrescanBytes));
    for (const std::string_view key : {"charset=", "encoding="}) {
        const auto at = head.find(key);
        if (at == std::string::npos) continue;
        std::size_t from = at + key.size();
        while (from < head.size() && (head[from] == '"' || head[from] == '\'' || head[from] == ' ')) ++from;
        std::size_t to = from;
        while (to < head.size() && (std::isalnum(static_cast<unsigned char>(head[to])) || head[to] == '-' ||
                                    head[to] == '_' || head[to] == ':' || head[to] == '.'))
            ++to;
        if (to > from) return head.substr(from, to - from);
    }
    return "";
}

// The decoding of the HTML `bytes`: a declared legacy charset decides for
// bytes that are not UTF-8; a byte-order mark still decides before it.
TextDecoding HtmlDecoding(std::string_view bytes, const TextDecoding& decoding) {
    std::string charset = DeclaredCharset(bytes);
    if (charset == "iso-8859-1" || charset == "latin1" || charset == "us-ascii" || charset == "ascii")
        charset = "windows-1252";
    TextDecoding declared = decoding;
    if (!charset.empty() && charset != "utf-8" && charset != "utf8" && IsKnownCodepage(charset))
        declared.legacyCodepage = charset;
    return declared;
}

bool IsVoidElement(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kVoid = {"area", "base", "br",    "col",  "embed",  "hr",    "img",
                                                              "input", "link", "meta", "param", "source", "track", "wbr"};
    return std::ranges::find(kVoid, name) != kVoid.end();
}

// Elements that close one of their own kind left open before them.
bool ClosesItsSibling(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kSiblings = {
        "p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "rb", "rt", "rp", "tbody", "thead"};
    return std::ranges::find(kSiblings, name) != kSiblings.end();
}

// Elements whose start closes an open paragraph.
bool ClosesParagraph(std::string_view name) {
    static constexpr std::array<std::string_view, 33> kBlocks = {
        "address", "article", "aside", "blockquote", "center", "details", "dialog", "dir",   "div",
        "dl",      "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "main",  "menu",
        "nav",     "ol",      "p",       "section",    "summary", "ul",   "h1",     "h2",    "h3",
        "h4",      "h5",      "h6",      "pre",        "li",      "table"};
    return std::ranges::find(kBlocks, name) != kBlocks.end();
}

// Refuses markup nested deeper than kMaxHtmlNesting, by a quick scan of the
// tags that follows what the parser will do closely enough: void elements,
// elements that close their open sibling, end tags that close elements left
// open, self-closing tags inside SVG and MathML, raw text elements.
void CheckNesting(std::string_view html) {
    std::vector<std::string> open;
    std::size_t foreign = 0;  // open svg and math elements
    // Closes the open element `which` found among the top `look` ones, and
    // everything open inside it.
    const auto popTo = [&](std::string_view which, std::size_t look) {
        look = std::min(open.size(), look);
        for (std::size_t i = 1; i <= look; ++i) {
            if (open[open.size() - i] != which) continue;
            for (std::size_t k = 0; k < i; ++k) {
                if (open.back() == "svg" || open.back() == "math") --foreign;
                open.pop_back();
            }
            return;
        }
    };
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        ++at;
        if (html.substr(at, 3) == "!--") {
            const auto end = html.find("-->", at + 3);
            if (end == std::string_view::npos) return;
            at = end + 3;
            continue;
        }
        const bool closing = at < html.size() && html[at] == '/';
        if (closing) ++at;
        std::size_t nameEnd = at;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
        if (nameEnd == at) continue;
        const std::string name = LowerAscii(html.substr(at, nameEnd - at));
        // The tag's end, past quoted attribute values.
        std::size_t end = nameEnd;
        char quote = 0;
        while (end < html.size() && (quote != 0 || html[end] != '>')) {
            if (quote != 0 && html[end] == quote) quote = 0;
            else if (quote == 0 && (html[end] == '"' || html[end] == '\'')) quote = html[end];
            ++end;
        }
        if (end == html.size()) return;
        const bool selfClosing = html[end - 1] == '/';
        at = end + 1;
        if (closing) {
            // Closes the nearest open element of its name, and what is open
            // inside it; an end tag of nothing near the top is ignored.
            popTo(name, 64);
            continue;
        }
        if (IsVoidElement(name) || (selfClosing && foreign > 0)) continue;
        if (name == "script" || name == "style" || name == "textarea" || name == "title" || name == "xmp" ||
            name == "iframe" || name == "noembed" || name == "noframes" || name == "plaintext") {
            // Raw text up to its end tag.
            const std::string endTag = "</" + name;
            std::size_t search = at;
            for (;;) {
                const auto next = html.find("</", search);
                if (next == std::string_view::npos) return;
                if (LowerAscii(html.substr(next, endTag.size())) == endTag) {
                    at = next;
                    break;
                }
                search = next + 2;
            }
            continue;
        }
        // As the parser does: a block closes an open paragraph, and an
        // element that closes its sibling closes an open one of its name.
        if (ClosesParagraph(name)) popTo("p", 8);
        if (ClosesItsSibling(name)) popTo(name, 8);
        if (name == "svg" || name == "math") ++foreign;
        open.push_back(name);
        if (open.size() > kMaxHtmlNesting)
            throw DocumentFormatError("the HTML is nested more than " + std::to_string(kMaxHtmlNesting) +
                                          " elements deep",
                                      ErrorKind::Hostile);
    }
}

// Gumbo's memory: its tree takes one small block for each node, attribute,
// name, value and text, some 130 bytes of tree for every 30 bytes of markup,
// and it allocates and frees growing buffers as it reads. Blocks of up to
// kLargest bytes come from 64 KiB slabs, each slab holding blocks of one size
// class (multiples of 8 bytes, of 64 above 256), and freed blocks wait in a
// list of their class for the next block of it: no per-block header, no
// search, and the whole tree is released at once with the pool instead of
// node by node. The slabs are cut from 2 MiB regions mapped as huge pages
// where the system offers them. A larger block is allocated alone, a slab of
// its own.
struct GumboFree {
    void operator()(GumboOutput* output) const { gumbo_destroy_output(&kGumboDefaultOptions, output); }
};

// The size of markup from which its tree is built in a GumboPool.
constexpr std::size_t kPooledBytes = std::size_t{1} << 20;

std::string_view AttributeOf(const GumboElement& element, const char* name) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute == nullptr ? std::string_view() : std::string_view(attribute->value);
}

bool IsHidden(const GumboElement& element) {
    if (gumbo_get_attribute(&element.attributes, "hidden") != nullptr) return true;
    if (LowerAscii(AttributeOf(element, "aria-hidden")) == "true") return true;
    const std::string role = LowerAscii(AttributeOf(element, "role"));
    if (role == "navigation") return true;
    std::string style = LowerAscii(AttributeOf(element, "style"));
    std::erase_if(style, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return style.find("display:none") != std::string::npos || style.find("visibility:hidden") != std::string::npos;
}

bool IsLeftOut(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_NOSCRIPT:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_NAV:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_OBJECT:
        case GUMBO_TAG_EMBED:
        case GUMBO_TAG_SVG:
        case GUMBO_TAG_MATH:
        case GUMBO_TAG_CANVAS:
        case GUMBO_TAG_SELECT:
        case GUMBO_TAG_DATALIST:
        case GUMBO_TAG_AUDIO:
        case GUMBO_TAG_VIDEO:
            return true;
        default:
            return false;
    }
}

bool IsBlock(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_P:
        case GUMBO_TAG_DIV:
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
        case GUMBO_TAG_LI:
        case GUMBO_TAG_UL:
        case GUMBO_TAG_OL:
        case GUMBO_TAG_DL:
        case GUMBO_TAG_DT:
        case GUMBO_TAG_DD:
        case GUMBO_TAG_BLOCKQUOTE:
        case GUMBO_TAG_PRE:
        case GUMBO_TAG_SECTION:
        case GUMBO_TAG_ARTICLE:
        case GUMBO_TAG_HEADER:
        case GUMBO_TAG_FOOTER:
        case GUMBO_TAG_MAIN:
        case GUMBO_TAG_ASIDE:
        case GUMBO_TAG_FIGURE:
        case GUMBO_TAG_FIGCAPTION:
        case GUMBO_TAG_ADDRESS:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_FORM:
        case GUMBO_TAG_FIELDSET:
        case GUMBO_TAG_LEGEND:
        case GUMBO_TAG_HR:
        case GUMBO_TAG_DETAILS:
        case GUMBO_TAG_SUMMARY:
        case GUMBO_TAG_CENTER:
        case GUMBO_TAG_BODY:
        case GUMBO_TAG_HTML:
            return true;
        default:
            return false;
    }
}

// Walks the parsed tree without recursion and builds the text.
class TextWalk {
public:
    explicit TextWalk(DocumentTextBuilder& text) : text_(text) {}

    void Walk(const GumboNode* root) {
        struct Step {
            const GumboNode* node;
            bool leaving;
        };
        std::vector<Step> steps{{root, false}};
        while (!steps.empty()) {
            const Step step = steps.back();
            steps.pop_back();
            const GumboNode& node = *step.node;
            if (node.type == GUMBO_NODE_TEXT || node.type == GUMBO_NODE_WHITESPACE || node.type == GUMBO_NODE_CDATA) {
                Text(node.v.text.text);
                continue;
            }
            if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_DOCUMENT &&
                node.type != GUMBO_NODE_TEMPLATE)
                continue;
            const GumboVector& children =
                node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children : node.v.element.children;
            if (node.type != GUMBO_NODE_DOCUMENT) {
                const GumboElement& element = node.v.element;
                if (step.leaving) {
                    Leave(element.tag);
                    continue;
                }
                if (IsLeftOut(element.tag) || IsHidden(element)) continue;
                if (!Enter(element.tag)) continue;
                steps.push_back({step.node, true});
            }
            for (unsigned i = children.length; i > 0; --i) {
                steps.push_back({static_cast<const GumboNode*>(children.data[i - 1]), false});
            }
        }
        EndParagraph();
    }

private:
    // False when the element has no content to walk.
    bool Enter(GumboTag tag) {
        if (tag == GUMBO_TAG_BR) {
            text_.Append(U'\v');
            afterSpace_ = true;
            hasText_ = true;
            return false;
        }
        if (tag == GUMBO_TAG_PRE) ++pre_;
        if (IsBlock(tag) || tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH || tag == GUMBO_TAG_TR) EndParagraph();
        return true;
    }

    void Leave(GumboTag tag) {
        if (tag == GUMBO_TAG_PRE) --pre_;
        if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) {
            EndParagraph();
            text_.EndTableCell();
        } else if (tag == GUMBO_TAG_TR) {
            EndParagraph();
            text_.EndTableRow();
        } else if (IsBlock(tag)) {
            EndParagraph();
        }
    }

    void Text(std::string_view text) {
        if (pre_ == 0) {
            const std::size_t before = text_.size();
            text_.AppendCollapsed(text, afterSpace_);
            if (text_.size() != before) hasText_ = true;
            return;
        }
        // Preformatted: each line its own paragraph, spaces kept.
        std::size_t from = 0;
        for (std::size_t at; (at = text.find('\n', from)) != std::string_view::npos; from = at + 1) {
            text_.AppendUtf8(text.substr(from, at - from));
            text_.Append(U'\r');
        }
        text_.AppendUtf8(text.substr(from));
        hasText_ = from < text.size();
        afterSpace_ = false;
    }

    void EndParagraph() {
        if (hasText_) text_.Append(U'\r');
        hasText_ = false;
        afterSpace_ = true;
    }

    DocumentTextBuilder& text_;
    std::size_t pre_ = 0;
    bool afterSpace_ = true;
    bool hasText_ = false;
};

// Appends the text of the decoded `html`, which it releases as soon as the
// tree is built (the tree holds copies of its texts and attribute values).
void AppendDecodedHtml(std::string html, DocumentTextBuilder& text) {
    CheckNesting(html);
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    // A large page's tree comes from the pool and is freed with it; a small
    // one's from malloc, whose memory is at hand already (the pool's first
    // slabs cost more than parsing a page of a few kilobytes).
    GumboPool pool;
    const bool pooled = html.size() >= kPooledBytes;
    if (pooled) {
        options.allocator = &GumboPool::Allocate;
        options.deallocator = &GumboPool::Free;
        options.userdata = &pool;
    }
    GumboOutput* parsed = gumbo_parse_with_options(&options, html.data(), html.size());
    if (parsed == nullptr) throw std::bad_alloc();
    const std::unique_ptr<GumboOutput, GumboFree> output(pooled ? nullptr : parsed);
    // The text is at most about as long as the markup: room for it is taken
    // at once (touched only as it fills), not by doubling and copying.
    text.Reserve(html.size());
    std::string().swap(html);
    TextWalk(text).Walk(parsed->document);
}

}  // namespace

void AppendHtmlText(std::string_view bytes, const TextDecoding& decoding, DocumentTextBuilder& text) {
    AppendDecodedHtml(DecodeText(bytes, HtmlDecoding(bytes, decoding)), text);
}

std::string ReadHtmlText(RegularFile& file, const TextDecoding& decoding) {
    std::string bytes;
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    // Room for the whole file as its size shows it, so that the bytes are
    // not copied as they grow.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.sizeHint(), kMaxHtmlBytes)) + kChunk);
    for (;;) {
        const std::size_t at = bytes.size();
        if (at > kMaxHtmlBytes)
            throw DocumentFormatError("an HTML file larger than " + std::to_string(kMaxHtmlBytes >> 30) + " GiB",
                                      ErrorKind::TooLarge);
        bytes.resize(at + kChunk);
        const std::size_t got = file.Read(bytes.data() + at, kChunk);
        bytes.resize(at + got);
        if (got == 0) break;
    }
    const TextDecoding declared = HtmlDecoding(bytes, decoding);
    DocumentTextBuilder text;
    // Bytes that are UTF-8 already are parsed where they lie, not copied.
    AppendDecodedHtml(DecodeOwnedText(std::move(bytes), declared), text);
    return text.Take();
}
