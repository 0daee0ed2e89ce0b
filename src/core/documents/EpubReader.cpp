// SPDX-License-Identifier: MIT
#include "documents/EpubReader.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "documents/DocumentFormatError.h"
#include "documents/DocumentTextBuilder.h"
#include "documents/HtmlReader.h"
#include "documents/XmlPart.h"

namespace {

// Follows an EPUB from its container to the package document and on through the spine to the
// pages, whose text is gathered in one builder. The two parsers only collect names while the XML
// is read; spine and manifest are joined afterwards. Each href is turned into an archive entry
// name before its page is read. A link that leads nowhere throws, so no shortened book is
// returned.
const char* const kContainer = "META-INF/container.xml";

// The path of the package document that the container names first.
class ContainerParser : public XmlPartParser {
public:
    ContainerParser() { RouteEvents<ContainerParser>(); }
    const std::string& packagePath() const { return packagePath_; }

private:
    // Lets the base class reach the private handlers, of which this parser needs only Start.
    friend class XmlPartParser;
    void Start(std::string_view name, const XML_Char** attributes) {
        if (LocalName(name) == "rootfile" && packagePath_.empty()) packagePath_ = Attribute(attributes, "full-path");
    }
    void End() {}
    void Text(std::string_view) {}

    std::string packagePath_;
};

// The spine of a package document: its items' paths in reading order.
class PackageParser : public XmlPartParser {
public:
    PackageParser() { RouteEvents<PackageParser>(); }

    std::vector<std::string> Spine() const {
        std::vector<std::string> paths;
        // Looked up after the parse, so the order of manifest and spine in the document does not
        // matter. An id listed twice gives its page twice.
        for (const std::string& id : spine_) {
            const auto item = manifest_.find(id);
            if (item == manifest_.end())
                throw DocumentFormatError("the EPUB spine names an item (" + id + ") that its manifest lacks");
            paths.push_back(item->second);
        }
        return paths;
    }

private:
    friend class XmlPartParser;
    void Start(std::string_view name, const XML_Char** attributes) {
        const std::string_view local = LocalName(name);
        if (local == "item") {
            // When an id occurs twice, emplace keeps the first path.
            manifest_.emplace(Attribute(attributes, "id"), Attribute(attributes, "href"));
        } else if (local == "itemref") {
            spine_.emplace_back(Attribute(attributes, "idref"));
        }
    }
    void End() {}
    void Text(std::string_view) {}

    std::unordered_map<std::string, std::string> manifest_;
    std::vector<std::string> spine_;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The entry that `href` (a URL relative to `base`, the package document's
// folder) points at: fragment dropped, %XX decoded, "." and ".." resolved.
std::string EntryName(const std::string& base, std::string_view href) {
    // The fragment is cut before decoding, so an encoded "%23" stays part of the name.
    href = href.substr(0, href.find('#'));
    std::string decoded;
    for (std::size_t i = 0; i < href.size(); ++i) {
        // "%20" becomes 2 * 16 + 0 = 32, a space. A percent sign without two hex digits after it
        // is kept as it stands.
        if (href[i] == '%' && i + 2 < href.size() && HexValue(href[i + 1]) >= 0 && HexValue(href[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(href[i + 1]) * 16 + HexValue(href[i + 2]));
            i += 2;
        } else {
            decoded += href[i];
        }
    }
    std::vector<std::string> parts;
    // With the base "OEBPS/text/", the href "../a.html" gives the parts "OEBPS" and "a.html",
    // joined as "OEBPS/a.html".
    const std::string path = decoded.starts_with('/') ? decoded.substr(1) : base + decoded;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        const std::string part = path.substr(from, to - from);
        if (part == "..") {
            // At the top there is nothing left to drop, so the name cannot climb above the
            // archive's root.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        from = to + 1;
    }
    std::string name;
    for (const std::string& part : parts) name += (name.empty() ? "" : "/") + part;
    return name;
}

}  // namespace

std::string ReadEpubText(ZipPackage& package, const TextDecoding& decoding) {
    ContainerParser container;
    if (!package.ParseEntry(kContainer, container) || container.packagePath().empty())
        throw DocumentFormatError(std::string("an EPUB without its package document (") + kContainer + ")");
    const std::string& packagePath = container.packagePath();
    PackageParser book;
    if (!package.ParseEntry(packagePath, book))
        throw DocumentFormatError("an EPUB without its package document " + packagePath);
    const auto slash = packagePath.rfind('/');
    // The slash is kept, so an href can be appended directly; a package document at the root gives
    // an empty base.
    const std::string base = slash == std::string::npos ? "" : packagePath.substr(0, slash + 1);

    DocumentTextBuilder text;
    std::string bytes;
    for (const std::string& href : book.Spine()) {
        const std::string name = EntryName(base, href);
        if (!package.ReadWhole(name, bytes))
            throw DocumentFormatError("the EPUB spine names a document that the book lacks (" + name + ")");
        // Each page's walk closes its last paragraph, so the next page never continues it.
        AppendHtmlText(bytes, decoding, text);
    }
    return text.Take();
}
