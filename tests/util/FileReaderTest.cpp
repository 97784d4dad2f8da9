/*
 * Runs ReadRegularFile against real entries made in a temporary folder: contents must come back
 * byte for byte, refused entries must give an exact reason, and the size limit is tried on both
 * sides. Each table pairs a case name with its input and expected outcome, and SCOPED_TRACE puts
 * that name into the failure message. The TempFolder is declared before whatever places entries in
 * it, so it is destroyed last.
 */
#include "util/FileReader.h"

#include "util/SystemEntries.h"
#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <gtest/gtest.h>

namespace tesmora {
namespace {

using test::TempFolder;

std::u16string U16(const std::string& utf8) {
    return text::FromUtf8(utf8);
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
    const test::SystemEntries entries(folder);
    folder.MakeFolder("sub");
    // 0x4000001 is 64 MiB plus one byte, the smallest size over MaxLanguageFileBytes. The other
    // file has 11 bytes against a limit of 10 for the same reason. huge.lng also serves as the
    // plain file in the middle of a path.
    folder.MakeSparseFile("huge.lng", 0x4000001);
    folder.MakeSparseFile("small-limit.lng", 11);

    struct Row {
        const char* name;
        std::u16string path;
        std::size_t limit;
        std::u16string_view failure;
    };
    const Row rows[] = {
        {"missing", U16(folder.PathOf("missing")), MaxLanguageFileBytes, u"no such file"},
        {"through a file", U16(folder.PathOf("huge.lng") + test::Separator + "x"),
         MaxLanguageFileBytes, u"no such file"},
        {"NUL in the path", U16(folder.PathOf("huge.lng")) + u'\0', MaxLanguageFileBytes,
         u"no such file"},
        // A pipe without a writer would block an ordinary open or read for ever.
        {"pipe", U16(entries.Pipe()), MaxLanguageFileBytes, u"not a regular file"},
        {"folder", U16(folder.PathOf("sub")), MaxLanguageFileBytes, u"not a regular file"},
        {"device", U16(entries.Device()), MaxLanguageFileBytes, u"not a regular file"},
        {"over 64 MiB", U16(folder.PathOf("huge.lng")), MaxLanguageFileBytes,
         u"larger than 64 MiB"},
        {"over a small limit", U16(folder.PathOf("small-limit.lng")), 10, u"larger than 10 bytes"},
        {"read error", U16(entries.ReadError()), MaxLanguageFileBytes, entries.ReadErrorReason()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FileBytes read = ReadRegularFile(row.path, row.limit);
        EXPECT_EQ(read.failure, row.failure);
        // A refusal must not hand over partial content along with its reason.
        EXPECT_EQ(read.size, 0u);
    }
}

TEST(FileReaderTest, ReadsExactlyUpToTheLimit) {
    const TempFolder folder;
    // 0x4000000 is exactly 64 MiB: the limit itself is still accepted, so a reader that compared
    // with >= would fail here.
    const std::string path = folder.MakeSparseFile("limit.lng", 0x4000000);
    const FileBytes read = ReadRegularFile(U16(path));
    EXPECT_TRUE(read.Ok());
    EXPECT_EQ(read.size, MaxLanguageFileBytes);
}

} // namespace
} // namespace tesmora
