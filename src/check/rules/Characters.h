#pragma once

#include "util/ByteScan.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tesmora::rules {

/// A blank as translators type them: space, tab, no-break space, narrow no-break space.
constexpr bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

/// Whether `text` is not empty and holds blanks only.
bool IsBlankOnly(std::u16string_view text);

/// Whether `c`, beyond ASCII and not a surrogate, is a letter or a digit.
bool IsLetterOrDigitBeyondAscii(char16_t c);

/// The length in code units of the character that starts at `text[at]`.
inline std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
    const bool pair = at + 1 < text.size() && text[at] >= 0xD800 && text[at] <= 0xDBFF &&
                      text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

/// Whether the character that starts at `text[at]` is a letter or a digit, in
/// any script. A surrogate pair counts as one character: beyond the Basic
/// Multilingual Plane, the characters that follow a marker are letters, the
/// rarer ideographs and historic scripts.
inline bool IsLetterOrDigitAt(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) {
        return false;
    }
    const char16_t c = text[at];
    if (c < 0x80) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    }
    return CharacterLength(text, at) == 2 || IsLetterOrDigitBeyondAscii(c);
}

/// Whether `c` is a full-width punctuation mark or space, which carries its own
/// spacing (U+3000 to U+303F and U+FF00 to U+FFEF, letters and digits aside).
bool IsFullWidthPunctuation(char16_t c);

/// What a text holds that the rules look at, found in one pass, so that a
/// rule is asked only about the texts it may find at fault.
struct TextMarks {
    /// What a text holds, one bit each: most pairs are judged on the two
    /// texts' bits together.
    enum Mark : std::uint8_t {
        Percent = 0x01,     ///< holds a "%"
        Ampersand = 0x02,   ///< holds an "&"
        BlankOnly = 0x04,   ///< not empty and all blanks
        StartsBlank = 0x08, ///< starts with a blank
        EndsBlank = 0x10,   ///< ends with a blank
        /// Ends in what may close an ellipsis or a shortcut suffix after one.
        MayEndInEllipsis = 0x20,
        /// `percentAt` holds where the "%" stand in the text's bytes: a
        /// short stored text, read so in the same pass, for the format check.
        Marked = 0x40,
    };

    std::size_t percents = 0; ///< how many "%" it holds
    /// Bit i set where byte i of the text is a "%"; 0 unless Marked.
    std::uint64_t percentAt = 0;
    std::uint8_t marks = 0; ///< its Mark bits

    /// Whether the text has `mark`.
    bool Has(Mark mark) const { return (marks & mark) != 0; }
};

/// How many bits `bits` has set, one step a bit: the "%" of a text are few,
/// and the processors that the program runs on may lack a count instruction.
constexpr std::size_t CountBits(std::uint64_t bits) {
    std::size_t count = 0;
    for (; bits != 0; bits &= bits - 1) {
        ++count;
    }
    return count;
}

/// The marks of `text`. Inline, as the check asks for them on every text.
inline TextMarks MarksOf(std::u16string_view text) {
    TextMarks marks;
    if (text.empty()) {
        return marks;
    }
    // Counted rather than searched, many code units a step: the check asks
    // this of every text, and the variables check uses the count.
    const scan::UnitCounts counts = scan::CountUnits(text, u'%', u'&');
    marks.percents = counts.first;
    const bool startsBlank = IsBlank(text.front());
    const char16_t last = text.back();
    const bool endsBlank = IsBlank(last);
    const bool mayEndInEllipsis =
        endsBlank || last == u'.' || last == u'\u2026' || last == u')' || last == u'\uFF09';
    marks.marks = static_cast<std::uint8_t>(
        (counts.first != 0 ? TextMarks::Percent : 0) |
        (counts.second != 0 ? TextMarks::Ampersand : 0) |
        (startsBlank && IsBlankOnly(text) ? TextMarks::BlankOnly : 0) |
        (startsBlank ? TextMarks::StartsBlank : 0) | (endsBlank ? TextMarks::EndsBlank : 0) |
        (mayEndInEllipsis ? TextMarks::MayEndInEllipsis : 0));
    return marks;
}

/// Reads the marks of a text off the `bytes` of a file in UTF-8 or
/// Windows-1252 into `marks`, without decoding them: "%" and "&" are ASCII,
/// the same bytes in both, and no byte of a longer character is ASCII. Only
/// a text whose first and last bytes are ASCII, and that starts with no
/// blank, is read so; false for any other, whose units are wanted. A short
/// one comes Marked.
[[gnu::always_inline]] inline bool MarksOfBytes(std::string_view bytes, TextMarks& marks) {
    if (bytes.empty()) {
        marks = TextMarks{};
        return true;
    }
    const auto first = static_cast<unsigned char>(bytes.front());
    const auto last = static_cast<unsigned char>(bytes.back());
    // A text that starts blank may be blanks only, of which some are no ASCII.
    if (first >= 0x80 || last >= 0x80 || first == ' ' || first == '\t') {
        return false;
    }
    const bool endsBlank = last == ' ' || last == '\t';
    unsigned found = endsBlank ? TextMarks::EndsBlank | TextMarks::MayEndInEllipsis
                     : last == '.' || last == ')' ? TextMarks::MayEndInEllipsis
                                                  : 0;
    if (bytes.size() <= scan::PlacedBytes) {
        // The usual text: its "%" placed as they are counted, so that the
        // format check need not look for them again.
        const scan::BytePlaces placed = scan::PlaceBytes(bytes, '%', '&');
        marks.percentAt = placed.places;
        marks.percents = CountBits(placed.places);
        found |= TextMarks::Marked | (placed.holdsOther ? TextMarks::Ampersand : 0);
    } else {
        const scan::UnitCounts counts = scan::CountBytes(bytes, '%', '&');
        marks.percentAt = 0;
        marks.percents = counts.first;
        found |= counts.second != 0 ? TextMarks::Ampersand : 0;
    }
    found |= marks.percents != 0 ? TextMarks::Percent : 0;
    marks.marks = static_cast<std::uint8_t>(found);
    return true;
}

} // namespace tesmora::rules
