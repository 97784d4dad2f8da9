#pragma once

#include "ui/ReportLog.h"

#include <windows.h>

#include <cstdint>

namespace tesmora::ui::win32 {

/// The report box on screen: a read-only multi-line EDIT with both scroll
/// bars and no word wrap that shows a ReportLog. The user can scroll,
/// select and copy; Tab and Enter go on to the window as in a path box.
class ReportBox {
public:
    /// The style of the EDIT that Attach expects.
    static constexpr DWORD Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_HSCROLL | WS_VSCROLL |
                                   ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    /// The most text the box takes: far above the log's bound plus a line,
    /// where the EDIT's default of 32,767 characters is not.
    static constexpr WPARAM TextLimit = 0x7FFFFFFE;

    /// Shows `log`, which must outlive the box.
    explicit ReportBox(const ReportLog& log) : log_(log), shownRevision_(log.Revision() - 1) {}

    /// Takes over `edit`, an EDIT of Style, and shows the log in it.
    void Attach(HWND edit);
    /// Brings the box up to date with the log, in one update: the whole text,
    /// the caret at the log's caret and the last line in view. Cheap when
    /// nothing changed.
    void Refresh();
    /// The EDIT.
    HWND Handle() const { return edit_; }

private:
    const ReportLog& log_;
    std::uint64_t shownRevision_;
    HWND edit_ = nullptr;
};

} // namespace tesmora::ui::win32
