#include "platform/GlobalMemory.h"

#include <cstring>
#include <new>

namespace tesmora::platform {

HGLOBAL GlobalMemory::GlobalAlloc(std::size_t bytes) {
    try {
        // Even an empty block gets one byte, so that a lock never returns
        // nullptr for a handle that exists.
        return blocks_.Add(Block{std::vector<std::byte>(bytes == 0 ? 1 : bytes), 0});
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void* GlobalMemory::GlobalLock(HGLOBAL block) {
    Block* found = blocks_.Find(block);
    if (found == nullptr) {
        return nullptr;
    }
    ++found->locks;
    return found->bytes.data();
}

bool GlobalMemory::GlobalUnlock(HGLOBAL block) {
    Block* found = blocks_.Find(block);
    if (found == nullptr || found->locks == 0) {
        return false;
    }
    --found->locks;
    return found->locks > 0;
}

std::size_t GlobalMemory::GlobalSize(HGLOBAL block) const {
    const Block* found = blocks_.Find(block);
    return found == nullptr ? 0 : found->bytes.size();
}

HGLOBAL GlobalMemory::GlobalFree(HGLOBAL block) { return blocks_.Remove(block) ? 0 : block; }

int GlobalMemory::LockCount(HGLOBAL block) const {
    const Block* found = blocks_.Find(block);
    return found == nullptr ? 0 : found->locks;
}

void RtlMoveMemory(void* destination, const void* source, std::size_t length) {
    if (length != 0) {
        std::memmove(destination, source, length);
    }
}

} // namespace tesmora::platform
