#pragma once

#include "check/TextSpan.h"

#include <optional>
#include <string_view>

namespace tesmora::rules {

/// The ellipsis that ends `text`, "..." or "…", past trailing blanks and a
/// shortcut suffix such as "(&F)"; none when `text` ends otherwise.
std::optional<TextSpan> EndingEllipsis(std::u16string_view text);

/// The verdict on the ellipsis of a menu item, whose text ends in one when it opens a dialog.
struct EllipsisCheck {
    bool fault = false;
    bool expected = false; ///< the reference ends in an ellipsis
    bool found = false;    ///< the translation does
    /// The translation's ellipsis that the reference lacks; none when it is
    /// the translation that lacks one.
    std::optional<TextSpan> span;
};

/// Checks that exactly both or neither of the two texts end in an ellipsis.
EllipsisCheck CheckEllipsis(std::u16string_view reference, std::u16string_view translation);

} // namespace tesmora::rules
