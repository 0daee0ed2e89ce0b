// SPDX-License-Identifier: MIT
// Fuzz target: the input is a sheet part and, after its first NUL byte, the
// shared strings part of an otherwise sound .xlsx workbook, read as a table
// of texts (columns "text" and "id"), so mutations reach the sheet reading.
#include <zip.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "FuzzFile.h"
#include "tables/TableOfTexts.h"

namespace {

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPkg = "http://schemas.openxmlformats.org/package/2006/relationships";
const std::string kRoot = "<Relationships xmlns=\"" + kPkg + "\"><Relationship Id=\"rId1\" Type=\"" + kRel +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
const std::string kWorkbook = "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel +
                              "\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
const std::string kWorkbookRels = "<Relationships xmlns=\"" + kPkg + "\"><Relationship Id=\"rId1\" Type=\"" + kRel +
                                  "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                                  kRel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";

void Add(zip_t* zip, const char* name, const void* data, std::size_t size) {
    zip_source_t* part = zip_source_buffer(zip, data, size, 0);
    if (!part || zip_file_add(zip, name, part, ZIP_FL_OVERWRITE) < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("table.xlsx");
    const std::string_view input = fuzz::Bytes(data, size);
    const std::size_t cut = std::min(input.find('\0'), input.size());
    const std::string_view sheet = input.substr(0, cut), strings = input.substr(std::min(cut + 1, input.size()));
    int error = 0;
    zip_t* zip = zip_open(file.path().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) std::abort();
    Add(zip, "_rels/.rels", kRoot.data(), kRoot.size());
    Add(zip, "xl/workbook.xml", kWorkbook.data(), kWorkbook.size());
    Add(zip, "xl/_rels/workbook.xml.rels", kWorkbookRels.data(), kWorkbookRels.size());
    Add(zip, "xl/worksheets/sheet1.xml", sheet.data(), sheet.size());
    Add(zip, "xl/sharedStrings.xml", strings.data(), strings.size());
    if (zip_close(zip) != 0) std::abort();  // the package around the input could not be built
    try {
        for (const TextEntry& entry : TableEntries(file.path().string(), TableFormat::Xlsx, {"text", "id", ""})) {
            entry.source->Bytes();
            entry.source->Name();
        }
    } catch (const std::runtime_error&) {
        // A refused workbook is a correct answer; only a crash or a hang is a finding.
    }
    return 0;
}
