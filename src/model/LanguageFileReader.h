#pragma once

#include "model/NumericKey.h"
#include "util/ByteScan.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tesmora {

/// The byte encodings in which a language file is read.
enum class FileEncoding : std::uint8_t { Utf8, Windows1252 };

/// The code units of the last character of `text`: two for a surrogate pair.
std::size_t LastCharacterUnits(std::u16string_view text);

/// What a line is to the store.
enum class LineKind {
    Skipped,  ///< a comment, a blank line or a line without "="
    Ignored,  ///< a line that names neither a text nor a metadata entry
    Text,     ///< a definition of a text number
    Metadata, ///< a metadata entry
};

/// What one line defines, decided on its bytes alone.
struct LineSplit {
    LineKind kind = LineKind::Skipped;
    /// The text number (Text only).
    std::int16_t number = 0;
    /// The key's bytes. When `keyHoldsDropped` is set they still hold the
    /// character before the "=", which is dropped once decoded.
    std::string_view keyBytes;
    bool keyHoldsDropped = false;
    /// The value's bytes, the character after the "=" already left out.
    std::string_view valueBytes;
};

/// Where a walk over the lines stands: the offset of the next line and the
/// number of the line before it.
struct LinePosition {
    std::size_t offset = 0;
    std::uint32_t lineNumber = 0;
};

/// One line that is not skipped, as the grammar reads it.
struct ReadLine {
    /// The line's bytes, without its end.
    std::string_view text;
    /// The 1-based number of the line.
    std::uint32_t number = 0;
    LineSplit split;
};

/// The bytes of a language file read as its lines: the encoding, the line
/// ends and the grammar of a line. It keeps only a view of the bytes.
class LanguageFileReader {
public:
    LanguageFileReader() = default;

    /// Reads the whole file `bytes`: drops a UTF-8 byte-order mark and decides the encoding.
    explicit LanguageFileReader(std::string_view bytes);

    /// The bytes after any byte-order mark.
    std::string_view Bytes() const { return bytes_; }

    /// The encoding in which the bytes are read.
    FileEncoding Encoding() const { return encoding_; }

    /// Calls `visit(line)` with each line from `at` on that is not skipped,
    /// until `visit` returns false; `at` is then just past that line. A line
    /// ends at CR LF, a lone CR or a lone LF; an end at the very end of the
    /// bytes does not start another line, so no bytes hold no line.
    template <typename Visit> void ForEachLine(LinePosition& at, Visit&& visit) const {
        const char* const data = bytes_.data();
        const std::size_t size = bytes_.size();
        scan::LineEndScanner ends(bytes_, at.offset);
        std::size_t pos = at.offset;
        ReadLine line;
        while (pos < size) {
            ++at.lineNumber;
            const std::size_t begin = pos;
            int number = 0;
            if (const std::size_t digits = NumberedPrefix(data + begin, size - begin, number);
                digits != 0) {
                // The value follows the blank after the "=", and runs to the line end.
                const std::size_t value = begin + digits + 3;
                pos = ends.Next(value);
                const bool inRange = number >= 1 && number <= MaxTextNumber;
                line.split.kind = inRange ? LineKind::Text : LineKind::Ignored;
                line.split.number = inRange ? static_cast<std::int16_t>(number) : std::int16_t{0};
                line.split.keyBytes = std::string_view(data + begin, digits);
                line.split.keyHoldsDropped = false;
                line.split.valueBytes = std::string_view(data + value, pos - value);
            } else {
                pos = ends.Next(begin);
                const std::string_view text(data + begin, pos - begin);
                line.split = Split(text, text.find('='));
            }
            line.text = std::string_view(data + begin, pos - begin);
            if (pos < size) {
                pos += data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n' ? 2 : 1;
            }
            at.offset = pos;
            if (line.split.kind == LineKind::Skipped) {
                continue;
            }
            line.number = at.lineNumber;
            if (!visit(static_cast<const ReadLine&>(line))) {
                return;
            }
        }
    }

    /// What `line`, whose first "=" stands at `equals`, defines.
    LineSplit Split(std::string_view line, std::size_t equals) const;

    /// Decodes `bytes` into `out`, which has room for a code unit per byte (no
    /// byte yields more than one); returns how many it wrote.
    std::size_t Decode(std::string_view bytes, char16_t* out) const;

    /// Decodes `bytes` of the file.
    std::u16string Decode(std::string_view bytes) const;

    /// Decodes the key of `split` into `out` as Decode does, less the
    /// character it still holds; returns how many code units it wrote.
    std::size_t DecodeKey(const LineSplit& split, char16_t* out) const;

private:
    // The usual shape of a line, one to three digits, a blank, "=" and a
    // blank, as in "123 = Open": the length of its digits, with their value
    // in `value`, or 0 for a line of another shape, which Split reads. Such a
    // line splits without a search: its first "=" follows the digits' blank,
    // and its key is the digits. `left` counts the bytes from `line` on.
    static std::size_t NumberedPrefix(const char* line, std::size_t left, int& value) {
        // Room for the longest prefix, so that no test below reads past the end.
        if (left < 6) {
            return 0;
        }
        auto digit = [line](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(line[at])) - unsigned{'0'};
        };
        unsigned d = digit(0);
        if (d > 9) {
            return 0;
        }
        std::size_t digits = 1;
        unsigned number = d;
        if (d = digit(1); d <= 9) {
            number = number * 10 + d;
            digits = 2;
            if (d = digit(2); d <= 9) {
                number = number * 10 + d;
                digits = 3;
            }
        }
        value = static_cast<int>(number);
        return line[digits] == ' ' && line[digits + 1] == '=' && line[digits + 2] == ' ' ? digits
                                                                                         : 0;
    }

    std::string_view bytes_;
    FileEncoding encoding_ = FileEncoding::Utf8;
};

} // namespace tesmora
