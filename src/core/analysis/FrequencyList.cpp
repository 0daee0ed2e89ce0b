// SPDX-License-Identifier: MIT
#include "analysis/FrequencyList.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "text/AsciiCase.h"
#include "text/FlatStringMap.h"
#include "text/Trim.h"

namespace {

// Frequency lines recur from text to text ("the\t3"), and a collation key
// costs far more than a look-up; this many keys are kept.
constexpr std::size_t kKeptCollationKeys = 1 << 18;

// Eight bytes of a key from `from` as a number of the same order, so that
// most comparisons of a sort need no look at the bytes.
std::uint64_t KeyPart(std::string_view key, std::size_t from) {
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
    FlatStringMap<std::string_view> keys{4096};  // by lower-cased text; the keys' bytes kept by the map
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

std::string_view CaseInsensitiveCollation::KeyOfLower(std::string_view lower, std::string& scratch) const {
    if (const std::string_view* kept = impl_->keys.Find(lower)) return *kept;
    scratch.clear();
    if (impl_->collator) {
        // Token bytes are at most 0x80 after normalisation; any byte is taken
        // as the code point of the same value, so every byte string has a key.
        std::vector<UChar>& wide = impl_->wide;
        wide.assign(lower.begin(), lower.end());
        for (std::size_t i = 0; i < lower.size(); ++i) wide[i] = static_cast<unsigned char>(lower[i]);
        const auto length = static_cast<int32_t>(wide.size());
        scratch.resize(4 * lower.size() + 16);
        int32_t size = impl_->collator->getSortKey(wide.data(), length, reinterpret_cast<uint8_t*>(scratch.data()),
                                                   static_cast<int32_t>(scratch.size()));
        if (static_cast<std::size_t>(size) > scratch.size()) {
            scratch.resize(static_cast<std::size_t>(size));
            size = impl_->collator->getSortKey(wide.data(), length, reinterpret_cast<uint8_t*>(scratch.data()), size);
        }
        scratch.resize(static_cast<std::size_t>(size));
    }
    if (impl_->keys.Size() >= kKeptCollationKeys) return scratch;
    return impl_->keys.Insert(lower, impl_->keys.Keep(scratch));
}

std::vector<std::string> BuildFrequencyList(const std::vector<FrequencyTally>& types,
                                            const CaseInsensitiveCollation& collation) {
    // Lines are ordered by the collation of their lower-cased, trimmed text
    // (so that locales whose collation separates the cases still keep the
    // spellings of one word together), then by those lower-cased bytes, then
    // by their bytes. Keys not kept by the collation are
    // kept here; `spilt` never grows beyond its first reservation, so the
    // views of its strings stay valid.
    const std::size_t n = types.size();
    std::vector<std::string> lines(n), lowered(n), spilt;
    std::vector<std::string_view> keys(n);
    spilt.reserve(n);
    std::string scratch;
    struct Entry {
        std::uint64_t first, second;  // the key's first sixteen bytes
        std::uint32_t index;
    };
    std::vector<Entry> order(n);
    char digits[24];
    for (std::size_t i = 0; i < n; ++i) {
        const FrequencyTally& type = types[i];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, type.count);
        std::string& line = lines[i];
        line.reserve(type.spelling.size() + 1 + static_cast<std::size_t>(end - digits));
        line.append(type.spelling).append(1, '\t').append(digits, end);
        lowered[i] = LowerAscii(Trim(line));
        std::string_view key = collation.KeyOfLower(lowered[i], scratch);
        if (key.data() == scratch.data()) key = spilt.emplace_back(scratch);
        keys[i] = key;
        order[i] = {KeyPart(key, 0), KeyPart(key, 8), static_cast<std::uint32_t>(i)};
    }
    std::sort(order.begin(), order.end(), [&](const Entry& a, const Entry& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second != b.second) return a.second < b.second;
        if (const int byKey = keys[a.index].compare(keys[b.index])) return byKey < 0;
        if (const int byLower = lowered[a.index].compare(lowered[b.index])) return byLower < 0;
        return lines[a.index] < lines[b.index];
    });
    std::vector<std::string> sorted;
    sorted.reserve(n);
    for (const Entry& entry : order) sorted.push_back(std::move(lines[entry.index]));
    return sorted;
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
