/*
 * Makes a FIFO, a link to a file and a dangling link in the given folder and returns rows with the
 * answers expected for them. The rows hold only paths, so the folder must outlive their use.
 */
#include "util/FileTestRows.h"

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tesmora::test {

std::vector<FileTestRow> PlatformFileTestRows(const TempFolder& folder) {
    const std::string file = folder.Write("linked.lng", "1 = Open\r\n");
    const std::string sub = folder.MakeFolder("linked-sub");
    // The target named gone is not made, which leaves its link dangling. mkfifo fails on an
    // existing name, so a folder can take these entries only once.
    if (::mkfifo(folder.PathOf("fifo").c_str(), 0644) != 0 ||
        ::symlink(file.c_str(), folder.PathOf("link").c_str()) != 0 ||
        ::symlink(folder.PathOf("gone").c_str(), folder.PathOf("dangling").c_str()) != 0) {
        throw std::runtime_error("cannot make the FIFO and the links");
    }
    return {
        {"FIFO is an entry that is not a folder", U16(folder.PathOf("fifo")), true, false},
        {"link to a file", U16(folder.PathOf("link")), true, false},
        {"dangling link", U16(folder.PathOf("dangling")), false, false},
        {"backslash is no separator here", U16(sub + "\\"), false, false},
    };
}

} // namespace tesmora::test
