// SPDX-License-Identifier: MIT
#include "results/TextDetailHtml.h"

#include <optional>
#include <utility>
#include <vector>

#include "readability/ReadabilityFormulas.h"
#include "results/ResultFormat.h"

namespace {

// Builds the HTML of a text's detail page from a text and its counts. Sentence and word marks
// become nested spans around escaped text, and the legend counts them with the same tests that set
// them. Further functions write the word band legend, the table of counts and formulas, and the
// style sheet, whose class names must match those in the spans. TextDetailHtmlDocument joins these
// parts, taking the text either from the marks or from a callback that writes its own band markup.
constexpr int kDecimals = 2;

void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: {
            const auto byte = static_cast<unsigned char>(c);
            // The unsigned byte matters: where char is signed, a UTF-8 byte such as 0xC3 would be
            // negative, count as below 0x20 and turn into a space. Control characters become
            // spaces, except the tab.
            out.push_back((byte < 0x20 && c != '\t') || byte == 0x7F ? ' ' : c);
        }
    }
}

// Text between marks: escaped, each line break (CR LF, CR or LF) as <br>.
void AppendPlain(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skips the LF of a CR LF pair, so that "a\r\nb" gets one <br> and not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "<br>\n";
        } else {
            AppendEscaped(out, c);
        }
    }
}

// The limit itself is not long: with longSentenceWords at 20, a sentence of 20 words stays
// unmarked and one of 21 is marked.
bool IsLong(const SentenceCounted& sentence, std::int64_t longSentenceWords) {
    return sentence.counts.words > longSentenceWords;
}
bool IsPassive(const SentenceCounted& sentence) { return sentence.counts.passiveSentences > 0; }
bool IsPolysyllabic(const MarkedWord& word) { return word.syllables >= 3; }

// The marks' spans, opened in order and closed in reverse.
class Spans {
public:
    explicit Spans(std::string& out) : out_(out) {}
    // An unwanted mark is not counted, so CloseAll writes exactly as many closing tags as were
    // opened. The name goes into the attribute unescaped and must be a plain class name.
    void Open(bool wanted, const char* name) {
        if (!wanted) return;
        out_.append("<span class=\"").append(name).append("\">");
        ++open_;
    }
    // There is no destructor to do this: the caller must call it before writing anything that
    // belongs outside the spans. A second call adds nothing, since open_ is back at 0.
    void CloseAll() {
        for (; open_ > 0; --open_) out_ += "</span>";
    }

private:
    std::string& out_;
    int open_ = 0;
};

// The word's offset counts from the start of the whole text, not of its sentence, so `text` must
// be the whole text. A word that is both polysyllabic and unfamiliar gets two nested spans.
void AppendWord(std::string& out, std::string_view text, const MarkedWord& word) {
    Spans spans(out);
    spans.Open(IsPolysyllabic(word), "poly");
    spans.Open(word.unfamiliar, "unfamiliar");
    AppendPlain(out, text.substr(word.offset, word.length));
    spans.CloseAll();
}

std::string Number(std::int64_t value) { return std::to_string(value); }

std::string Decimal(std::optional<double> value, const std::string& separator, int decimals = kDecimals) {
    return value ? FormatFixed(*value, decimals, separator) : "n/a";
}

void AppendRow(std::string& out, std::string_view name, const std::string& value) {
    out += "<tr><th>";
    AppendPlain(out, name);
    out += "</th><td>";
    AppendPlain(out, value);
    out += "</td></tr>\n";
}

// The word bands as the view shows them, in the order of BandHtmlClass.
struct BandShown {
    const char* htmlClass;
    const char* caption;
    const char* meaning;
    // Points to the member that holds this band's share, so that one loop can fill the legend for
    // every row.
    std::optional<double> TSophistication::*share;
};
// The position of a row is the band index that BandHtmlClass takes; moving a row changes the class
// that the callers' indices get.
constexpr BandShown kBandsShown[] = {
    {"band-1k", "1k", "NGSL 1 to 1,000", &TSophistication::Band1k},
    {"band-2k", "2k", "NGSL 1,001 to 2,000", &TSophistication::Band2k},
    {"band-3k", "3k", "NGSL 2,001 to 2,809", &TSophistication::Band3k},
    {"band-academic", "Academic", "NAWL", &TSophistication::BandAcademic},
    {"band-off-list", "Off-list", "on neither list", &TSophistication::BandOffList},
    {"band-number", "Number", "starts with a digit", &TSophistication::BandNumbers},
    {"band-name", "Name", "capital, on no list", &TSophistication::BandNames},
};


// All three texts are written unescaped, so they must hold no markup characters; the callers here
// pass literals and numbers.
void AppendLegendRow(std::string& out, const char* mark, const char* sample, const std::string& meaning) {
    out.append("<tr><td><span class=\"").append(mark).append("\">").append(sample);
    out.append("</span></td><td>").append(meaning).append("</td></tr>\n");
}

}  // namespace

void AppendTextHtml(std::string& out, std::string_view text) { AppendPlain(out, text); }

// An index past the last row gives an empty class instead of reading beyond the table: 0 gives
// "band-1k", 6 "band-name", 7 an empty string.
const char* BandHtmlClass(std::size_t band) {
    return band < std::size(kBandsShown) ? kBandsShown[band].htmlClass : "";
}

// Unlike AppendTextHtml, this turns a line break into a space rather than a <br>, which keeps the
// result usable inside a <title>.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) AppendEscaped(out, c);
    return out;
}

// Walks sentences and words together in one pass, with `done` moving forward so that each stretch
// of text is written once. Both lists must be in the order of the text. For "Hi. Go on." with
// sentences at 0 to 3 and 4 to 10, the space at 3 is written between the two sentences' spans,
// outside both.
std::string MarkedTextHtml(std::string_view text, const MarkedText& marks, std::int64_t longSentenceWords) {
    std::string out;
    out.reserve(text.size() * 3 / 2);
    std::size_t done = 0;  // text up to here is written
    std::size_t w = 0;     // the next word to mark
    for (const SentenceCounted& sentence : marks.sentences) {
        // The position comes from the difference of two pointers, so each sentence must be a view
        // into the same buffer as `text`, not into a copy.
        const auto begin = static_cast<std::size_t>(sentence.text.data() - text.data());
        const std::size_t end = begin + sentence.text.size();
        // The gap before the sentence goes out before its spans open, so that spaces and line
        // breaks between sentences carry no mark.
        AppendPlain(out, text.substr(done, begin - done));
        Spans spans(out);
        spans.Open(IsLong(sentence, longSentenceWords), "long");
        spans.Open(IsPassive(sentence), "passive");
        done = begin;
        // `w` is not reset for each sentence: a word that starts at or after `end` waits for the
        // next one, and the whole pass stays linear.
        for (; w < marks.words.size() && marks.words[w].offset < end; ++w) {
            const MarkedWord& word = marks.words[w];
            // Without this check, word.offset - done would wrap around to a huge length and write
            // the rest of the text again.
            if (word.offset < done) continue;  // outside every sentence: written plain
            AppendPlain(out, text.substr(done, word.offset - done));
            AppendWord(out, text, word);
            done = word.offset + word.length;
        }
        AppendPlain(out, text.substr(done, end - done));
        spans.CloseAll();
        done = end;
    }
    // Writes what follows the last sentence; with no sentences, `done` is still 0 and the whole
    // text goes out unmarked.
    AppendPlain(out, text.substr(done));
    return out;
}

// Reduces the marks to a tally and hands it to the overload below. The marked sentences and words
// are counted with the tests MarkedTextHtml uses, so the numbers fit the marks only if both get
// the same longSentenceWords.
std::string DetailLegendHtml(const MarkedText& marks, std::int64_t longSentenceWords) {
    MarkTally tally;
    tally.sentences = marks.totals.sentences;
    tally.words = marks.totals.words;
    for (const SentenceCounted& sentence : marks.sentences) {
        tally.longSentences += IsLong(sentence, longSentenceWords) ? 1 : 0;
        tally.passiveSentences += IsPassive(sentence) ? 1 : 0;
    }
    for (const MarkedWord& word : marks.words) {
        tally.polysyllabicWords += IsPolysyllabic(word) ? 1 : 0;
        tally.unfamiliarWords += word.unfamiliar ? 1 : 0;
    }
    return DetailLegendHtml(tally, longSentenceWords);
}

// Needs only the numbers, so a caller can write the legend without holding the lists of sentences
// and words. A tally of 3 long sentences in 40 with a limit of 20 reads "more than 20 words: 3 of
// 40 sentences".
std::string DetailLegendHtml(const MarkTally& tally, std::int64_t longSentenceWords) {
    const std::string ofSentences = " of " + Number(tally.sentences) + " sentences";
    const std::string ofWords = " of " + Number(tally.words) + " words";
    std::string out = "<table class=\"legend\">\n";
    AppendLegendRow(out, "long", "Long sentence",
                    "more than " + Number(longSentenceWords) + " words: " + Number(tally.longSentences) +
                        ofSentences);
    AppendLegendRow(out, "passive", "Passive sentence", Number(tally.passiveSentences) + ofSentences);
    AppendLegendRow(out, "poly", "Polysyllabic word",
                    "three or more syllables: " + Number(tally.polysyllabicWords) + ofWords);
    AppendLegendRow(out, "unfamiliar", "Unfamiliar word",
                    "not familiar to Dale-Chall, proper names aside: " + Number(tally.unfamiliarWords) + ofWords);
    out += "</table>\n";
    return out;
}

// `shares` may be null while the bands are still being counted: the rows then show "..." and a
// line below the table says so.
std::string BandLegendHtml(const TSophistication* shares, const std::string& decimalSeparator) {
    std::string out =
        "<table class=\"bands\">\n<tr><th colspan=\"2\">Word bands</th><th class=\"share\">Share</th></tr>\n";
    for (const BandShown& shown : kBandsShown) {
        out.append("<tr><td><span class=\"").append(shown.htmlClass).append("\">").append(shown.caption);
        out += "</span></td><td>";
        for (const char* c = shown.meaning; *c != '\0'; ++c) {  // one line each, the shares beside them
            out += *c == ' ' ? std::string("&nbsp;") : std::string(1, *c);
        }
        out += "</td><td class=\"share\">";
        // Two kinds of missing value stay apart: "..." when there are no shares yet, "n/a" when
        // this one share is undefined.
        out.append(shares ? Decimal(shares->*shown.share, decimalSeparator, 4) : "...").append("</td></tr>\n");
    }
    out += "</table>\n<p class=\"note\">Shares of the tokens other than numbers and names; numbers and names: "
           "of all tokens.</p>\n";
    if (!shares) out += "<p>Counting the bands of the whole text...</p>\n";
    return out;
}

std::string DetailCountsHtml(const ReadabilityCounts& counts, const std::string& decimalSeparator) {
    const ReadabilityFormulas formulas = ComputeFormulas(counts);
    const auto decimal = [&decimalSeparator](std::optional<double> value) {
        return Decimal(value, decimalSeparator);
    };
    // The Flesch formulas divide by the words and by the sentences; with either at zero their rows
    // show "n/a" instead of a number.
    const bool measured = counts.words > 0 && counts.sentences > 0;
    const auto statistic = [&](int number) {
        return decimal(measured ? std::optional<double>(ReadabilityStatistic(counts, number)) : std::nullopt);
    };
    std::string out = "<table class=\"counts\">\n<tr><th colspan=\"2\" class=\"section\">Counts</th></tr>\n";
    const std::pair<const char*, std::int64_t> rows[] = {
        {"Words", counts.words},
        {"Characters (letters and digits)", counts.characters},
        {"Sentences", counts.sentences},
        {"Paragraphs", counts.paragraphs},
        {"Syllables", counts.syllables},
        {"Polysyllables (3+ syllables)", counts.polysyllables},
        {"Complex words (Gunning Fog)", counts.complexWords},
        {"Unfamiliar words (Dale-Chall)", counts.unfamiliarWords},
        {"Passive sentences", counts.passiveSentences},
    };
    for (const auto& [name, value] : rows) AppendRow(out, name, Number(value));
    out += "<tr><th colspan=\"2\" class=\"section\">Formulas</th></tr>\n";
    AppendRow(out, "Flesch Reading Ease", statistic(9));
    AppendRow(out, "Flesch-Kincaid Grade Level", statistic(10));
    AppendRow(out, "SMOG", decimal(formulas.smog));
    AppendRow(out, "Coleman-Liau", decimal(formulas.colemanLiau));
    AppendRow(out, "Automated Readability Index", decimal(formulas.ari));
    AppendRow(out, "Gunning Fog", decimal(formulas.gunningFog));
    AppendRow(out, "Dale-Chall", decimal(formulas.daleChall));
    // The grade is a text, not an optional number, so here an empty string stands for undefined.
    AppendRow(out, "Dale-Chall grade", formulas.daleChallGrade.empty() ? "n/a" : formulas.daleChallGrade);
    out += "</table>\n";
    for (const std::string& warning : FormulaWarningTexts(formulas.warnings)) {
        out += "<p class=\"warning\">Warning, ";
        AppendPlain(out, warning);
        out += ".</p>\n";
    }
    return out;
}

// The selectors repeat the class names used in MarkedTextHtml, the legends and kBandsShown; a
// class renamed in one place only loses its style without any error. There is no rule for band-1k,
// so words of that band look like plain text.
std::string DetailStyleSheet() {
    return ".long { background-color: #fff0a0; }\n"
           ".passive { text-decoration: underline; color: #1a4f99; }\n"
           ".poly { font-weight: bold; }\n"
           ".unfamiliar { font-style: italic; color: #b3261e; }\n"
           "table.legend td { padding: 1px 8px 1px 0; }\n"
           "table.counts th { text-align: left; font-weight: normal; padding: 1px 12px 1px 0; }\n"
           "table.counts td { text-align: right; }\n"
           "table.counts th.section { font-weight: bold; padding-top: 8px; }\n"
           ".warning { color: #8a5a00; }\n"
           // The word bands: light backgrounds under dark text, darker the
           // rarer the band, and academic, off-list words and names marked
           // by more than their colour (underlined, bold, italic).
           ".band-2k { background-color: #d6e8f8; }\n"
           ".band-3k { background-color: #a9cdee; }\n"
           ".band-academic { background-color: #fddba8; text-decoration: underline; }\n"
           ".band-off-list { background-color: #f5bdcb; font-weight: bold; }\n"
           ".band-number { background-color: #e3e3e3; }\n"
           ".band-name { background-color: #e3e3e3; font-style: italic; }\n"
           "table.bands th { text-align: left; font-weight: bold; padding: 1px 8px 1px 0; }\n"
           "table.bands td { padding: 1px 8px 1px 0; }\n"
           "table.bands .share { text-align: right; }\n"
           "p.note { color: #555555; font-size: small; }\n";
}

// `page.marks` must be set in both views, since the counts table reads its totals even when the
// band callback writes the text.
std::string TextDetailHtmlDocument(const DetailPage& page) {
    // Escaped once for both uses, the <title> and the heading.
    const std::string title = EscapeHtml(page.title);
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    out += title + "</title>\n<style>\n";
    out += "body { font-family: sans-serif; margin: 1.5em; }\n"
           ".page { display: flex; gap: 2.5em; align-items: flex-start; }\n"
           ".text { flex: 1; max-width: 48em; line-height: 1.6; }\n";
    out += DetailStyleSheet();
    out += "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n";
    // The legend of the marks stands above the text; the band view leaves it out and has its own
    // legend beside the text, above the counts.
    if (!page.bands) out += DetailLegendHtml(*page.marks, page.longSentenceWords);
    out += "<div class=\"page\">\n<div class=\"text\">\n";
    if (page.bands) {
        // The callback appends straight to the page, so it must escape the text itself, for which
        // AppendTextHtml serves, and close every tag it opens before the surrounding div ends.
        page.bands(out);
    } else {
        out += MarkedTextHtml(page.text, *page.marks, page.longSentenceWords);
    }
    out += "\n</div>\n<div class=\"counts\">\n";
    if (page.bands) out += BandLegendHtml(page.bandShares, page.decimalSeparator);
    out += DetailCountsHtml(page.marks->totals, page.decimalSeparator);
    out += "</div>\n</div>\n</body>\n</html>\n";
    return out;
}
