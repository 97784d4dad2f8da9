#include "app/tesmora-check/CheckCommand.h"
#include "app/tesmora-check/win32/ConsoleStream.h"
#include "util/TextCodec.h"

#include <windows.h>

#include <shellapi.h>
#include <string>
#include <vector>

// The arguments come from the wide command line: the narrow one is in the
// system's code page and may have lost characters on the way.
int main() {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; i < count; ++i) {
        const std::u16string arg(wide[i], wide[i] + std::char_traits<wchar_t>::length(wide[i]));
        utf8.push_back(tesmora::text::ToUtf8(arg));
    }
    ::LocalFree(wide);
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    const auto out = tesmora::StandardStream(false);
    const auto err = tesmora::StandardStream(true);
    return tesmora::CheckCommand(*out, *err).Run(args);
}
