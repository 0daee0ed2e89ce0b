// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string_view>

// What the result column with research key `key` means, in one line, for
// its header's tooltip; empty for a column whose caption says it all.
QString ColumnTip(std::string_view key);
