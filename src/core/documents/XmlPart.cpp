// SPDX-License-Identifier: MIT
#include "documents/XmlPart.h"

#include <algorithm>
#include <new>
#include <utility>

#include "documents/DocumentFormatError.h"

namespace {

// Feeds one XML part to expat chunk by chunk and turns each way the parse can fail into a C++
// exception. Handlers run inside expat's C frames and must not throw: they leave a reason in
// failure_ or an exception in error_ and stop the parser, and Parse looks at both as soon as
// XML_ParseBuffer has returned. Nothing resets the parser, so an object serves for one part only.
constexpr std::size_t kChunkSize = std::size_t{1} << 16;

}  // namespace

XmlPartParser::XmlPartParser() : parser_(XML_ParserCreateNS(nullptr, kXmlNsSeparator)) {
    if (parser_ == nullptr) throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetStartDoctypeDeclHandler(parser_, &XmlPartParser::OnDoctype);
    XML_SetEntityDeclHandler(parser_, &XmlPartParser::OnEntity);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlPartParser::~XmlPartParser() { XML_ParserFree(parser_); }

void XmlPartParser::Fail(std::string reason, ErrorKind kind) {
    // The first reason wins: expat may still call a handler after it was told to stop, and that
    // must not replace the real cause.
    if (failure_.empty()) {
        failure_ = std::move(reason);
        failureKind_ = kind;
    }
    // XML_FALSE makes the stop final, so XML_ParseBuffer returns an error status instead of a
    // suspended one.
    XML_StopParser(parser_, XML_FALSE);
}

void XmlPartParser::OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<XmlPartParser*>(self)->Guard([&] {
        static_cast<XmlPartParser*>(self)->Fail("the XML holds a document type declaration", ErrorKind::Hostile);
    });
}

void XmlPartParser::OnEntity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                             const XML_Char*, const XML_Char*) {
    static_cast<XmlPartParser*>(self)->Guard(
        [&] { static_cast<XmlPartParser*>(self)->Fail("the XML declares entities", ErrorKind::Hostile); });
}

void XmlPartParser::Parse(const std::string& name, const Read& read) {
    std::uint64_t given = 0;
    std::size_t chunk = kChunkSize;
    for (;;) {
        void* buffer = XML_GetBuffer(parser_, static_cast<int>(chunk));
        if (buffer == nullptr) throw std::bad_alloc();
        // No expat frame is on the stack here, so an exception of the reader may pass straight
        // through, without Guard.
        const std::size_t got = read(static_cast<char*>(buffer), chunk);
        given += got;
        const bool last = got == 0;
        // The empty read is handed on as the final chunk; only then can expat report an element
        // left open or a part with no content.
        const XML_Status status = XML_ParseBuffer(parser_, static_cast<int>(got), last);
        // A stopped parser also returns an error status, so the kept exception and the reason come
        // before the status check. In the other order they would be reported as XML that is not
        // well-formed.
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
        if (!failure_.empty()) throw DocumentFormatError(name + ": " + failure_, failureKind_);
        if (status != XML_STATUS_OK) {
            throw DocumentFormatError(name + " is not well-formed XML (line " +
                                      std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " +
                                      XML_ErrorString(XML_GetErrorCode(parser_)) + ")");
        }
        if (last) return;
        // Between calls the parser's position is where the token it could
        // not finish begins.
        const XML_Index at = XML_GetCurrentByteIndex(parser_);
        // A negative index means that expat has no position, and then all bytes given count as
        // waiting. With 196608 bytes given and an unfinished token starting at 65536, 131072 are
        // waiting and the next chunk is that long. The min keeps the unsigned subtraction from
        // wrapping.
        const std::uint64_t waiting = at < 0 ? given : given - std::min<std::uint64_t>(given, static_cast<std::uint64_t>(at));
        if (waiting > kMaxXmlTokenBytes) {
            throw DocumentFormatError(name + " holds an XML token (a tag, attribute or comment) longer than " +
                                          std::to_string(kMaxXmlTokenBytes >> 20) + " MiB",
                                      ErrorKind::Hostile);
        }
        // The limit above keeps this at 256 MiB or less, so the cast to int for expat cannot
        // overflow.
        chunk = static_cast<std::size_t>(std::max<std::uint64_t>(kChunkSize, waiting));
    }
}
