#pragma once

#include "app/tesmora-check/OutputStream.h"
#include "model/TextView.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tesmora {

/// Cuts a text given in parts into pieces of at most PieceUnits code units,
/// each ending between two characters, so that each piece converts alone
/// exactly as the whole text would; a long text is never copied whole, and
/// one still undecoded is decoded a piece at a time.
class TextPieces {
public:
    static constexpr std::size_t PieceUnits = 0x4000;

    /// Hands the pieces of the text that `parts` make, in order, to `take`.
    void Cut(std::span<const TextView> parts, const std::function<void(std::u16string_view)>& take);

private:
    std::u16string piece_;
};

/// Writes the output of tesmora-check as UTF-8 lines ending in LF, handed to
/// the stream in blocks so that a huge report never piles up. On a terminal,
/// control characters in a line are shown as escapes rather than sent to it.
class LineWriter {
public:
    explicit LineWriter(OutputStream& out) : out_(out), terminal_(out.IsTerminal()) {}
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    ~LineWriter() { Flush(); }

    /// True when the output is a terminal.
    bool IsTerminal() const { return terminal_; }

    /// `utf8` as it will be shown: escaped on a terminal, unchanged elsewhere.
    std::string Shown(std::string_view utf8) const;

    /// Writes `line` and a line end, escaped on a terminal.
    void Line(std::u16string_view line);

    /// Writes the line made of `parts` and a line end, escaped on a terminal.
    /// A long part goes out piece by piece, so it is never copied whole.
    void Line(std::span<const TextView> parts);

    /// Writes the UTF-8 `line` and a line end, escaped on a terminal.
    void Line(std::string_view utf8);

    /// Writes the line made of the UTF-8 `head` and the UTF-8 form of `parts`
    /// (text::AppendUtf8's) and a line end, escaped on a terminal. A long part
    /// goes out piece by piece, so it is never copied whole.
    void Line(std::string_view head, std::span<const TextView> parts);

    /// Writes `bytes` as they are; the caller has made them safe to show.
    void Raw(std::string_view bytes);

    /// The buffer that Raw appends to, for a writer that makes its bytes in
    /// place, safe to show; Wrote() after.
    std::string& Buffer() { return buffer_; }
    /// Hands the buffer to the stream once it is full.
    void Wrote() {
        if (buffer_.size() >= FlushThreshold) {
            Flush();
        }
    }

    /// Hands what is buffered to the stream.
    void Flush();

private:
    static constexpr std::size_t FlushThreshold = 0x10000;

    void Append(std::u16string_view text, bool nativeBytes);
    void Append(std::string_view utf8);

    OutputStream& out_;
    bool terminal_;
    std::string buffer_;
    std::string piece_;
    TextPieces pieces_;
};

} // namespace tesmora
