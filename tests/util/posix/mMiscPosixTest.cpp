#include "util/TempFolder.h"
#include "util/mMisc.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tesmora {
namespace {

using test::TempFolder;
using test::U16;

// File names are bytes: one that is not UTF-8 is found through the text its
// bytes give, and a text that no bytes give finds nothing, not even the file
// whose name holds the replacement character.
TEST(mMiscTest, NamesThatAreNotUtf8) {
    const TempFolder folder;
    folder.Write("lat\xE9.lng", "1 = x\r\n");
    folder.Write("a\xEF\xBF\xBD.lng", "1 = x\r\n");
    folder.MakeFolder("dir\x9B");
    struct Row {
        const char* name;
        std::u16string path;
        bool file;
        bool folderExists;
    };
    const std::u16string base = U16(folder.Path());
    const Row rows[] = {
        {"Latin-1 name", base + u"/lat\xDCE9.lng", true, false},
        {"the same name read as UTF-8 is another", base + u"/lat\uFFFD.lng", false, false},
        {"lone surrogate matches no other file", base + u"/a\xD800.lng", false, false},
        {"replacement character matches its own file", base + u"/a\uFFFD.lng", true, false},
        {"folder with a C1 byte", base + u"/dir\xDC9B", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mMisc::FileExists(row.path), row.file);
        EXPECT_EQ(mMisc::FolderExists(row.path), row.folderExists);
    }
}

TEST(mMiscTest, SocketIsAFileThatExists) {
    const TempFolder folder;
    const std::string path = folder.PathOf("socket");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_TRUE(mMisc::FileExists(U16(path)));
    EXPECT_FALSE(mMisc::FolderExists(U16(path)));
    ::close(fd);
}

} // namespace
} // namespace tesmora
