// SPDX-License-Identifier: MIT
#pragma once

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "errors/BoundaryError.h"

// Expat hands names as "namespace-URI<kXmlNsSeparator>local-name".
inline constexpr char kXmlNsSeparator = ' ';

// The local part of an expat name.
inline std::string_view LocalName(std::string_view name) {
    const auto cut = name.rfind(kXmlNsSeparator);
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}


// The value of the attribute with the given local name, or an empty view.
inline std::string_view Attribute(const XML_Char** attributes, std::string_view local) {
    for (; *attributes != nullptr; attributes += 2) {
        if (LocalName(attributes[0]) == local) return attributes[1];
    }
    return {};
}

// The most bytes that one XML token (a tag with its attributes, a comment, a
// processing instruction) may take: a longer one is refused as hostile.
inline constexpr std::uint64_t kMaxXmlTokenBytes = std::uint64_t{256} << 20;

// A namespace-aware expat parser of one XML part that refuses document type
// and entity declarations, which no part needs and which could expand
// without bound. Subclasses set the element handlers, and run their work
// through Guard, so that no exception passes through expat's C frames.
// Expat's user data is the XmlPartParser.
class XmlPartParser {
public:
    XmlPartParser();
    virtual ~XmlPartParser();
    XmlPartParser(const XmlPartParser&) = delete;
    XmlPartParser& operator=(const XmlPartParser&) = delete;

    // Gives up to `capacity` bytes of the part into `buffer`; 0 at its end.
    using Read = std::function<std::size_t(char* buffer, std::size_t capacity)>;

    // Parses the whole part that `read` gives; `name` names it in messages.
    // Throws DocumentFormatError when the XML is not well-formed (Damaged),
    // holds declarations or a token over kMaxXmlTokenBytes (Hostile), or a
    // handler refused it; an exception of a handler or of `read` is thrown
    // as it was.
    //
    // Reading time stays linear in the part's length: expat (before 2.6)
    // scans an unfinished token again from its start whenever it is given
    // more bytes, so a chunk is never shorter than what is still waiting in
    // the parser; with the chunks growing as the token does, all the bytes
    // scanned again stay within the bytes given.
    void Parse(const std::string& name, const Read& read);

protected:
    XML_Parser parser() const { return parser_; }

    template <typename Derived>
    static Derived& Self(void* data) {
        return static_cast<Derived&>(*static_cast<XmlPartParser*>(data));
    }

    // Runs a handler's work; an exception is kept and the parser stopped,
    // and Parse throws it once expat has returned.
    template <typename Work>
    void Guard(Work&& work) noexcept {
        try {
            work();
        } catch (...) {
            if (!error_) error_ = std::current_exception();
            XML_StopParser(parser_, XML_FALSE);
        }
    }

    // Routes expat's element and character data events to Derived's
    // Start(name, attributes), End() and Text(text), each run through Guard.
    // Derived makes XmlPartParser a friend when these are private.
    template <typename Derived>
    void RouteEvents() {
        XML_SetElementHandler(
            parser_,
            [](void* self, const XML_Char* name, const XML_Char** attributes) {
                auto& derived = Self<Derived>(self);
                derived.Guard([&] { derived.Start(name, attributes); });
            },
            [](void* self, const XML_Char*) {
                auto& derived = Self<Derived>(self);
                derived.Guard([&] { derived.End(); });
            });
        XML_SetCharacterDataHandler(parser_, [](void* self, const XML_Char* text, int length) {
            auto& derived = Self<Derived>(self);
            derived.Guard([&] { derived.Text(std::string_view(text, static_cast<std::size_t>(length))); });
        });
    }

    // Stops the parser: the part is refused for `reason`.
    void Fail(std::string reason, ErrorKind kind = ErrorKind::Damaged);

private:
    static void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int);
    static void OnEntity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                         const XML_Char*, const XML_Char*);

    XML_Parser parser_;
    std::string failure_;
    ErrorKind failureKind_ = ErrorKind::Damaged;
    std::exception_ptr error_;
};
