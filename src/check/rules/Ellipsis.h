#pragma once

#include "check/TextSpan.h"
#include "model/TextView.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tesmora::rules {

/// The ellipsis that ends `text`, "..." or "…", past trailing blanks and a
/// shortcut suffix such as "(&F)"; none when `text` ends otherwise. A stored
/// text is read `pieceBytes` bytes at a time.
std::optional<TextSpan> EndingEllipsis(const TextView& text,
                                       std::size_t pieceBytes = TextReader::PieceBytes);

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
EllipsisCheck CheckEllipsis(const TextView& reference, const TextView& translation,
                            std::size_t pieceBytes = TextReader::PieceBytes);

} // namespace tesmora::rules
