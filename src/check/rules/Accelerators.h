#pragma once

#include "check/TextSpan.h"
#include "model/TextView.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tesmora::rules {

/// The keyboard shortcut markers of `text`: each "&" followed by a letter or
/// a digit, in any script, spanning both. "&&" is a literal ampersand, as is
/// an "&" before anything else or at the end.
std::vector<TextSpan> AcceleratorMarkers(std::u16string_view text);

/// The shortcut letter of `text`, the one after its first marker (two code
/// units beyond the Basic Multilingual Plane); empty when it has none.
std::u16string_view ShortcutLetter(std::u16string_view text);

/// Where the shortcut suffix that ends `text` starts, such as " (&F)" in
/// "Fichier (&F)", blanks before it included; none when `text` ends otherwise.
std::optional<std::size_t> ShortcutSuffixStart(std::u16string_view text);

/// The verdict on a translation's shortcut markers.
struct AcceleratorCheck {
    bool fault = false;
    std::int64_t expected = 0; ///< the reference's markers
    std::int64_t found = 0;    ///< the translation's markers
    /// The first marker of the translation too many; none when it lost one.
    std::optional<TextSpan> span;
};

/// Checks the markers of `translation` against those of `reference`: as many
/// where the reference has any, at most one where it has none. A stored text
/// is read `pieceBytes` bytes at a time.
AcceleratorCheck CheckAccelerators(const TextView& reference, const TextView& translation,
                                   std::size_t pieceBytes = TextReader::PieceBytes);

} // namespace tesmora::rules
