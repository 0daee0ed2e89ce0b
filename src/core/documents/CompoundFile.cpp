// SPDX-License-Identifier: MIT
#include "documents/CompoundFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "documents/DocumentFormatError.h"

namespace {

// Checks the tables of a compound file against each other and throws through Damaged() at the
// first contradiction. Check reads the header, which fixes the sector size and count that
// ReadSector needs, then loads the allocation table, the directory's sectors and the mini table,
// and last walks the directory entries. Both tables become Chains, which works out chain lengths
// once, so that checking a stream is a lookup. The order matters, as each step reads through what
// the one before has established.
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderFatSectors = 109;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::uint32_t kMiniSectorShift = 6;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kMaxNameBytes = 64;
// Limits on the directory, which libgsf walks recursively and whose
// entries it sorts into a list: far beyond any document's.
constexpr std::size_t kMaxEntries = 16384;
constexpr std::size_t kMaxDepth = 4096;

enum EntryType : std::uint8_t { kStorage = 1, kStream = 2, kRoot = 5 };

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Little-endian, whatever the host. Widening each byte before the shift keeps a top byte of 0x80
// or more out of the sign bit of an int.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

[[noreturn]] void Damaged(const std::string& reason) {
    throw DocumentFormatError("damaged compound file (" + reason + ")");
}

// A sector allocation table: the next sector of each, and the length of the
// chain from each sector on (kBroken where the chain loops or does not end
// with end-of-chain), found in one pass over all sectors.
class Chains {
public:
    // Each sector joins a path once, so the work grows with the table and not with the number of
    // chains. Links {1, 2, kEndOfChain} give the lengths 3, 2 and 1; links {1, 0} give kBroken
    // twice.
    explicit Chains(std::vector<std::uint32_t> next) : next_(std::move(next)), length_(next_.size(), 0) {
        enum : std::uint8_t { kNew, kOnPath, kDone };
        std::vector<std::uint8_t> state(next_.size(), kNew);
        std::vector<std::uint32_t> path;
        for (std::uint32_t start = 0; start < next_.size(); ++start) {
            if (state[start] != kNew) continue;
            std::uint32_t at = start;
            while (at < next_.size() && state[at] == kNew) {
                state[at] = kOnPath;
                path.push_back(at);
                at = next_[at];
            }
            // The chain's length from its end back to its start; a chain
            // that runs into itself (state kOnPath) loops.
            std::uint64_t length = kBroken;
            // A path that runs into an earlier chain takes over that chain's length, broken or
            // not. A link beyond the table that is not end-of-chain leaves kBroken.
            if (at < next_.size() && state[at] == kDone) length = length_[at];
            if (at == kEndOfChain) length = 0;
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                if (length != kBroken) ++length;
                length_[*it] = length;
                state[*it] = kDone;
            }
            path.clear();
        }
    }

    // Sectors in the chain that starts at `first` (0 for end-of-chain);
    // kBroken when it does not end with end-of-chain.
    std::uint64_t LengthFrom(std::uint32_t first) const {
        if (first == kEndOfChain) return 0;
        return first < next_.size() ? length_[first] : kBroken;
    }
    // The chain's sectors in order; it must be whole.
    std::vector<std::uint32_t> Sectors(std::uint32_t first, const char* what) const {
        if (LengthFrom(first) == kBroken) Damaged(std::string("the chain of the ") + what + " loops or breaks off");
        std::vector<std::uint32_t> sectors;
        // This loop ends, and stays inside the table, only because the test above has ruled out
        // broken chains.
        for (std::uint32_t at = first; at != kEndOfChain; at = next_[at]) sectors.push_back(at);
        return sectors;
    }

    // The largest value, so a plain "long enough" comparison would accept it: callers must test
    // for it first.
    static constexpr std::uint64_t kBroken = ~std::uint64_t{0};

private:
    std::vector<std::uint32_t> next_;
    std::vector<std::uint64_t> length_;
};

class Checker {
public:
    explicit Checker(RegularFile& file) : file_(file) {}

    void Check() {
        std::array<std::uint8_t, kHeaderSize> header{};
        ReadExactly(0, header.data(), header.size(), "the header");
        const std::uint16_t shift = U16(&header[0x1E]);
        // libgsf finds sector n at 512 + n * sector size, also when sectors
        // are 4096 bytes long.
        if ((shift != 9 && shift != 12) || U16(&header[0x20]) != kMiniSectorShift)
            Damaged("unknown sector sizes");
        if (U32(&header[0x38]) != kMiniCutoff) Damaged("the mini stream cutoff is not 4096");
        sectorSize_ = std::size_t{1} << shift;
        // Whole sectors after the header: 10240 bytes with 512-byte sectors make 19. The minimum
        // keeps a size below 512 from wrapping around.
        sectors_ = (file_.sizeHint() - std::min<std::uint64_t>(file_.sizeHint(), kHeaderSize)) >> shift;

        const Chains fat(ReadFat(header.data()));
        directory_ = fat.Sectors(U32(&header[0x30]), "directory");
        // Entries that no link reaches take up room too, so the bound is four times the limit on
        // visited ones: 65536 entries, or 16384 sectors of 512 bytes.
        if (directory_.size() * (sectorSize_ / kEntrySize) > kMaxEntries * 4) Damaged("the directory is too large");

        // The mini stream's allocation table, in the sectors of its chain.
        std::vector<std::uint32_t> miniNext;
        // A start of kNoStream means that there is no mini table. It is read as an empty chain,
        // since Sectors would report it as broken.
        for (const std::uint32_t sector : fat.Sectors(U32(&header[0x3C]) == kNoStream ? kEndOfChain : U32(&header[0x3C]),
                                                      "mini allocation table")) {
            const std::vector<std::uint8_t> bytes = ReadSector(sector);
            for (std::size_t i = 0; i < bytes.size(); i += 4) miniNext.push_back(U32(&bytes[i]));
        }
        const Chains mini(std::move(miniNext));

        CheckDirectory(fat, mini);
    }

private:
    void ReadExactly(std::uint64_t offset, std::uint8_t* buffer, std::size_t count, const char* what) {
        std::size_t filled = 0;
        while (filled < count) {
            // A read may return fewer bytes than asked for, so only one of 0 bytes counts as the
            // end.
            const std::size_t got = file_.ReadAt(offset + filled, reinterpret_cast<char*>(buffer) + filled, count - filled);
            if (got == 0) Damaged(std::string(what) + " is cut short");
            filled += got;
        }
    }

    std::vector<std::uint8_t> ReadSector(std::uint32_t sector) {
        if (sector >= sectors_) Damaged("a sector number points past the end");
        std::vector<std::uint8_t> bytes(sectorSize_);
        // The sector number is widened before the shift, which could overflow 32 bits. Sector 2
        // lies at 1536 with 512-byte sectors and at 8704 with 4096-byte ones.
        ReadExactly(kHeaderSize + (std::uint64_t{sector} << (sectorSize_ == 512 ? 9 : 12)), bytes.data(), bytes.size(),
                    "a sector");
        return bytes;
    }

    // The allocation table, from the sectors that the header and the DIFAT
    // sectors list; one entry per sector of the file at most.
    std::vector<std::uint32_t> ReadFat(const std::uint8_t* header) {
        const std::uint32_t fatSectors = U32(header + 0x2C);
        const std::uint32_t difatSectors = U32(header + 0x48);
        const std::size_t perSector = sectorSize_ / 4;
        if (fatSectors == 0 || fatSectors > sectors_ || difatSectors > sectors_)
            Damaged("the counts of allocation sectors are impossible");
        const std::size_t listed = kHeaderFatSectors + std::size_t{difatSectors} * (perSector - 1);
        // The last DIFAT sector must be needed: with 512-byte sectors each lists 127 more, so one
        // DIFAT sector goes with 110 to 236 allocation sectors.
        if (fatSectors > listed || (difatSectors > 0 && fatSectors <= listed - (perSector - 1)))
            Damaged("the counts of allocation sectors disagree");
        std::vector<std::uint32_t> fatList;
        for (std::size_t i = 0; i < kHeaderFatSectors && fatList.size() < fatSectors; ++i)
            fatList.push_back(U32(header + 0x4C + 4 * i));
        std::uint32_t difat = U32(header + 0x44);
        for (std::uint32_t k = 0; k < difatSectors; ++k) {
            const std::vector<std::uint8_t> bytes = ReadSector(difat);
            for (std::size_t i = 0; i + 1 < perSector && fatList.size() < fatSectors; ++i)
                fatList.push_back(U32(&bytes[4 * i]));
            // The last number in a DIFAT sector leads to the next one. The loop runs by the
            // header's count, so links that circle still come to an end.
            difat = U32(&bytes[4 * (perSector - 1)]);
        }
        std::vector<std::uint32_t> next;
        next.reserve(fatList.size() * perSector);
        for (const std::uint32_t sector : fatList) {
            const std::vector<std::uint8_t> bytes = ReadSector(sector);
            for (std::size_t i = 0; i < bytes.size(); i += 4) next.push_back(U32(&bytes[i]));
        }
        return next;
    }

    // Walks the tree of entries from the root as libgsf does, each entry at
    // most once, and checks each entry's name and stream.
    void CheckDirectory(const Chains& fat, const Chains& mini) {
        const std::size_t perSector = sectorSize_ / kEntrySize;
        const std::size_t entries = directory_.size() * perSector;
        std::vector<bool> seen(entries, false);
        struct Pending {
            std::uint32_t entry;
            std::size_t depth;
        };
        // An explicit stack, so that a deep tree costs heap and not call stack. An empty directory
        // fails at entry 0, which is then already past its end.
        std::vector<Pending> pending{{0, 0}};
        std::size_t visited = 0;
        while (!pending.empty()) {
            const auto [index, depth] = pending.back();
            pending.pop_back();
            if (index == kNoStream) continue;
            if (index >= entries) Damaged("a directory link points past the directory");
            // This also refuses an entry that two others link to, even without a true loop.
            if (seen[index]) Damaged("the directory's links loop");
            if (depth > kMaxDepth || ++visited > kMaxEntries) Damaged("the directory is too large");
            seen[index] = true;
            // With four entries to a 512-byte sector, entry 9 is in the third directory sector, at
            // byte 128.
            const std::vector<std::uint8_t> sector = ReadSector(directory_[index / perSector]);
            const std::uint8_t* entry = &sector[(index % perSector) * kEntrySize];
            const std::uint8_t type = entry[0x42];
            if (index == 0 ? type != kRoot : type != kStorage && type != kStream)
                Damaged("a directory entry of unknown type");
            const std::uint16_t nameBytes = U16(entry + 0x40);
            // The length counts the closing zero character, so a one-letter name has 4 bytes. The
            // range check comes first, as it keeps the read of that last character inside the
            // entry.
            if (nameBytes < 2 || nameBytes > kMaxNameBytes || nameBytes % 2 != 0 || U16(entry + nameBytes - 2) != 0)
                Damaged("a directory entry's name is not terminated");
            const std::uint32_t start = U32(entry + 0x74);
            const std::uint32_t size = U32(entry + 0x78);
            if (type == kStorage && size != 0) Damaged("a storage claims a size");
            // The root's stream holds the mini sectors and lies in ordinary sectors whatever its
            // size, so the cutoff applies to other streams only. The start of an empty stream is
            // not looked at.
            if (size > 0 && (type == kRoot || (type == kStream && size >= kMiniCutoff))) {
                const std::uint64_t length = fat.LengthFrom(start);
                if (length == Chains::kBroken) Damaged("the chain of a stream loops or breaks off");
                // Rounded up in 64 bits, so that a size near 4 GiB does not wrap: 5000 bytes need
                // 10 sectors of 512. Spare sectors at the end are allowed.
                if (length < (std::uint64_t{size} + sectorSize_ - 1) / sectorSize_)
                    Damaged("a stream is longer than its chain");
            } else if (type == kStream && size > 0) {
                // libgsf copies the whole mini chain into a buffer of 4096.
                const std::uint64_t length = mini.LengthFrom(start);
                if (length == Chains::kBroken) Damaged("the chain of a small stream loops or breaks off");
                // The match must be exact, as one mini sector too many could overrun that buffer:
                // 100 bytes need 2, and the largest small stream, 4095 bytes, needs 64, which fill
                // 4096 bytes exactly.
                if (length != (size + 63) / 64) Damaged("a small stream does not fit its chain");
            }
            // Links to siblings add to the depth just as links to children do, so a long one-sided
            // run of siblings also meets kMaxDepth. Absent links are pushed too and dropped when
            // popped.
            pending.push_back({U32(entry + 0x44), depth + 1});
            pending.push_back({U32(entry + 0x48), depth + 1});
            if (type != kStream) pending.push_back({U32(entry + 0x4C), depth + 1});
        }
    }

    RegularFile& file_;
    std::size_t sectorSize_ = 512;
    std::uint64_t sectors_ = 0;
    std::vector<std::uint32_t> directory_;
};

}  // namespace

void CheckCompoundFile(RegularFile& file) { Checker(file).Check(); }
