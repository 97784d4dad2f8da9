#pragma once

#include <windows.h>

#include <string_view>

namespace tesmora::ui::win32 {

/// Makes the single-line EDIT `edit` a path box: a paste keeps the first
/// line of the clipboard's text (or the first file copied in Explorer), and
/// a drop of files replaces the text with the first file's path.
void MakePathBox(HWND edit);

/// The text up to its first line end.
std::wstring_view FirstLine(std::wstring_view text);

} // namespace tesmora::ui::win32
