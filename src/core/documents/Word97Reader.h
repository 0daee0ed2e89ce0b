// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "documents/RegularFile.h"

// The main story of a Word 97-2003 binary document (an OLE2 compound file
// with a WordDocument stream), read through its piece table, in UTF-8 and not
// yet trimmed. Characters come as the word processor's text gives them:
// paragraph marks CR, a table cell or row end CR and 0x07, breaks, hyphens
// and object anchors as their control characters; field codes are dropped
// and field results kept; text marked as deleted is left out. Throws
// DocumentFormatError when the file is damaged, encrypted, of an older Word
// format, or no Word document. The file is read from its start.
std::string ReadWord97Text(RegularFile& file);
