#pragma once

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

} // namespace tesmora
