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
/// 64-bit Linux. The records' layout checks hold for either width.
inline constexpr std::size_t PointerSize = sizeof(void*);

} // namespace tesmora::platform
