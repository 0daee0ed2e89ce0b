// SPDX-License-Identifier: MIT
#include "selection/TextFilter.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <new>
#include <stdexcept>

namespace {

std::string EngineMessage(int errorCode) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

}  // namespace

struct TextFilter::Impl {
    pcre2_code* code = nullptr;  // read-only once compiled, so shared by every thread
    ~Impl() { pcre2_code_free(code); }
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
}

TextFilter::~TextFilter() = default;

bool TextFilter::Matches(const std::string& path) const {
    // Match data of its own per call: a const filter may be used by several
    // threads at once. Only whether it matches is asked, so one pair will do.
    const std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> match(pcre2_match_data_create(1, nullptr),
                                                                              pcre2_match_data_free);
    if (!match) throw std::bad_alloc();
    const int result = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(path.data()), path.size(), 0, 0,
                                   match.get(), nullptr);
    if (result >= 0) return true;
    if (result == PCRE2_ERROR_NOMATCH) return false;
    // A limit reached (or any other failure) decides nothing about the path.
    throw std::runtime_error("The filter cannot be matched against \"" + path + "\": " + EngineMessage(result));
}
