// The least that a checker of two files must do, linked as tesmora-check is
// (static and position-independent): read both files whole into memory,
// count their line ends and print the count. Beside the static floor it
// shows what reading the files costs on this machine, before any check.
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The line ends of the file at `path`; -1 when it cannot be read.
long LineEnds(const char* path) {
    const int fd = ::open(path, O_RDONLY);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        return -1;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    char* const bytes = static_cast<char*>(std::malloc(size + 1));
    const ssize_t got = bytes == nullptr ? -1 : ::read(fd, bytes, size + 1);
    ::close(fd);
    if (got < 0) {
        return -1;
    }
    long ends = 0;
    for (ssize_t i = 0; i < got; ++i) {
        ends += bytes[i] == '\n' ? 1 : 0;
    }
    return ends; // the buffer is kept to the end, as a store keeps its file
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const long first = LineEnds(argv[1]);
    const long second = LineEnds(argv[2]);
    if (first < 0 || second < 0) {
        return 2;
    }
    char digits[24];
    char* at = digits + sizeof digits;
    *--at = '\n';
    long n = first + second;
    do {
        *--at = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return ::write(STDOUT_FILENO, at, static_cast<std::size_t>(digits + sizeof digits - at)) > 0
               ? 0
               : 2;
}
