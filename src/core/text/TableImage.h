// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

// The slots of a built-in hash table as bytes, written at build time and
// used in place at run time, so that no table is built when the program
// starts: a count, the size of what follows the slots, the slots, then that.
struct TableImage {
    std::string_view bytes;
};

template <class Slot>
std::string MakeTableImage(std::span<const Slot> slots, std::string_view after = {}) {
    static_assert(std::is_trivially_copyable_v<Slot>);
    const std::uint64_t header[2] = {slots.size(), after.size()};
    std::string image(reinterpret_cast<const char*>(header), sizeof header);
    image.append(reinterpret_cast<const char*>(slots.data()), slots.size_bytes());
    image.append(after);
    return image;
}

// The slots of `image` and what follows them, viewing its bytes, which must
// be aligned for the slots (built-in data is aligned to 16 bytes).
template <class Slot>
std::span<const Slot> ReadTableImage(TableImage image, std::string_view& after) {
    static_assert(std::is_trivially_copyable_v<Slot> && alignof(Slot) <= 16);
    std::uint64_t header[2];
    if (image.bytes.size() < sizeof header) throw std::logic_error("a built-in table is damaged");
    std::memcpy(header, image.bytes.data(), sizeof header);
    const std::string_view rest = image.bytes.substr(sizeof header);
    if (header[0] > rest.size() / sizeof(Slot) || rest.size() - header[0] * sizeof(Slot) != header[1] ||
        reinterpret_cast<std::uintptr_t>(rest.data()) % alignof(Slot) != 0) {
        throw std::logic_error("a built-in table is damaged");
    }
    after = rest.substr(header[0] * sizeof(Slot));
    return {reinterpret_cast<const Slot*>(rest.data()), static_cast<std::size_t>(header[0])};
}
