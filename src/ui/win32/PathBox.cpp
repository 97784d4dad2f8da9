#include "ui/win32/PathBox.h"

#include "ui/win32/Handles.h"

#include <commctrl.h>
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

/// What a paste puts in: the clipboard's first line of text, or else the
/// first file copied in Explorer.
std::wstring ClipboardPath(HWND edit) {
    const ClipboardReader clipboard(edit);
    if (!clipboard.Opened()) {
        return {};
    }
    if (const HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
        const GlobalLockGuard<const wchar_t> lock(text);
        if (lock.Get() == nullptr) {
            return {};
        }
        const std::wstring_view all(lock.Get(), wcsnlen(lock.Get(), lock.Size() / sizeof(wchar_t)));
        return std::wstring(FirstLine(all));
    }
    if (const HANDLE files = GetClipboardData(CF_HDROP)) {
        return FirstFile(static_cast<HDROP>(files));
    }
    return {};
}

/// Replaces the whole text through the undo history, so Ctrl+Z brings it back.
void ReplaceText(HWND edit, const std::wstring& text) {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void OnPaste(HWND edit) {
    const std::wstring path = ClipboardPath(edit);
    if (!path.empty()) {
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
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
    DragAcceptFiles(edit, TRUE);
}

std::wstring_view FirstLine(std::wstring_view text) {
    return text.substr(0, text.find_first_of(L"\r\n"));
}

} // namespace tesmora::ui::win32
