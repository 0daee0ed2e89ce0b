// SPDX-License-Identifier: MIT
#include "results/JsonLines.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

Json NumberValue(const ResultTable& table, int row, int column) {
    const std::optional<double> value = table.Number(row, column);
    if (!value || !std::isfinite(*value)) return nullptr;
    // A whole value in a column without decimals becomes an integer, so 250.0 is written as 250.
    // The limit lies below 2^53, up to which a double holds every whole number exactly.
    const bool count = table.Column(column).decimals == 0 && std::trunc(*value) == *value &&
                       std::fabs(*value) < 9.0e15;
    if (count) return static_cast<std::int64_t>(*value);
    return *value;
}

Json CellValue(const ResultTable& table, int row, int column) {
    const TableColumn& shown = table.Column(column);
    if (shown.kind == ColumnKind::Number) return NumberValue(table, row, column);
    const std::vector<std::string> texts = ColumnTexts(shown, table.Record(row));
    // A list stays an array even with no entries, where a text column without a text gives null.
    if (shown.kind == ColumnKind::TextList) return texts;
    if (texts.empty()) return nullptr;
    return texts.front();
}

}  // namespace

std::string JsonLinesContent(const ResultTable& table) {
    std::string content;
    for (int row = 0; row < table.RowCount(); ++row) {
        Json object = Json::object();
        for (int column = 0; column < table.ColumnCount(); ++column) {
            object[table.Column(column).key] = CellValue(table, row, column);
        }
        // Indent -1 keeps the object on one line, and line breaks inside a text are escaped.
        // Without the replace handler, dump throws on bytes that are not UTF-8.
        content += object.dump(-1, ' ', false, Json::error_handler_t::replace);
        content.push_back('\n');
    }
    return content;
}
