/*
 * Forwards each call to the system's function of the same name, converting between the record's
 * 32-bit handle and the system's; a zero handle is answered here without a system call.
 */
#include "platform/win32/Win32GlobalMemory.h"

#include "platform/win32/Handles.h"

#include <windows.h>

namespace tesmora::platform {

using win32::FromHandle;
using win32::ToHandle;

HGLOBAL Win32GlobalMemory::GlobalAlloc(std::size_t bytes) {
    // The block is movable, so its bytes are reached through GlobalLock. A failed allocation comes
    // back as 0.
    return FromHandle(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes));
}

void* Win32GlobalMemory::GlobalLock(HGLOBAL block) {
    return block == 0 ? nullptr : ::GlobalLock(ToHandle<::HGLOBAL>(block));
}

bool Win32GlobalMemory::GlobalUnlock(HGLOBAL block) {
    // False is also the normal answer when the last lock is released, so it does not by itself
    // mean failure.
    return block != 0 && ::GlobalUnlock(ToHandle<::HGLOBAL>(block)) != FALSE;
}

std::size_t Win32GlobalMemory::GlobalSize(HGLOBAL block) const {
    return block == 0 ? 0 : ::GlobalSize(ToHandle<::HGLOBAL>(block));
}

HGLOBAL Win32GlobalMemory::GlobalFree(HGLOBAL block) {
    // 0 means success; on failure the handle itself comes back.
    return block == 0 ? 0 : FromHandle(::GlobalFree(ToHandle<::HGLOBAL>(block)));
}

} // namespace tesmora::platform
