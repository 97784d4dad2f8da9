#include "check/rules/MetadataNames.h"

#include "check/rules/Characters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace tesmora::rules {
namespace {

constexpr std::array<std::u16string_view, 4> Names = {u"language", u"translator", u"version",
                                                      u"date"};

// The longest name that may still be two edits from a name that is read.
constexpr std::size_t LongestClose = 12;

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

} // namespace

std::span<const std::u16string_view> ReadMetadataNames() {
    return Names;
}

std::size_t EditDistance(std::u16string_view a, std::u16string_view b) {
    // Three rows of the table, two back for the swaps; on the stack for the
    // short names that the check compares, so that a file of a million
    // metadata lines costs no allocation.
    constexpr std::size_t Room = 0x20;
    std::array<std::size_t, Room * 3> small;
    std::vector<std::size_t> large;
    std::size_t* rows = small.data();
    const std::size_t width = b.size() + 1;
    if (width > Room) {
        large.resize(width * 3);
        rows = large.data();
    }
    std::size_t* before = rows;
    std::size_t* previous = rows + width;
    std::size_t* current = rows + 2 * width;
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t replace = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::optional<std::u16string_view> IntendedMetadataName(const TextView& name,
                                                        std::size_t pieceBytes) {
    // Folded without blanks and capitals; a name that folding leaves as it
    // was and that is read is no misspelling.
    std::array<char16_t, LongestClose> buffer;
    std::size_t length = 0;
    bool changed = false;
    TextReader reader(name, pieceBytes);
    for (std::u16string_view piece = reader.Next(); !piece.empty(); piece = reader.Next()) {
        for (const char16_t c : piece) {
            if (IsBlank(c)) {
                changed = true;
                continue;
            }
            if (length == LongestClose) {
                return std::nullopt;
            }
            const char16_t lower = Lower(c);
            changed = changed || lower != c;
            buffer[length++] = lower;
        }
    }
    const std::u16string_view folded(buffer.data(), length);
    if (!changed && std::find(Names.begin(), Names.end(), folded) != Names.end()) {
        return std::nullopt;
    }
    std::optional<std::u16string_view> intended;
    std::size_t closest = LongestClose;
    for (const std::u16string_view candidate : Names) {
        const std::size_t allowed = candidate.size() <= 4 ? 1 : 2;
        // The lengths alone may rule a name out.
        if (folded.size() + allowed < candidate.size() ||
            folded.size() > candidate.size() + allowed) {
            continue;
        }
        const std::size_t distance = EditDistance(folded, candidate);
        if (distance <= allowed && distance < closest) {
            intended = candidate;
            closest = distance;
        }
    }
    return intended;
}

} // namespace tesmora::rules
