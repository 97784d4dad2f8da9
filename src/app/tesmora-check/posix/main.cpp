/*
 * Runs the check command on the process's own output and error descriptors, with views into argv
 * as arguments.
 */
#include "app/tesmora-check/CheckCommand.h"
#include "app/tesmora-check/posix/DescriptorStream.h"
#include "util/NativeFiles.h"

#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    tesmora::DescriptorStream out(STDOUT_FILENO);
    tesmora::DescriptorStream err(STDERR_FILENO);
    tesmora::CheckSettings settings;
    // Stores the function, not its result, so nothing is looked up here.
    settings.programFolder = tesmora::native::ProgramFolder;
    return tesmora::CheckCommand(out, err, std::move(settings)).Run(args);
}
