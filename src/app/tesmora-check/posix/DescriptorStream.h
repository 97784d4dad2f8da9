#pragma once

#include "app/tesmora-check/OutputStream.h"

#include <cerrno>
#include <string_view>
#include <unistd.h>

namespace tesmora {

/// An OutputStream straight onto a file descriptor. The line writer hands it
/// whole blocks, so a C stream's buffer would only copy them once more, and
/// setting one up costs a start more system calls than the report's write.
class DescriptorStream : public OutputStream {
public:
    /// Writes to `descriptor`, which stays open.
    explicit DescriptorStream(int descriptor) : descriptor_(descriptor) {}

    void Write(std::string_view utf8) override {
        while (!utf8.empty() && failure_ == 0) {
            const ssize_t wrote = ::write(descriptor_, utf8.data(), utf8.size());
            if (wrote > 0) {
                utf8.remove_prefix(static_cast<std::size_t>(wrote));
            } else if (wrote == 0) {
                failure_ = EIO; // no progress: the target takes nothing more
            } else if (errno != EINTR) {
                failure_ = static_cast<unsigned long>(errno);
            }
        }
    }
    bool Flush() override { return failure_ == 0; }
    /// Asked of the descriptor when first wanted: a run that writes no
    /// message never asks it of standard error.
    bool IsTerminal() const override {
        if (terminal_ < 0) {
            terminal_ = ::isatty(descriptor_) == 1 ? 1 : 0;
        }
        return terminal_ == 1;
    }
    unsigned long FailureCode() const override { return failure_; }

private:
    int descriptor_;
    mutable int terminal_ = -1; // not asked yet
    unsigned long failure_ = 0;
};

} // namespace tesmora
