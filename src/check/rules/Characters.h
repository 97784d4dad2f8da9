#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
    bool percent = false;   ///< holds a "%"
    bool ampersand = false; ///< holds an "&"
    bool blankOnly = false; ///< not empty and all blanks
    bool startsBlank = false;
    bool endsBlank = false;
    /// Ends in what may close an ellipsis or a shortcut suffix after one.
    bool mayEndInEllipsis = false;
};

/// The marks of `text`. Inline, as the check asks for them on every text.
inline TextMarks MarksOf(std::u16string_view text) {
    TextMarks marks;
    if (text.empty()) {
        return marks;
    }
    // Four code units at a time: a lane equals the sought unit when that
    // lane of the exclusive or is zero.
    constexpr std::uint64_t Ones = 0x0001000100010001;
    constexpr std::uint64_t Highs = 0x8000800080008000;
    constexpr std::uint64_t Percents = 0x0025002500250025;
    constexpr std::uint64_t Ampersands = 0x0026002600260026;
    auto anyLane = [](std::uint64_t units, std::uint64_t sought) {
        const std::uint64_t x = units ^ sought;
        return ((x - Ones) & ~x & Highs) != 0;
    };
    bool percent = false;
    bool ampersand = false;
    std::size_t at = 0;
    for (; at + 4 <= text.size(); at += 4) {
        std::uint64_t units;
        std::memcpy(&units, text.data() + at, sizeof units);
        percent = percent || anyLane(units, Percents);
        ampersand = ampersand || anyLane(units, Ampersands);
    }
    for (; at < text.size(); ++at) {
        percent = percent || text[at] == u'%';
        ampersand = ampersand || text[at] == u'&';
    }
    marks.percent = percent;
    marks.ampersand = ampersand;
    marks.startsBlank = IsBlank(text.front());
    marks.blankOnly = marks.startsBlank && IsBlankOnly(text);
    const char16_t last = text.back();
    marks.endsBlank = IsBlank(last);
    marks.mayEndInEllipsis =
        marks.endsBlank || last == u'.' || last == u'\u2026' || last == u')' || last == u'\uFF09';
    return marks;
}

} // namespace tesmora::rules
