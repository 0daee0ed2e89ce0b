// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "results/Provenance.h"
#include "results/ResultTable.h"

// A file type the Save dialog offers for the result table.
struct ExportType {
    const char* filter;     // as the dialog shows it
    const char* extension;  // appended to a name that does not end in it
    const char* format;     // the provenance's name of the format
};

// The offered types in the dialog's order; the first, the tab-separated
// table under an ".xls" name, is the default.
const std::vector<ExportType>& ExportTypes();

// The type of the dialog filter `filter`; the default for an unknown one.
const ExportType& ExportTypeOf(const std::string& filter);

// Writes the table as shown (display order, shown columns) in `type` to
// `path`: the tab-separated table with `decimalSeparator`; a workbook with a
// "Settings" sheet; a CSV file, with each text's path, warnings and error
// added as the command line's has them, and the provenance as JSON beside it (see
// ProvenancePathBeside). Every file is replaced only when complete; throws
// std::runtime_error naming the file that failed.
void WriteExport(const ExportType& type, const std::string& path, const ResultTable& table,
                 Provenance provenance, const std::string& decimalSeparator);
