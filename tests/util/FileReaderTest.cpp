#include "util/FileReader.h"

#include "util/ChildProcess.h"
#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tesmora {
namespace {

using test::TempFolder;

std::u16string U16(const std::string& utf8) {
    return text::FromUtf8(utf8);
}

void MakeSparseFile(const std::string& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

TEST(FileReaderTest, ReadsRegularFilesWhole) {
    const TempFolder folder;
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"empty", ""},
        {"one line", "1 = Open\r\n"},
        {"binary bytes", std::string("\0\xFF\r\n\x80", 5)},
        {"larger than one read", std::string(300000, 'x')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FileBytes read = ReadRegularFile(U16(folder.Write(row.name, row.bytes)));
        EXPECT_TRUE(read.Ok()) << text::ToUtf8(read.failure);
        EXPECT_EQ(read.View(), row.bytes);
    }
}

TEST(FileReaderTest, RefusesWhatItCannotRead) {
    const TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.PathOf("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(folder.PathOf("sub").c_str(), 0755), 0);
    MakeSparseFile(folder.PathOf("huge.lng"), 0x4000001);
    MakeSparseFile(folder.PathOf("small-limit.lng"), 11);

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
        std::size_t limit;
        std::u16string_view failure;
    };
    const Row rows[] = {
        {"missing", U16(folder.PathOf("missing")), MaxLanguageFileBytes, u"no such file"},
        {"through a file", U16(folder.PathOf("huge.lng") + "/x"), MaxLanguageFileBytes,
         u"no such file"},
        {"NUL in the path", U16(folder.PathOf("huge.lng")) + u'\0', MaxLanguageFileBytes,
         u"no such file"},
        // A FIFO without a writer would block an ordinary open for ever.
        {"pipe", U16(folder.PathOf("pipe")), MaxLanguageFileBytes, u"not a regular file"},
        {"socket", U16(socketPath), MaxLanguageFileBytes, u"not a regular file"},
        {"folder", U16(folder.PathOf("sub")), MaxLanguageFileBytes, u"not a regular file"},
        {"character device", u"/dev/null", MaxLanguageFileBytes, u"not a regular file"},
        {"endless device", u"/dev/zero", MaxLanguageFileBytes, u"not a regular file"},
        {"over 64 MiB", U16(folder.PathOf("huge.lng")), MaxLanguageFileBytes,
         u"larger than 64 MiB"},
        {"over a small limit", U16(folder.PathOf("small-limit.lng")), 10, u"larger than 10 bytes"},
        // The kernel answers every read of this regular file with EIO.
        {"read error", u"/proc/self/mem", MaxLanguageFileBytes, u"read error (input/output error)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FileBytes read = ReadRegularFile(row.path, row.limit);
        EXPECT_EQ(read.failure, row.failure);
        EXPECT_EQ(read.size, 0u);
    }
    ::close(socketFd);
}

TEST(FileReaderTest, ReadsExactlyUpToTheLimit) {
    const TempFolder folder;
    const std::string path = folder.PathOf("limit.lng");
    MakeSparseFile(path, 0x4000000);
    const FileBytes read = ReadRegularFile(U16(path));
    EXPECT_TRUE(read.Ok());
    EXPECT_EQ(read.size, MaxLanguageFileBytes);
}

TEST(FileReaderTest, FileWithoutReportedSizeIsReadToItsEnd) {
    // Files under /proc report a size of 0 but have content.
    const FileBytes read = ReadRegularFile(u"/proc/self/status");
    EXPECT_TRUE(read.Ok());
    EXPECT_NE(read.View().find("Pid:"), std::string_view::npos);
}

TEST(FileReaderTest, PermissionDenied) {
    const TempFolder folder;
    test::OpenToEveryone(folder.Path());
    const std::string path = folder.Write("secret.lng", "1 = Open\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const std::string failure =
        test::RunUnprivileged([&] { return text::ToUtf8(ReadRegularFile(U16(path)).failure); });
    EXPECT_EQ(failure, "permission denied");
}

} // namespace
} // namespace tesmora
