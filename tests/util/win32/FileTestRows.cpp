/*
 * Makes two files and a folder and returns rows that put slashes, a drive and a Japanese name to
 * the file tests. The rows hold only paths, so the folder must live until they are used.
 */
#include "util/FileTestRows.h"

namespace tesmora::test {

// What the system's attribute query makes of Windows paths.
std::vector<FileTestRow> PlatformFileTestRows(const TempFolder& folder) {
    const std::string file = folder.Write("slashed.lng", "1 = Open\r\n");
    const std::string sub = folder.MakeFolder("slashed-sub");
    const std::string japanese = folder.Write("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.lng", "");
    // The same trailing slash that leaves the folder found makes the file count as missing.
    return {
        {"file named outside every 8-bit code page", U16(japanese), true, false},
        {"slash after a folder", U16(sub + "/"), false, true},
        {"slash after a file", U16(file + "/"), false, false},
        {"slashes between the folders", U16(folder.Path() + "/slashed-sub"), false, true},
        {"drive root", u"C:\\", false, true},
        {"drive without a separator", u"C:", false, true},
    };
}

} // namespace tesmora::test
