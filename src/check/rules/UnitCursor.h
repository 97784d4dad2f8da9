#pragma once

#include "model/TextView.h"
#include "util/ByteScan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tesmora::rules {

// The rules read a text once, forward, looking a few units ahead at most.
// Two cursors serve them: one over decoded units, as fast as indexing them,
// and one over a text's pieces, so that a long stored text is never decoded
// whole. Both count positions in UTF-16 units from the text's start.

/// Walks decoded units.
class ViewCursor {
public:
    explicit ViewCursor(std::u16string_view text) : text_(text) {}

    /// The position of the current unit in the text.
    std::size_t Offset() const { return at_; }
    /// Whether the text holds a unit `k` units on from the current one.
    bool Has(std::size_t k = 0) const { return at_ + k < text_.size(); }
    /// The unit `k` units on; Has(k) must hold.
    char16_t At(std::size_t k = 0) const { return text_[at_ + k]; }
    /// The next `n` units at most, fewer only at the end of the text.
    std::u16string_view Ahead(std::size_t n) const { return text_.substr(at_, n); }
    /// Moves on `n` units, to the end of the text at most.
    void Advance(std::size_t n = 1) { at_ += n; }
    /// Moves to the next `unit` from the current one; false, at the end, when there is none.
    bool Find(char16_t unit) {
        at_ = scan::FindUnit(text_, unit, at_);
        if (at_ == std::u16string_view::npos) {
            at_ = text_.size();
            return false;
        }
        return true;
    }

private:
    std::u16string_view text_;
    std::size_t at_ = 0;
};

/// Walks the bytes of a stored text as if they were its units: enough for a
/// reader that looks only for ASCII characters and asks for no position,
/// since an ASCII byte is the same character in UTF-8 and Windows-1252, and
/// a byte of any longer character reads as no ASCII unit. Its offsets count
/// bytes.
class ByteCursor {
public:
    explicit ByteCursor(std::string_view bytes) : bytes_(bytes) {}

    /// The position of the current byte in the text.
    std::size_t Offset() const { return at_; }
    /// Whether the text holds a byte `k` bytes on from the current one.
    bool Has(std::size_t k = 0) const { return at_ + k < bytes_.size(); }
    /// The byte `k` bytes on as a unit; Has(k) must hold.
    char16_t At(std::size_t k = 0) const { return static_cast<unsigned char>(bytes_[at_ + k]); }
    /// The next `n` bytes at most as units, four at most, fewer only at the
    /// end of the text. The view lasts until the next call.
    std::u16string_view Ahead(std::size_t n) {
        const std::size_t count = std::min({n, ahead_.size(), bytes_.size() - at_});
        for (std::size_t i = 0; i < count; ++i) {
            ahead_[i] = At(i);
        }
        return {ahead_.data(), count};
    }
    /// Moves on `n` bytes, to the end of the text at most.
    void Advance(std::size_t n = 1) { at_ += n; }
    /// Moves to the next `unit`, an ASCII one, from the current byte; false,
    /// at the end, when there is none.
    bool Find(char16_t unit) {
        at_ = at_ < bytes_.size() ? bytes_.find(static_cast<char>(unit), at_) : bytes_.npos;
        if (at_ == std::string_view::npos) {
            at_ = bytes_.size();
            return false;
        }
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::array<char16_t, 4> ahead_{};
};

/// Walks a TextView piece by piece, keeping the unread end of one piece
/// before the next when a reader looks across their edge.
class PieceCursor {
public:
    PieceCursor(const TextView& text, std::size_t pieceBytes)
        : reader_(text, pieceBytes), piece_(reader_.Next()) {}
    PieceCursor(const PieceCursor&) = delete;
    PieceCursor& operator=(const PieceCursor&) = delete;

    /// The position of the current unit in the text.
    std::size_t Offset() const { return base_ + at_; }
    /// Whether the text holds a unit `k` units on from the current one.
    bool Has(std::size_t k = 0) {
        while (at_ + k >= piece_.size()) {
            if (!Join()) {
                return false;
            }
        }
        return true;
    }
    /// The unit `k` units on; Has(k) must hold.
    char16_t At(std::size_t k = 0) const { return piece_[at_ + k]; }
    /// The next `n` units at most, fewer only at the end of the text.
    std::u16string_view Ahead(std::size_t n) {
        if (n != 0) {
            Has(n - 1);
        }
        return piece_.substr(at_, n);
    }
    /// Moves on `n` units, to the end of the text at most.
    void Advance(std::size_t n = 1) {
        for (at_ += n; at_ > piece_.size() && Join();) {
        }
    }
    /// Moves to the next `unit` from the current one; false, at the end, when there is none.
    bool Find(char16_t unit) {
        for (;;) {
            const std::size_t found = scan::FindUnit(piece_, unit, at_);
            if (found != std::u16string_view::npos) {
                at_ = found;
                return true;
            }
            // Nothing here is wanted any more: go on to the next piece, unjoined.
            at_ = piece_.size();
            const std::u16string_view next = reader_.Next();
            if (next.empty()) {
                return false;
            }
            base_ += piece_.size();
            at_ = 0;
            piece_ = next;
        }
    }

private:
    // Appends the next piece to what is left unread of this one, kept
    // first, as the reader reuses the room of its pieces.
    bool Join() {
        const std::size_t read = at_ < piece_.size() ? at_ : piece_.size();
        if (piece_.data() == joined_.data()) {
            joined_.erase(0, read);
        } else {
            joined_.assign(piece_.substr(read));
        }
        base_ += read;
        at_ -= read;
        const std::u16string_view next = reader_.Next();
        joined_.append(next);
        piece_ = joined_;
        return !next.empty();
    }

    TextReader reader_;
    std::u16string_view piece_;
    std::u16string joined_;
    std::size_t base_ = 0;
    std::size_t at_ = 0;
};

/// A TextView to read piece by piece, `pieceBytes` bytes at a time.
struct Pieces {
    TextView text;
    std::size_t pieceBytes = TextReader::PieceBytes;
};

/// A fresh cursor at the start of `text`.
inline ViewCursor CursorOf(std::u16string_view text) {
    return ViewCursor(text);
}
/// A fresh cursor at the start of `text`.
inline PieceCursor CursorOf(const Pieces& text) {
    return PieceCursor(text.text, text.pieceBytes);
}

} // namespace tesmora::rules
