// SPDX-License-Identifier: MIT
// A compound file (the container of Word 97 documents) written byte by byte,
// so that tests can damage any field of it: version 3, 512-byte sectors,
// streams under 4096 bytes in the mini stream, the rest in sectors of their
// own. Layout: FAT sectors, directory, mini FAT, mini stream, big streams.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace cfb {

// Builds the file in a byte string. The constructor first works out the size of each region, since
// the string gets its full length at once, then writes the header, the FAT, the directory and the
// streams through the Put helpers. Sectors are handed out in rising order, so each region and each
// big stream is contiguous and one start number is enough to find anything in it. The bytes, start
// numbers and offset methods are public, so a test can find a field and overwrite it.
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
inline constexpr std::size_t kSector = 512;
inline constexpr std::size_t kMiniSector = 64;
inline constexpr std::size_t kMiniCutoff = 4096;
inline constexpr std::size_t kEntry = 128;

// Offsets of the header's fields.
namespace header {
inline constexpr std::size_t kMinorVersion = 0x18, kMajorVersion = 0x1A, kByteOrder = 0x1C, kSectorShift = 0x1E,
                             kMiniSectorShift = 0x20, kDirectorySectors = 0x28, kFatSectors = 0x2C,
                             kFirstDirectorySector = 0x30, kMiniCutoffField = 0x38, kFirstMiniFatSector = 0x3C,
                             kMiniFatSectors = 0x40, kFirstDifatSector = 0x44, kDifatSectors = 0x48, kDifat = 0x4C;
}
// Offsets of a directory entry's fields.
namespace entry {
inline constexpr std::size_t kNameLength = 0x40, kType = 0x42, kLeft = 0x44, kRight = 0x48, kChild = 0x4C,
                             kStart = 0x74, kSize = 0x78;
}

// Low byte first, as the format wants: 0xFFFE becomes FE FF. The at() calls throw outside the
// string instead of writing past it.
inline void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<char>(value & 0xFF);
    bytes.at(at + 1) = static_cast<char>(value >> 8);
}
inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}
// Starts at the highest byte. Without the unsigned cast a byte from 0x80 up could be sign-extended
// and spoil the upper bits.
inline std::uint32_t Get32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// Rounds up: 513 bytes take 2 sectors of 512, and 0 bytes take none.
inline std::size_t SectorsFor(std::size_t bytes, std::size_t sector) { return (bytes + sector - 1) / sector; }

class Image {
public:
    // The streams in the root storage, in directory entries 1, 2, ...
    explicit Image(const std::vector<std::pair<std::string, std::string>>& streams) {
        const std::size_t entries = streams.size() + 1;
        std::size_t miniSectors = 0, bigSectors = 0;
        for (const auto& [name, data] : streams) {
            if (data.size() < kMiniCutoff)
                miniSectors += SectorsFor(data.size(), kMiniSector);
            else
                bigSectors += SectorsFor(data.size(), kSector);
        }
        const std::size_t directory = SectorsFor(entries * kEntry, kSector);
        const std::size_t miniFat = SectorsFor(miniSectors * 4, kSector);
        const std::size_t miniStream = SectorsFor(miniSectors * kMiniSector, kSector);
        const std::size_t others = directory + miniFat + miniStream + bigSectors;
        // The FAT has to list its own sectors too, with 128 entries in each: 127 other sectors fit
        // with one FAT sector, 128 others need two.
        std::size_t fat = 1;
        while (fat * (kSector / 4) < others + fat) ++fat;
        // The header has room for 109 FAT sector numbers.
        if (fat > 109) throw std::length_error("too large for a compound file without DIFAT sectors");
        const std::size_t sectors = fat + others;
        // One sector more for the header, which the sector numbers do not count. The zeros also
        // serve as padding after short data.
        bytes.assign(kSector * (sectors + 1), '\0');

        // The header.
        bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
        Put16(bytes, header::kMinorVersion, 0x3E);
        Put16(bytes, header::kMajorVersion, 3);
        Put16(bytes, header::kByteOrder, 0xFFFE);
        // Powers of two: 9 for 512 bytes here, and 6 for 64 bytes on the next line.
        Put16(bytes, header::kSectorShift, 9);
        Put16(bytes, header::kMiniSectorShift, 6);
        Put32(bytes, header::kFatSectors, static_cast<std::uint32_t>(fat));
        Put32(bytes, header::kMiniCutoffField, kMiniCutoff);
        Put32(bytes, header::kFirstDifatSector, kEndOfChain);
        for (std::size_t i = 0; i < 109; ++i)
            Put32(bytes, header::kDifat + 4 * i, i < fat ? static_cast<std::uint32_t>(i) : kFreeSector);
        // Everything else starts as free and the chains overwrite their own entries, so this has
        // to come before the first Chain call.
        for (std::size_t s = 0; s < fat * (kSector / 4); ++s) SetFat(s, s < fat ? kFatSector : kFreeSector);

        // The next sector not yet taken, moved on by each Chain call; the order of the calls is
        // the order of the regions in the file.
        std::uint32_t next = static_cast<std::uint32_t>(fat);
        directoryStart = Chain(next, directory);
        Put32(bytes, header::kFirstDirectorySector, directoryStart);
        miniFatStart = miniFat > 0 ? Chain(next, miniFat) : kEndOfChain;
        Put32(bytes, header::kFirstMiniFatSector, miniFatStart);
        Put32(bytes, header::kMiniFatSectors, static_cast<std::uint32_t>(miniFat));
        miniStreamStart = miniStream > 0 ? Chain(next, miniStream) : kEndOfChain;

        // The root entry holds the mini stream; its children are linked as
        // right siblings.
        WriteEntry(0, "Root Entry", 5, miniStreamStart, miniSectors * kMiniSector);
        // Has to follow WriteEntry, which sets all three links to none.
        Put32(bytes, DirEntry(0) + entry::kChild, 1);
        // Entries left over in the last directory sector: with two streams, entry 3. Their type
        // stays 0, unused, but a link of 0 would name the root.
        for (std::size_t i = entries; i < directory * (kSector / kEntry); ++i) {
            const std::size_t at = DirEntry(static_cast<std::uint32_t>(i));
            for (const std::size_t field : {entry::kLeft, entry::kRight, entry::kChild}) Put32(bytes, at + field, kNoStream);
        }
        std::uint32_t nextMini = 0;
        for (std::size_t i = 0; i < streams.size(); ++i) {
            const std::string& data = streams[i].second;
            const auto index = static_cast<std::uint32_t>(i + 1);
            std::uint32_t start = kEndOfChain;
            if (data.size() < kMiniCutoff) {
                const std::size_t count = SectorsFor(data.size(), kMiniSector);
                // An empty stream takes no mini sector and keeps the end-of-chain start.
                if (count > 0) start = nextMini;
                for (std::size_t k = 0; k < count; ++k, ++nextMini) {
                    SetMiniFat(nextMini, k + 1 < count ? nextMini + 1 : kEndOfChain);
                    // A stream of 100 bytes makes pieces of 64 and 36; the rest of the second mini
                    // sector stays zero.
                    const std::size_t piece = std::min(kMiniSector, data.size() - k * kMiniSector);
                    bytes.replace(MiniSectorOffset(nextMini), piece, data, k * kMiniSector, piece);
                }
            } else {
                start = Chain(next, SectorsFor(data.size(), kSector));
                // One copy covers the whole chain because its sectors are adjacent. The length
                // replaced equals the length written, so nothing behind it moves.
                bytes.replace(SectorOffset(start), data.size(), data);
            }
            starts.push_back(start);
            WriteEntry(index, streams[i].first, 2, start, data.size());
            if (i + 1 < streams.size()) Put32(bytes, DirEntry(index) + entry::kRight, index + 1);
        }
        // Entries past the last used mini sector; a zero there would read as a link to mini sector
        // 0.
        for (std::uint32_t s = nextMini; s < miniFat * (kSector / 4); ++s) SetMiniFat(s, kFreeSector);
    }

    static std::size_t SectorOffset(std::uint32_t sector) { return kSector * (std::size_t{sector} + 1); }
    // Where the FAT entry of `sector` lies (the FAT sectors are 0, 1, ...).
    static std::size_t FatEntry(std::uint32_t sector) { return SectorOffset(0) + 4 * std::size_t{sector}; }
    // Four entries to a sector: entry 5 is the second one in the directory's second sector.
    std::size_t DirEntry(std::uint32_t index) const {
        return SectorOffset(directoryStart + index / 4) + kEntry * (index % 4);
    }
    std::size_t MiniFatEntry(std::uint32_t miniSector) const {
        return SectorOffset(miniFatStart + miniSector / 128) + 4 * (miniSector % 128);
    }
    std::size_t MiniSectorOffset(std::uint32_t miniSector) const {
        return SectorOffset(miniStreamStart) + kMiniSector * miniSector;
    }

    std::string bytes;
    std::uint32_t directoryStart = 0, miniFatStart = kEndOfChain, miniStreamStart = kEndOfChain;
    // The first sector (or mini sector) of each stream.
    std::vector<std::uint32_t> starts;

private:
    // Takes `count` sectors from `next` on as one chain; returns its first.
    std::uint32_t Chain(std::uint32_t& next, std::size_t count) {
        const std::uint32_t first = next;
        // With next 3 and count 3, sector 3 points to 4, 4 to 5, 5 ends the chain and next becomes
        // 6.
        for (std::size_t k = 0; k < count; ++k, ++next) SetFat(next, k + 1 < count ? next + 1 : kEndOfChain);
        return first;
    }
    void SetFat(std::size_t sector, std::uint32_t value) { Put32(bytes, FatEntry(static_cast<std::uint32_t>(sector)), value); }
    void SetMiniFat(std::uint32_t miniSector, std::uint32_t value) { Put32(bytes, MiniFatEntry(miniSector), value); }

    void WriteEntry(std::uint32_t index, const std::string& name, std::uint8_t type, std::uint32_t start,
                    std::size_t size) {
        const std::size_t at = DirEntry(index);
        // The name field has 64 bytes including the closing zero, so a name may have at most 31
        // characters.
        for (std::size_t i = 0; i < name.size(); ++i) Put16(bytes, at + 2 * i, static_cast<unsigned char>(name[i]));
        // Counted in bytes and with the closing zero: "Root Entry" gives 22.
        Put16(bytes, at + entry::kNameLength, static_cast<std::uint16_t>(2 * (name.size() + 1)));
        bytes[at + entry::kType] = static_cast<char>(type);
        bytes[at + entry::kType + 1] = 1;  // black
        for (const std::size_t field : {entry::kLeft, entry::kRight, entry::kChild}) Put32(bytes, at + field, kNoStream);
        Put32(bytes, at + entry::kStart, start);
        Put32(bytes, at + entry::kSize, static_cast<std::uint32_t>(size));
    }
};

}  // namespace cfb
