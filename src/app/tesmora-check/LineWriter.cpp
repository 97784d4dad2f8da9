/*
 * Cuts text into bounded pieces, encodes them and gathers the bytes in one buffer that goes to the
 * stream in blocks. The Line overloads feed Append, directly or through TextPieces::Cut, and end
 * with Raw, whose Wrote check hands over a full buffer. On a terminal, the text is escaped on its
 * way into the buffer.
 */
#include "app/tesmora-check/LineWriter.h"

#include "util/TerminalText.h"
#include "util/TextCodec.h"

#include <algorithm>

namespace tesmora {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

void TextPieces::Cut(std::span<const TextView> parts,
                     const std::function<void(std::u16string_view)>& take) {
    piece_.clear();
    auto cut = [&](std::u16string_view part) {
        while (!part.empty()) {
            // Room is never zero: a full piece is handed on at once and leaves at most one unit
            // behind, so each pass takes something from `part`.
            const std::size_t room = PieceUnits - piece_.size();
            piece_.append(part.substr(0, room));
            part.remove_prefix(std::min(room, part.size()));
            if (piece_.size() == PieceUnits) {
                // A surrogate pair stays together, whether or not it falls
                // between two parts.
                const std::size_t whole = PieceUnits - (IsHighSurrogate(piece_.back()) ? 1 : 0);
                take(std::u16string_view(piece_).substr(0, whole));
                // With a high surrogate last, 0x3FFF units went out and the surrogate stays as the
                // first unit of the next piece.
                piece_.erase(0, whole);
            }
        }
    };
    for (const TextView& part : parts) {
        ForEachPiece(part, cut);
    }
    // An empty text never reaches `take`.
    if (!piece_.empty()) {
        take(piece_);
    }
}

std::string LineWriter::Shown(std::string_view utf8) const {
    return terminal_ ? text::EscapeControls(utf8) : std::string(utf8);
}

void LineWriter::Line(std::u16string_view line) {
    const TextView text(line);
    Line(std::span<const TextView>(&text, 1));
}

void LineWriter::Line(std::span<const TextView> parts) {
    pieces_.Cut(parts, [this](std::u16string_view piece) { Append(piece, true); });
    Raw("\n");
}

void LineWriter::Line(std::string_view utf8) {
    Append(utf8);
    Raw("\n");
}

void LineWriter::Line(std::string_view head, std::span<const TextView> parts) {
    Append(head);
    pieces_.Cut(parts, [this](std::u16string_view piece) { Append(piece, false); });
    Raw("\n");
}

void LineWriter::Append(std::u16string_view text, bool nativeBytes) {
    const auto encode = nativeBytes ? text::AppendNativeBytes : text::AppendUtf8;
    if (terminal_) {
        // Each piece ends between two characters, so it is escaped alone as
        // it would be within the whole line.
        piece_.clear();
        encode(piece_, text);
        text::AppendEscapedControls(buffer_, piece_);
    } else {
        encode(buffer_, text);
    }
    Wrote();
}

// Leaves the Wrote check to the caller: the Line overloads that use this one end with Raw, which
// makes it.
void LineWriter::Append(std::string_view utf8) {
    if (terminal_) {
        text::AppendEscapedControls(buffer_, utf8);
    } else {
        buffer_.append(utf8);
    }
}

void LineWriter::Raw(std::string_view bytes) {
    buffer_.append(bytes);
    Wrote();
}

// Calls only the stream's Write, not its Flush, so a failed write goes unreported here.
void LineWriter::Flush() {
    out_.Write(buffer_);
    buffer_.clear();
}

} // namespace tesmora
