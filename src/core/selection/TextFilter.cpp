// SPDX-License-Identifier: MIT
#include "selection/TextFilter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace {

std::string EngineMessage(int errorCode) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

}  // namespace

struct TextFilter::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    ~Impl() {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

TextFilter::TextFilter(const std::string& expression) : impl_(new Impl) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    impl_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(),
                                PCRE2_DOTALL | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr);
    if (!impl_->code) {
        throw std::runtime_error(EngineMessage(errorCode) + " (at offset " +
                                 std::to_string(errorOffset) + " of \"" + expression + "\")");
    }
    // The JIT is much faster on hostile expressions; without it the
    // interpreter runs them. Both keep the engine's match and depth limits.
    pcre2_jit_compile(impl_->code, PCRE2_JIT_COMPLETE);
    impl_->match = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
}

TextFilter::~TextFilter() = default;

bool TextFilter::Matches(const std::string& path) const {
    const int result = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(path.data()), path.size(), 0, 0,
                                   impl_->match, nullptr);
    if (result >= 0) return true;
    if (result == PCRE2_ERROR_NOMATCH) return false;
    // A limit reached (or any other failure) decides nothing about the path.
    throw std::runtime_error("The filter cannot be matched against \"" + path + "\": " + EngineMessage(result));
}
