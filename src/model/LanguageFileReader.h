#pragma once

#include "model/NumericKey.h"
#include "util/ByteScan.h"
#include "util/TextCodec.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    /// Where the line starts in the file's bytes.
    std::size_t offset = 0;
    /// The 1-based number of the line.
    std::uint32_t number = 0;
    LineSplit split;
};

/// The bytes of a language file read as its lines: the encoding, the line
/// ends and the grammar of a line. It keeps only a view of the bytes.
class LanguageFileReader {
public:
    LanguageFileReader() = default;

    /// The whole file `bytes`, less a UTF-8 byte-order mark. After such a
    /// mark the encoding is UTF-8; otherwise ReadAll decides it.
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
        Walk<false>(at, visit, nullptr);
    }

    /// Calls `visit(line)` with each line that is not skipped, from the
    /// first, as ForEachLine does, and decides the encoding on the way:
    /// UTF-8 for well-formed UTF-8, Windows-1252 for anything else. The
    /// bytes are read once. False in the rare case where `visit` must forget
    /// the lines and take them again from ForEachLine: a line split beside a
    /// character beyond ASCII as UTF-8 splits it, before an ill-formed one.
    template <typename Visit> bool ReadAll(Visit&& visit) {
        LinePosition at;
        if (!deciding_) {
            Walk<false>(at, visit, nullptr);
            return true;
        }
        deciding_ = false;
        Deciding deciding{&encoding_};
        Walk<true>(at, visit, &deciding);
        return encoding_ == FileEncoding::Utf8 || !deciding.splitAsUtf8;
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
    // and its key is the digits. The line has PrefixRoom bytes.
    // The bytes that NumberedPrefix reads: the longest prefix, and the word
    // read after its digits.
    static constexpr std::size_t PrefixRoom = 7;
    static std::size_t NumberedPrefix(const char* line, unsigned& value) {
        auto digit = [line](std::size_t at) {
            return static_cast<unsigned>(static_cast<unsigned char>(line[at])) - unsigned{'0'};
        };
        unsigned number = digit(0);
        if (number > 9) {
            return 0;
        }
        std::size_t digits = 1;
        if (unsigned d = digit(1); d <= 9) {
            number = number * 10 + d;
            digits = 2;
            if (d = digit(2); d <= 9) {
                number = number * 10 + d;
                digits = 3;
            }
        }
        // " = " after the digits, in one read; the first byte is the word's lowest.
        static_assert(std::endian::native == std::endian::little);
        std::uint32_t after = 0;
        std::memcpy(&after, line + digits, sizeof after);
        constexpr std::uint32_t BlankEqualsBlank = 0x203D20;
        if ((after & 0xFFFFFF) != BlankEqualsBlank) {
            return 0;
        }
        value = number;
        return digits;
    }

    // What a walk that decides the encoding knows so far.
    struct Deciding {
        // The reader's own, which turns to Windows-1252 at the first
        // ill-formed character.
        FileEncoding* encoding;
        // A line was split beside a character beyond ASCII while the
        // encoding still stood at UTF-8.
        bool splitAsUtf8 = false;
    };

    // ForEachLine's walk; one that decides the encoding (`Decide`) checks
    // the characters beyond ASCII of each block before its lines are read.
    template <bool Decide, typename Visit>
    void Walk(LinePosition& at, Visit& visit, Deciding* deciding) const {
        const char* const data = bytes_.data();
        const std::size_t size = bytes_.size();
        // Lines that start before it have room for the usual prefix and the
        // word read after it.
        const std::size_t roomyBefore = size > PrefixRoom ? size - PrefixRoom + 1 : 0;
        // Kept apart from `at` until the walk stops, so that they stay in
        // registers while `visit` writes elsewhere.
        std::size_t begin = at.offset;
        std::uint32_t lineNumber = at.lineNumber;
        // When deciding: the bytes before it are checked, as a character may
        // reach into the next block.
        [[maybe_unused]] std::size_t checked = 0;
        // Reads the line from `begin` to `end`; false once `visit` stops the walk.
        auto read = [&](std::size_t end) __attribute__((always_inline)) {
            ++lineNumber;
            unsigned number = 0;
            const std::size_t digits =
                begin < roomyBefore ? NumberedPrefix(data + begin, number) : 0;
            if (digits == 0) [[unlikely]] {
                return ReadOtherLine(begin, end, lineNumber, visit, deciding);
            }
            // The usual prefix holds no line end, so the line is long enough
            // for it, and the value follows the blank after its "=".
            const std::size_t value = begin + digits + 3;
            const bool inRange = number - 1 < unsigned{MaxTextNumber};
            ReadLine line;
            line.text = std::string_view(data + begin, end - begin);
            line.offset = begin;
            line.number = lineNumber;
            line.split.kind = inRange ? LineKind::Text : LineKind::Ignored;
            line.split.number = inRange ? static_cast<std::int16_t>(number) : std::int16_t{0};
            line.split.keyBytes = std::string_view(data + begin, digits);
            line.split.valueBytes = std::string_view(data + value, end - value);
            return visit(static_cast<const ReadLine&>(line));
        };
        // Block by block, each line end in turn; a line may span many blocks.
        for (std::size_t base = begin - begin % scan::LineEndBlock; base < size;
             base += scan::LineEndBlock) {
            const scan::BlockMarks marks = scan::MarkBlock<Decide>(data + base, size - base);
            if constexpr (Decide) {
                // The characters beyond ASCII, checked before the lines that
                // end in the block are read, in the encoding found so far.
                if (marks.high != 0 && encoding_ == FileEncoding::Utf8) {
                    std::uint64_t high = marks.high;
                    if (checked > base) [[unlikely]] {
                        high &= ~std::uint64_t{0} << (checked - base);
                    }
                    const std::size_t reach = text::CheckMarkedUtf8({data, size}, base, high);
                    if (reach == std::string_view::npos) [[unlikely]] {
                        *deciding->encoding = FileEncoding::Windows1252;
                    } else if (reach > checked) {
                        checked = reach;
                    }
                }
            }
            std::uint64_t ends = marks.lineEnds;
            if (begin > base) {
                ends &= ~std::uint64_t{0} << (begin - base);
            }
            while (ends != 0) {
                const std::size_t end = base + static_cast<unsigned>(std::countr_zero(ends));
                ends &= ends - 1;
                std::size_t next = end + 1;
                if (data[end] == '\r') {
                    if (next < size && data[next] == '\n') {
                        // Its mark is the next one, or in the next block.
                        ends &= ends - 1;
                        ++next;
                    }
                } else if (data[end] != '\n') {
                    // A control character below CR, inside the line.
                    continue;
                }
                const bool goOn = read(end);
                begin = next;
                if (!goOn) {
                    at = {begin, lineNumber};
                    return;
                }
            }
        }
        // The last line may have no end; an end at the very end starts no line.
        if (begin < size) {
            read(size);
            begin = size;
        }
        at = {begin, lineNumber};
    }

    // A line of another shape than the usual: Split reads it, and `visit`
    // sees it unless it is skipped. Out of the walk, which it would slow.
    template <typename Visit>
    [[gnu::noinline]] bool ReadOtherLine(std::size_t begin, std::size_t end,
                                         std::uint32_t lineNumber, Visit& visit,
                                         Deciding* deciding) const {
        ReadLine line;
        line.text = bytes_.substr(begin, end - begin);
        line.offset = begin;
        line.number = lineNumber;
        const std::size_t equals = line.text.find('=');
        line.split = Split(line.text, equals);
        if (deciding != nullptr && encoding_ == FileEncoding::Utf8 &&
            SplitBesideHighByte(line.text, equals)) {
            deciding->splitAsUtf8 = true;
        }
        return line.split.kind == LineKind::Skipped || visit(static_cast<const ReadLine&>(line));
    }
    // Whether a byte beyond ASCII stands on either side of the "=" at `equals`.
    static bool SplitBesideHighByte(std::string_view line, std::size_t equals);

    std::string_view bytes_;
    // UTF-8 until a walk that decides the encoding finds otherwise.
    FileEncoding encoding_ = FileEncoding::Utf8;
    bool deciding_ = false;
};

} // namespace tesmora
