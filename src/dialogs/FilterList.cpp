#include "dialogs/FilterList.h"

#include <stdexcept>

namespace tesmora::detail {

std::u16string TrimAtNul(std::u16string_view text) {
    return std::u16string(text.substr(0, text.find(u'\0')));
}

std::u16string BuildFilterList(std::u16string_view filter) {
    if (filter.size() >= FilterCounterLimit) {
        throw std::overflow_error("the filter is too long for the file dialog");
    }
    std::u16string list;
    list.reserve(filter.size() + 2);
    for (const char16_t c : filter) {
        list.push_back(c == u'|' || c == u':' ? u'\0' : c);
    }
    list.append(2, u'\0');
    return list;
}

std::u16string PickFilterPattern(std::u16string_view filterList, std::int32_t index) {
    if (filterList.empty() || index < 1) {
        return {};
    }
    constexpr auto npos = std::u16string_view::npos;
    // Each step of the walk moves one piece on; a piece without a closing NUL
    // sends it back to the start. From there the walk repeats itself, so the
    // first time round gives its period and the index can be reduced by it:
    // a huge index costs no more than one lap.
    std::size_t start = 0;
    std::int64_t remaining = index;
    std::int64_t steps = 0;
    bool reduced = false;
    for (;;) {
        const std::size_t first = filterList.find(u'\0', start);
        if (first == npos) {
            return {};
        }
        const std::size_t second = filterList.find(u'\0', first + 1);
        const std::size_t end = second == npos ? filterList.size() : second;
        if (remaining == 1) {
            return std::u16string(filterList.substr(start, end - start));
        }
        --remaining;
        ++steps;
        if (second == npos) {
            start = 0;
            if (!reduced) {
                remaining = (remaining - 1) % steps + 1;
                reduced = true;
            }
        } else {
            start = second + 1;
        }
    }
}

} // namespace tesmora::detail
