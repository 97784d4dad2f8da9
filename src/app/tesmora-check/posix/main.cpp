#include "app/tesmora-check/CheckCommand.h"
#include "check/RunCheck.h"
#include "util/NativeFiles.h"

#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    tesmora::FileStream out(stdout, ::isatty(STDOUT_FILENO) == 1);
    tesmora::FileStream err(stderr, ::isatty(STDERR_FILENO) == 1);
    tesmora::CheckSettings settings;
    if (const std::u16string folder = tesmora::native::ProgramFolder(); !folder.empty()) {
        settings.defaultReference = tesmora::DefaultReferencePath(folder);
    }
    return tesmora::CheckCommand(out, err, std::move(settings)).Run(args);
}
