#pragma once

#include <cmath>

namespace tesmora {

/// `value` rounded to the nearest integer, halves to the even neighbour,
/// whatever the floating-point environment's rounding mode is. NaN and the
/// infinities come back as they went in.
inline double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) {
        return floor;
    }
    if (fraction > 0.5) {
        return floor + 1.0;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace tesmora
