/*
 * Splits the process's wide command line and re-encodes each argument after the first as UTF-8.
 */
#include "app/win32/WideArguments.h"

#include "util/TextCodec.h"

#include <windows.h>

#include <shellapi.h>

namespace tesmora {

std::vector<std::string> WideArguments() {
    int count = 0;
    // The pointers and their strings share one block, so a single LocalFree releases them all.
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; i < count; ++i) {
        const std::u16string arg(wide[i], wide[i] + std::char_traits<wchar_t>::length(wide[i]));
        utf8.push_back(text::ToUtf8(arg));
    }
    ::LocalFree(wide);
    return utf8;
}

} // namespace tesmora
