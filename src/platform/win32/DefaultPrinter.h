#pragma once

#include <string>

namespace tesmora::platform::win32 {

/// The name of the system's default printer; empty when there is none.
std::string DefaultPrinterName();

} // namespace tesmora::platform::win32
