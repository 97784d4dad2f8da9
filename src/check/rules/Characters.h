#pragma once

#include <string_view>

namespace tesmora::rules {

/// A blank as translators type them: space, tab, no-break space, narrow no-break space.
constexpr bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

/// Whether `text` is not empty and holds blanks only.
bool IsBlankOnly(std::u16string_view text);

/// Whether the character that starts at `text[at]` is a letter or a digit, in
/// any script. A surrogate pair counts as one character.
bool IsLetterOrDigitAt(std::u16string_view text, std::size_t at);

/// The length in code units of the character that starts at `text[at]`.
std::size_t CharacterLength(std::u16string_view text, std::size_t at);

/// Whether `c` is a full-width punctuation mark or space, which carries its own
/// spacing (U+3000 to U+303F and U+FF00 to U+FFEF, letters and digits aside).
bool IsFullWidthPunctuation(char16_t c);

} // namespace tesmora::rules
