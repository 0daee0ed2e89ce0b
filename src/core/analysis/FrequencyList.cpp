// SPDX-License-Identifier: MIT
#include "analysis/FrequencyList.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <unordered_map>

#include "text/AsciiCase.h"
#include "text/Trim.h"

namespace {

// Token bytes are at most 0x80 after normalisation; any byte is taken as the
// code point of the same value, so every byte string has a collation key.
icu::UnicodeString Widen(std::string_view bytes) {
    icu::UnicodeString wide;
    for (unsigned char c : bytes) wide.append(static_cast<UChar>(c));
    return wide;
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
    if (impl_->collator) {
        const icu::UnicodeString wide = Widen(lower);
        const int32_t length = impl_->collator->getSortKey(wide, nullptr, 0);
        key.resize(static_cast<std::size_t>(length));
        impl_->collator->getSortKey(wide, reinterpret_cast<uint8_t*>(key.data()), length);
    }
    // ICU's key ends with its only zero byte, so what follows only breaks ties.
    key.append(lower).push_back('\0');
    key.append(text);
    return key;
}

std::vector<std::string> BuildFrequencyList(const std::vector<std::string_view>& tokens,
                                            const CaseInsensitiveCollation& collation) {
    struct Type {
        std::string_view spelling;
        int count = 0;
    };
    std::unordered_map<std::string, Type> types;
    for (std::string_view token : tokens) {
        const std::string_view spelling = Trim(token);
        Type& type = types[LowerAscii(spelling)];
        // Spellings of one type differ in letter case only; the one that
        // sorts last is the one with the greatest bytes.
        if (type.count == 0 || spelling > type.spelling) type.spelling = spelling;
        ++type.count;
    }
    std::vector<std::pair<std::string, std::string>> keyed;  // sort key, line
    keyed.reserve(types.size());
    for (const auto& [key, type] : types) {
        std::string line = std::string(type.spelling) + '\t' + std::to_string(type.count);
        keyed.emplace_back(collation.SortKey(line), std::move(line));
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> lines;
    lines.reserve(keyed.size());
    for (auto& entry : keyed) lines.push_back(std::move(entry.second));
    return lines;
}
