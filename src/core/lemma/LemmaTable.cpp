// SPDX-License-Identifier: MIT
#include "lemma/LemmaTable.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace lexivane::lemma {

namespace {

// Turns lines of form, edit and mask into an open-addressing hash table over one block of text, or
// adopts such a table from an image. Both constructors end in Use, which sets the views that Find
// and Image read. Building and look-up share the hash and the linear probing, so a change to
// either must be made in both.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

LemmaTable::LemmaTable(std::string_view source) {
    std::size_t lines = 0;
    for (char c : source) lines += c == '\n';
    // Each form and lemma together take no more room than their line.
    ownText_.reserve(source.size());
    // A power of two lets a mask replace the modulo. Each line fills at most one slot, so some
    // stay empty and end every probe: 300 lines ask for 401 and get 512.
    std::size_t slotCount = std::bit_ceil(lines + lines / 3 + 1);
    ownSlots_.assign(slotCount, Slot{});
    slotMask_ = static_cast<std::uint32_t>(slotCount - 1);

    for (std::size_t pos = 0; pos < source.size();) {
        std::size_t tab1 = source.find('\t', pos), tab2 = source.find('\t', tab1 + 1);
        std::size_t end = source.find('\n', tab2 + 1);
        std::string_view form = source.substr(pos, tab1 - pos);
        std::string_view edit = source.substr(tab1 + 1, tab2 - tab1 - 1);
        pos = end + 1;
        // A length of 0 would mark the slot as empty, and 255 is the most formLength can hold.
        if (form.empty() || form.size() > 255) continue;

        Slot slot;
        slot.hash = Hash(form);
        slot.offset = static_cast<std::uint32_t>(ownText_.size());
        slot.formLength = static_cast<std::uint8_t>(form.size());
        ownText_.append(form);
        for (std::size_t i = tab2 + 1; i < end; ++i)
            slot.bases = static_cast<std::uint8_t>(slot.bases * 10 + (source[i] - '0'));
        slot.lemmaLength = slot.formLength;
        if (!edit.empty()) {
            // The edit cuts a number of characters from the lower-cased form and appends a text.
            std::size_t digits = 0, cut = 0, lemmaStart = ownText_.size();
            // For "carries", the edit "3y" cuts three characters and appends "y", giving "carry".
            while (digits < edit.size() && edit[digits] >= '0' && edit[digits] <= '9')
                cut = cut * 10 + (edit[digits++] - '0');
            for (std::size_t i = 0; i + cut < form.size(); ++i) ownText_.push_back(Lower(form[i]));
            ownText_.append(edit.substr(digits));
            slot.ownLemma = true;
            slot.lemmaLength =
                static_cast<std::uint8_t>(std::min<std::size_t>(ownText_.size() - lemmaStart, 255));
        }

        // Forms are not compared here, so of duplicate lines the first stays nearer the start of
        // the probe and is the one Find returns.
        std::uint32_t at = slot.hash & slotMask_;
        while (ownSlots_[at].formLength) at = (at + 1) & slotMask_;
        ownSlots_[at] = slot;
    }
    // The views are taken last, since growing ownText_ could move its characters.
    Use(ownSlots_, ownText_);
}

LemmaTable::LemmaTable(TableImage image) {
    std::string_view text;
    const std::span<const Slot> slots = ReadTableImage<Slot>(image, text);
    // Masking reaches every slot only when their number is a power of two; this also rejects zero
    // slots.
    if (!std::has_single_bit(slots.size())) throw std::logic_error("a built-in table is damaged");
    Use(slots, text);
}

void LemmaTable::Use(std::span<const Slot> slots, std::string_view text) {
    slots_ = slots;
    text_ = text;
    slotMask_ = static_cast<std::uint32_t>(slots.size() - 1);
}

std::string LemmaTable::Image() const { return MakeTableImage(slots_, text_); }

std::optional<LemmaTable::Entry> LemmaTable::Find(std::string_view form) const {
    std::uint32_t hash = Hash(form);
    // Slots are never removed, so an empty one proves the form absent.
    for (std::uint32_t at = hash & slotMask_; slots_[at].formLength; at = (at + 1) & slotMask_) {
        const Slot& slot = slots_[at];
        if (slot.hash != hash || slot.formLength != form.size()) continue;
        const char* stored = text_.data() + slot.offset;
        if (std::memcmp(stored, form.data(), form.size()) != 0) continue;
        const char* lemma = slot.ownLemma ? stored + slot.formLength : stored;
        return Entry{std::string_view(lemma, slot.lemmaLength), slot.bases};
    }
    return std::nullopt;
}

}  // namespace lexivane::lemma
