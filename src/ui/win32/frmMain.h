#pragma once

#include "ui/ReportLog.h"
#include "ui/win32/ControlIds.h"
#include "ui/win32/Handles.h"
#include "ui/win32/ReportBox.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace tesmora {

/// Tesmora's one window on Windows: the two path boxes with their browse
/// buttons, the Check button and the report box, as native controls. Its
/// controls come from the form's table (ui::FormControls) and its handlers are
/// thin; what they decide lives in ui::MainPresenter, shared with the Qt
/// window. The controls' identifiers carry their designer names
/// (ui::win32::ControlId).
class frmMain {
public:
    /// The window class, registered on first use.
    static constexpr const wchar_t* ClassName = L"TesmoraMain";

    /// Creates the window, hidden and centred on its screen, and loads it.
    explicit frmMain(HINSTANCE instance = GetModuleHandleW(nullptr));
    /// Destroys the window if it is still open.
    ~frmMain();
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    /// Shows the window and gives the focus to the box of the file to check.
    void Show(int showCommand = SW_SHOWNORMAL);
    /// Shows the window and runs the program's message loop until it is
    /// closed; returns the program's exit code.
    int Run();
    /// Handles the keys that move between the controls and press buttons
    /// (Tab, Enter, Space, Escape); true when `message` was used up.
    bool PreTranslateMessage(MSG& message);

    /// The window's handle; null once the window is closed.
    HWND Handle() const { return hwnd_; }
    /// The control with this designer name.
    HWND Control(ui::win32::ControlId id) const;
    /// The report box's text, as the check run left it.
    const ui::ReportLog& Report() const { return report_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void OnCreate();
    void OnCommand(int id, int code);
    void OnActivate(bool active);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    LRESULT OnCtlColorStatic(HDC dc, HWND control);
    void OnDestroy();

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void ShowMessage(std::u16string_view message);

    void ApplyDpi();
    void SetIcons();
    void SetDefaultButton(ui::win32::ControlId id);
    SIZE OuterSize() const;
    std::wstring TextOf(ui::win32::ControlId id) const;
    void SetText(ui::win32::ControlId id, std::u16string_view text);

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    ui::ReportLog report_;
    ui::win32::ReportBox log_{report_};
    ui::win32::UniqueFont font_;
    ui::win32::UniqueIcon bigIcon_;
    ui::win32::UniqueIcon smallIcon_;
    ui::win32::ControlId defaultButton_ = ui::CheckButton;
    HWND lastFocus_ = nullptr;
    bool endsProgram_ = false;
};

} // namespace tesmora
