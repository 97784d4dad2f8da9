#include "ui/win32/PathBox.h"

#include "ui/PathPaste.h"
#include "ui/win32/Handles.h"
#include "ui/win32/WideText.h"

#include <commctrl.h>
#include <optional>
#include <string>

namespace tesmora::ui::win32 {

namespace {

constexpr UINT_PTR PathBoxSubclass = 1;

/// The path of the first file of a file list, such as a drop.
std::wstring FirstFile(HDROP files) {
    const UINT length = DragQueryFileW(files, 0, nullptr, 0);
    if (length == 0) {
        return {};
    }
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(files, 0, path.data(), length + 1));
    return path;
}

/// The clipboard's Unicode text, or empty.
std::wstring ClipboardText() {
    const HANDLE text = GetClipboardData(CF_UNICODETEXT);
    if (text == nullptr) {
        return {};
    }
    const GlobalLockGuard<const wchar_t> lock(text);
    if (lock.Get() == nullptr) {
        return {};
    }
    return std::wstring(lock.Get(), wcsnlen(lock.Get(), lock.Size() / sizeof(wchar_t)));
}

/// What a paste puts in (ui::PathToPaste), from the first file copied in
/// Explorer and the clipboard's text; none when that comes to nothing.
std::optional<std::wstring> ClipboardPath(HWND edit) {
    const ClipboardReader clipboard(edit);
    if (!clipboard.Opened()) {
        return std::nullopt;
    }
    const HANDLE files = GetClipboardData(CF_HDROP);
    const std::u16string file =
        files != nullptr ? FromWide(FirstFile(static_cast<HDROP>(files))) : std::u16string();
    const std::u16string text = FromWide(ClipboardText());
    if (const std::optional<std::u16string_view> path = PathToPaste(file, text)) {
        return ToWide(*path);
    }
    return std::nullopt;
}

/// Replaces the whole text through the undo history, so Ctrl+Z brings it back.
void ReplaceText(HWND edit, const std::wstring& text) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void OnPaste(HWND edit) {
    if (const std::optional<std::wstring> path = ClipboardPath(edit)) {
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(path->c_str()));
    }
}

void OnDropFiles(HWND edit, HDROP drop) {
    const UniqueDrop files(drop);
    const std::wstring path = FirstFile(files.get());
    if (!path.empty()) {
        ReplaceText(edit, path);
        SetFocus(edit);
    }
}

LRESULT CALLBACK PathBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR) {
    switch (message) {
    case WM_PASTE:
        OnPaste(edit);
        return 0;
    case WM_DROPFILES:
        OnDropFiles(edit, reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, PathBoxProc, PathBoxSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void MakePathBox(HWND edit) {
    SetWindowSubclass(edit, PathBoxProc, PathBoxSubclass, 0);
}

} // namespace tesmora::ui::win32
