// The one checked way from a double to an integer. In C++ converting a NaN, an
// infinity or an out-of-range double to an integer is undefined; the original run
// time gave 0 (or the caller's fallback) instead, and every caller relies on that.
#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

// Rounds to the nearest integer with halves to even (the run time's Round);
// a non-finite value or one outside Int's range gives fallback.
template <class Int>
constexpr Int VL_RoundToInt(double v, Int fallback = 0)
{
    static_assert(std::is_integral_v<Int>);
    if (!std::isfinite(v))
        return fallback;
    const double r = std::nearbyint(v);  // default rounding mode: halves to even
    if (r < double(std::numeric_limits<Int>::min()) || r >= std::ldexp(1.0, std::numeric_limits<Int>::digits))
        return fallback;
    return static_cast<Int>(r);
}

// Truncates towards zero (the run time's Trunc); non-finite or out of range gives fallback.
template <class Int>
constexpr Int VL_TruncToInt(double v, Int fallback = 0)
{
    static_assert(std::is_integral_v<Int>);
    if (!std::isfinite(v))
        return fallback;
    const double r = std::trunc(v);
    if (r < double(std::numeric_limits<Int>::min()) || r >= std::ldexp(1.0, std::numeric_limits<Int>::digits))
        return fallback;
    return static_cast<Int>(r);
}

// Rounds halves to even and saturates to [lo, hi] instead of failing; NaN gives fallback.
template <class Int>
constexpr Int VL_RoundSaturate(double v, Int lo, Int hi, Int fallback = 0)
{
    if (std::isnan(v))
        return fallback;
    const double r = std::nearbyint(v);
    if (r <= double(lo))
        return lo;
    if (r >= double(hi))
        return hi;
    return static_cast<Int>(r);
}
