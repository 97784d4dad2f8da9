#include "platform/GlobalMemory.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace tesmora::platform {

HGLOBAL GlobalMemory::GlobalAlloc(std::size_t bytes) {
    if (bytes > MaxBlockSize) {
        return 0;
    }
    try {
        return blocks_.Add(Block{std::vector<std::byte>(bytes == 0 ? 1 : bytes), bytes, 0});
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    } catch (const std::overflow_error&) {
        // The handle table has run out of handles.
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
    return found == nullptr ? 0 : found->size;
}

HGLOBAL GlobalMemory::GlobalFree(HGLOBAL block) {
    const Block* found = blocks_.Find(block);
    if (found == nullptr || found->locks != 0) {
        return block;
    }
    blocks_.Remove(block);
    return 0;
}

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
