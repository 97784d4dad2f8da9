#pragma once

#include <cstdint>
#include <string_view>

namespace tesmora {

/// How a language-file key reads as a number.
enum class NumericKind {
    NotNumeric, ///< a metadata name
    InRange,    ///< a text number from 1 to 512
    OutOfRange, ///< a number, but no text number: the line is ignored
};

struct NumericKey {
    NumericKind kind = NumericKind::NotNumeric;
    /// The text number when `kind` is InRange, else 0.
    std::int16_t number = 0;
};

/// The highest text number a language file can define.
inline constexpr std::int16_t MaxTextNumber = 512;

/// Classifies `key`: blanks (space, tab) around it are dropped; what remains is
/// numeric when it is an optional sign, decimal digits with at most one point
/// and at least one digit, and an optional exponent ("e" or "E", an optional
/// sign, digits). Its exact value is rounded to the nearest integer, halves to
/// the even neighbour.
NumericKey ReadNumericKey(std::u16string_view key);

/// The same test on a key held as single bytes, as it stands in the file.
NumericKey ReadNumericKey(std::string_view key);

} // namespace tesmora
