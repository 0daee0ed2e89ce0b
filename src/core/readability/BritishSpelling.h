// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// The American spelling of a word by its British ending: -our to -or
// ("behaviour"), -ise/-yse to -ize/-yze with their -ised, -ising, -isation
// forms ("realise", "analysed", "organisation"), -re to -er after a
// consonant ("centre") and -ogue to -og ("catalogue"). Empty when `lower`
// (lower-case letters) has none of these endings. Whether the result is a
// word at all is for the caller's dictionary to say.
std::string AmericanSpelling(std::string_view lower);
