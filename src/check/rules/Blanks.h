#pragma once

#include "check/TextSpan.h"
#include "model/TextView.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tesmora::rules {

/// Whether `translation` of a `reference` that is not blank holds nothing but
/// blanks: an empty menu item, not a translation.
bool IsBlankTranslation(std::u16string_view reference, std::u16string_view translation);

/// The verdict on the blanks at the two ends of a translation.
struct WhitespaceCheck {
    bool fault = false;
    bool start = false; ///< the texts differ at their start
    bool end = false;   ///< the texts differ at their end
    /// The translation's blanks that the reference lacks, at the first end
    /// that differs; none when it is the translation that lacks them.
    std::optional<TextSpan> span;
};

/// Checks that `translation` starts with a blank exactly when `reference`
/// does, and ends with one exactly when it does. A translation that ends in
/// full-width punctuation or a shortcut suffix such as " (&R)" matches a
/// reference that ends in a blank: those carry their own space. A stored
/// text is read `pieceBytes` bytes at a time.
WhitespaceCheck CheckWhitespace(const TextView& reference, const TextView& translation,
                                std::size_t pieceBytes = TextReader::PieceBytes);

} // namespace tesmora::rules
