#pragma once

#include "check/TextSpan.h"
#include "model/TextView.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::rules {

/// The type of the argument that a C conversion takes: its length modifier
/// and its class, written as the conversion letter that leads the class
/// ("d" for d and i; "u" for o, u, x and X; "f" for the floating ones; "c",
/// "s", "p" and "n"). A "*" width or precision takes an "int", class "d".
struct ArgumentType {
    std::u16string_view length; ///< "", "hh", "h", "l", "ll", "L", "j", "z" or "t"
    char16_t kind = u'd';

    friend bool operator==(const ArgumentType&, const ArgumentType&) = default;
};

/// One C conversion of a text, `%[n$][flags][width][.prec][length]conv`.
struct Conversion {
    TextSpan span;               ///< the whole conversion in the text
    ArgumentType type;           ///< the type of its value
    char16_t letter = u'd';      ///< its conversion letter as written
    std::uint32_t value = 0;     ///< the 1-based argument of its value
    std::uint32_t width = 0;     ///< the argument of a "*" width; 0 when none
    std::uint32_t precision = 0; ///< the argument of a "*" precision; 0 when none
};

/// What the "%" signs of a text make of it.
struct FormatText {
    std::vector<Conversion> conversions; ///< its variables, in text order
    /// The "%" signs that start no conversion (nor "%%").
    std::vector<TextSpan> strays;
    /// Whether it is a format text: at least one conversion, and no stray "%".
    bool IsFormat() const { return !conversions.empty() && strays.empty(); }
};

/// Reads the conversions of `text`; "%%" is a literal "%".
FormatText ReadFormat(std::u16string_view text);

/// The verdict on the arguments that a translation's conversions take.
struct FormatCheck {
    /// Whether the reference is a format text, so that the check applies.
    bool applies = false;
    bool fault = false;
    /// The two argument lists, such as "%d, %s"; a stray "%" of the translation
    /// ends its list as "%". Filled only for a fault.
    std::u16string expected;
    std::u16string found;
    /// The translation's conversion or "%" at fault; none when it lacks one.
    std::optional<TextSpan> span;
};

/// Checks that `translation` takes the same arguments as `reference`, a
/// format text: the same count and the same type at each position, which
/// positional arguments (`%2$s %1$d`) may reorder. Flags, width and
/// precision may differ. Does not apply when `reference` is no format text.
/// A stored text is read `pieceBytes` bytes at a time.
FormatCheck CheckFormat(const TextView& reference, const TextView& translation,
                        std::size_t pieceBytes = TextReader::PieceBytes);

} // namespace tesmora::rules
