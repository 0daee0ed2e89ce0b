// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "results/ResultTable.h"

// The table as CSV (RFC 4180): a header of the columns' keys, then one line
// per row, every line ending CR LF, no separator after the last field. A
// field holding a comma, a quote, CR or LF is quoted, its quotes doubled.
// Numbers are unrounded in their shortest round-trip form with "." always;
// an undefined value is an empty field; warnings are joined by "; ". A text
// is UTF-8 (a byte of a name that is not becomes U+FFFD, as in jsonl) and
// goes through SpreadsheetText.
std::string CsvContent(const ResultTable& table);
