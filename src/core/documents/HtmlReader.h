// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "documents/DocumentTextBuilder.h"
#include "documents/RegularFile.h"
#include "documents/TextDecoding.h"

// The visible text of an HTML or XHTML document's body, parsed as a browser
// parses HTML5, in UTF-8 and not yet trimmed, as the Word readers give text:
// block elements (p, div, h1, li, tr ...) end paragraphs with CR; a table
// cell ends with 0x07 and a row with CR and 0x07; <br> gives 0x0B; white
// space is collapsed as a browser shows it (kept in <pre>, whose lines are
// paragraphs); soft and non-breaking hyphens become 0x1F and 0x1E. Left out:
// the head, scripts, styles, templates, embedded objects, form lists,
// navigation (<nav> and role="navigation") and hidden elements (the hidden
// attribute, aria-hidden="true", display:none or visibility:hidden in the
// style attribute).
//
// The bytes are decoded by their byte-order mark, else the charset that a
// <meta> or XML declaration in the first 1024 bytes names, else as a plain
// text is (UTF-8 when valid, otherwise `decoding`'s choice); ISO-8859-1 and
// US-ASCII are read as Windows-1252, as browsers do. Markup nested deeper
// than kMaxHtmlNesting elements is refused as hostile (DocumentFormatError):
// the parser's work grows with the square of the depth.
inline constexpr std::size_t kMaxHtmlNesting = 2000;

// Appends the text of the HTML `bytes` to `text`.
void AppendHtmlText(std::string_view bytes, const TextDecoding& decoding, DocumentTextBuilder& text);

// The text of the HTML file, read whole from its start.
std::string ReadHtmlText(RegularFile& file, const TextDecoding& decoding);
