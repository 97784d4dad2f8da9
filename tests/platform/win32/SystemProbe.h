#pragma once

#include <cstdint>

/// Direct questions to the system, beside the platform layer, for the tests
/// to hold its answers against.
namespace tesmora::testing::system {

/// GetSysColor(index).
std::uint32_t SysColor(int index);
/// The screen's pixels per inch, vertically.
int ScreenPixelsPerInch();
/// Whether the system has a default printer.
bool HasDefaultPrinter();
/// The current process's ANSI code page.
unsigned AnsiCodePage();
/// Whether `dc` is a device context of a printer.
bool IsPrinterDC(std::int32_t dc);

} // namespace tesmora::testing::system
