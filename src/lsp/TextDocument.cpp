/*
 * Keeps a document's text as UTF-8 bytes beside the byte offset at which each line starts, and
 * translates between offsets and points whose columns count UTF-8 or UTF-16 units. Line cuts a
 * line out through that index, ColumnOf and ByteOf convert within it, and the other point lookups
 * build on these. Whatever changes the text must rebuild the index before the next lookup, as the
 * constructor, Replace and SetText do.
 */
#include "lsp/TextDocument.h"

#include <algorithm>

namespace tesmora::lsp {
namespace {

// Continuation bytes have the form 10xxxxxx; any other byte counts as a character's start.
bool IsLead(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The UTF-16 units of the character that starts with `lead`.
std::uint32_t Utf16Units(char lead) {
    // From U+10000 on, UTF-8 takes four bytes with a first byte of 0xF0 or more, and UTF-16 takes
    // a surrogate pair.
    return static_cast<unsigned char>(lead) >= 0xF0 ? 2 : 1;
}

} // namespace

TextDocument::TextDocument(std::string text) : text_(std::move(text)) {
    Index();
}

void TextDocument::Index() {
    starts_.assign(1, 0);
    const std::size_t size = text_.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text_[i];
        if (c == '\r' || c == '\n') {
            // "\r\n" is one break: "a\r\nb" gives the starts 0 and 3.
            if (c == '\r' && i + 1 < size && text_[i + 1] == '\n') {
                ++i;
            }
            starts_.push_back(static_cast<std::uint32_t>(i + 1));
        }
    }
}

std::uint32_t TextDocument::StoredLineCount() const {
    // A final break opens an empty last line, which is not counted: "a\n" and "a" both give 1.
    return Line(LineCount() - 1).empty() ? LineCount() - 1 : LineCount();
}

std::string_view TextDocument::Line(std::uint32_t line) const {
    if (line >= starts_.size()) {
        return {};
    }
    const std::size_t begin = starts_[line];
    std::size_t end = text_.size();
    if (line + 1 < starts_.size()) {
        // The offset of the break's last byte. In "a\r\nb" it is 2, and the "\r" before it moves
        // the end back to 1.
        end = starts_[line + 1] - 1;
        if (text_[end] == '\n' && end > begin && text_[end - 1] == '\r') {
            --end;
        }
    }
    return std::string_view(text_).substr(begin, end - begin);
}

std::string_view TextDocument::LineEnd() const {
    const std::size_t at = text_.find_first_of("\r\n");
    if (at == std::string::npos) {
        return "\n";
    }
    // For a "\r" at the very end, compare sees one character and finds no match, so nothing is
    // read past the text.
    return text_[at] == '\r' ? (text_.compare(at, 2, "\r\n") == 0 ? "\r\n" : "\r") : "\n";
}

std::uint32_t ColumnOf(std::string_view line, std::size_t byte, PositionEncoding encoding) {
    byte = std::min(byte, line.size());
    // Steps back to the start of a character when `byte` falls within it: in "é", byte 1 becomes
    // 0.
    while (byte > 0 && byte < line.size() && !IsLead(line[byte])) {
        --byte;
    }
    if (encoding == PositionEncoding::Utf8) {
        return static_cast<std::uint32_t>(byte);
    }
    std::uint32_t units = 0;
    for (std::size_t i = 0; i < byte; ++i) {
        if (IsLead(line[i])) {
            units += Utf16Units(line[i]);
        }
    }
    return units;
}

std::size_t ByteOf(std::string_view line, std::uint32_t column, PositionEncoding encoding) {
    if (encoding == PositionEncoding::Utf8) {
        std::size_t byte = std::min<std::size_t>(column, line.size());
        while (byte > 0 && byte < line.size() && !IsLead(line[byte])) {
            --byte;
        }
        return byte;
    }
    std::uint32_t units = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!IsLead(line[i])) {
            continue;
        }
        const std::uint32_t next = units + Utf16Units(line[i]);
        // A column between the two halves of a pair gives the pair's start.
        if (next > column) {
            return i;
        }
        units = next;
    }
    return line.size();
}

std::size_t TextDocument::Offset(TextPoint point, PositionEncoding encoding) const {
    if (point.line >= starts_.size()) {
        return text_.size();
    }
    return starts_[point.line] + ByteOf(Line(point.line), point.column, encoding);
}

TextPoint TextDocument::Convert(TextPoint point, PositionEncoding from, PositionEncoding to) const {
    if (point.line >= starts_.size()) {
        return LineEndPoint(LineCount() - 1, to);
    }
    const std::string_view line = Line(point.line);
    // The byte offset is the middle step: in "éa", UTF-8 column 2 is byte 2, which is UTF-16
    // column 1.
    return {point.line, ColumnOf(line, ByteOf(line, point.column, from), to)};
}

std::uint32_t TextDocument::Column(std::uint32_t line, std::size_t byte,
                                   PositionEncoding encoding) const {
    return ColumnOf(Line(line), byte, encoding);
}

TextPoint TextDocument::LineEndPoint(std::uint32_t line, PositionEncoding encoding) const {
    line = std::min(line, LineCount() - 1);
    const std::string_view text = Line(line);
    return {line, ColumnOf(text, text.size(), encoding)};
}

void TextDocument::Replace(std::size_t from, std::size_t to, std::string_view text) {
    from = std::min(from, text_.size());
    // `from` is cut first because clamp needs its lower bound within the upper. A `to` before
    // `from` makes a plain insertion.
    to = std::clamp(to, from, text_.size());
    text_.replace(from, to - from, text);
    // Offsets and Line views taken before the change are stale from here on.
    Index();
}

void TextDocument::SetText(std::string text) {
    text_ = std::move(text);
    Index();
}

} // namespace tesmora::lsp
