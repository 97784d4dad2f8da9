#include "check/rules/Characters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace tesmora::rules {
namespace {

struct Range {
    char16_t first;
    char16_t last;
};

// The characters of the Basic Multilingual Plane above ASCII that are neither
// letters nor digits: punctuation, symbols, spaces, combining marks and the
// private use area, block by block, in the scripts that translations are
// written in. Everything else there is taken for a letter, so that a
// shortcut marker is recognised before any script we do not list.
constexpr Range NotLetterOrDigit[] = {
    {0x0080, 0x00A9}, {0x00AB, 0x00B1}, {0x00B4, 0x00B4}, {0x00B6, 0x00B8}, {0x00BB, 0x00BB},
    {0x00BF, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x02C2, 0x02C5}, {0x02D2, 0x02DF},
    {0x02E5, 0x02EB}, {0x02ED, 0x02ED}, {0x02EF, 0x036F}, {0x0375, 0x0375}, {0x037E, 0x037E},
    {0x0384, 0x0385}, {0x0387, 0x0387}, {0x03F6, 0x03F6}, {0x0482, 0x0489}, {0x055A, 0x055F},
    {0x0589, 0x058A}, {0x0591, 0x05C7}, {0x05F3, 0x05F4}, {0x0600, 0x061F}, {0x064B, 0x065F},
    {0x066A, 0x066D}, {0x0670, 0x0670}, {0x06D4, 0x06D4}, {0x06D6, 0x06E4}, {0x06E7, 0x06ED},
    {0x06FD, 0x06FE}, {0x0964, 0x0965}, {0x0970, 0x0970}, {0x0E3F, 0x0E3F}, {0x0E4F, 0x0E4F},
    {0x0E5A, 0x0E5B}, {0x10FB, 0x10FB}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x2000, 0x206F},
    {0x207A, 0x207E}, {0x208A, 0x208E}, {0x20A0, 0x20FF}, {0x2190, 0x245F}, {0x2500, 0x2775},
    {0x2794, 0x2BFF}, {0x2E00, 0x2E7F}, {0x2FF0, 0x2FFF}, {0x3000, 0x3004}, {0x3008, 0x3020},
    {0x302A, 0x3030}, {0x3036, 0x3037}, {0x303D, 0x303F}, {0x3099, 0x309C}, {0x30A0, 0x30A0},
    {0x30FB, 0x30FB}, {0xD800, 0xF8FF}, {0xFD3E, 0xFD3F}, {0xFE00, 0xFE6F}, {0xFEFF, 0xFEFF},
    {0xFF01, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFE0, 0xFFFF},
};

constexpr bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsLetterOrDigit(char16_t c) {
    if (c < 0x80) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    }
    const Range* after =
        std::upper_bound(std::begin(NotLetterOrDigit), std::end(NotLetterOrDigit), c,
                         [](char16_t unit, const Range& range) { return unit < range.first; });
    return after == std::begin(NotLetterOrDigit) || c > std::prev(after)->last;
}

} // namespace

bool IsBlankOnly(std::u16string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsBlank);
}

std::size_t CharacterLength(std::u16string_view text, std::size_t at) {
    return at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]) ? 2
                                                                                             : 1;
}

bool IsLetterOrDigitAt(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) {
        return false;
    }
    // Beyond the Basic Multilingual Plane the characters that follow a
    // marker are letters: the rarer ideographs and historic scripts.
    if (CharacterLength(text, at) == 2) {
        return true;
    }
    return IsLetterOrDigit(text[at]);
}

bool IsFullWidthPunctuation(char16_t c) {
    const bool wide = (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
    return wide && !IsLetterOrDigit(c);
}

} // namespace tesmora::rules
