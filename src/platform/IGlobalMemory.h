#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

namespace tesmora::platform {

/// Movable memory blocks addressed by handle, the way the print dialogs hand
/// their printer settings over. On Linux a handle table stands in for them
/// (GlobalMemory); on Windows the system's own blocks serve.
class IGlobalMemory {
public:
    virtual ~IGlobalMemory();

    /// A new zero-filled block of `bytes` bytes; 0 when it cannot be had.
    virtual HGLOBAL GlobalAlloc(std::size_t bytes) = 0;
    /// The block's bytes, or nullptr for a handle that names no block.
    virtual void* GlobalLock(HGLOBAL block) = 0;
    /// Ends one lock; true while the block is still locked afterwards.
    virtual bool GlobalUnlock(HGLOBAL block) = 0;
    /// The block's size in bytes; 0 for a handle that names no block.
    virtual std::size_t GlobalSize(HGLOBAL block) const = 0;
    /// Releases the block; returns 0 on success and `block` itself on failure.
    virtual HGLOBAL GlobalFree(HGLOBAL block) = 0;
};

} // namespace tesmora::platform
