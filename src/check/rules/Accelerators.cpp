#include "check/rules/Accelerators.h"

#include "check/rules/Characters.h"

namespace tesmora::rules {
namespace {

// Walks the markers of `text`, handing each to `visit` until it returns false.
template <typename Visit> void ForEachMarker(std::u16string_view text, Visit visit) {
    for (std::size_t at = text.find(u'&'); at != std::u16string_view::npos;
         at = text.find(u'&', at)) {
        if (at + 1 < text.size() && text[at + 1] == u'&') {
            at += 2;
            continue;
        }
        if (IsLetterOrDigitAt(text, at + 1)) {
            const std::size_t length = 1 + CharacterLength(text, at + 1);
            if (!visit(
                    TextSpan{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length)})) {
                return;
            }
            at += length;
        } else {
            ++at;
        }
    }
}

} // namespace

std::vector<TextSpan> AcceleratorMarkers(std::u16string_view text) {
    std::vector<TextSpan> markers;
    ForEachMarker(text, [&](TextSpan marker) {
        markers.push_back(marker);
        return true;
    });
    return markers;
}

std::u16string_view ShortcutLetter(std::u16string_view text) {
    std::u16string_view letter;
    ForEachMarker(text, [&](TextSpan marker) {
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
    const std::size_t letter = text[end - 3] == u'&' ? end - 2 : end - 3;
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

AcceleratorCheck CheckAccelerators(std::u16string_view reference, std::u16string_view translation) {
    AcceleratorCheck check;
    ForEachMarker(reference, [&](TextSpan) {
        ++check.expected;
        return true;
    });
    // A translation may add a marker where the reference has none: harmless.
    const std::int64_t allowed = check.expected == 0 ? 1 : check.expected;
    ForEachMarker(translation, [&](TextSpan marker) {
        if (check.found == allowed && !check.span) {
            check.span = marker;
        }
        ++check.found;
        return true;
    });
    check.fault = check.expected == 0 ? check.found > 1 : check.found != check.expected;
    return check;
}

} // namespace tesmora::rules
