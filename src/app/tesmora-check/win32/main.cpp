/*
 * Runs the check command on Windows, with its arguments in UTF-8 and each output stream chosen by
 * whether its handle is a console.
 */
#include "app/tesmora-check/CheckCommand.h"
#include "app/tesmora-check/win32/ConsoleStream.h"
#include "app/win32/WideArguments.h"
#include "util/NativeFiles.h"

#include <string>
#include <utility>
#include <vector>

int main() {
    const std::vector<std::string> utf8 = tesmora::WideArguments();
    // These views point into `utf8`, which has to outlive the run.
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
    const auto out = tesmora::StandardStream(false);
    const auto err = tesmora::StandardStream(true);
    tesmora::CheckSettings settings;
    settings.programFolder = tesmora::native::ProgramFolder;
    settings.slashHelp = true;
    return tesmora::CheckCommand(*out, *err, std::move(settings)).Run(args);
}
