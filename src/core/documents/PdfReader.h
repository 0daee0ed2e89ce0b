// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "documents/RegularFile.h"

// The text of a PDF's text layer, in reading order as the layout analysis
// of Poppler gives its words, in UTF-8 and not yet trimmed; each paragraph
// ends with CR.
//
// Lines: words follow on one line while each starts to the right of the one
// before and overlaps it vertically. Paragraphs: a line starts a new one
// when it lies further below the line before than half that line's height,
// lies above it or to its right (a new column or block), or when the line
// before ends short of the right edge of the page's text by more than a
// tenth of its width (the last line of a paragraph).
//
// Hyphens at a line's end, inside a paragraph: a soft hyphen (U+00AD) is
// dropped and the word joined; a hyphen (U+002D or U+2010) after a lower-case
// letter, followed by a line that starts with a lower-case letter, is taken
// for a break the typesetter made and dropped too; any other hyphen is kept
// and the word joined without a space. Other lines are joined with a space.
//
// Running headers and footers: on a PDF of three or more pages, the first
// and the last line of each page are left out where the same line (compared
// with its digits as one mark, so page numbers match) is first or last on
// more than half of the pages.
//
// Throws DocumentFormatError when the file is no PDF Poppler can open, is
// encrypted with a password needed to open it, or has pages without any text
// ("has no text layer", as a scanned document).
std::string ReadPdfText(RegularFile& file);
