#pragma once

#include "platform/FontObject.h"

#include <cstdint>
#include <string>

/// Conversions of the values that font properties carry, the way a dispatch
/// interface coerces them. A value of the wrong kind throws
/// std::runtime_error; a number outside the target's range throws
/// std::overflow_error (itself a std::runtime_error).
namespace tesmora::platform {

/// A number, a currency value or a boolean as a boolean: any non-zero number
/// is true.
bool VariantToBool(const Variant& value);

/// A number as a 16-bit signed integer, fractions rounded half to even.
SHORT VariantToShort(const Variant& value);

/// A number as a currency value, rounded half to even at four decimals.
CY VariantToCurrency(const Variant& value);

/// A currency value rounded to a whole number, halves to the even neighbour.
std::int64_t RoundCurrency(CY value);

/// A text; nothing else converts.
std::u16string VariantToText(const Variant& value);

} // namespace tesmora::platform
