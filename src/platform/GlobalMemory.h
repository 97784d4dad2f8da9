#pragma once

#include "platform/HandleTable.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <vector>

namespace tesmora::platform {

/// Movable memory blocks addressed by handle, as the print dialogs hand their
/// printer settings over. Blocks are zero-filled when allocated.
class GlobalMemory {
public:
    /// The largest block one call may ask for, as on a 32-bit platform.
    static constexpr std::size_t MaxBlockSize = 0x7FFFFFFF;

    /// A new block of `bytes` bytes; 0 when it cannot be had.
    HGLOBAL GlobalAlloc(std::size_t bytes);
    /// The block's bytes, or nullptr for a handle that names no block.
    void* GlobalLock(HGLOBAL block);
    /// Ends one lock; true while the block is still locked afterwards.
    bool GlobalUnlock(HGLOBAL block);
    /// The block's size in bytes; 0 for a handle that names no block.
    std::size_t GlobalSize(HGLOBAL block) const;
    /// Releases the block; returns 0 on success and `block` itself on failure.
    /// A locked block is not released, so no lock outlives its bytes.
    HGLOBAL GlobalFree(HGLOBAL block);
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
