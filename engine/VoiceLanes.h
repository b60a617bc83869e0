#pragma once

#include <cstdint>
#include <cstring>

// Four-lane single-precision arithmetic for the voice's per-player and per-filter work.
// The compilers' portable vector types give SSE2 on every x86-64 and NEON on arm64, with
// no instruction-set switches. Each operation rounds exactly as the scalar expression it
// stands for (no fused multiply-add is formed on the x86-64 baseline), except tanh, exp
// and exp2, which are polynomial approximations within about two float ulps, and the sine
// lookup for negative phases (see there).
#if !(defined(__GNUC__) || defined(__clang__))
#error "The voice needs the GCC / Clang vector extensions (clang-cl on Windows)."
#endif

namespace VoiceLanes
{
using Float4 = float __attribute__ ((vector_size (16)));
using Int4 = std::int32_t __attribute__ ((vector_size (16)));
using Float2 = float __attribute__ ((vector_size (8)));

constexpr int width = 4;

inline Float4 splat (float x) noexcept
{
    return Float4{x, x, x, x};
}

inline Float4 load (const float* source) noexcept
{
    Float4 v;
    std::memcpy (&v, source, sizeof (v));
    return v;
}

inline void store (float* destination, Float4 v) noexcept
{
    std::memcpy (destination, &v, sizeof (v));
}

// Lanes of a where the mask (a comparison result) is set, of b elsewhere.
inline Float4 select (Int4 mask, Float4 a, Float4 b) noexcept
{
    return mask ? a : b;
}

// std::max (a, b) and std::min (a, b) lane by lane, with their tie and NaN behaviour (which
// is that of the SSE max and min instructions with the operands swapped).
inline Float4 max (Float4 a, Float4 b) noexcept
{
    return a < b ? b : a;
}

inline Float4 min (Float4 a, Float4 b) noexcept
{
    return b < a ? b : a;
}

// std::clamp (v, lo, hi) for lo <= hi and v not NaN.
inline Float4 clamp (Float4 v, float lo, float hi) noexcept
{
    return max (splat (lo), min (v, splat (hi)));
}

inline bool allEqual (Float4 a, Float4 b) noexcept
{
    const auto same = a == b;
    return (same[0] & same[1] & same[2] & same[3]) != 0;
}

inline Float4 abs (Float4 v) noexcept
{
    return (Float4)((Int4)v & 0x7fffffff);
}

inline Float4 truncate (Float4 x) noexcept
{
    return __builtin_convertvector(__builtin_convertvector(x, Int4), Float4);
}

// floor for |x| < 2^31, exact; the voice's phase arguments stay far inside that range.
inline Float4 floor (Float4 x) noexcept
{
    const auto t = truncate (x);
    return t - (Float4)((Int4)splat (1.0f) & (t > x));
}

inline Float4 frac (Float4 x) noexcept
{
    return x - floor (x);
}

// sin (2 pi x) from a 4097-entry one-cycle table with linear interpolation: the entry below
// 4096 x (modulo 4096) and the fraction above it. For x >= 0 this is exactly the lookup at
// f = x - floor (x), index int (4096 f), fraction 4096 f - index, since every step there is
// exact; for x < 0 the fraction is the exact one where x - floor (x) would round. Working on
// 4096 x directly keeps the chain to the table reads short. The two neighbours of each lane
// are read as one pair, always inside the table, whatever x is.
inline Float4 sine (const float* table, Float4 x) noexcept
{
    const auto position = x * 4096.0f;
    const auto truncated = __builtin_convertvector(position, Int4);
    const auto truncatedValue = __builtin_convertvector(truncated, Float4);
    const auto above = truncatedValue > position;
    const auto index = (truncated + above) & 4095;
    const auto fraction = position - (truncatedValue - (Float4)((Int4)splat (1.0f) & above));

    Float2 pairs[width];
    for (int lane = 0; lane < width; ++lane)
        std::memcpy (&pairs[lane], table + index[lane], sizeof (Float2));
    const auto low = __builtin_shufflevector (pairs[0], pairs[1], 0, 1, 2, 3);
    const auto high = __builtin_shufflevector (pairs[2], pairs[3], 0, 1, 2, 3);
    const auto a = __builtin_shufflevector (low, high, 0, 2, 4, 6);
    const auto b = __builtin_shufflevector (low, high, 1, 3, 5, 7);
    return a + (b - a) * fraction;
}

// 2^n for integral lanes n in -126..127.
inline Float4 powerOfTwo (Float4 n) noexcept
{
    return (Float4)((__builtin_convertvector(n, Int4) + 127) << 23);
}

// e^x for x in about -87..88 (clamped there), within about one ulp.
inline Float4 exp (Float4 x) noexcept
{
    x = clamp (x, -87.0f, 88.0f);
    const auto n = floor (x * 1.44269504088896341f + 0.5f);
    x = x - n * 0.693359375f;
    x = x - n * -2.12194440e-4f;
    const auto z = x * x;
    auto y = 1.9875691500e-4f * x + 1.3981999507e-3f;
    y = y * x + 8.3334519073e-3f;
    y = y * x + 4.1665795894e-2f;
    y = y * x + 1.6666665459e-1f;
    y = y * x + 5.0000001201e-1f;
    y = y * z + x + 1.0f;
    return y * powerOfTwo (n);
}

// 2^x for x in about -126..127 (clamped there), within about two ulps.
inline Float4 exp2 (Float4 x) noexcept
{
    x = clamp (x, -126.0f, 127.0f);
    const auto n = floor (x + 0.5f);
    const auto f = x - n;
    auto y = 1.535336188319500e-4f * f + 1.339887440266574e-3f;
    y = y * f + 9.618437357674640e-3f;
    y = y * f + 5.550332471162809e-2f;
    y = y * f + 2.402264791363012e-1f;
    y = y * f + 6.931472028550421e-1f;
    return (1.0f + y * f) * powerOfTwo (n);
}

// tanh within about two ulps: an odd polynomial below 0.625, 1 - 2 / (e^2|x| + 1) above.
inline Float4 tanh (Float4 x) noexcept
{
    const auto z = x * x;
    auto p = -5.70498872745e-3f * z + 2.06390887954e-2f;
    p = p * z - 5.37397155531e-2f;
    p = p * z + 1.33314422036e-1f;
    p = p * z - 3.33332819422e-1f;
    const auto small = p * z * x + x;

    const auto magnitude = abs (x);
    // tanh (10) rounds to 1 in single precision.
    const auto e = exp (2.0f * min (magnitude, splat (10.0f)));
    const auto large = 1.0f - 2.0f / (e + 1.0f);
    constexpr std::int32_t signBit = -2147483647 - 1;
    const auto signedLarge = (Float4)((Int4)large | ((Int4)x & signBit));
    return select (magnitude < 0.625f, small, signedLarge);
}
} // namespace VoiceLanes
