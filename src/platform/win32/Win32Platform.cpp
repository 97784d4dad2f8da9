// The records are declared by us and laid out as the system's own (checked
// field by field against the SDK in the tests), so each one is handed to the
// system as it stands. Our record headers are not included here: the Windows
// headers define many of their names as macros.
#include "platform/win32/Win32Platform.h"

#include "platform/win32/DefaultPrinter.h"
#include "platform/win32/Handles.h"

#include <windows.h>

#include <commdlg.h>
#include <stdexcept>
#include <string>

namespace tesmora::platform {

using win32::FromHandle;
using win32::ToHandle;

namespace {

template <typename SystemRecord, typename OurRecord> SystemRecord* System(OurRecord& record) {
    return reinterpret_cast<SystemRecord*>(&record);
}

} // namespace

Win32Platform::~Win32Platform() {
    if (currentPrinterDC_ != 0) {
        ::DeleteDC(ToHandle<::HDC>(currentPrinterDC_));
    }
}

Win32Platform& Win32Platform::Default() {
    static Win32Platform instance;
    return instance;
}

BOOL Win32Platform::GetOpenFileNameA(OPENFILENAMEA& request) {
    return ::GetOpenFileNameA(System<::OPENFILENAMEA>(request));
}

BOOL Win32Platform::GetSaveFileNameA(OPENFILENAMEA& request) {
    return ::GetSaveFileNameA(System<::OPENFILENAMEA>(request));
}

SHORT Win32Platform::GetFileTitleA(LPCSTR file, LPSTR title, WORD capacity) {
    return ::GetFileTitleA(file, title, capacity);
}

DWORD Win32Platform::CommDlgExtendedError() {
    return ::CommDlgExtendedError();
}

BOOL Win32Platform::ChooseColorA(CHOOSECOLORA& request) {
    return ::ChooseColorA(System<::CHOOSECOLORA>(request));
}

BOOL Win32Platform::ChooseFontA(CHOOSEFONTA& request) {
    return ::ChooseFontA(System<::CHOOSEFONTA>(request));
}

COLORREF Win32Platform::GetSysColor(INT index) {
    return ::GetSysColor(index);
}

float Win32Platform::ScreenTwipsPerPixelY() {
    constexpr float TwipsPerInch = 1440.0f;
    ::HDC screen = ::GetDC(nullptr);
    const int pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    if (pixelsPerInch <= 0) {
        throw std::runtime_error("the screen reports no pixels per inch");
    }
    return TwipsPerInch / static_cast<float>(pixelsPerInch);
}

HDC Win32Platform::CurrentPrinterDC() {
    if (currentPrinterDC_ == 0) {
        const std::string printer = win32::DefaultPrinterName();
        if (printer.empty()) {
            throw std::runtime_error("there is no default printer");
        }
        ::HDC dc = ::CreateDCA("WINSPOOL", printer.c_str(), nullptr, nullptr);
        if (dc == nullptr) {
            throw std::runtime_error("the default printer gives no device context");
        }
        currentPrinterDC_ = FromHandle(dc);
    }
    return currentPrinterDC_;
}

BOOL Win32Platform::PrintDlgA(PRINTDLGA& request) {
    return ::PrintDlgA(System<::PRINTDLGA>(request));
}

BOOL Win32Platform::PageSetupDlgA(PAGESETUPDLGA& request) {
    return ::PageSetupDlgA(System<::PAGESETUPDLGA>(request));
}

} // namespace tesmora::platform
