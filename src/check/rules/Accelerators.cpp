/*
 * Finds "&" shortcut markers and compares a translation's with its reference's. One walk,
 * ForEachMarker, decides what a marker is; listing, counting and taking the first differ only in
 * the callback they hand it. The walk takes any suitable cursor, so decoded texts and texts read
 * in pieces follow the same rules. ShortcutSuffixStart works backwards from the end instead and
 * needs no walk.
 */
#include "check/rules/Accelerators.h"

#include "check/rules/Characters.h"
#include "check/rules/UnitCursor.h"

namespace tesmora::rules {
namespace {

// Walks the markers of the text under `text`, handing each to `visit` until
// it returns false. A marker looks three units ahead at most: "&", and a
// letter of one or two.
template <typename Cursor, typename Visit> void ForEachMarker(Cursor& text, Visit visit) {
    while (text.Find(u'&')) {
        const std::u16string_view ahead = text.Ahead(3);
        // The pair is passed over whole, so its second "&" cannot start a marker: "&&F" has none,
        // while "&&&F" has one at unit 2.
        if (ahead.size() > 1 && ahead[1] == u'&') {
            text.Advance(2);
            continue;
        }
        if (IsLetterOrDigitAt(ahead, 1)) {
            const std::size_t length = 1 + CharacterLength(ahead, 1);
            if (!visit(TextSpan{static_cast<std::uint32_t>(text.Offset()),
                                static_cast<std::uint32_t>(length)})) {
                return;
            }
            text.Advance(length);
        } else {
            text.Advance(1);
        }
    }
}

template <typename Visit> void ForEachMarkerOf(std::u16string_view text, Visit visit) {
    ViewCursor cursor(text);
    ForEachMarker(cursor, visit);
}

template <typename Text>
AcceleratorCheck CheckAcceleratorsOf(const Text& reference, const Text& translation) {
    AcceleratorCheck check;
    auto expected = CursorOf(reference);
    ForEachMarker(expected, [&](TextSpan) {
        ++check.expected;
        return true;
    });
    // A translation may add a marker where the reference has none: harmless.
    const std::int64_t allowed = check.expected == 0 ? 1 : check.expected;
    auto found = CursorOf(translation);
    ForEachMarker(found, [&](TextSpan marker) {
        // The count does not yet include this marker, so it equals `allowed` at the first one too
        // many: with one expected, "&A&B" gives the span {2, 2}.
        if (check.found == allowed && !check.span) {
            check.span = marker;
        }
        ++check.found;
        return true;
    });
    check.fault = check.expected == 0 ? check.found > 1 : check.found != check.expected;
    return check;
}

} // namespace

std::vector<TextSpan> AcceleratorMarkers(std::u16string_view text) {
    std::vector<TextSpan> markers;
    ForEachMarkerOf(text, [&](TextSpan marker) {
        markers.push_back(marker);
        return true;
    });
    return markers;
}

std::u16string_view ShortcutLetter(std::u16string_view text) {
    std::u16string_view letter;
    ForEachMarkerOf(text, [&](TextSpan marker) {
        letter = text.substr(marker.start + 1, marker.length - 1);
        return false;
    });
    return letter;
}

std::optional<std::size_t> ShortcutSuffixStart(std::u16string_view text) {
    // "(&F)" or its full-width form "（&F）", with a letter or digit of any script.
    const std::size_t end = text.size();
    if (end < 4 || (text[end - 1] != u')' && text[end - 1] != u'\uFF09')) {
        return std::nullopt;
    }
    // The letter takes one unit or a surrogate pair. In "Fichier (&F)", 12 units long, the "&" is
    // at 9 and the letter at 10; the result is 7, the blank before the bracket.
    const std::size_t letter = text[end - 3] == u'&' ? end - 2 : end - 3;
    // `letter < 2` must be tested first: a four-unit text without "&" at 1 gives 1 here, and
    // `letter - 2` would wrap around.
    if (letter < 2 || text[letter - 1] != u'&' ||
        (text[letter - 2] != u'(' && text[letter - 2] != u'\uFF08') ||
        CharacterLength(text, letter) != end - 1 - letter || !IsLetterOrDigitAt(text, letter)) {
        return std::nullopt;
    }
    std::size_t start = letter - 2;
    while (start > 0 && IsBlank(text[start - 1])) {
        --start;
    }
    return start;
}

AcceleratorCheck CheckAccelerators(const TextView& reference, const TextView& translation,
                                   std::size_t pieceBytes) {
    if (reference.IsDecoded() && translation.IsDecoded()) {
        return CheckAcceleratorsOf(reference.Units(), translation.Units());
    }
    // One undecoded text sends both through Pieces, as CheckAcceleratorsOf takes a single type for
    // the two.
    return CheckAcceleratorsOf(Pieces{reference, pieceBytes}, Pieces{translation, pieceBytes});
}

} // namespace tesmora::rules
