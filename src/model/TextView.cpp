#include "model/TextView.h"

#include "util/TextCodec.h"

#include <algorithm>
#include <cstdlib>

namespace tesmora {
namespace {

// Where a piece of the UTF-8 `bytes` that starts at `at` may end, at most
// `most` bytes on: between two characters as the decoder reads them, so
// that no sequence, whole or ill-formed, is cut in two. A byte that is not a
// continuation always starts a character, and a character is four bytes at most.
std::size_t Utf8PieceEnd(std::string_view bytes, std::size_t at, std::size_t most) {
    const std::size_t end = at + most;
    if (end >= bytes.size()) {
        return bytes.size();
    }
    for (std::size_t start = end; start > at && start + 4 > end; --start) {
        if ((static_cast<unsigned char>(bytes[start - 1]) & 0xC0) != 0x80) {
            const std::size_t lead = start - 1;
            return lead + text::Utf8SequenceLength(bytes.substr(lead)) > end ? lead : end;
        }
    }
    return end;
}

} // namespace

TextView TextView::Stored(std::string_view bytes, FileEncoding encoding, bool dropLast) {
    TextView text;
    text.data_ = bytes.data();
    text.size_ = static_cast<std::uint32_t>(bytes.size());
    text.encoding_ = encoding;
    text.form_ = Form::Stored;
    text.dropLast_ = dropLast;
    return text;
}

TextView TextView::Made(const TextMaker& maker) {
    TextView text;
    text.data_ = &maker;
    text.form_ = Form::Made;
    return text;
}

bool TextView::StoredEmpty() const {
    // Every byte decodes to one code unit or a part of one character, so
    // only a key of one character drops to nothing.
    const std::string_view bytes = Bytes();
    return encoding_ == FileEncoding::Windows1252 ? bytes.size() == 1
                                                  : text::Utf8SequenceLength(bytes) == bytes.size();
}

void TextView::HasNoView() {
    std::abort(); // a stored or made text is read by its pieces
}

void TextView::AppendPieces(std::u16string& out) const {
    ForEachPiece(*this, [&](std::u16string_view piece) { out.append(piece); });
}

void TextView::DecodeInto(std::u16string& out) const {
    if (IsDecoded()) {
        out.assign(static_cast<const char16_t*>(data_), size_);
        return;
    }
    if (form_ == Form::Made) {
        out.clear();
        AppendPieces(out);
        return;
    }
    // A walk over many texts reuses `out`: it is resized only when it must
    // be, since every resize is a call into the library.
    const std::string_view bytes = Bytes();
    if (out.size() < bytes.size()) {
        out.resize(bytes.size());
    }
    const std::size_t units = encoding_ == FileEncoding::Utf8
                                  ? text::DecodeUtf8(bytes, out.data())
                                  : text::DecodeWindows1252(bytes, out.data());
    if (units != out.size()) {
        out.resize(units);
    }
    if (dropLast_ && !out.empty()) {
        out.resize(out.size() - LastCharacterUnits(out));
    }
}

std::u16string TextView::Decoded() const {
    std::u16string out;
    DecodeInto(out);
    return out;
}

std::u16string_view TextReader::Next() {
    if (text_.IsDecoded()) {
        if (done_) {
            return {};
        }
        done_ = true;
        return text_.Units();
    }
    if (text_.form_ == TextView::Form::Made) {
        if (!making_) {
            making_ = text_.Maker().Read();
        }
        return making_->Next();
    }
    const std::string_view bytes = text_.Bytes();
    if (at_ >= bytes.size()) {
        return {};
    }
    const std::size_t end = text_.encoding_ == FileEncoding::Utf8
                                ? Utf8PieceEnd(bytes, at_, pieceBytes_)
                                : std::min(bytes.size(), at_ + pieceBytes_);
    const std::string_view piece = bytes.substr(at_, end - at_);
    at_ = end;
    buffer_.resize(piece.size());
    buffer_.resize(text_.encoding_ == FileEncoding::Utf8
                       ? text::DecodeUtf8(piece, buffer_.data())
                       : text::DecodeWindows1252(piece, buffer_.data()));
    if (text_.dropLast_ && at_ == bytes.size()) {
        buffer_.resize(buffer_.size() - LastCharacterUnits(buffer_));
    }
    return buffer_;
}

bool SameText(const TextView& a, const TextView& b) {
    if (a.IsDecoded() && b.IsDecoded()) {
        return a.Units() == b.Units();
    }
    TextReader left(a);
    TextReader right(b);
    std::u16string_view l = left.Next();
    std::u16string_view r = right.Next();
    while (!l.empty() && !r.empty()) {
        const std::size_t n = std::min(l.size(), r.size());
        if (l.substr(0, n) != r.substr(0, n)) {
            return false;
        }
        l.remove_prefix(n);
        r.remove_prefix(n);
        if (l.empty()) {
            l = left.Next();
        }
        if (r.empty()) {
            r = right.Next();
        }
    }
    return l.empty() && r.empty();
}

} // namespace tesmora
