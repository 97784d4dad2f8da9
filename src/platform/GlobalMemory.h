#pragma once

#include "platform/HandleTable.h"
#include "platform/IGlobalMemory.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

namespace tesmora::platform {

/// The stand-in for the system's movable memory blocks, on a handle table.
/// Blocks are zero-filled when allocated.
class GlobalMemory final : public IGlobalMemory {
public:
    /// The largest block one call may ask for, as on a 32-bit platform.
    static constexpr std::size_t MaxBlockSize = 0x7FFFFFFF;

    /// A new block of `bytes` bytes; 0 when it cannot be had.
    HGLOBAL GlobalAlloc(std::size_t bytes) override;
    /// The block's bytes, or nullptr for a handle that names no block.
    void* GlobalLock(HGLOBAL block) override;
    /// Ends one lock; true while the block is still locked afterwards.
    bool GlobalUnlock(HGLOBAL block) override;
    /// The block's size in bytes; 0 for a handle that names no block.
    std::size_t GlobalSize(HGLOBAL block) const override;
    /// Releases the block; returns 0 on success and `block` itself on failure.
    /// A locked block is not released, so no lock outlives its bytes.
    HGLOBAL GlobalFree(HGLOBAL block) override;
    /// How many lock counts the block holds; 0 for an unknown handle.
    int LockCount(HGLOBAL block) const;
    /// How many blocks are allocated and not yet released.
    std::size_t BlockCount() const { return blocks_.Size(); }

private:
    struct Block {
        // Never empty, so that a lock on a block of 0 bytes still gives an
        // address; `size` is what the caller asked for.
        std::vector<std::byte> bytes;
        std::size_t size = 0;
        int locks = 0;
    };
    HandleTable<Block> blocks_;
};

/// Copies `length` bytes; the ranges may overlap.
void RtlMoveMemory(void* destination, const void* source, std::size_t length);

} // namespace tesmora::platform
