// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "documents/RegularFile.h"
#include "documents/ZipPackage.h"

// The body text of an OpenDocument text, as the Word readers give theirs
// (see ReadDocxText), in UTF-8 and not yet trimmed: each paragraph and
// heading ends with CR, a table cell with 0x07, a table row with CR and 0x07;
// TAB for tabs, 0x0B for line breaks, 0x1F for soft and 0x1E for
// non-breaking hyphens, 0x02 where a note stands. White space inside a
// paragraph is collapsed as the format prescribes. Headers, footers (kept
// with the styles), notes, comments, deleted text, frames and text boxes are
// left out. Throws DocumentFormatError when the XML is damaged, holds a
// document type declaration, or is no OpenDocument text.

// Of a package (.odt): its content.xml.
std::string ReadOdtText(ZipPackage& package);

// Of a flat XML document (.fodt), read from the file's start.
std::string ReadFodtText(RegularFile& file);
