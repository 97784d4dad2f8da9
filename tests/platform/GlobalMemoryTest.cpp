// Movable memory blocks: allocation, locking, sizes, release and bad handles.
#include "platform/GlobalMemory.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace tesmora::platform {
namespace {

TEST(GlobalMemoryTest, NewBlockIsZeroFilledAndKeepsItsBytesAcrossLocks) {
    GlobalMemory memory;
    const HGLOBAL block = memory.GlobalAlloc(300);
    ASSERT_NE(block, 0);
    EXPECT_EQ(memory.GlobalSize(block), 300u);

    auto* bytes = static_cast<unsigned char*>(memory.GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (std::size_t i = 0; i < 300; ++i) {
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
    // The fill covers the whole block, so checking bytes 0 and 299 after the second lock covers
    // both of its ends.
    std::memset(bytes, 0xAB, 300);
    // The result tells whether the block is still locked. False here means that the count fell
    // from 1 to 0, not that the call failed.
    EXPECT_FALSE(memory.GlobalUnlock(block));

    auto* again = static_cast<unsigned char*>(memory.GlobalLock(block));
    EXPECT_EQ(again[0], 0xAB);
    EXPECT_EQ(again[299], 0xAB);
    memory.GlobalUnlock(block);
}

TEST(GlobalMemoryTest, LocksNestAndALockedBlockIsNotReleased) {
    GlobalMemory memory;
    const HGLOBAL block = memory.GlobalAlloc(8);
    memory.GlobalLock(block);
    memory.GlobalLock(block);
    EXPECT_EQ(memory.LockCount(block), 2);

    // Releasing a locked block is refused by handing the same handle back, while 0 means released.
    // The size check that follows shows the block is intact.
    EXPECT_EQ(memory.GlobalFree(block), block);
    EXPECT_EQ(memory.GlobalSize(block), 8u);

    // Two locks are open: the first unlock leaves 1 and gives true, the second leaves 0 and gives
    // false.
    EXPECT_TRUE(memory.GlobalUnlock(block));
    EXPECT_FALSE(memory.GlobalUnlock(block));
    // One unlock too many changes nothing.
    EXPECT_FALSE(memory.GlobalUnlock(block));
    EXPECT_EQ(memory.LockCount(block), 0);

    EXPECT_EQ(memory.GlobalFree(block), 0);
    EXPECT_EQ(memory.BlockCount(), 0u);
}

TEST(GlobalMemoryTest, HandlesThatNameNoBlockAreRefusedEverywhere) {
    GlobalMemory memory;
    const HGLOBAL freed = memory.GlobalAlloc(4);
    memory.GlobalFree(freed);
    // Allocated after the release on purpose. If the freed handle were issued again here, the
    // "released" row would name a live block.
    const HGLOBAL kept = memory.GlobalAlloc(4);

    const struct {
        const char* name;
        HGLOBAL handle;
    } rows[] = {{"zero", 0}, {"minus one", -1}, {"never issued", 0x12345}, {"released", freed}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(memory.GlobalLock(row.handle), nullptr);
        EXPECT_FALSE(memory.GlobalUnlock(row.handle));
        EXPECT_EQ(memory.GlobalSize(row.handle), 0u);
        EXPECT_EQ(memory.LockCount(row.handle), 0);
        // For the zero row the refused handle equals the success result 0, so only the final size
        // and count checks prove that nothing was released.
        EXPECT_EQ(memory.GlobalFree(row.handle), row.handle);
    }
    // None of it touched the block that is still there.
    EXPECT_EQ(memory.GlobalSize(kept), 4u);
    EXPECT_EQ(memory.BlockCount(), 1u);
}

TEST(GlobalMemoryTest, EmptyBlockHasSizeZeroButStillLocks) {
    GlobalMemory memory;
    const HGLOBAL block = memory.GlobalAlloc(0);
    ASSERT_NE(block, 0);
    EXPECT_EQ(memory.GlobalSize(block), 0u);
    EXPECT_NE(memory.GlobalLock(block), nullptr);
    memory.GlobalUnlock(block);
}

TEST(GlobalMemoryTest, BlockTooLargeIsRefusedWithoutAnAllocation) {
    GlobalMemory memory;
    EXPECT_EQ(memory.GlobalAlloc(GlobalMemory::MaxBlockSize + 1), 0);
    // This is the largest size_t, so a size check that first added to the value would wrap round
    // and let it through.
    EXPECT_EQ(memory.GlobalAlloc(static_cast<std::size_t>(-1)), 0);
    EXPECT_EQ(memory.BlockCount(), 0u);
}

TEST(GlobalMemoryTest, HandlesAreDistinctAndNeverMeanNone) {
    GlobalMemory memory;
    std::set<HGLOBAL> handles;
    for (int i = 0; i < 100; ++i) {
        const HGLOBAL block = memory.GlobalAlloc(1);
        EXPECT_NE(block, 0);
        EXPECT_NE(block, -1);
        // The set also keeps handles already freed, so reissuing a released handle fails as well.
        EXPECT_TRUE(handles.insert(block).second) << "handle issued twice: " << block;
        if (i % 2 == 0) {
            memory.GlobalFree(block);
        }
    }
    // The 50 even rounds freed their block at once, which leaves the 50 odd ones.
    EXPECT_EQ(memory.BlockCount(), 50u);
}

TEST(GlobalMemoryTest, MoveMemoryCopiesOverlappingRangesAndNothingForZero) {
    std::array<char, 11> text{"abcdefghij"};
    // The target starts inside the source. A plain forward copy would read bytes it had already
    // overwritten and give "ababababij".
    RtlMoveMemory(text.data() + 2, text.data(), 6);
    EXPECT_EQ(std::string(text.data()), "ababcdefij");
    // Now the target lies below the source, so a plain backward copy would be the one to go wrong.
    RtlMoveMemory(text.data(), text.data() + 4, 6);
    EXPECT_EQ(std::string(text.data()), "cdefijefij");
    RtlMoveMemory(nullptr, nullptr, 0);
}

} // namespace
} // namespace tesmora::platform
