#pragma once

#include <cstdint>
#include <cstring>

#if defined(__AVX2__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four- and eight-lane single-precision arithmetic for the voice's per-player and
// per-filter work. The compilers' portable vector types give SSE2 on every x86-64 and NEON
// on arm64 for four lanes, with no instruction-set switches; eight lanes are for code
// compiled for AVX2 (see VoiceInstructionSet.h). Each operation rounds exactly as the scalar expression it
// stands for (no fused multiply-add is formed on the x86-64 baseline), except tanh, exp
// and exp2, which are polynomial approximations within about two float ulps, and the sine
// lookup for negative phases (see there).
#if !(defined(__GNUC__) || defined(__clang__))
#error "The voice needs the GCC / Clang vector extensions (clang-cl on Windows)."
#endif

// Each file sees these functions under a namespace named after the instruction set it is
// compiled for, so an AVX2 copy of an inline function can never stand in for the baseline one.
#if defined(__AVX2__)
#define SOLVANE_VOICE_ISA_NAMESPACE avx2
#else
#define SOLVANE_VOICE_ISA_NAMESPACE baseline
#endif

namespace VoiceLanes
{
inline namespace SOLVANE_VOICE_ISA_NAMESPACE
{
using Float4 = float __attribute__ ((vector_size (16)));
using Int4 = std::int32_t __attribute__ ((vector_size (16)));
using Float8 = float __attribute__ ((vector_size (32)));
using Int8 = std::int32_t __attribute__ ((vector_size (32)));
using Float2 = float __attribute__ ((vector_size (8)));

constexpr int width = 4;

template <typename V> struct Traits;
template <> struct Traits<Float4>
{
    using Int = Int4;
    static constexpr int width = 4;
};
template <> struct Traits<Float8>
{
    using Int = Int8;
    static constexpr int width = 8;
};
template <typename V> using IntOf = typename Traits<V>::Int;
template <typename V> constexpr int widthOf = Traits<V>::width;

// Written as one initialiser so that the compiler always sees a broadcast; filled lane by lane,
// it was at times left as that many inserts.
template <typename V = Float4> inline V splat (float x) noexcept
{
    if constexpr (widthOf<V> == 8)
        return V{x, x, x, x, x, x, x, x};
    else
        return V{x, x, x, x};
}

template <typename V = Float4, typename Element = float> inline V load (const Element* source) noexcept
{
    V v;
    std::memcpy (&v, source, sizeof (v));
    return v;
}

template <typename V, typename Element> inline void store (Element* destination, V v) noexcept
{
    std::memcpy (destination, &v, sizeof (v));
}

// Lanes of a where the mask (a comparison result) is set, of b elsewhere.
template <typename V> inline V select (IntOf<V> mask, V a, V b) noexcept
{
    return mask ? a : b;
}

// std::max (a, b) and std::min (a, b) lane by lane, with their tie and NaN behaviour (which
// is that of the SSE max and min instructions with the operands swapped).
template <typename V, typename = IntOf<V>> inline V max (V a, V b) noexcept
{
    return a < b ? b : a;
}

template <typename V, typename = IntOf<V>> inline V min (V a, V b) noexcept
{
    return b < a ? b : a;
}

// std::clamp (v, lo, hi) for lo <= hi and v not NaN.
template <typename V, typename = IntOf<V>> inline V clamp (V v, float lo, float hi) noexcept
{
    return max (splat<V> (lo), min (v, splat<V> (hi)));
}

// Whether any lane of a mask (a comparison result: lanes all bits set or clear) is set; one
// sign-bit gather where the instruction set has it.
template <typename Mask> inline bool anySet (Mask mask) noexcept
{
#if defined(__AVX2__)
    if constexpr (sizeof (Mask) == 32)
        return _mm256_movemask_ps (reinterpret_cast<__m256> (mask)) != 0;
#endif
#if defined(__SSE2__)
    if constexpr (sizeof (Mask) == 16)
        return _mm_movemask_ps (reinterpret_cast<__m128> (mask)) != 0;
#endif
    auto any = mask[0];
    for (int lane = 1; lane < static_cast<int> (sizeof (Mask) / sizeof (mask[0])); ++lane)
        any |= mask[lane];
    return any != 0;
}

// Whether every lane of a mask is set.
template <typename Mask> inline bool allSet (Mask mask) noexcept
{
    return !anySet (~mask);
}

template <typename V> inline bool allEqual (V a, V b) noexcept
{
    return allSet (a == b);
}

template <typename V, typename = IntOf<V>> inline V abs (V v) noexcept
{
    return (V)((IntOf<V>)v & 0x7fffffff);
}

template <typename V> inline V truncate (V x) noexcept
{
    return __builtin_convertvector(__builtin_convertvector(x, IntOf<V>), V);
}

// floor for |x| < 2^31, exact; the voice's phase arguments stay far inside that range.
template <typename V> inline V floor (V x) noexcept
{
    const auto t = truncate (x);
    return t - (V)((IntOf<V>)splat<V> (1.0f) & (t > x));
}

template <typename V> inline V frac (V x) noexcept
{
    return x - floor (x);
}

// The table entries at index and index + 1 of each lane, as (a, b).
inline void readPairs (const float* table, Int4 index, Float4& a, Float4& b) noexcept
{
    Float2 pairs[4];
    for (int lane = 0; lane < 4; ++lane)
        std::memcpy (&pairs[lane], table + index[lane], sizeof (Float2));
    const auto low = __builtin_shufflevector (pairs[0], pairs[1], 0, 1, 2, 3);
    const auto high = __builtin_shufflevector (pairs[2], pairs[3], 0, 1, 2, 3);
    a = __builtin_shufflevector (low, high, 0, 2, 4, 6);
    b = __builtin_shufflevector (low, high, 1, 3, 5, 7);
}

inline void readPairs (const float* table, Int8 index, Float8& a, Float8& b) noexcept
{
#if defined(__AVX2__)
    // Each pair read as one 64-bit load, two pairs to a 128-bit half: lanes 0, 1, 4, 5 in one
    // vector and 2, 3, 6, 7 in the other, so that an in-lane shuffle of the two gives the entries
    // in lane order. On the processors measured, these loads beat the gather instructions.
    // The indices come out two at a time as 64-bit words; they are never negative, so each
    // half is used as it is, without a sign extension.
    using Words = std::uint64_t __attribute__ ((vector_size (32)));
    const auto words = reinterpret_cast<Words> (index);
    const auto pair = [table] (std::uint64_t word)
    {
        // Unaligned 64-bit loads: a pair starts at any entry.
        const auto low =
            _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (table + static_cast<std::uint32_t> (word))));
        return _mm_loadh_pi (low, reinterpret_cast<const __m64*> (table + (word >> 32)));
    };
    const auto first = _mm256_insertf128_ps (_mm256_castps128_ps256 (pair (words[0])), pair (words[2]), 1);
    const auto second = _mm256_insertf128_ps (_mm256_castps128_ps256 (pair (words[1])), pair (words[3]), 1);
    a = reinterpret_cast<Float8> (_mm256_shuffle_ps (first, second, 0x88));
    b = reinterpret_cast<Float8> (_mm256_shuffle_ps (first, second, 0xdd));
#else
    Float2 pairs[8];
    for (int lane = 0; lane < 8; ++lane)
        std::memcpy (&pairs[lane], table + index[lane], sizeof (Float2));
    const auto p01 = __builtin_shufflevector (pairs[0], pairs[1], 0, 1, 2, 3);
    const auto p23 = __builtin_shufflevector (pairs[2], pairs[3], 0, 1, 2, 3);
    const auto p45 = __builtin_shufflevector (pairs[4], pairs[5], 0, 1, 2, 3);
    const auto p67 = __builtin_shufflevector (pairs[6], pairs[7], 0, 1, 2, 3);
    const auto low = __builtin_shufflevector (p01, p23, 0, 1, 2, 3, 4, 5, 6, 7);
    const auto high = __builtin_shufflevector (p45, p67, 0, 1, 2, 3, 4, 5, 6, 7);
    a = __builtin_shufflevector (low, high, 0, 2, 4, 6, 8, 10, 12, 14);
    b = __builtin_shufflevector (low, high, 1, 3, 5, 7, 9, 11, 13, 15);
#endif
}

// sin (2 pi x) from a 4097-entry one-cycle table with linear interpolation, taking the
// position 4096 x in table steps: the entry below the position (modulo 4096) and the fraction
// above it. For x >= 0 this is exactly the lookup at f = x - floor (x), index int (4096 f),
// fraction 4096 f - index, since every step there is exact; for x < 0 the fraction is the
// exact one where x - floor (x) would round. Working on 4096 x directly keeps the chain to the
// table reads short. The two neighbours of each lane are always inside the table, whatever x
// is. Since scaling by 4096 is exact, a caller can keep its phases in table steps and skip the
// multiplication: (a + b) 4096 = 4096 a + 4096 b and (a b) 4096 = a (4096 b), rounding included.
template <typename V> inline V sineAtPosition (const float* table, V position) noexcept
{
    using Int = IntOf<V>;
    V below;
#if defined(__AVX2__)
    // The rounding instruction gives the same floor in one step.
    if constexpr (widthOf<V> == 8)
        below = reinterpret_cast<V> (
            _mm256_round_ps (reinterpret_cast<__m256> (position), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
    else
#endif
    {
        const auto truncated = __builtin_convertvector(__builtin_convertvector(position, Int), V);
        below = truncated - (V)((Int)splat<V> (1.0f) & (truncated > position));
    }
    const auto index = __builtin_convertvector(below, Int) & 4095;
    const auto fraction = position - below;

    V a, b;
    readPairs (table, index, a, b);
    return a + (b - a) * fraction;
}

// sin (2 pi x) from the table, for a phase x in cycles.
template <typename V> inline V sine (const float* table, V x) noexcept
{
    return sineAtPosition (table, x * 4096.0f);
}

// 2^n for integral lanes n in -126..127.
template <typename V> inline V powerOfTwo (V n) noexcept
{
    return (V)((__builtin_convertvector(n, IntOf<V>) + 127) << 23);
}

// e^x for x in about -87..88 (clamped there), within about one ulp.
template <typename V> inline V exp (V x) noexcept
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
template <typename V> inline V exp2 (V x) noexcept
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
template <typename V> inline V tanh (V x) noexcept
{
    using Int = IntOf<V>;
    const auto z = x * x;
    auto p = -5.70498872745e-3f * z + 2.06390887954e-2f;
    p = p * z - 5.37397155531e-2f;
    p = p * z + 1.33314422036e-1f;
    p = p * z - 3.33332819422e-1f;
    const auto small = p * z * x + x;

    const auto magnitude = abs (x);
    // tanh (10) rounds to 1 in single precision.
    const auto e = exp (2.0f * min (magnitude, splat<V> (10.0f)));
    const auto large = 1.0f - 2.0f / (e + 1.0f);
    constexpr std::int32_t signBit = -2147483647 - 1;
    const auto signedLarge = (V)((Int)large | ((Int)x & signBit));
    return select (magnitude < 0.625f, small, signedLarge);
}
} // namespace SOLVANE_VOICE_ISA_NAMESPACE
} // namespace VoiceLanes
