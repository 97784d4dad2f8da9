#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tesmora {

/// The standard output of tesmora-check: UTF-8 lines ending in LF, sent in
/// blocks so that a huge report never piles up. On a terminal, control
/// characters in a line are shown as escapes rather than sent to it.
class OutputStream {
public:
    OutputStream(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;
    ~OutputStream() { Flush(); }

    /// True when the output is a terminal.
    bool IsTerminal() const { return terminal_; }

    /// `utf8` as it will be shown: escaped on a terminal, unchanged elsewhere.
    std::string Shown(std::string_view utf8) const;

    /// Writes `line` and a line end, escaped on a terminal.
    void Line(std::u16string_view line);

    /// Writes the UTF-8 `line` and a line end, escaped on a terminal.
    void Line(std::string_view utf8);

    /// Writes `bytes` as they are; the caller has made them safe to show.
    void Raw(std::string_view bytes);

    /// Sends what is buffered.
    void Flush();

private:
    std::FILE* out_;
    bool terminal_;
    std::string buffer_;
};

} // namespace tesmora
