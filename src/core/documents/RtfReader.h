// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "documents/RegularFile.h"

// The body text of an RTF file, in UTF-8 and not yet trimmed: \par ends a
// paragraph with CR, \cell and \row end with CR and 0x07, \tab gives TAB,
// \line 0x0B, \page and \sect 0x0C, \column 0x0E, \- 0x1F and \_ 0x1E; \uN
// and \'hh (in the document's or the font's code page) give their
// characters. Destinations that are no body text (font and style tables,
// pictures, headers, footers, notes, comments, field codes, every \*
// destination) are skipped, as is text marked \deleted. Throws
// DocumentFormatError when the file cannot be read or nests groups
// unreasonably deep.
std::string ReadRtfText(RegularFile& file);
