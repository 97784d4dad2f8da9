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
    /// A new block of `bytes` bytes; 0 when it cannot be had.
    HGLOBAL GlobalAlloc(std::size_t bytes);
    /// The block's bytes, or nullptr for a handle that names no block.
    void* GlobalLock(HGLOBAL block);
    /// Ends one lock; true while the block is still locked afterwards.
    bool GlobalUnlock(HGLOBAL block);
    /// The block's size in bytes; 0 for a handle that names no block.
    std::size_t GlobalSize(HGLOBAL block) const;
    /// Releases the block; returns 0 on success and `block` itself on failure.
    HGLOBAL GlobalFree(HGLOBAL block);
    /// How many lock counts the block holds; 0 for an unknown handle.
    int LockCount(HGLOBAL block) const;

private:
    struct Block {
        std::vector<std::byte> bytes;
        int locks = 0;
    };
    HandleTable<Block> blocks_;
};

/// Copies `length` bytes; the ranges may overlap.
void RtlMoveMemory(void* destination, const void* source, std::size_t length);

} // namespace tesmora::platform
