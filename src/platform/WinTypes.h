#pragma once

#include <cstddef>
#include <cstdint>

/// The fixed-width types of the dialog records, under the names the platform
/// publishes them with. Handles are 32-bit signed values issued by our own
/// handle tables; 0 and -1 keep their usual meanings of "none".
namespace tesmora::platform {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using SHORT = std::int16_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using LPARAM = std::int32_t;
using COLORREF = std::uint32_t;

using HWND = std::int32_t;
using HDC = std::int32_t;
using HGLOBAL = std::int32_t;
using HINSTANCE = std::int32_t;

using LPSTR = char*;
using LPCSTR = const char*;

/// The width of the records' pointer members: 4 bytes on 32-bit Windows, 8 on
/// 64-bit Linux.
inline constexpr std::size_t PointerSize = sizeof(void*);

/// A record member's offset (or a record's size) where pointers are 4 bytes
/// wide and where they are 8, for the records' layout checks.
constexpr std::size_t OnPointerSize(std::size_t with4, std::size_t with8) {
    return PointerSize == 4 ? with4 : with8;
}

} // namespace tesmora::platform

// The system packs its dialog requests to 1 byte where pointers are 4 bytes
// wide and lays them out naturally where they are 8. The requests here follow
// the same rule: the 32-bit build hands them to the system unchanged, and no
// pointer member of the 64-bit build sits off its alignment.
#if UINTPTR_MAX == UINT32_MAX
#define TESMORA_BEGIN_REQUEST_LAYOUT _Pragma("pack(push, 1)")
#else
#define TESMORA_BEGIN_REQUEST_LAYOUT _Pragma("pack(push, 8)")
#endif
#define TESMORA_END_REQUEST_LAYOUT _Pragma("pack(pop)")
