// SPDX-License-Identifier: MIT
// The word map and its large-page slots: keys survive growth past the size
// where the slots move to large pages, and large blocks start on one.
#include "text/FlatStringMap.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "text/LargePages.h"

namespace {

TEST(FlatStringMap, KeepsEveryKeyWhileGrowingOntoLargePages) {
    // 200,000 keys take 512 Ki slots of 24 bytes: 12 MiB, well past 1 MiB.
    constexpr std::uint32_t kKeys = 200000;
    FlatStringMap<std::uint32_t> map;
    for (std::uint32_t i = 0; i < kKeys; ++i) map.Insert("word" + std::to_string(i), i);
    ASSERT_EQ(map.Size(), kKeys);
    for (std::uint32_t i = 0; i < kKeys; ++i) {
        const std::uint32_t* value = map.Find("word" + std::to_string(i));
        ASSERT_NE(value, nullptr) << i;
        EXPECT_EQ(*value, i);
    }
    EXPECT_EQ(map.Find("word" + std::to_string(kKeys)), nullptr);
    EXPECT_EQ(map.Find(""), nullptr);
}

TEST(LargePageAllocator, StartsLargeBlocksOnALargePageAndSmallOnesAsUsual) {
    LargePageAllocator<std::uint64_t> allocator;
    constexpr std::uintptr_t kLargePage = std::uintptr_t{1} << 21;
    for (const std::size_t count : {std::size_t{1}, std::size_t{1000}, std::size_t{1} << 17, std::size_t{3} << 18}) {
        std::uint64_t* block = allocator.allocate(count);
        ASSERT_NE(block, nullptr);
        block[0] = 1;
        block[count - 1] = 2;  // the whole block is usable
        const bool large = count * sizeof(std::uint64_t) >= (std::size_t{1} << 20);
        if (large) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kLargePage, 0U) << count;
        }
        allocator.deallocate(block, count);
    }
}

}  // namespace
