/*
 * Checks how ReadRegularFile treats entries found on POSIX systems: it refuses a socket and a
 * device with a fixed reason, reads a /proc file whose size is given as 0, and reports a file it
 * may not open. The last case runs in an unprivileged child.
 */
#include "util/ChildProcess.h"
#include "util/FileReader.h"
#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tesmora {
namespace {

using test::TempFolder;
using test::U16;

TEST(FileReaderTest, RefusesPosixEntries) {
    const TempFolder folder;
    const std::string socketPath = folder.PathOf("socket");
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    struct Row {
        const char* name;
        std::u16string path;
        std::u16string_view failure;
    };
    const Row rows[] = {
        {"socket", U16(socketPath), u"not a regular file"},
        {"character device", u"/dev/null", u"not a regular file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FileBytes read = ReadRegularFile(row.path);
        EXPECT_EQ(read.failure, row.failure);
        EXPECT_EQ(read.size, 0u);
    }
    ::close(socketFd);
}

TEST(FileReaderTest, FileWithoutReportedSizeIsReadToItsEnd) {
    // Files under /proc report a size of 0 but have content.
    const FileBytes read = ReadRegularFile(u"/proc/self/status");
    EXPECT_TRUE(read.Ok());
    EXPECT_NE(read.View().find("Pid:"), std::string_view::npos);
}

TEST(FileReaderTest, PermissionDenied) {
    const TempFolder folder;
    // The child must be able to enter the folder, or the refusal would come from the folder and
    // not from the file's own mode.
    test::OpenToEveryone(folder.Path());
    const std::string path = folder.Write("secret.lng", "1 = Open\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Root may read a file of mode 0, so the read runs as another user. The child hands back a
    // byte string, hence the UTF-8.
    const std::string failure =
        test::RunUnprivileged([&] { return text::ToUtf8(ReadRegularFile(U16(path)).failure); });
    EXPECT_EQ(failure, "permission denied");
}

} // namespace
} // namespace tesmora
