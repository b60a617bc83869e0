#include "ExternalTextHash.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

// Strings that juce::String's own hash gives one value: built of two blocks that it cannot tell
// apart ("Az" and "B" followed by the character 21 both hash to 101 * 65 + 122). Under the keyed
// hash they spread as any strings do, so a set of them is no slower than a set of others.
TEST (ExternalTextHash, SpreadsStringsThatJucesOwnHashGivesOneValue)
{
    constexpr int blocks = 12;
    std::set<size_t> juceHashes, keyedHashes;
    for (int pattern = 0; pattern < (1 << blocks); ++pattern)
    {
        juce::String text;
        for (int block = 0; block < blocks; ++block)
            text << (((pattern >> block) & 1) != 0 ? juce::String ("Az")
                                                   : juce::String::charToString ('B') + juce::String::charToString (21));
        juceHashes.insert (std::hash<juce::String>() (text));
        keyedHashes.insert (solvane::ExternalTextHash() (text));
    }
    EXPECT_EQ (juceHashes.size(), 1u);
    EXPECT_EQ (keyedHashes.size(), size_t (1) << blocks);
}

// Names that equalsIgnoreCase calls equal hash alike; the string and byte forms agree.
TEST (ExternalTextHash, HashesAsTheComparisonsCompare)
{
    const solvane::ExternalTextHash hash;
    const solvane::ExternalTextHashIgnoringCase hashIgnoringCase;
    const struct
    {
        const char* a;
        const char* b;
    } pairs[]{{"Night Bow", "NIGHT bow"}, {"Pads", "pads"}, {"Pads", "Pad"}, {"", " "}, {"U:x", "F:x"}};
    for (const auto& [a, b] : pairs)
    {
        SCOPED_TRACE (juce::String (a) + " / " + b);
        const juce::String first (a), second (b);
        EXPECT_EQ (hashIgnoringCase (first) == hashIgnoringCase (second), first.equalsIgnoreCase (second));
        EXPECT_EQ (hash (first) == hash (second), first == second);
        EXPECT_EQ (hash (first), hash (std::string_view (a)));
    }
}
