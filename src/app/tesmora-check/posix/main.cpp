#include "app/tesmora-check/CheckCommand.h"
#include "app/tesmora-check/posix/DescriptorStream.h"
#include "check/RunCheck.h"
#include "util/NativeFiles.h"

#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    tesmora::DescriptorStream out(STDOUT_FILENO, ::isatty(STDOUT_FILENO) == 1);
    tesmora::DescriptorStream err(STDERR_FILENO, ::isatty(STDERR_FILENO) == 1);
    tesmora::CheckSettings settings;
    if (const std::u16string folder = tesmora::native::ProgramFolder(); !folder.empty()) {
        settings.defaultReference = tesmora::DefaultReferencePath(folder);
    }
    return tesmora::CheckCommand(out, err, std::move(settings)).Run(args);
}
