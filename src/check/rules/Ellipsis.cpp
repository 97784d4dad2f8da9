/*
 * Finds the ellipsis that closes a text and checks that reference and translation agree on having
 * one. EndingEllipsisOf peels the text from its end, and CheckEllipsis compares only whether each
 * side has a match, so "..." and the single character count as equal.
 */
#include "check/rules/Ellipsis.h"

#include "check/rules/Accelerators.h"
#include "check/rules/Characters.h"
#include "check/rules/TextEnds.h"

#include <cstdint>

namespace tesmora::rules {
namespace {

std::u16string_view WithoutTrailingBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<TextSpan> EndingEllipsisOf(std::u16string_view text) {
    // Blanks go first, because ShortcutSuffixStart expects the closing bracket as the last unit.
    // "Open... (&O) " becomes "Open... (&O)", then "Open...", which gives {4, 3}; cutting only the
    // tail keeps offsets valid.
    text = WithoutTrailingBlanks(text);
    if (const std::optional<std::size_t> suffix = ShortcutSuffixStart(text)) {
        text = WithoutTrailingBlanks(text.substr(0, *suffix));
    }
    const auto end = static_cast<std::uint32_t>(text.size());
    if (text.ends_with(u"...")) {
        return TextSpan{end - 3, 3};
    }
    if (text.ends_with(u'\u2026')) {
        return TextSpan{end - 1, 1};
    }
    return std::nullopt;
}

} // namespace

std::optional<TextSpan> EndingEllipsis(const TextView& text, std::size_t pieceBytes) {
    if (text.IsDecoded()) {
        return EndingEllipsisOf(text.Units());
    }
    const TextEnds ends(text, pieceBytes);
    const std::optional<TextSpan> found = EndingEllipsisOf(ends.Units());
    return found ? std::optional<TextSpan>(ends.InText(*found)) : std::nullopt;
}

EllipsisCheck CheckEllipsis(const TextView& reference, const TextView& translation,
                            std::size_t pieceBytes) {
    EllipsisCheck check;
    check.expected = EndingEllipsis(reference, pieceBytes).has_value();
    const std::optional<TextSpan> found = EndingEllipsis(translation, pieceBytes);
    check.found = found.has_value();
    check.fault = check.expected != check.found;
    if (check.fault) {
        // Stays empty when the reference alone has the ellipsis, as `found` is then empty.
        check.span = found;
    }
    return check;
}

} // namespace tesmora::rules
