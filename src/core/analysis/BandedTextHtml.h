// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/TokenBands.h"

// The `text` as HTML with each token of `tokens` (places in `text`, in text
// order, none overlapping the next) in the span of its band (<span
// class="band-2k">, BandHtmlClass), 1k words plain, line breaks as <br>.
std::string BandedTextHtml(std::string_view text, const std::vector<BandedToken>& tokens);

// The same for the whole of `text`, banded token by token (TokenBands) and
// appended to `out`: no list of every token is made.
void AppendBandedTextHtml(std::string& out, std::string_view text);
