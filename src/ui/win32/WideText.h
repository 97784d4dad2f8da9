#pragma once

#include <string>
#include <string_view>

namespace tesmora::ui::win32 {

// wchar_t is a UTF-16 code unit on Windows, so these copy unit for unit.

/// A UTF-16 text as the wide Windows calls take it.
inline std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

/// A wide Windows text as UTF-16.
inline std::u16string FromWide(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

} // namespace tesmora::ui::win32
