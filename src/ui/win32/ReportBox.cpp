#include "ui/win32/ReportBox.h"

#include "ui/win32/WideText.h"

#include <commctrl.h>

namespace tesmora::ui::win32 {

namespace {

constexpr UINT_PTR ReportBoxSubclass = 1;

LRESULT CALLBACK ReportBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    switch (message) {
    case WM_GETDLGCODE:
        // A multi-line EDIT asks for every key. Read-only, it has no use for
        // Tab or Enter, so they move the focus and run the check as they do
        // from a path box.
        return DefSubclassProc(edit, message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB);
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, ReportBoxProc, ReportBoxSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

} // namespace

void ReportBox::Attach(HWND edit) {
    edit_ = edit;
    SetWindowSubclass(edit_, ReportBoxProc, ReportBoxSubclass, 0);
    SendMessageW(edit_, EM_SETLIMITTEXT, TextLimit, 0);
    shownRevision_ = log_.Revision() - 1;
    Refresh();
}

void ReportBox::Refresh() {
    if (edit_ == nullptr || shownRevision_ == log_.Revision()) {
        return;
    }
    shownRevision_ = log_.Revision();
    // The log already holds CR LF, the EDIT's own line end: the text goes in
    // as it is, in one call, and the box repaints once.
    SetWindowTextW(edit_, ToWide(log_.Text()).c_str());
    const auto caret = static_cast<WPARAM>(log_.SelStart());
    SendMessageW(edit_, EM_SETSEL, caret, static_cast<LPARAM>(caret + log_.SelLength()));
    SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
}

} // namespace tesmora::ui::win32
