#include "app/tesmora-check/CheckCommand.h"

#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    tesmora::FileStream out(stdout, ::isatty(STDOUT_FILENO) == 1);
    tesmora::FileStream err(stderr, ::isatty(STDERR_FILENO) == 1);
    return tesmora::CheckCommand(out, err).Run(args);
}
