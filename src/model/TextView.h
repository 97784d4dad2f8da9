#pragma once

#include "model/LanguageFileReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tesmora {

/// A text that is made as it is read, such as a list drawn from another
/// text, so that a long one is never held whole. A TextView of it
/// (TextView::Made) reads it as it reads a stored text.
class TextMaker {
public:
    /// One reading of the text from its start.
    class Reading {
    public:
        virtual ~Reading() = default;
        /// The next piece, never empty; empty once the text is made. It
        /// lasts until the next call.
        virtual std::u16string_view Next() = 0;
    };

    virtual ~TextMaker() = default;
    /// The code units of the whole text.
    virtual std::size_t Units() const = 0;
    /// Starts a reading.
    virtual std::unique_ptr<Reading> Read() const = 0;
};

/// A text as a reader meets it: decoded UTF-16, still the bytes of a file
/// with the encoding that decodes them, or made as it is read (TextMaker),
/// so that a long text is read a piece at a time and never held whole. It
/// keeps only views.
class TextView {
public:
    TextView() = default;
    /// The decoded `text`.
    TextView(std::u16string_view text)
        : data_(text.data()), size_(static_cast<std::uint32_t>(text.size())) {}
    TextView(const char16_t* text) : TextView(std::u16string_view(text)) {}
    TextView(const std::u16string& text) : TextView(std::u16string_view(text)) {}

    /// The text that `bytes` of a file in `encoding` decode to, less its last
    /// character when `dropLast` is set (a key that still holds the
    /// character before its "=").
    static TextView Stored(std::string_view bytes, FileEncoding encoding, bool dropLast = false);
    /// The text that `maker` makes, which must outlive the view.
    static TextView Made(const TextMaker& maker);

    /// True when the text is decoded, so that Units() holds it.
    bool IsDecoded() const { return form_ == Form::Decoded; }
    /// True when the text is still bytes.
    bool IsStored() const { return form_ == Form::Stored; }
    /// The bytes of a stored text.
    std::string_view Bytes() const {
        return IsStored() ? std::string_view(static_cast<const char*>(data_), size_)
                          : std::string_view();
    }
    /// True for no text.
    bool empty() const {
        return form_ == Form::Made ? Maker().Units() == 0
                                   : size_ == 0 || (IsStored() && dropLast_ && StoredEmpty());
    }
    /// The most code units the text takes: no byte decodes to more than one.
    std::size_t MaxUnits() const { return form_ == Form::Made ? Maker().Units() : size_; }

    /// The decoded units. A stored or made text has none, and asking for
    /// them is a fault that stops the program rather than losing the text;
    /// a reader that may meet one uses ForEachPiece, AppendTo or Decoded.
    std::u16string_view Units() const {
        if (!IsDecoded()) {
            HasNoView();
        }
        return {static_cast<const char16_t*>(data_), size_};
    }

    /// Decodes the whole text into `out`, replacing what it held.
    void DecodeInto(std::u16string& out) const;
    /// Appends the whole decoded text to `out`, a piece at a time.
    void AppendTo(std::u16string& out) const {
        if (IsDecoded()) {
            out.append(static_cast<const char16_t*>(data_), size_);
        } else {
            AppendPieces(out);
        }
    }
    /// The whole decoded text.
    std::u16string Decoded() const;

    friend class TextReader;

private:
    enum class Form : std::uint8_t { Decoded, Stored, Made };

    bool StoredEmpty() const;
    [[noreturn]] static void HasNoView();
    void AppendPieces(std::u16string& out) const;
    const TextMaker& Maker() const { return *static_cast<const TextMaker*>(data_); }

    // The decoded units, the stored bytes, or the maker; no file is over 4 GiB.
    const void* data_ = nullptr;
    std::uint32_t size_ = 0;
    FileEncoding encoding_ = FileEncoding::Utf8;
    Form form_ = Form::Decoded;
    bool dropLast_ = false;
};

// Small enough to go in two registers on x86-64, as a string view does.
static_assert(sizeof(TextView) <= 16);

/// Reads a TextView a piece at a time: a decoded text in one piece, a stored
/// one decoded PieceBytes bytes at most at a time, each piece ending between
/// two characters, so that pieces converted one by one give what the whole
/// text would; a made one in the pieces that its maker makes.
class TextReader {
public:
    /// How many bytes of a stored text one piece decodes at most.
    static constexpr std::size_t PieceBytes = 0x4000;

    explicit TextReader(const TextView& text) : text_(text) {}
    /// Reads `text` in pieces of at most `pieceBytes` bytes, four at least so
    /// that every piece holds a character: small pieces show how a reader
    /// copes with a text cut anywhere.
    TextReader(const TextView& text, std::size_t pieceBytes)
        : text_(text), pieceBytes_(pieceBytes < 4 ? 4 : pieceBytes) {}
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    /// The next piece, never empty; empty once the text is read. It lasts
    /// until the next call.
    std::u16string_view Next();

private:
    TextView text_;
    std::size_t pieceBytes_ = PieceBytes;
    std::size_t at_ = 0;
    bool done_ = false;
    std::u16string buffer_;
    std::unique_ptr<TextMaker::Reading> making_;
};

/// Hands each piece of `text` (see TextReader) to `take`, in order.
template <typename Take> void ForEachPiece(const TextView& text, Take&& take) {
    if (text.IsDecoded()) {
        const std::u16string_view whole = text.Units();
        if (!whole.empty()) {
            take(whole);
        }
        return;
    }
    TextReader reader(text);
    for (std::u16string_view piece = reader.Next(); !piece.empty(); piece = reader.Next()) {
        take(piece);
    }
}

/// Hands `text` itself to `take`, for code that reads plain and stored texts alike.
template <typename Take> void ForEachPiece(std::u16string_view text, Take&& take) {
    if (!text.empty()) {
        take(text);
    }
}

/// Whether `a` and `b` decode to the same text, read piece by piece.
bool SameText(const TextView& a, const TextView& b);

} // namespace tesmora
