#pragma once

#include "check/TextSpan.h"
#include "model/TextView.h"
#include "util/ByteScan.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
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

/// The arguments that a text's conversions take, as a finding shows them:
/// "%d, %ls, *", "?" for one that no conversion takes, then a "%" for each
/// stray "%". Made as it is read, the arguments past the highest position
/// that a conversion may name read again from the text, so that a list of
/// millions is never held whole. Its view lasts while the list stays in
/// place and the text lasts.
class ArgumentList final : public TextMaker {
public:
    ArgumentList() = default;
    /// The list, for the rule that reads the text: the arguments by position
    /// (`byPosition`, in the rule's codes, 0 for one that no conversion
    /// takes), then `past` more, `pastUnits` units in all, read again from
    /// `text` in pieces of `pieceBytes` bytes, then `strays` stray "%".
    ArgumentList(std::vector<std::uint8_t> byPosition, std::size_t past, std::size_t pastUnits,
                 const TextView& text, std::size_t pieceBytes, std::size_t strays);

    std::size_t Units() const override { return units_; }
    std::unique_ptr<Reading> Read() const override;
    /// A view of the list, for a finding.
    TextView View() const { return TextView::Made(*this); }
    /// The whole list.
    std::u16string Decoded() const { return View().Decoded(); }

private:
    std::vector<std::uint8_t> byPosition_;
    TextView text_;
    std::size_t pieceBytes_ = TextReader::PieceBytes;
    bool past_ = false;
    std::size_t strays_ = 0;
    std::size_t units_ = 0;
};

/// The verdict on the arguments that a translation's conversions take.
struct FormatCheck {
    /// Whether the reference is a format text, so that the check applies.
    bool applies = false;
    bool fault = false;
    /// The reference's and the translation's argument lists, such as
    /// "%d, %s"; a stray "%" of the translation ends its list as "%". Empty
    /// unless there is a fault.
    ArgumentList expected;
    ArgumentList found;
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

/// The class of each byte as a conversion letter, as ArgumentType::kind
/// writes it; 0 for a byte that is none.
extern const std::array<char16_t, 256> LetterKinds;

/// Whether CheckFormat finds `translation` sound by its common case alone,
/// read off where the "%" of two stored texts stand, as their marks place
/// them (`referencePercents`, `translationPercents`): the same conversions,
/// at least one, each a letter right after its "%". False says nothing, and
/// CheckFormat then reads the texts. Inline, as the check asks it of most
/// pairs.
inline bool SameLetterConversions(std::string_view reference, std::uint64_t referencePercents,
                                  std::string_view translation, std::uint64_t translationPercents) {
    // Then every "%" starts a conversion, as CheckFormat finds them: none
    // is doubled, nor the last byte.
    auto plain = [](std::uint64_t percents, std::string_view bytes) {
        const std::size_t last = bytes.size() - 1;
        return last < scan::PlacedBytes && (percents & percents >> 1) == 0 &&
               (percents >> last) == 0;
    };
    auto letterAfter = [](std::string_view bytes, std::uint64_t percents) {
        const auto at = static_cast<std::size_t>(std::countr_zero(percents));
        return LetterKinds[static_cast<unsigned char>(bytes[at + 1])];
    };
    std::uint64_t a = referencePercents;
    std::uint64_t b = translationPercents;
    if (a == 0 || !plain(a, reference) || !plain(b, translation)) {
        return false;
    }
    for (; a != 0; a &= a - 1, b &= b - 1) {
        const char16_t kind = letterAfter(reference, a);
        if (kind == 0 || b == 0 || kind != letterAfter(translation, b)) {
            return false;
        }
    }
    return b == 0;
}

} // namespace tesmora::rules
