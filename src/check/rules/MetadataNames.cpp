#include "check/rules/MetadataNames.h"

#include "check/rules/Characters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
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
    // Three rows of the table: two back for the swaps.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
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

std::optional<std::u16string_view> IntendedMetadataName(std::u16string_view name) {
    if (std::find(Names.begin(), Names.end(), name) != Names.end()) {
        return std::nullopt;
    }
    std::u16string folded;
    for (const char16_t c : name) {
        if (!IsBlank(c)) {
            folded.push_back(Lower(c));
        }
        if (folded.size() > LongestClose) {
            return std::nullopt;
        }
    }
    std::optional<std::u16string_view> intended;
    std::size_t closest = LongestClose;
    for (const std::u16string_view candidate : Names) {
        const std::size_t allowed = candidate.size() <= 4 ? 1 : 2;
        const std::size_t distance = EditDistance(folded, candidate);
        if (distance <= allowed && distance < closest) {
            intended = candidate;
            closest = distance;
        }
    }
    return intended;
}

} // namespace tesmora::rules
