/*
 * Turns the variant of a font property into the one type a field needs, choosing the rule at
 * compile time from the alternative it holds. Fractions are rounded before the range check, so the
 * check judges the number that would be stored. Currency is a 64-bit count of ten-thousandths and
 * is rounded in integers on its way to a short.
 */
#include "platform/VariantConvert.h"

#include "util/Rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace tesmora::platform {
namespace {

constexpr std::int64_t CurrencyScale = 10000;

[[noreturn]] void TypeMismatch() {
    throw std::runtime_error("type mismatch");
}

// A finite double rounded half to even; throws when it is no number.
double RoundDouble(double value) {
    // Only NaN counts as the wrong kind here; a number too large for the target is left to the
    // callers' range checks.
    if (std::isnan(value)) {
        TypeMismatch();
    }
    return RoundHalfEven(value);
}

SHORT ShortInRange(std::int64_t value) {
    if (value < std::numeric_limits<SHORT>::min() || value > std::numeric_limits<SHORT>::max()) {
        throw std::overflow_error("value does not fit a 16-bit integer");
    }
    return static_cast<SHORT>(value);
}

} // namespace

// Works on the exact count of ten-thousandths, so that a half stays a half
// and is not blurred by a trip through floating point.
std::int64_t RoundCurrency(CY value) {
    // Division truncates toward zero and the remainder takes the value's sign, so a step always
    // leads away from zero. 25000 gives 2 with rest 5000 and stays 2, which is even; 35000 gives 3
    // and becomes 4; -35000 gives -3 and becomes -4.
    std::int64_t whole = value.int64 / CurrencyScale;
    const std::int64_t rest = value.int64 % CurrencyScale;
    const std::int64_t half = CurrencyScale / 2;
    const std::int64_t magnitude = rest < 0 ? -rest : rest;
    if (magnitude > half || (magnitude == half && whole % 2 != 0)) {
        whole += rest < 0 ? -1 : 1;
    }
    return whole;
}

bool VariantToBool(const Variant& value) {
    return std::visit(
        [](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::u16string>) {
                TypeMismatch();
            } else if constexpr (std::is_same_v<T, CY>) {
                return v.int64 != 0;
            } else {
                // A NaN differs from zero, so it reads as true.
                return v != T{};
            }
        },
        value);
}

SHORT VariantToShort(const Variant& value) {
    return std::visit(
        [](const auto& v) -> SHORT {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::u16string> || std::is_same_v<T, bool>) {
                TypeMismatch();
            } else if constexpr (std::is_same_v<T, CY>) {
                return ShortInRange(RoundCurrency(v));
            } else if constexpr (std::is_same_v<T, double>) {
                const double rounded = RoundDouble(v);
                // Compared as doubles before the cast, since casting an out-of-range double to an
                // integer is undefined. 32767.4 rounds to 32767 and passes; 32767.5 rounds to
                // 32768 and throws.
                if (!(rounded >= std::numeric_limits<SHORT>::min() &&
                      rounded <= std::numeric_limits<SHORT>::max())) {
                    throw std::overflow_error("value does not fit a 16-bit integer");
                }
                return static_cast<SHORT>(rounded);
            } else {
                return ShortInRange(v);
            }
        },
        value);
}

CY VariantToCurrency(const Variant& value) {
    return std::visit(
        [](const auto& v) -> CY {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::u16string> || std::is_same_v<T, bool>) {
                TypeMismatch();
            } else if constexpr (std::is_same_v<T, CY>) {
                return v;
            } else if constexpr (std::is_same_v<T, double>) {
                // Scaling comes before rounding, which is what keeps four decimals: 8.25 becomes
                // 82500.
                const double scaled = RoundDouble(v * static_cast<double>(CurrencyScale));
                // 2^63 is exact as a double; every double below it converts.
                constexpr double Limit = 9223372036854775808.0;
                if (!(scaled >= -Limit && scaled < Limit)) {
                    throw std::overflow_error("value does not fit a currency value");
                }
                return CY{static_cast<std::int64_t>(scaled)};
            } else {
                return CY{static_cast<std::int64_t>(v) * CurrencyScale};
            }
        },
        value);
}

std::u16string VariantToText(const Variant& value) {
    if (const auto* text = std::get_if<std::u16string>(&value)) {
        return *text;
    }
    TypeMismatch();
}

} // namespace tesmora::platform
