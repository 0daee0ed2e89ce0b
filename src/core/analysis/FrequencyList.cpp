// SPDX-License-Identifier: MIT
#include "analysis/FrequencyList.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "text/AsciiCase.h"
#include "text/FlatStringMap.h"
#include "text/Trim.h"
#include "text/UnicodeWords.h"
#include "text/Utf.h"

namespace {

// Frequency lines recur from text to text ("the\t3"), and a collation key
// costs far more than a look-up; this many keys are kept.
constexpr std::size_t kKeptCollationKeys = 1 << 18;
// Only the keys of texts up to this long are kept: a longer one (no word
// is) seldom recurs, and its key is several times its length.
constexpr std::size_t kLongestKeptText = 64;

// Eight bytes of a key from `from` as a number of the same order, so that
// most comparisons of a sort need no look at the bytes.
std::uint64_t KeyPart(std::string_view key, std::size_t from) {
    if (key.size() >= from + 8) {
        std::uint64_t part;
        std::memcpy(&part, key.data() + from, 8);
        // The bytes as a big-endian number, whatever the host's order.
        static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big);
        if constexpr (std::endian::native == std::endian::little) part = __builtin_bswap64(part);
        return part;
    }
    std::uint64_t part = 0;
    for (std::size_t i = from; i < from + 8; ++i) {
        part = (part << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0U);
    }
    return part;
}

}  // namespace

std::string CollationLocaleOf(const char* posixLocale) {
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_canonicalize(posixLocale ? posixLocale : "C", canonical, sizeof canonical - 1, &status);
    const std::string name = U_SUCCESS(status) ? canonical : "";
    if (name.empty() || name == "c" || name == "posix") return "en_US_POSIX";
    return name;
}

struct CaseInsensitiveCollation::Impl {
    std::unique_ptr<icu::Collator> collator;
    FlatStringMap<Key> keys{4096};  // by lower-cased text; the keys' bytes kept by the map
    std::vector<UChar> wide;
};

CaseInsensitiveCollation::CaseInsensitiveCollation(const std::string& locale) : impl_(new Impl) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    impl_->collator.reset(icu::Collator::createInstance(where, status));
    if (U_FAILURE(status) || !impl_->collator) {
        status = U_ZERO_ERROR;
        impl_->collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (impl_->collator) impl_->collator->setStrength(icu::Collator::SECONDARY);
}

CaseInsensitiveCollation::~CaseInsensitiveCollation() = default;

CaseInsensitiveCollation::Key CaseInsensitiveCollation::KeyOfLower(std::string_view lower,
                                                                   std::string& scratch) const {
    if (const Key* kept = impl_->keys.Find(lower)) return *kept;
    scratch.clear();
    if (impl_->collator) {
        // Token bytes are at most 0x80 after normalisation; any byte is taken
        // as the code point of the same value, so every byte string has a
        // key. Letters beyond ASCII, where they are kept, are read as UTF-8.
        std::vector<UChar>& wide = impl_->wide;
        if (HoldsLeadByte(lower) && IsValidUtf8(lower)) {
            const icu::UnicodeString decoded =
                icu::UnicodeString::fromUTF8(icu::StringPiece(lower.data(), static_cast<int32_t>(lower.size())));
            wide.assign(decoded.getBuffer(), decoded.getBuffer() + decoded.length());
        } else {
            wide.assign(lower.begin(), lower.end());
            for (std::size_t i = 0; i < lower.size(); ++i) wide[i] = static_cast<unsigned char>(lower[i]);
        }
        const auto length = static_cast<int32_t>(wide.size());
        scratch.resize(4 * wide.size() + 16);
        int32_t size = impl_->collator->getSortKey(wide.data(), length, reinterpret_cast<uint8_t*>(scratch.data()),
                                                   static_cast<int32_t>(scratch.size()));
        if (static_cast<std::size_t>(size) > scratch.size()) {
            scratch.resize(static_cast<std::size_t>(size));
            size = impl_->collator->getSortKey(wide.data(), length, reinterpret_cast<uint8_t*>(scratch.data()), size);
        }
        scratch.resize(static_cast<std::size_t>(size));
    }
    Key key{scratch, KeyPart(scratch, 0), KeyPart(scratch, 8)};
    if (impl_->keys.Size() >= kKeptCollationKeys || lower.size() > kLongestKeptText) return key;
    key.bytes = impl_->keys.Keep(scratch);
    return impl_->keys.Insert(lower, key);
}

namespace {

// The frequency lines of a list ("spelling TAB count") in one buffer, and
// the order the collation gives them.
class SortedLines {
public:
    SortedLines(const std::vector<FrequencyTally>& types, const CaseInsensitiveCollation& collation);

    std::size_t size() const { return order_.size(); }
    // The i-th line in sorted order.
    std::string_view operator[](std::size_t i) const { return Line(bytes_, order_[i].index); }

private:
    struct Entry {
        std::uint64_t first, second;  // the key's first sixteen bytes
        std::uint32_t index;
    };

    std::string_view Line(const std::string& bytes, std::size_t index) const {
        return std::string_view(bytes).substr(starts_[index], starts_[index + 1] - starts_[index]);
    }

    std::string bytes_;                // the lines, one after another
    std::string lower_;                // the same lower-cased
    std::vector<std::size_t> starts_;  // where each line starts, and where the last ends
    std::vector<Entry> order_;
};

SortedLines::SortedLines(const std::vector<FrequencyTally>& types, const CaseInsensitiveCollation& collation) {
    // Lines are ordered by the collation of their lower-cased, trimmed text
    // (so that locales whose collation separates the cases still keep the
    // spellings of one word together), then by those lower-cased bytes, then
    // by their bytes.
    const std::size_t n = types.size();
    starts_.reserve(n + 1);
    char digits[24];
    for (const FrequencyTally& type : types) {
        starts_.push_back(bytes_.size());
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, type.count);
        bytes_.append(type.spelling).append(1, '\t').append(digits, end);
    }
    starts_.push_back(bytes_.size());
    lower_ = LowerAscii(bytes_);

    // Keys not kept by the collation are kept here; `spilt` never grows
    // beyond its first reservation, so the views of its strings stay valid.
    std::vector<std::string_view> keys(n), lowered(n);
    std::vector<std::string> spilt;
    spilt.reserve(n);
    std::string scratch;
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        lowered[i] = Trim(Line(lower_, i));
        const CaseInsensitiveCollation::Key key = collation.KeyOfLower(lowered[i], scratch);
        keys[i] = key.bytes.data() == scratch.data() ? std::string_view(spilt.emplace_back(scratch)) : key.bytes;
        order_[i] = {key.first, key.second, static_cast<std::uint32_t>(i)};
    }
    std::sort(order_.begin(), order_.end(), [&](const Entry& a, const Entry& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second != b.second) return a.second < b.second;
        if (const int byKey = keys[a.index].compare(keys[b.index])) return byKey < 0;
        if (const int byLower = lowered[a.index].compare(lowered[b.index])) return byLower < 0;
        return Line(bytes_, a.index) < Line(bytes_, b.index);
    });
}

}  // namespace

std::vector<std::string> BuildFrequencyList(const std::vector<FrequencyTally>& types,
                                            const CaseInsensitiveCollation& collation) {
    const SortedLines lines(types, collation);
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) sorted.emplace_back(lines[i]);
    return sorted;
}

std::string RenderFrequencyList(const std::vector<FrequencyTally>& types, const CaseInsensitiveCollation& collation,
                                std::size_t& lineCount) {
    const SortedLines lines(types, collation);
    lineCount = lines.size();
    std::string content;
    std::size_t size = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) size += lines[i].size() + 2;
    content.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AppendListFileLine(content, lines[i]);
    }
    return content;
}

void AppendListFileLine(std::string& content, std::string_view line) {
    // Tokens are ASCII but for the character U+0080, kept as one byte: write
    // it as UTF-8 like the rest of the file. Letters beyond ASCII, where they
    // are kept, are UTF-8 already.
    if (line.find('\x80') == std::string_view::npos || IsValidUtf8(line)) {
        content.append(line);
    } else {
        for (char c : line) {
            if (c == '\x80') content.append("\xC2\x80");
            else content.push_back(c);
        }
    }
    content.append("\r\n");
}

void TallyToken(FrequencyTally& type, std::string_view token, std::size_t count) {
    const std::string_view spelling = Trim(token);
    // Spellings of one type differ in letter case only; the one that sorts
    // last is the one with the greatest bytes.
    if (type.count == 0 || spelling > type.spelling) type.spelling = spelling;
    type.count += count;
}

std::vector<std::string> BuildFrequencyList(const std::vector<std::string_view>& tokens,
                                            const CaseInsensitiveCollation& collation) {
    std::unordered_map<std::string, FrequencyTally> byType;
    for (std::string_view token : tokens) TallyToken(byType[LowerAscii(Trim(token))], token, 1);
    std::vector<FrequencyTally> types;
    types.reserve(byType.size());
    for (const auto& entry : byType) types.push_back(entry.second);
    return BuildFrequencyList(types, collation);
}
