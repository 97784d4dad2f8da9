#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

namespace tesmora::platform {

/// The hook procedure that a file dialog request may name. Tesmora's dialogs
/// never call one.
using LPOFNHOOKPROC = std::uintptr_t (*)(HWND, std::uint32_t, std::uintptr_t, LPARAM);

// The dialog requests have the system's layout (see WinTypes.h), so that the
// Windows build hands them over unchanged.
TESMORA_BEGIN_REQUEST_LAYOUT

/// The request of the open-file and save-file dialogs in its narrow-character
/// form, with the published members in their published order. Texts are in
/// the system's narrow code page and capacities count its bytes.
struct OPENFILENAMEA {
    DWORD lStructSize = 0;
    HWND hwndOwner = 0;
    HINSTANCE hInstance = 0;
    /// Pairs of description and pattern, each ending in a NUL; one more NUL
    /// closes the list.
    LPCSTR lpstrFilter = nullptr;
    LPSTR lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    /// 1-based index of the pair in force, in and out.
    DWORD nFilterIndex = 0;
    LPSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPSTR lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    LPCSTR lpstrInitialDir = nullptr;
    LPCSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    /// Byte offsets of the file name and of its extension in lpstrFile.
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCSTR lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    LPOFNHOOKPROC lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};

TESMORA_END_REQUEST_LAYOUT

// The system's 32-bit layout where pointers are 4 bytes wide, the natural one
// where they are 8.
static_assert(offsetof(OPENFILENAMEA, hwndOwner) == OnPointerSize(4, 4));
static_assert(offsetof(OPENFILENAMEA, hInstance) == OnPointerSize(8, 8));
static_assert(offsetof(OPENFILENAMEA, lpstrFilter) == OnPointerSize(12, 16));
static_assert(offsetof(OPENFILENAMEA, lpstrCustomFilter) == OnPointerSize(16, 24));
static_assert(offsetof(OPENFILENAMEA, nMaxCustFilter) == OnPointerSize(20, 32));
static_assert(offsetof(OPENFILENAMEA, nFilterIndex) == OnPointerSize(24, 36));
static_assert(offsetof(OPENFILENAMEA, lpstrFile) == OnPointerSize(28, 40));
static_assert(offsetof(OPENFILENAMEA, nMaxFile) == OnPointerSize(32, 48));
static_assert(offsetof(OPENFILENAMEA, lpstrFileTitle) == OnPointerSize(36, 56));
static_assert(offsetof(OPENFILENAMEA, nMaxFileTitle) == OnPointerSize(40, 64));
static_assert(offsetof(OPENFILENAMEA, lpstrInitialDir) == OnPointerSize(44, 72));
static_assert(offsetof(OPENFILENAMEA, lpstrTitle) == OnPointerSize(48, 80));
static_assert(offsetof(OPENFILENAMEA, Flags) == OnPointerSize(52, 88));
static_assert(offsetof(OPENFILENAMEA, nFileOffset) == OnPointerSize(56, 92));
static_assert(offsetof(OPENFILENAMEA, nFileExtension) == OnPointerSize(58, 94));
static_assert(offsetof(OPENFILENAMEA, lpstrDefExt) == OnPointerSize(60, 96));
static_assert(offsetof(OPENFILENAMEA, lCustData) == OnPointerSize(64, 104));
static_assert(offsetof(OPENFILENAMEA, lpfnHook) == OnPointerSize(68, 112));
static_assert(offsetof(OPENFILENAMEA, lpTemplateName) == OnPointerSize(72, 120));
static_assert(sizeof(OPENFILENAMEA) == OnPointerSize(76, 128));

/// The record's first published size, without the members that later
/// versions of the platform added. The dialogs accept no other.
inline constexpr DWORD OPENFILENAME_SIZE_VERSION_400A = 76;
static_assert(PointerSize != 4 || sizeof(OPENFILENAMEA) == OPENFILENAME_SIZE_VERSION_400A);

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_SHOWHELP = 0x00000010;
inline constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
inline constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
inline constexpr DWORD OFN_ENABLETEMPLATEHANDLE = 0x00000080;
inline constexpr DWORD OFN_NOVALIDATE = 0x00000100;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
inline constexpr DWORD OFN_SHAREAWARE = 0x00004000;
inline constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
inline constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;
inline constexpr DWORD OFN_NONETWORKBUTTON = 0x00020000;
inline constexpr DWORD OFN_NOLONGNAMES = 0x00040000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;
inline constexpr DWORD OFN_NODEREFERENCELINKS = 0x00100000;
inline constexpr DWORD OFN_LONGNAMES = 0x00200000;

} // namespace tesmora::platform
