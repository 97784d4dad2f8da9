#include "app/tesmora-check/CheckCommand.h"
#include "app/tesmora-check/win32/ConsoleStream.h"
#include "check/RunCheck.h"
#include "util/NativeFiles.h"
#include "util/TextCodec.h"

#include <windows.h>

#include <shellapi.h>
#include <string>
#include <utility>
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
    tesmora::CheckSettings settings;
    if (const std::u16string folder = tesmora::native::ProgramFolder(); !folder.empty()) {
        settings.defaultReference = tesmora::DefaultReferencePath(folder);
    }
    settings.slashHelp = true;
    return tesmora::CheckCommand(*out, *err, std::move(settings)).Run(args);
}
