#pragma once

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace tesmora {

/// One of the checker's output streams: a file, a pipe, a terminal or a console.
/// The checker hands it UTF-8 text whose lines end in "\n"; the stream writes it
/// in the form its platform and its kind of target expect.
class OutputStream {
public:
    virtual ~OutputStream() = default;
    /// Writes `utf8`; a failure shows in the next Flush().
    virtual void Write(std::string_view utf8) = 0;
    /// Pushes out what was written; false when any write so far failed.
    virtual bool Flush() = 0;
    /// True for a terminal or a console, where control characters are shown escaped.
    virtual bool IsTerminal() const = 0;
    /// The system's error code of the first failed write (errno, or
    /// GetLastError on Windows); 0 while none failed.
    virtual unsigned long FailureCode() const = 0;
};

/// An OutputStream over a C stream, which writes the bytes as they come.
class FileStream : public OutputStream {
public:
    /// Writes to `file`, which stays open; `terminal` says whether it is one.
    FileStream(std::FILE* file, bool terminal) : file_(file), terminal_(terminal) {}

    void Write(std::string_view utf8) override {
        if (std::fwrite(utf8.data(), 1, utf8.size(), file_) != utf8.size()) {
            Failed();
        }
    }
    bool Flush() override {
        if (std::fflush(file_) != 0) {
            Failed();
        }
        return failure_ == 0 && std::ferror(file_) == 0;
    }
    bool IsTerminal() const override { return terminal_; }
    unsigned long FailureCode() const override { return failure_; }

private:
    void Failed() {
        if (failure_ == 0) {
            failure_ =
                errno == 0 ? static_cast<unsigned long>(EIO) : static_cast<unsigned long>(errno);
        }
    }

    std::FILE* file_;
    bool terminal_;
    unsigned long failure_ = 0;
};

} // namespace tesmora
