#include "model/NumericKey.h"

#include <cstddef>

namespace tesmora {
namespace {

// Exponents beyond this are saturated: no key is long enough for the
// saturation to change whether its value lies within 1 to 512.
constexpr std::int64_t ExponentCap = 1'000'000'000'000;

template <typename Char> bool IsBlank(Char c) {
    return c == Char{' '} || c == Char{'\t'};
}
template <typename Char> bool IsDigit(Char c) {
    return c >= Char{'0'} && c <= Char{'9'};
}
template <typename Char> int DigitValue(Char c) {
    return static_cast<int>(c - Char{'0'});
}

// Works on the decimal digits themselves rather than on a double, so that
// rounding is exact however many digits a key has.
template <typename Char> NumericKey Read(std::basic_string_view<Char> key) {
    constexpr NumericKey NotNumeric{NumericKind::NotNumeric, 0};
    constexpr NumericKey OutOfRange{NumericKind::OutOfRange, 0};

    // Nearly every key is one to three plain digits.
    if (!key.empty() && key.size() <= 3 && IsDigit(key[0]) && (key.size() < 2 || IsDigit(key[1])) &&
        (key.size() < 3 || IsDigit(key[2]))) {
        int value = 0;
        for (const Char c : key) {
            value = value * 10 + DigitValue(c);
        }
        return value >= 1 && value <= MaxTextNumber
                   ? NumericKey{NumericKind::InRange, static_cast<std::int16_t>(value)}
                   : OutOfRange;
    }

    std::size_t begin = 0;
    std::size_t end = key.size();
    while (begin < end && IsBlank(key[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(key[end - 1])) {
        --end;
    }

    std::size_t pos = begin;
    bool negative = false;
    if (pos < end && (key[pos] == Char{'+'} || key[pos] == Char{'-'})) {
        negative = key[pos] == Char{'-'};
        ++pos;
    }

    // The mantissa: digits with at most one point.
    const std::size_t mantissaBegin = pos;
    std::size_t pointAt = std::basic_string_view<Char>::npos; // position of the point
    std::int64_t digitCount = 0;
    std::int64_t digitsBeforePoint = 0;
    for (; pos < end; ++pos) {
        if (IsDigit(key[pos])) {
            ++digitCount;
        } else if (key[pos] == Char{'.'} && pointAt == std::basic_string_view<Char>::npos) {
            pointAt = pos;
            digitsBeforePoint = digitCount;
        } else {
            break;
        }
    }
    if (digitCount == 0) {
        return NotNumeric;
    }
    if (pointAt == std::basic_string_view<Char>::npos) {
        digitsBeforePoint = digitCount;
    }

    std::int64_t exponent = 0;
    if (pos < end && (key[pos] == Char{'e'} || key[pos] == Char{'E'})) {
        ++pos;
        bool exponentNegative = false;
        if (pos < end && (key[pos] == Char{'+'} || key[pos] == Char{'-'})) {
            exponentNegative = key[pos] == Char{'-'};
            ++pos;
        }
        const std::size_t exponentBegin = pos;
        for (; pos < end && IsDigit(key[pos]); ++pos) {
            if (exponent < ExponentCap) {
                exponent = exponent * 10 + DigitValue(key[pos]);
            }
        }
        if (pos == exponentBegin) {
            return NotNumeric;
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }
    if (pos != end) {
        return NotNumeric;
    }

    // Digit k (0-based, the point skipped) of the mantissa.
    auto digitAt = [&](std::int64_t k) {
        std::size_t at = mantissaBegin + static_cast<std::size_t>(k);
        if (pointAt != std::basic_string_view<Char>::npos && at >= pointAt) {
            ++at;
        }
        return DigitValue(key[at]);
    };
    std::int64_t first = 0; // the first significant digit
    while (first < digitCount && digitAt(first) == 0) {
        ++first;
    }
    if (first == digitCount || negative) {
        // Zero, and every negative value, rounds to no text number.
        return OutOfRange;
    }

    // The value has this many digits before its point, counted from `first`.
    const std::int64_t integerDigits = digitsBeforePoint + exponent - first;
    if (integerDigits > 3) {
        return OutOfRange; // 1000 or more
    }
    if (integerDigits < 0) {
        return OutOfRange; // below 0.1
    }
    std::int64_t integer = 0;
    for (std::int64_t k = first; k < first + integerDigits; ++k) {
        integer = integer * 10 + (k < digitCount ? digitAt(k) : 0);
    }
    // Round on the fraction that follows the integer digits.
    const std::int64_t fractionBegin = first + integerDigits;
    bool roundUp = false;
    if (fractionBegin < digitCount) {
        const int leading = digitAt(fractionBegin);
        if (leading > 5) {
            roundUp = true;
        } else if (leading == 5) {
            bool beyondHalf = false;
            for (std::int64_t k = fractionBegin + 1; k < digitCount && !beyondHalf; ++k) {
                beyondHalf = digitAt(k) != 0;
            }
            roundUp = beyondHalf || integer % 2 == 1;
        }
    }
    const std::int64_t rounded = integer + (roundUp ? 1 : 0);
    if (rounded < 1 || rounded > MaxTextNumber) {
        return OutOfRange;
    }
    return {NumericKind::InRange, static_cast<std::int16_t>(rounded)};
}

} // namespace

NumericKey ReadNumericKey(std::u16string_view key) {
    return Read(key);
}

NumericKey ReadNumericKey(std::string_view key) {
    return Read(key);
}

} // namespace tesmora
