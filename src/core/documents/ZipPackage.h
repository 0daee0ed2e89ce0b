// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "documents/RegularFile.h"
#include "documents/XmlPart.h"

// A ZIP package (.docx, .odt, .epub) read from a file already opened, with
// limits against ZIP bombs on the bytes actually read and unpacked, never on
// the sizes the archive claims. Entries are named case-insensitively.
// Throws DocumentFormatError when the archive is damaged, an entry is
// encrypted or unpacks to more than the limits allow (Hostile).
class ZipPackage {
public:
    explicit ZipPackage(RegularFile& file);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    bool Has(const std::string& name) const;

    // Gives the entry's unpacked bytes to `reader` as a read function (0 at
    // the end). Returns false when the package has no such entry.
    using EntryReader = std::function<void(const XmlPartParser::Read& read)>;
    bool ReadEntry(const std::string& name, const EntryReader& reader);

    // Streams the entry through `part`; false when there is no such entry.
    bool ParseEntry(const std::string& name, XmlPartParser& part);

    // The entry's bytes, whole, within the same limits; false when there is
    // no such entry.
    bool ReadWhole(const std::string& name, std::string& bytes);

private:
    struct State;
    std::unique_ptr<State> state_;
};
