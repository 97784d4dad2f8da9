#include "ui/win32/frmMain.h"

#include "check/RunCheck.h"
#include "ui/win32/PathBox.h"
#include "ui/win32/PresenterCalls.h"
#include "ui/win32/WideText.h"
#include "util/NativeFiles.h"

#include <commctrl.h>
#include <cstdint>
#include <optional>

namespace tesmora {

namespace {

using ui::win32::ControlId;

/// The program's icon, as numbered in the resource script.
constexpr WORD ProgramIconId = 1;

// A fixed single border: no sizing frame and no maximize box.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD WindowExStyle = 0;

constexpr DWORD PathBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
// Drops are taken by the style, which is all that DragAcceptFiles sets: no
// shell32 at the window's start.
constexpr DWORD PathBoxExStyle = WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES;
// BS_NOTIFY reports the focus, so that the default button can follow it.
constexpr DWORD ButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;

/// How a control of each kind is made.
struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

ControlClass ClassOf(const ui::FormControlSpec& entry) {
    switch (entry.kind) {
    case ui::FormControlKind::Label:
        return {WC_STATICW, WS_CHILD | WS_VISIBLE | SS_LEFT, 0};
    case ui::FormControlKind::PathBox:
        return {WC_EDITW, PathBoxStyle, PathBoxExStyle};
    case ui::FormControlKind::Button:
        return {WC_BUTTONW,
                entry.control == ui::CheckButton
                    ? (ButtonStyle & ~static_cast<DWORD>(BS_PUSHBUTTON)) | BS_DEFPUSHBUTTON
                    : ButtonStyle,
                0};
    case ui::FormControlKind::ReportBox:
        return {WC_EDITW, ui::win32::ReportBox::Style, WS_EX_CLIENTEDGE};
    }
    return {};
}

bool IsButton(ControlId id) {
    return ui::SpecOf(id).kind == ui::FormControlKind::Button;
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, frmMain::ClassName, &existing)) {
        return;
    }
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = frmMain::ClassName;
    RegisterClassExW(&windowClass);
}

/// The message font of the system at `dpi`.
ui::win32::UniqueFont MessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return ui::win32::UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
}

/// An icon of the program at the size `metric` asks for at `dpi`.
ui::win32::UniqueIcon LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric,
                                      UINT dpi) {
    return ui::win32::UniqueIcon(static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(ProgramIconId), IMAGE_ICON,
        GetSystemMetricsForDpi(widthMetric, dpi), GetSystemMetricsForDpi(heightMetric, dpi), 0)));
}

} // namespace

frmMain::frmMain(HINSTANCE instance) : instance_(instance) {
    RegisterWindowClass(instance_, &frmMain::WindowProc);
    // Created with no size: the size depends on the DPI of the screen that
    // the window lands on, which OnCreate asks for.
    CreateWindowExW(WindowExStyle, ClassName, ui::win32::ToWide(ui::win32::AppTitle()).c_str(),
                    WindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_,
                    this);
    if (hwnd_ == nullptr) {
        return;
    }
    // Centred on the screen, frame included.
    const SIZE outer = OuterSize();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - outer.cx) / 2,
                 work.top + (work.bottom - work.top - outer.cy) / 2, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    Form_Load();
}

frmMain::~frmMain() {
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
    }
}

void frmMain::Show(int showCommand) {
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    SetFocus(Control(ui::FirstFocus));
}

int frmMain::Run() {
    if (hwnd_ == nullptr) {
        return 1;
    }
    endsProgram_ = true;
    Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

bool frmMain::PreTranslateMessage(MSG& message) {
    return hwnd_ != nullptr && IsDialogMessageW(hwnd_, &message) != FALSE;
}

HWND frmMain::Control(ControlId id) const {
    return GetDlgItem(hwnd_, ui::win32::DialogItemId(id));
}

LRESULT CALLBACK frmMain::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<frmMain*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<frmMain*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT frmMain::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(ui::win32::DialogItemId(defaultButton_), DC_HASDEFID);
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

void frmMain::OnCreate() {
    // Each control is made in its place and with its font, rather than
    // moved and told again: each change costs the control a layout.
    dpi_ = GetDpiForWindow(hwnd_);
    font_ = MessageFont(dpi_);
    for (const ui::FormControlSpec& entry : ui::FormControls) {
        const ControlClass kind = ClassOf(entry);
        const ui::PixelRect place = ui::ToPixels(entry.twips, static_cast<int>(dpi_));
        const HWND control = CreateWindowExW(
            kind.exStyle, kind.className, ui::win32::ToWide(entry.caption).c_str(), kind.style,
            place.left, place.top, place.width, place.height, hwnd_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ui::win32::DialogItemId(entry.control))),
            instance_, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        if (entry.kind == ui::FormControlKind::PathBox) {
            ui::win32::MakePathBox(control);
        }
    }
    log_.Attach(Control(ControlId::log));
    SetIcons();
}

void frmMain::OnCommand(int id, int code) {
    if (!ui::win32::IsFormItem(id)) {
        return;
    }
    const ControlId control = ui::win32::ControlOfItem(id);
    if (IsButton(control) && code == BN_SETFOCUS) {
        SetDefaultButton(control);
        return;
    }
    if (!IsButton(control) && code == EN_SETFOCUS) {
        SetDefaultButton(ui::CheckButton);
        return;
    }
    if (code != BN_CLICKED) {
        return;
    }
    switch (control) {
    case ControlId::Command1:
        Command1_Click();
        break;
    case ControlId::Command2:
        Command2_Click();
        break;
    case ControlId::Command3:
        Command3_Click();
        break;
    default:
        break;
    }
}

void frmMain::OnActivate(bool active) {
    // As a dialog does: the focus comes back to where it was.
    if (!active) {
        const HWND focus = GetFocus();
        lastFocus_ = focus != nullptr && IsChild(hwnd_, focus) ? focus : nullptr;
    } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
        SetFocus(lastFocus_);
    }
}

void frmMain::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    ApplyDpi();
    SetIcons();
    const SIZE outer = OuterSize();
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT frmMain::OnCtlColorStatic(HDC dc, HWND control) {
    // A read-only EDIT would be grey; the report box stays as white as a
    // text box, for reading.
    if (control == log_.Handle()) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
}

void frmMain::OnDestroy() {
    if (endsProgram_) {
        PostQuitMessage(0);
    }
}

void frmMain::Form_Load() {
    // The box of the file to check and the report box start empty.
    SetText(ControlId::Text1, DefaultReferencePath(native::ProgramFolder()));
}

void frmMain::Command1_Click() {
    const std::wstring reference = TextOf(ControlId::Text1);
    const std::wstring checked = TextOf(ControlId::Text2);
    const std::optional<std::u16string> message =
        ui::win32::Check(ui::win32::FromWide(reference), ui::win32::FromWide(checked), report_);
    // The run appends line by line to the log; the box shows the result in
    // one update before any other message is handled, as line by line would.
    log_.Refresh();
    if (message) {
        ShowMessage(*message);
    }
}

void frmMain::Command2_Click() {
    if (const auto path =
            ui::win32::Browse(ui::win32::BrowseTarget::Reference,
                              static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(hwnd_)))) {
        SetText(ControlId::Text1, *path);
    }
}

void frmMain::Command3_Click() {
    if (const auto path =
            ui::win32::Browse(ui::win32::BrowseTarget::Checked,
                              static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(hwnd_)))) {
        SetText(ControlId::Text2, *path);
    }
}

void frmMain::ShowMessage(std::u16string_view message) {
    MessageBoxW(hwnd_, ui::win32::ToWide(message).c_str(),
                ui::win32::ToWide(ui::win32::AppTitle()).c_str(), MB_OK);
}

void frmMain::ApplyDpi() {
    font_ = MessageFont(dpi_);
    for (const ui::FormControlSpec& entry : ui::FormControls) {
        const ui::PixelRect place = ui::ToPixels(entry.twips, static_cast<int>(dpi_));
        const HWND control = Control(entry.control);
        SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    }
}

void frmMain::SetIcons() {
    bigIcon_ = LoadProgramIcon(instance_, SM_CXICON, SM_CYICON, dpi_);
    smallIcon_ = LoadProgramIcon(instance_, SM_CXSMICON, SM_CYSMICON, dpi_);
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

void frmMain::SetDefaultButton(ControlId id) {
    if (id == defaultButton_) {
        return;
    }
    SendMessageW(Control(defaultButton_), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessageW(Control(id), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    defaultButton_ = id;
}

SIZE frmMain::OuterSize() const {
    const int dpi = static_cast<int>(dpi_);
    RECT outer{0, 0, ui::TwipsToPixels(ui::ClientWidthTwips, dpi),
               ui::TwipsToPixels(ui::ClientHeightTwips, dpi)};
    AdjustWindowRectExForDpi(&outer, WindowStyle, FALSE, WindowExStyle, dpi_);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

std::wstring frmMain::TextOf(ControlId id) const {
    const HWND control = Control(id);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void frmMain::SetText(ControlId id, std::u16string_view text) {
    SetWindowTextW(Control(id), ui::win32::ToWide(text).c_str());
}

} // namespace tesmora
