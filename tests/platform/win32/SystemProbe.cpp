/*
 * Puts each question straight to Win32 and keeps no state between calls, so the tests get an
 * answer that owes nothing to the platform layer.
 */
#include "platform/win32/SystemProbe.h"

#include <windows.h>

#include <winspool.h>

namespace tesmora::testing::system {

std::uint32_t SysColor(int index) {
    return ::GetSysColor(index);
}

int ScreenPixelsPerInch() {
    ::HDC screen = ::GetDC(nullptr);
    const int pixels = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

bool HasDefaultPrinter() {
    ::DWORD size = 0;
    ::GetDefaultPrinterA(nullptr, &size);
    // The null buffer makes the call fail, but it still stores the length it needs; size stays 0
    // when there is no default printer.
    return size != 0;
}

unsigned AnsiCodePage() {
    return ::GetACP();
}

bool IsPrinterDC(std::int32_t dc) {
    const auto handle = reinterpret_cast<::HDC>(static_cast<std::intptr_t>(dc));
    return ::GetDeviceCaps(handle, TECHNOLOGY) == DT_RASPRINTER;
}

} // namespace tesmora::testing::system
