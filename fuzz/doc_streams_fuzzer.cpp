// SPDX-License-Identifier: MIT
// Fuzz target: a compound file built around fuzzed streams, so mutations
// reach the Word binary reader rather than the container. The input is a
// 4-byte little-endian length, that many bytes of the WordDocument stream,
// and the rest as both table streams (0Table and 1Table).
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstdlib>
#include <stdexcept>

#include "FuzzFile.h"
#include "documents/RegularFile.h"
#include "documents/Word97Reader.h"

namespace {

void AddStream(GsfOutfile* file, const char* name, std::string_view bytes) {
    GsfOutput* stream = gsf_outfile_new_child(file, name, FALSE);
    if (!stream) std::abort();
    gsf_output_write(stream, bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
    gsf_output_close(stream);
    g_object_unref(stream);
}

void WriteCompoundFile(const std::filesystem::path& path, std::string_view document, std::string_view table) {
    GsfOutput* output = gsf_output_stdio_new(path.c_str(), nullptr);
    if (!output) std::abort();
    GsfOutfile* file = gsf_outfile_msole_new(output);
    AddStream(file, "WordDocument", document);
    AddStream(file, "0Table", table);
    AddStream(file, "1Table", table);
    gsf_output_close(GSF_OUTPUT(file));
    g_object_unref(file);
    g_object_unref(output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile file("streams.doc");
    static const bool initialised = (gsf_init(), true);
    (void)initialised;
    if (size < 4) return 0;
    std::size_t split = data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::size_t>(data[3]) << 24;
    const std::string_view rest = fuzz::Bytes(data + 4, size - 4);
    if (split > rest.size()) split = rest.size();
    WriteCompoundFile(file.path(), rest.substr(0, split), rest.substr(split));
    try {
        RegularFile opened(file.path());
        ReadWord97Text(opened);
    } catch (const std::runtime_error&) {
        // A refused document is a correct answer.
    }
    return 0;
}
