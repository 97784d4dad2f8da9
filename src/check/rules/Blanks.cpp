/*
 * Compares the blanks at the two ends of a translation with those of its reference, and tells when
 * a translation is nothing but blanks. The comparison works on plain views: decoded texts are
 * passed whole, others as the units that TextEnds gives, whose span is then mapped back to the
 * text.
 */
#include "check/rules/Blanks.h"

#include "check/rules/Accelerators.h"
#include "check/rules/Characters.h"
#include "check/rules/TextEnds.h"

#include <cstdint>

namespace tesmora::rules {
namespace {

bool StartsBlank(std::u16string_view text) {
    return !text.empty() && IsBlank(text.front());
}
bool EndsBlank(std::u16string_view text) {
    return !text.empty() && IsBlank(text.back());
}

// Whether the end of `text` carries its own space.
bool EndsSpaced(std::u16string_view text) {
    return EndsBlank(text) || (!text.empty() && IsFullWidthPunctuation(text.back())) ||
           ShortcutSuffixStart(text).has_value();
}

TextSpan Leading(std::u16string_view text) {
    std::uint32_t length = 0;
    while (length < text.size() && IsBlank(text[length])) {
        ++length;
    }
    return {0, length};
}

TextSpan Trailing(std::u16string_view text) {
    std::size_t start = text.size();
    while (start > 0 && IsBlank(text[start - 1])) {
        --start;
    }
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text.size() - start)};
}

WhitespaceCheck CheckWhitespaceOf(std::u16string_view reference, std::u16string_view translation) {
    WhitespaceCheck check;
    // A blank reference or translation is not a text with two ends.
    if (IsBlankOnly(reference) || IsBlankOnly(translation) || reference.empty() ||
        translation.empty()) {
        return check;
    }
    check.start = StartsBlank(reference) != StartsBlank(translation);
    // The two directions are not alike: a reference ending in a blank accepts a full-width mark or
    // a shortcut suffix in its place, but one without a blank rejects only a real blank in the
    // translation.
    check.end = EndsBlank(reference) ? !EndsSpaced(translation) : EndsBlank(translation);
    check.fault = check.start || check.end;
    if (check.start && StartsBlank(translation)) {
        // The start takes precedence. If it differs because the translation lacks the blank, no
        // span is set, even when the end has a blank too many.
        check.span = Leading(translation);
    } else if (!check.start && check.end && EndsBlank(translation)) {
        // For the reference "Open" and a translation "Ouvrir" followed by two spaces, this is {6,
        // 2}.
        check.span = Trailing(translation);
    }
    return check;
}

} // namespace

bool IsBlankTranslation(std::u16string_view reference, std::u16string_view translation) {
    // An empty translation gives false here, since IsBlankOnly needs at least one blank.
    return !reference.empty() && !IsBlankOnly(reference) && IsBlankOnly(translation);
}

WhitespaceCheck CheckWhitespace(const TextView& reference, const TextView& translation,
                                std::size_t pieceBytes) {
    if (reference.IsDecoded() && translation.IsDecoded()) {
        return CheckWhitespaceOf(reference.Units(), translation.Units());
    }
    const TextEnds ends(translation, pieceBytes);
    WhitespaceCheck check =
        CheckWhitespaceOf(TextEnds(reference, pieceBytes).Units(), ends.Units());
    if (check.span) {
        check.span = ends.InText(*check.span);
    }
    return check;
}

} // namespace tesmora::rules
