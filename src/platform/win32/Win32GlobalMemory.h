#pragma once

#include "platform/IGlobalMemory.h"

namespace tesmora::platform {

/// The system's own movable memory blocks; the handles are the real ones.
class Win32GlobalMemory final : public IGlobalMemory {
public:
    HGLOBAL GlobalAlloc(std::size_t bytes) override;
    void* GlobalLock(HGLOBAL block) override;
    bool GlobalUnlock(HGLOBAL block) override;
    std::size_t GlobalSize(HGLOBAL block) const override;
    HGLOBAL GlobalFree(HGLOBAL block) override;
};

} // namespace tesmora::platform
