// SPDX-License-Identifier: MIT
#include "ResultExport.h"

#include "results/AtomicFile.h"
#include "results/CsvFile.h"
#include "results/ResultFile.h"
#include "results/XlsxWorkbook.h"

const std::vector<ExportType>& ExportTypes() {
    static const std::vector<ExportType> types = {
        {"Microsoft Office Excel(*.xls)", ".xls", "tsv"},
        {"Excel workbook (*.xlsx)", ".xlsx", "xlsx"},
        {"CSV (*.csv)", ".csv", "csv"},
    };
    return types;
}

const ExportType& ExportTypeOf(const std::string& filter) {
    for (const ExportType& type : ExportTypes()) {
        if (filter == type.filter) return type;
    }
    return ExportTypes().front();
}

void WriteExport(const ExportType& type, const std::string& path, const ResultTable& table,
                 Provenance provenance, const std::string& decimalSeparator) {
    provenance.format = type.format;
    const std::string format = type.format;
    if (format == "xlsx") {
        WriteXlsxWorkbook(path, table, ProvenanceRows(provenance));
    } else if (format == "csv") {
        // The provenance goes into a file of its own, so that the CSV stays a
        // plain table that every CSV reader takes without skipping lines. As
        // the command line's, it has each text's path, warnings and error, so
        // that two texts of one name in different folders stay apart.
        ResultTable withRecords = table;
        withRecords.SetGroups(table.Groups() | kRecordColumns);
        WriteFileAtomically(path, CsvContent(withRecords));
        WriteFileAtomically(ProvenancePathBeside(path), ProvenanceJson(provenance));
    } else {
        WriteResultFile(path, table, decimalSeparator);
    }
}
