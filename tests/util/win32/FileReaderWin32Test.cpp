/*
 * Checks ReadRegularFile against Windows behaviour: the bytes written must come back unchanged,
 * whatever they or the file name hold, and a file that another handle keeps to itself must give
 * the system's own reason. Each test makes its files in a temporary folder.
 */
#include "util/FileReader.h"
#include "util/TempFolder.h"
#include "util/TextCodec.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace tesmora {
namespace {

using test::TempFolder;
using test::U16;

TEST(FileReaderTest, ReadsInBinaryWhateverTheName) {
    const TempFolder folder;
    struct Row {
        const char* name;
        std::string file;
        std::string bytes;
    };
    // The literal breaks after \x1A because the 2 that follows would be read as a further hex
    // digit.
    const Row rows[] = {
        // Text mode would fold CR LF into LF and stop at the Ctrl-Z.
        {"line ends and Ctrl-Z kept", "ctrl-z.lng",
         "1 = a\r\n\x1A"
         "2 = b\r\n"},
        {"name outside every 8-bit code page", "\xE6\x97\xA5\xE6\x9C\xAC.lng", "1 = x\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FileBytes read = ReadRegularFile(U16(folder.Write(row.file, row.bytes)));
        EXPECT_TRUE(read.Ok()) << text::ToUtf8(read.failure);
        EXPECT_EQ(read.View(), row.bytes);
    }
}

TEST(FileReaderTest, FileHeldOpenWithoutSharingGivesTheSystemsReason) {
    const TempFolder folder;
    const std::string path = folder.Write("held.lng", "1 = Open\r\n");
    // A share mode of 0 makes other opens for reading fail until this handle is closed, even from
    // the same process.
    const HANDLE held = ::CreateFileW(test::NativePath(path).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The system's own message: Wine's, or that of an English Windows.
    const std::u16string failure = ReadRegularFile(U16(path)).failure;
    EXPECT_TRUE(
        failure == u"sharing violation" ||
        failure ==
            u"the process cannot access the file because it is being used by another process")
        << text::ToUtf8(failure);
    ::CloseHandle(held);
}

} // namespace
} // namespace tesmora
