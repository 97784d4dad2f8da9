#include "model/LanguageFileReader.h"

#include "model/NumericKey.h"
#include "util/ByteScan.h"
#include "util/TextCodec.h"

#include <algorithm>

namespace tesmora {
namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The numeric test, at once for a key that starts with a character no number
// starts with (after blanks, a sign, a point or a digit), as names do.
NumericKey ReadKey(std::string_view key) {
    if (!key.empty()) {
        const char first = key.front();
        if (first != ' ' && first != '\t' && first != '+' && first != '-' && first != '.' &&
            !IsDigit(first)) {
            return {NumericKind::NotNumeric, 0};
        }
    }
    return ReadNumericKey(key);
}

[[gnu::always_inline]] inline LineSplit SplitLine(std::string_view line, std::size_t equals,
                                                  FileEncoding encoding) {
    LineSplit split;
    // Comments, blank lines and lines without "=" are skipped in silence.
    if (line.empty() || line.starts_with("//") || equals == std::string_view::npos) {
        return split;
    }
    // With "=" first or last there is no character to drop on that side.
    if (equals == 0 || equals + 1 == line.size()) {
        split.kind = LineKind::Ignored;
        return split;
    }

    // The character on each side of the "=" is dropped whatever it is, the
    // whole of it even when it takes several bytes or two code units. All
    // the markup is ASCII, so the split is made on the bytes.
    std::string_view keyBytes = line.substr(0, equals);
    std::string_view valueBytes = line.substr(equals + 1);
    const bool utf8 = encoding == FileEncoding::Utf8;
    valueBytes.remove_prefix(
        utf8 && !IsAscii(valueBytes.front()) ? text::Utf8SequenceLength(valueBytes) : 1);

    NumericKey numeric;
    if (!utf8 || IsAscii(keyBytes.back())) {
        keyBytes.remove_suffix(1);
        if (keyBytes.size() >= 1 && keyBytes.size() <= 3 && IsDigit(keyBytes[0]) &&
            (keyBytes.size() < 2 || IsDigit(keyBytes[1])) &&
            (keyBytes.size() < 3 || IsDigit(keyBytes[2]))) {
            // The usual "123 =": read the digits here rather than through the full test.
            int value = 0;
            for (const char c : keyBytes) {
                value = value * 10 + (c - '0');
            }
            numeric = value >= 1 && value <= MaxTextNumber
                          ? NumericKey{NumericKind::InRange, static_cast<std::int16_t>(value)}
                          : NumericKey{NumericKind::OutOfRange, 0};
        } else {
            numeric = ReadKey(keyBytes);
        }
    } else {
        // A non-ASCII character before the "=". When the trailing run of
        // non-ASCII bytes is that one character, the key is what precedes it;
        // otherwise the key itself holds a non-ASCII character and, numbers
        // being ASCII, names metadata.
        std::size_t run = 0;
        while (run < keyBytes.size() && !IsAscii(keyBytes[keyBytes.size() - 1 - run])) {
            ++run;
        }
        const std::string_view last = keyBytes.substr(keyBytes.size() - run);
        if (text::Utf8SequenceLength(last) == run) {
            keyBytes.remove_suffix(run);
            numeric = ReadKey(keyBytes);
        } else {
            split.keyHoldsDropped = true;
        }
    }

    switch (numeric.kind) {
    case NumericKind::InRange:
        split.kind = LineKind::Text;
        split.number = numeric.number;
        break;
    case NumericKind::OutOfRange:
        split.kind = LineKind::Ignored;
        break;
    case NumericKind::NotNumeric:
        split.kind = LineKind::Metadata;
        break;
    }
    split.keyBytes = keyBytes;
    split.valueBytes = valueBytes;
    return split;
}

} // namespace

std::size_t LastCharacterUnits(std::u16string_view text) {
    const std::size_t n = text.size();
    return n >= 2 && text[n - 1] >= 0xDC00 && text[n - 1] <= 0xDFFF && text[n - 2] >= 0xD800 &&
                   text[n - 2] <= 0xDBFF
               ? 2
               : 1;
}

LanguageFileReader::LanguageFileReader(std::string_view bytes) {
    deciding_ = !bytes.starts_with(Utf8ByteOrderMark);
    if (!deciding_) {
        bytes.remove_prefix(Utf8ByteOrderMark.size());
    }
    bytes_ = bytes;
}

bool LanguageFileReader::SplitBesideHighByte(std::string_view line, std::size_t equals) {
    return equals != std::string_view::npos &&
           ((equals > 0 && !IsAscii(line[equals - 1])) ||
            (equals + 1 < line.size() && !IsAscii(line[equals + 1])));
}

// The grammar of a line that is not in the usual shape.
LineSplit LanguageFileReader::Split(std::string_view line, std::size_t equals) const {
    return SplitLine(line, equals, encoding_);
}

std::size_t LanguageFileReader::Decode(std::string_view bytes, char16_t* out) const {
    return encoding_ == FileEncoding::Utf8 ? text::DecodeUtf8(bytes, out)
                                           : text::DecodeWindows1252(bytes, out);
}

std::u16string LanguageFileReader::Decode(std::string_view bytes) const {
    std::u16string out;
    out.resize(bytes.size());
    out.resize(Decode(bytes, out.data()));
    return out;
}

std::size_t LanguageFileReader::DecodeKey(const LineSplit& split, char16_t* out) const {
    std::size_t length = Decode(split.keyBytes, out);
    if (split.keyHoldsDropped) {
        length -= LastCharacterUnits({out, length});
    }
    return length;
}

} // namespace tesmora
