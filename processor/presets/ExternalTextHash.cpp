#include "ExternalTextHash.h"

#include <cstdint>
#include <random>

namespace
{
// A polynomial in the key, modulo the prime 2^61 - 1: two different strings of n units give the
// same hash for at most n of its 2^61 - 1 keys, whatever strings they are.
constexpr std::uint64_t modulus = (std::uint64_t (1) << 61) - 1;

std::uint64_t reduce (std::uint64_t value) noexcept
{
    value = (value & modulus) + (value >> 61);
    return value >= modulus ? value - modulus : value;
}

// a * b modulo 2^61 - 1, for a and b below it, from 32-bit halves (no 128-bit type needed).
std::uint64_t multiply (std::uint64_t a, std::uint64_t b) noexcept
{
    const auto aLow = a & 0xffffffffu, aHigh = a >> 32;
    const auto bLow = b & 0xffffffffu, bHigh = b >> 32;
    const auto low = aLow * bLow;                    // below 2^64
    const auto middle = aLow * bHigh + aHigh * bLow; // below 2^62
    const auto high = aHigh * bHigh;                 // below 2^58
    // 2^64 is 8 and 2^61 is 1 modulo 2^61 - 1.
    return reduce ((low & modulus) + (low >> 61) + (high << 3) + (middle >> 29) + ((middle & 0x1fffffffu) << 32));
}

// Drawn on first use, from the system's source of randomness where it has one.
std::uint64_t key() noexcept
{
    static const auto drawn = []() -> std::uint64_t
    {
        std::uint64_t bits = 0;
        try
        {
            std::random_device device;
            bits = (std::uint64_t (device()) << 32) ^ device();
        }
        catch (...)
        {
            bits = static_cast<std::uint64_t> (juce::Random::getSystemRandom().nextInt64());
        }
        return 2 + bits % (modulus - 3);
    }();
    return drawn;
}

template <typename Units> size_t hashOf (Units&& forEachUnit) noexcept
{
    const auto k = key();
    std::uint64_t hash = 0;
    forEachUnit ([&hash, k] (std::uint64_t unit) { hash = multiply (reduce (hash + unit + 1), k); });
    return static_cast<size_t> (hash);
}
} // namespace

namespace solvane
{
size_t ExternalTextHash::operator() (std::string_view bytes) const noexcept
{
    return hashOf (
        [bytes] (auto&& add)
        {
            for (const auto byte : bytes)
                add (static_cast<unsigned char> (byte));
        });
}

size_t ExternalTextHash::operator() (const juce::String& text) const noexcept
{
    return (*this) (std::string_view (text.toRawUTF8()));
}

size_t ExternalTextHashIgnoringCase::operator() (const juce::String& text) const noexcept
{
    return hashOf (
        [&text] (auto&& add)
        {
            for (auto p = text.getCharPointer(); !p.isEmpty();)
                add (static_cast<std::uint64_t> (juce::CharacterFunctions::toUpperCase (p.getAndAdvance())));
        });
}
} // namespace solvane
