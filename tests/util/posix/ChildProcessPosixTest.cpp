#include "util/ChildProcess.h"
#include "util/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tesmora {
namespace {

using test::ProcessOptions;
using test::ProcessResult;
using test::TempFolder;

// A program in a folder that only its owner may enter, as a build in a clone
// made with mktemp -d is, still runs as "nobody": the helper runs a copy.
TEST(ChildProcessTest, UnprivilegedChildRunsAProgramFromAPrivateFolder) {
    const TempFolder folder;
    struct stat status {};
    ASSERT_EQ(::stat(folder.Path().c_str(), &status), 0);
    ASSERT_EQ(status.st_mode & 0777, 0700u) << "the test folder is not private";
    const std::string program = folder.PathOf("id");
    std::filesystem::copy_file("/usr/bin/id", program);

    ProcessOptions options;
    options.unprivileged = true;
    const ProcessResult result = test::RunProcess({program, "-u"}, options);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const uid_t expected = ::geteuid() == 0 ? 65534 : ::geteuid();
    EXPECT_EQ(result.out, std::to_string(expected) + "\n");
}

} // namespace
} // namespace tesmora
