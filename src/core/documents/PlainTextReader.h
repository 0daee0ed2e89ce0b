// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "documents/RegularFile.h"
#include "documents/TextDecoding.h"

// What follows each line of a plain text.
enum class LineEnd { CrLf, Cr };

// Reads a plain text from the current position of `file`: its bytes up to
// the first NUL character (the rest of the file is never read), decoded to
// UTF-8, split into lines at CR LF, lone CR or lone LF, and every line
// followed by `lineEnd`. A text over MaxTextBytes() is refused while it is
// read. Throws DocumentFormatError with the reason only.
std::string ReadPlainText(RegularFile& file, const TextDecoding& decoding, LineEnd lineEnd);

// Cuts `text` at its first NUL and follows each of its lines with `lineEnd`,
// in place.
void JoinLines(std::string& text, LineEnd lineEnd);
