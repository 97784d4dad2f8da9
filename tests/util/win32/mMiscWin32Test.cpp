/*
 * Runs FileExists and FolderExists over paths in Windows forms: forward slashes, a bare drive and
 * a name in Japanese. The test makes its entries in a temporary folder, turns their UTF-8 paths
 * into UTF-16 and compares both answers with each row.
 */
#include "util/TempFolder.h"
#include "util/TextCodec.h"
#include "util/mMisc.h"

#include <gtest/gtest.h>

namespace tesmora {
namespace {

using test::TempFolder;

std::u16string U16(const std::string& utf8) {
    return text::FromUtf8(utf8);
}

// What the system's attribute query makes of Windows paths.
TEST(mMiscTest, WindowsPaths) {
    const TempFolder folder;
    const std::string file = folder.Write("english.lng", "1 = Open\r\n");
    const std::string sub = folder.MakeFolder("sub");
    const std::string japanese = folder.Write("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.lng", "");

    struct Row {
        const char* name;
        std::u16string path;
        bool file;
        bool folderExists;
    };
    // After the path come the answers expected of FileExists and FolderExists. The drive rows need
    // a C: drive on the machine; the other paths lie in the temporary folder.
    const Row rows[] = {
        {"file named outside every 8-bit code page", U16(japanese), true, false},
        {"slash after a folder", U16(sub + "/"), false, true},
        {"slash after a file", U16(file + "/"), false, false},
        {"slashes between the folders", U16(folder.Path() + "/sub"), false, true},
        {"drive root", u"C:\\", false, true},
        {"drive without a separator", u"C:", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mMisc::FileExists(row.path), row.file);
        EXPECT_EQ(mMisc::FolderExists(row.path), row.folderExists);
    }
}

} // namespace
} // namespace tesmora
