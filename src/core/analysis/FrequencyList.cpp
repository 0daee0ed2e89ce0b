// SPDX-License-Identifier: MIT
#include "analysis/FrequencyList.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace {

// Token bytes are at most 0x80 after normalisation; any byte is taken as the
// code point of the same value, so every byte string has a collation key.
std::vector<UChar> Widen(std::string_view bytes) {
    std::vector<UChar> wide(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) wide[i] = static_cast<unsigned char>(bytes[i]);
    return wide;
}

// Frequency lines recur from text to text ("the\t3"), and a collation key
// costs far more than a look-up; this many keys are kept.
constexpr std::size_t kKeptCollationKeys = 100000;

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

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
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> keys;  // by lower-cased text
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

std::string CaseInsensitiveCollation::SortKey(std::string_view text) const {
    const std::string lower = LowerAscii(Trim(text));
    std::string key;
    if (const auto kept = impl_->keys.find(lower); kept != impl_->keys.end()) {
        key = kept->second;
    } else {
        key = CollationKey(lower);
        if (impl_->keys.size() < kKeptCollationKeys) impl_->keys.emplace(lower, key);
    }
    // ICU's key ends with its only zero byte, so what follows only breaks ties.
    key.append(lower).push_back('\0');
    key.append(text);
    return key;
}

std::string CaseInsensitiveCollation::CollationKey(const std::string& lower) const {
    std::string key;
    if (!impl_->collator) return key;
    const std::vector<UChar> wide = Widen(lower);
    const auto length = static_cast<int32_t>(wide.size());
    const int32_t size = impl_->collator->getSortKey(wide.data(), length, nullptr, 0);
    key.resize(static_cast<std::size_t>(size));
    impl_->collator->getSortKey(wide.data(), length, reinterpret_cast<uint8_t*>(key.data()), size);
    return key;
}

std::vector<std::string> BuildFrequencyList(const std::vector<FrequencyTally>& types,
                                            const CaseInsensitiveCollation& collation) {
    // Each key ends with its whole line, so keys are distinct and an index
    // sort by key bytes alone gives one order; the strings stay in place.
    std::vector<std::string> unsorted;
    std::vector<std::string> keys;
    unsorted.reserve(types.size());
    keys.reserve(types.size());
    for (const FrequencyTally& type : types) {
        unsorted.push_back(std::string(type.spelling) + '\t' + std::to_string(type.count));
        keys.push_back(collation.SortKey(unsorted.back()));
    }
    std::vector<std::uint32_t> order(types.size());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(), [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> lines;
    lines.reserve(order.size());
    for (std::uint32_t index : order) lines.push_back(std::move(unsorted[index]));
    return lines;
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
