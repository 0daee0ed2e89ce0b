// SPDX-License-Identifier: MIT
#include "selection/TextFilter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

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
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        throw std::runtime_error(std::string(reinterpret_cast<const char*>(message)) + " (at offset " +
                                 std::to_string(errorOffset) + " of \"" + expression + "\")");
    }
    impl_->match = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
}

TextFilter::~TextFilter() = default;

bool TextFilter::Matches(const std::string& path) const {
    return pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(path.data()), path.size(), 0, 0,
                       impl_->match, nullptr) >= 0;
}
