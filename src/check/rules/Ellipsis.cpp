#include "check/rules/Ellipsis.h"

#include "check/rules/Accelerators.h"
#include "check/rules/Characters.h"

#include <cstdint>

namespace tesmora::rules {
namespace {

std::u16string_view WithoutTrailingBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::optional<TextSpan> EndingEllipsis(std::u16string_view text) {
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

EllipsisCheck CheckEllipsis(std::u16string_view reference, std::u16string_view translation) {
    EllipsisCheck check;
    check.expected = EndingEllipsis(reference).has_value();
    const std::optional<TextSpan> found = EndingEllipsis(translation);
    check.found = found.has_value();
    check.fault = check.expected != check.found;
    if (check.fault) {
        check.span = found;
    }
    return check;
}

} // namespace tesmora::rules
