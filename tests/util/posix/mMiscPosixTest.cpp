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
