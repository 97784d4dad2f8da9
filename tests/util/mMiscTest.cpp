#include "util/mMisc.h"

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

std::u16string U16(const std::string& utf8) {
    return text::FromUtf8(utf8);
}

TEST(mMiscTest, FileAndFolderTestsOnRealEntries) {
    const TempFolder folder;
    const std::string file = folder.Write("english.lng", "1 = Open\r\n");
    const std::string accented = folder.Write("fran\xC3\xA7"
                                              "ais.lng",
                                              "");
    ASSERT_EQ(::mkdir(folder.PathOf("sub").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(folder.PathOf("pipe").c_str(), 0644), 0);
    ASSERT_EQ(::symlink(file.c_str(), folder.PathOf("link").c_str()), 0);
    ASSERT_EQ(::symlink(folder.PathOf("gone").c_str(), folder.PathOf("dangling").c_str()), 0);

    struct Row {
        const char* name;
        std::u16string path;
        bool file;
        bool folderExists;
    };
    const Row rows[] = {
        {"existing file", U16(file), true, false},
        {"file named in UTF-8", U16(accented), true, false},
        {"file followed by a separator", U16(file + "/"), false, false},
        {"folder", U16(folder.PathOf("sub")), false, true},
        {"folder with a trailing separator", U16(folder.PathOf("sub") + "/"), false, true},
        {"missing path", U16(folder.PathOf("missing.lng")), false, false},
        {"empty path", u"", false, true}, // "/" is appended: the root
        {"pipe is an entry that is not a folder", U16(folder.PathOf("pipe")), true, false},
        {"link to a file", U16(folder.PathOf("link")), true, false},
        {"dangling link", U16(folder.PathOf("dangling")), false, false},
        {"NUL inside the path", U16(file) + u'\0' + u"x", false, false},
        {"backslash is no separator here", U16(folder.PathOf("sub") + "\\"), false, false},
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

TEST(mMiscTest, CountOccurrences) {
    struct Row {
        const char* name;
        std::u16string_view find;
        std::u16string_view text;
        std::int64_t count;
    };
    const Row rows[] = {
        {"two variables", u"%", u"%s of %d", 2},
        {"empty text", u"%", u"", 0},
        {"overlapping matches", u"%%", u"%%%", 2},
        {"doubled percent counts twice", u"%", u"100 %%", 2},
        {"no match", u"%", u"Open", 0},
        {"case-sensitive", u"a", u"AaA", 1},
        {"longer than the text", u"abc", u"ab", 0},
        {"match at both ends", u"x", u"x..x", 2},
        {"code units, not characters", u"\xD83D", u"\U0001F600\U0001F600", 2},
        {"empty search string occurs nowhere", u"", u"abc", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mMisc::CountOccurrences(row.find, row.text), row.count);
    }
}

TEST(mMiscTest, CountPassesSixteenBits) {
    const std::u16string text(70000, u'%');
    EXPECT_EQ(mMisc::CountOccurrences(u"%", text), 70000);
    EXPECT_EQ(mMisc::CountOccurrences(u"%%", text), 69999);
}

} // namespace
} // namespace tesmora
