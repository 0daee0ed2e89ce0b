// SPDX-License-Identifier: MIT
#include "analysis/BandedTextHtml.h"

#include "results/TextDetailHtml.h"

namespace {

// Writes a text with its tokens in the spans of their bands, token by token;
// 1k words, the plain ones, are written as they are.
class BandedHtml {
public:
    BandedHtml(std::string& out, std::string_view text) : out_(out), text_(text) {}
    void Add(const BandedToken& token) {
        if (token.length == 0 || token.band == TokenBand::k1 || token.offset < done_ || token.End() > text_.size()) {
            return;
        }
        AppendTextHtml(out_, text_.substr(done_, token.offset - done_));
        out_.append("<span class=\"").append(BandHtmlClass(static_cast<std::size_t>(token.band))).append("\">");
        AppendTextHtml(out_, text_.substr(token.offset, token.length));
        out_ += "</span>";
        done_ = token.End();
    }
    void Finish() { AppendTextHtml(out_, text_.substr(done_)); }

private:
    std::string& out_;
    std::string_view text_;
    std::size_t done_ = 0;  // text up to here is written
};

}  // namespace

std::string BandedTextHtml(std::string_view text, const std::vector<BandedToken>& tokens) {
    std::string out;
    out.reserve(text.size() * 2);
    BandedHtml html(out, text);
    for (const BandedToken& token : tokens) html.Add(token);
    html.Finish();
    return out;
}

void AppendBandedTextHtml(std::string& out, std::string_view text) {
    BandedHtml html(out, text);
    TokenBands().ForEach(text, 0, text.size(), [&html](const BandedToken& token) { html.Add(token); });
    html.Finish();
}
