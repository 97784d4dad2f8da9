/*
 * Asks the system for the default printer's name in two calls, one for the size and one for the
 * text.
 */
#include "platform/win32/DefaultPrinter.h"

#include <windows.h>

#include <winspool.h>

namespace tesmora::platform::win32 {

std::string DefaultPrinterName() {
    ::DWORD size = 0;
    ::GetDefaultPrinterA(nullptr, &size);
    if (size == 0) {
        return {};
    }
    std::string name(size, '\0');
    if (::GetDefaultPrinterA(name.data(), &size) == FALSE) {
        return {};
    }
    // The reported size counts the terminating NUL, which is cut off here.
    name.resize(name.find('\0'));
    return name;
}

} // namespace tesmora::platform::win32
