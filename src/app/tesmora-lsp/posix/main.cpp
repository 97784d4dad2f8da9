#include "app/tesmora-lsp/LspCommand.h"
#include "util/NativeFiles.h"

#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Plain reads and writes: a buffered stream would wait to fill its buffer
// while the editor waits for an answer.
class DescriptorSource : public tesmora::lsp::ByteSource {
public:
    std::size_t Read(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                return 0;
            }
        }
    }
};

class DescriptorSink : public tesmora::lsp::ByteSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    bool Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
        return true;
    }

private:
    int fd_;
};

} // namespace

int main(int argc, char** argv) {
    // A client that goes away ends the writes, not the program mid-write.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    DescriptorSource in;
    DescriptorSink out(STDOUT_FILENO);
    DescriptorSink err(STDERR_FILENO);
    return tesmora::lsp::RunLspCommand(
        args, {in, out, err, tesmora::native::ProgramFolder(), tesmora::lsp::PathStyle::Posix});
}
