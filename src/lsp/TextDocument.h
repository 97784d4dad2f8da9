#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::lsp {

/// How the columns of a position count: UTF-16 code units (the protocol's
/// default and the core's own unit) or UTF-8 bytes.
enum class PositionEncoding { Utf16, Utf8 };

/// A place in a text: a 0-based line and a column in some encoding.
struct TextPoint {
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    friend bool operator==(const TextPoint&, const TextPoint&) = default;
};

/// A stretch of one text, from `start` up to `end`.
struct TextRange {
    TextPoint start;
    TextPoint end;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

/// The text of an open document, in UTF-8, with its lines indexed so that a
/// position finds its byte at once. A line ends at CR LF, a lone CR or a lone
/// LF, as in the language files; a position never lands inside a character.
class TextDocument {
public:
    /// Takes `text`, which is well-formed UTF-8 (a JSON string always is).
    explicit TextDocument(std::string text = {});

    /// The whole text.
    const std::string& Text() const { return text_; }
    /// The number of lines, counting the empty one after a final line end.
    std::uint32_t LineCount() const { return static_cast<std::uint32_t>(starts_.size()); }
    /// The lines that hold something, as the store counts them: no line after a final line end.
    std::uint32_t StoredLineCount() const;
    /// Line `line` without its line end; empty past the last line.
    std::string_view Line(std::uint32_t line) const;
    /// The line end that the text uses first; LF when it has none.
    std::string_view LineEnd() const;

    /// The byte offset of `point`, whose column counts in `encoding`. A line
    /// past the end gives the end of the text; a column past the line's end
    /// gives the line's end; one inside a character gives its start.
    std::size_t Offset(TextPoint point, PositionEncoding encoding) const;
    /// `point` with its column converted from `from` to `to`, kept in the line.
    TextPoint Convert(TextPoint point, PositionEncoding from, PositionEncoding to) const;
    /// The column, in `encoding`, of the byte `byte` of line `line`.
    std::uint32_t Column(std::uint32_t line, std::size_t byte, PositionEncoding encoding) const;
    /// The end of line `line`, its column in `encoding`.
    TextPoint LineEndPoint(std::uint32_t line, PositionEncoding encoding) const;

    /// Replaces the bytes from `from` up to `to` with `text`.
    void Replace(std::size_t from, std::size_t to, std::string_view text);
    /// Replaces the whole text.
    void SetText(std::string text);

private:
    void Index();

    std::string text_;
    // The offset of each line's first byte; no message holds 4 GiB.
    std::vector<std::uint32_t> starts_;
};

/// The column of the byte `byte` of the UTF-8 `line`, counted in `encoding`.
std::uint32_t ColumnOf(std::string_view line, std::size_t byte, PositionEncoding encoding);
/// The byte of the UTF-8 `line` at `column`, counted in `encoding`: the line's
/// size past its end, and the start of a character that the column falls inside.
std::size_t ByteOf(std::string_view line, std::uint32_t column, PositionEncoding encoding);

} // namespace tesmora::lsp
