// SPDX-License-Identifier: MIT
#include "results/Provenance.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

struct Item {
    const char* key;    // in the JSON object
    const char* label;  // on the Settings sheet
    Json value;
};

// The one list behind both ProvenanceJson and ProvenanceRows: an item added here appears in both,
// in this order. An unset list or filter stays in as null, while empty word bands or an empty word
// frequency leave their item out altogether.
std::vector<Item> Items(const Provenance& p) {
    const char* codepage = "chosen by content (GBK or Windows-1252)";
    std::vector<Item> items = {
        {"program", "Program", "Lexivane"},
        {"version", "Version", p.version},
        {"run_started", "Run started", IsoLocalTime(p.started)},
        {"format", "Format", p.format},
        {"basis", "STTR basis and MSTTR segment", p.basis},
        {"mattr_window", "MATTR window", p.mattrWindow},
        {"codepage", "Code page", p.codepage.empty() ? Json(codepage) : Json(p.codepage)},
        {"folders", "Folders", p.folders},
        {"list", "Text list", p.list ? Json(*p.list) : Json(nullptr)},
        {"filter", "Filter", p.filter ? Json(*p.filter) : Json(nullptr)},
        {"word_lists", "Word frequency lists", p.wordLists},
        {"lemma_lists", "Lemma frequency lists", p.lemmaLists},
        {"unicode_letters", "Letters beyond ASCII", p.unicodeLetters},
        {"texts", "Texts", p.texts},
    };
    if (!p.wordBands.empty()) items.push_back({"word_bands", "Word bands", p.wordBands});
    if (!p.wordFrequency.empty()) items.push_back({"word_frequency", "Word frequency", p.wordFrequency});
    items.push_back({"cite_as", "Cite as", Citation(p.version)});
    return items;
}

// Gives one value as plain text for the sheet. An array calls this again for each part, so the
// folders "a" and "b" give "a; b". A string must return before the final dump(), which would add
// JSON quotes and escapes.
std::string SheetText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "yes" : "no";
    if (value.is_null()) return "";
    if (value.is_array()) {  // one line, its texts joined by "; "
        std::string joined;
        for (const Json& part : value) joined += (joined.empty() ? "" : "; ") + SheetText(part);
        return joined;
    }
    return value.dump();
}

}  // namespace

std::string IsoLocalTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string iso(text, length);
    // The offset from %z has no colon, so one goes in before the last two characters. The length
    // test keeps the subtraction from wrapping when strftime returns 0 and the text is empty.
    if (iso.size() >= 5) iso.insert(iso.size() - 2, ":");  // +0200 -> +02:00
    return iso;
}

std::string Citation(const std::string& version) {
    return "Lexivane (version " + version + ") [Computer software]. Give the version and the settings of the run.";
}

std::string ProvenanceJson(const Provenance& provenance) {
    Json object = Json::object();
    // Items returns a fresh vector that lives until the loop ends, so its values can be moved out.
    // ordered_json keeps the keys in the order they are inserted.
    for (Item& item : Items(provenance)) object[item.key] = std::move(item.value);
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::vector<std::pair<std::string, std::string>> ProvenanceRows(const Provenance& provenance) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Item& item : Items(provenance)) rows.emplace_back(item.label, SheetText(item.value));
    return rows;
}

std::filesystem::path ProvenancePathBeside(const std::filesystem::path& table) {
    // replace_extension changes the path in place, hence the copy. It replaces just the last
    // extension: "a.b.csv" gives "a.b.provenance.json".
    std::filesystem::path beside = table;
    return beside.replace_extension(".provenance.json");
}
