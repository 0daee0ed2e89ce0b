// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "documents/RegularFile.h"
#include "documents/ZipPackage.h"

// The main story of an Office Open XML word-processing package (.docx,
// .docm, .dotx ...) as a word processor's whole-story text gives it, in UTF-8
// and not yet trimmed: each paragraph ends with CR, a table cell with CR and
// 0x07, a table row with CR and 0x07; TAB for tabs, 0x0B for line breaks, 0x0C
// for page and section breaks, 0x0E for column breaks, 0x1E for non-breaking
// and 0x1F for optional hyphens, 0x02 for note references; field results
// without field codes; insertions kept and deletions left out. Headers,
// footers, notes, comments and text boxes are other stories and are left
// out. The file is read from its start. Throws DocumentFormatError when the package or its XML is damaged,
// encrypted, unreasonably large or holds a document type declaration.
std::string ReadDocxText(RegularFile& file);
// The same, of a package already opened.
std::string ReadDocxText(ZipPackage& package);
