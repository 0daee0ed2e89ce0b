// SPDX-License-Identifier: MIT
// The built-in table, apart from the table's code, which the build's table
// maker uses to make it.
#include "lemma/LemmaTable.h"
#include "lemma/LemmaTableData.h"

namespace lexivane::lemma {

LemmaTable::LemmaTable() : LemmaTable(TableImage{LemmaTableImage()}) {}

}  // namespace lexivane::lemma
