/*
 * Checks the factory library that buildFactoryLibrary fills: its size and bank order, the
 * processor's starting preset, identity-row coverage in each bank, that two builds match, how
 * seeds are made, the invariants each preset keeps, and a digest for each bank. library() builds
 * the list once and every test shares it. forEachFieldValue walks a record through the preset
 * field table, and fieldBytes, expectBitIdentical and digestOf compare or hash only the bytes it
 * yields, so record padding never enters a result. foldName recomputes the name part of a seed, so
 * the seed test can check seeds without the builder.
 */
#include "FactoryPresetBuilder.h"
#include "ModulationTargets.h"
#include "PresetFields.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
namespace factory = solvane::factory;
using PresetData = SolvaneOrvinXPresetData;

const std::vector<PresetData>& library()
{
    // A function-local static, so the library is built on the first call only and later calls
    // return the same vector.
    static const std::vector<PresetData> presets = []
    {
        std::vector<PresetData> list;
        factory::buildFactoryLibrary (list);
        return list;
    }();
    return presets;
}

// Gives the matrix target row for a parameter id, used as the expected target of the expression
// routes.
int rowOf (const char* parameterID)
{
    return factory::findTargetRow (parameterID);
}

// Calls `take` with the bytes of every field value: the 304 parameter fields through the
// record's field table, then the seed. Walking the fields rather than the record's memory
// keeps padding, whose content no build promises, out of every comparison.
template <typename Take>
void forEachFieldValue (const PresetData& preset, Take&& take)
{
    // Bytes come in the field table's order, so reordering that table changes every digest in
    // EveryBankMatchesItsDigest.
    for (const auto& field : solvane::getPresetFieldTable())
    {
        switch (field.kind)
        {
            case solvane::PresetFieldKind::number: take (&field.number.in (preset), sizeof (float)); break;
            case solvane::PresetFieldKind::choice: take (&field.choice.in (preset), sizeof (int)); break;
            case solvane::PresetFieldKind::toggle:
            {
                // A toggle is reduced to one byte of 0 or 1, so the stored representation of a
                // bool never affects a comparison.
                const unsigned char on = field.toggle.in (preset) ? 1 : 0;
                take (&on, 1);
                break;
            }
        }
    }
    take (&preset.seed, sizeof (preset.seed));
}

// Floats are compared by their bytes, so 0.0 and -0.0 count as different values.
std::vector<unsigned char> fieldBytes (const PresetData& preset)
{
    std::vector<unsigned char> bytes;
    forEachFieldValue (preset, [&bytes] (const void* data, size_t size)
    {
        const auto* first = static_cast<const unsigned char*> (data);
        bytes.insert (bytes.end(), first, first + size);
    });
    return bytes;
}

// Names and categories are compared as text; all other values are compared through their bytes.
void expectBitIdentical (const PresetData& left, const PresetData& right)
{
    EXPECT_EQ (left.name, right.name);
    EXPECT_EQ (left.category, right.category);
    EXPECT_TRUE (fieldBytes (left) == fieldBytes (right));
}

// FNV-1a over the field values, then the name and category as text.
std::uint64_t digestOf (std::uint64_t h, const PresetData& preset)
{
    // One FNV-1a step: XOR in the byte, then multiply by the 64-bit FNV prime, wrapping modulo
    // 2^64. The incoming h is the previous preset's digest, so a bank's digest also depends on the
    // order of its presets.
    const auto mix = [&h] (unsigned char byte)
    {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (const auto byte : fieldBytes (preset))
        mix (byte);
    // The name, then the category, as UTF-8 bytes up to the terminator.
    for (const auto* text : {&preset.name, &preset.category})
        for (const auto* c = text->toRawUTF8(); *c != 0; ++c)
            mix (static_cast<unsigned char> (*c));
    return h;
}

// Multiply-by-101 fold that wraps modulo 2^64. For example, "AB" gives 65 * 101 + 66 = 6631, and
// "" gives 0.
std::uint64_t foldName (const char* name)
{
    std::uint64_t h = 0;
    for (const auto* c = name; *c != 0; ++c)
        h = h * 101u + static_cast<unsigned char> (*c);
    return h;
}
} // namespace

// Constructing the processor is enough to build the library and select its first preset.
TEST (FactoryPresetLibrary, ProcessorBuildsTheLibraryAndStartsOnItsFirstPreset)
{
    SolvaneOrvinXAudioProcessor processor;
    EXPECT_EQ (processor.getBuiltInFactoryPresetCount(), factory::factoryPresetCount);
    EXPECT_EQ (processor.getCurrentPresetName(), "Aurelium Canopy");
    EXPECT_EQ (processor.getCurrentPresetCategory(), "Pads");
}

TEST (FactoryPresetLibrary, BanksStandInOrderWithTheirFirstAndLastPresets)
{
    struct BankCase
    {
        const char* category;
        const char* first;
        const char* last;
    };
    // Banks are listed in library order, twenty presets each.
    const BankCase banks[] = {
        {"Pads", "Aurelium Canopy", "Infinite Afterglow"},
        {"Atmospheres", "Breath Beyond Strings", "Last Light Atmosphere"},
        {"FX", "Friction Scar", "Void Resonator"},
        {"Bells & Mallets", "Crystal Orvin Bell", "Last Crystal Note"},
        {"Leads", "Aurelium Thread", "Infinite Orvin Solo"},
        {"Motion", "Radiant Swarm", "Infinite String Motion"},
        {"Plucks", "Radiant Impulse", "Midnight Plectrum"},
        {"Keys", "Stone Impulse", "Ivory Resonance"},
        {"Basses", "Abyssal Drift", "Last Low Horizon"},
        {"Textures", "Glass Ascension", "Infinite Orvin Dust"},
        {"Drones", "Obsidian Veil", "Infinite Bass Horizon"},
        {"Rhythmic", "Impact Constellation", "Infinite Orvin Clock"},
        {"Organic", "Lunar Resonance", "Resonant Timber"},
        {"Formants", "Resonant Ghost", "Last Light Vowel"},
    };

    const auto& presets = library();
    // 14 banks of 20 presets make 280; the indexing below depends on this count.
    ASSERT_EQ (presets.size(), 280u);
    for (size_t bank = 0; bank < std::size (banks); ++bank)
    {
        SCOPED_TRACE (banks[bank].category);
        // Bank k holds indices 20k to 20k + 19. For example, Motion (bank 5) runs from 100 to 119.
        const auto& first = presets[bank * 20];
        const auto& last = presets[bank * 20 + 19];
        EXPECT_EQ (first.name, banks[bank].first);
        EXPECT_EQ (last.name, banks[bank].last);
        EXPECT_EQ (first.category, banks[bank].category);
        EXPECT_EQ (last.category, banks[bank].category);
    }
}

TEST (FactoryPresetLibrary, EveryBankUsesEachIdentityRowOnce)
{
    for (int bank = 0; bank < factory::bankCount; ++bank)
    {
        std::set<int> rows;
        for (int index = 0; index < factory::presetsPerBank; ++index)
            rows.insert (factory::identityRowFor (bank, index));
        // Twenty distinct rows for twenty presets means no identity row repeats within a bank.
        EXPECT_EQ (rows.size(), 20u) << "bank " << bank;
    }

    // Fixed sample values pin the mapping, so a reordering that keeps each bank distinct still
    // fails here.
    EXPECT_EQ (factory::identityRowFor (0, 0), 0);
    EXPECT_EQ (factory::identityRowFor (0, 1), 7);
    EXPECT_EQ (factory::identityRowFor (1, 0), 3);
    EXPECT_EQ (factory::identityRowFor (13, 19), 12);
}

// A second, independent build must equal the cached one byte for byte in every field, so the
// builder may carry no state between builds.
TEST (FactoryPresetLibrary, TwoBuildsAreBitIdentical)
{
    std::vector<PresetData> again;
    factory::buildFactoryLibrary (again);
    ASSERT_EQ (again.size(), library().size());

    for (size_t n = 0; n < again.size(); ++n)
    {
        SCOPED_TRACE (library()[n].name);
        expectBitIdentical (library()[n], again[n]);
    }
}

TEST (FactoryPresetLibrary, SeedsMixTheNameHashWithThePosition)
{
    // The position multiplier the seed uses. The product wraps modulo 2^64.
    constexpr std::uint64_t mixer = 11400714819323198485ull;
    const auto& presets = library();
    // The first two presets, the first of bank 1, one in the middle, and the last two.
    for (const size_t n : {0u, 1u, 20u, 139u, 278u, 279u})
    {
        SCOPED_TRACE (presets[n].name);
        // For example, at n = 0 the XOR term is 0, so the seed is the plain fold. The next check
        // then ties foldName to hashCode64 for that name.
        const auto expected = foldName (presets[n].name.toRawUTF8()) ^ (static_cast<std::uint64_t> (n) * mixer);
        EXPECT_EQ (static_cast<std::uint64_t> (presets[n].seed), expected);
    }
    EXPECT_EQ (presets[0].seed, presets[0].name.hashCode64());
    // The fold of "" is 0 and 0 times the mixer is 0, so the raw seed would be 0. The expected
    // result is the position plus one.
    EXPECT_EQ (factory::makeFactorySeed ("", 0), 1) << "a zero seed is replaced by the position plus one";
}

TEST (FactoryPresetLibrary, EveryPresetKeepsTheLibraryInvariants)
{
    const auto& targets = solvane::getMatrixTargetDescriptors();
    // Listed in route order: the first three are expected with source 10, the last three with
    // source 11.
    const int expressionRows[] = {
        rowOf ("mainBrightness"),     rowOf ("mainAir"),          rowOf ("gestureHarmonicExcitation"), rowOf ("mainDynamics"),
        rowOf ("gestureBowPressure"), rowOf ("gestureSwellDepth")};

    for (int n = 0; n < factory::factoryPresetCount; ++n)
    {
        const auto& p = library()[static_cast<size_t> (n)];
        // For example, n = 139 gives bank 6 and index 19.
        const auto context = factory::makePresetContext (n / 20, n % 20);
        SCOPED_TRACE (p.name);

        EXPECT_TRUE (p.softClipEnabled);
        EXPECT_TRUE (p.filter1Enabled);
        EXPECT_FALSE (p.filterBypass);
        EXPECT_GE (p.output, 0.72f);
        EXPECT_LE (p.output, 0.94f);
        EXPECT_GE (p.reverbMix, 0.0f);
        EXPECT_LE (p.reverbMix, 0.42f);
        EXPECT_GE (p.delayMix, 0.0f);
        EXPECT_LE (p.delayMix, 0.24f);

        const bool formant = context.role == factory::Formant;
        // Caps are indexed by filter mode, so the mode must lie in 0..3. Modes 0 and 3 allow up to
        // 19000, mode 1 allows 320 (900 for the Formant role), and mode 2 allows 240.
        const float filter1Caps[] = {19000.0f, formant ? 900.0f : 320.0f, 240.0f, 19000.0f};
        const float filter2Caps[] = {19000.0f, formant ? 1400.0f : 520.0f, 360.0f, 19000.0f};
        EXPECT_GE (p.filter1Cutoff, 80.0f);
        EXPECT_GE (p.filter2Cutoff, 80.0f);
        EXPECT_LE (p.filter1Cutoff, filter1Caps[p.filter1Mode]);
        EXPECT_LE (p.filter2Cutoff, filter2Caps[p.filter2Mode]);

        // Slot 1 holds the movement route: a source 1..8 whose enable switch is on.
        EXPECT_TRUE (p.matrixEnabled[0]);
        EXPECT_GE (p.matrixSource[0], 1);
        EXPECT_LE (p.matrixSource[0], 8);
        // Member pointers indexed by source minus one: a route from source s needs its enable flag
        // at index s - 1.
        EXPECT_TRUE (p.*(factory::modulationSourceEnables[static_cast<size_t> (p.matrixSource[0] - 1)]));
        EXPECT_STRNE (targets[static_cast<size_t> (p.matrixTarget[0])].parameterID, "");

        // The builder's own routes come first, then the six expression routes, then nothing.
        int builderRoutes = 1;
        // Counts consecutive slots, starting at slot 1, whose source is below 10. It stops at the
        // first expression route (source 10 or 11) or after slot 12.
        while (builderRoutes < 12 && p.matrixSource[static_cast<size_t> (builderRoutes)] < 10)
            ++builderRoutes;
        const int roleRoutes = builderRoutes - 1;
        // Roles not excluded here, plus Atmosphere with v equal to 2, add one role route after the
        // movement route. Motion with v equal to 4 adds a second.
        const bool hasRoleRoute = context.role != factory::Pad && context.role != factory::BellMallet &&
                                  context.role != factory::Lead && context.role != factory::Pluck &&
                                  context.role != factory::Keys && context.role != factory::Bass &&
                                  context.role != factory::Organic && !(context.role == factory::Atmosphere && context.v != 2);
        const bool hasSecondRoleRoute = context.role == factory::Motion && context.v == 4;
        EXPECT_EQ (roleRoutes, (hasRoleRoute ? 1 : 0) + (hasSecondRoleRoute ? 1 : 0));

        for (int route = 0; route < 6; ++route)
        {
            // The six expression routes take the slots directly after the builder's routes.
            const auto slot = static_cast<size_t> (builderRoutes + route);
            EXPECT_TRUE (p.matrixEnabled[slot]);
            EXPECT_EQ (p.matrixSource[slot], route < 3 ? 10 : 11);
            EXPECT_EQ (p.matrixTarget[slot], expressionRows[route]);
        }
        // For example, Motion with v 4 has three builder routes, puts expression routes in slots
        // 3..8, and leaves slots 9..11 off.
        for (auto slot = static_cast<size_t> (builderRoutes + 6); slot < 12; ++slot)
            EXPECT_FALSE (p.matrixEnabled[slot]);
    }
}

// Any change to a table, a step or the order of the steps changes these digests. The values
// were confirmed field by field against an independent rebuild of the whole library.
TEST (FactoryPresetLibrary, EveryBankMatchesItsDigest)
{
    const std::uint64_t expected[factory::bankCount] = {
        0xd1096a4b3428d18full /* Pads */,    0xa14718e5ad3cefa2ull /* Atmospheres */,
        0x433866ebfc42d3a8ull /* FX */,      0xbecb081eea795ef4ull /* Bells & Mallets */,
        0xa4aafec094276c3aull /* Leads */,    0x99f266672c648812ull /* Motion */,
        0x5127a5cb8349bf9dull /* Plucks */,  0x15b287e4dc98a747ull /* Keys */,
        0x5590833603dc9ed9ull /* Basses */,  0x34ccef948eac0ccaull /* Textures */,
        0x287e71d3604902cdull /* Drones */,  0xba66541922f77f0bull /* Rhythmic */,
        0x4a989fbb44d8eccull /* Organic */, 0xd9484afb0df6db4eull /* Formants */};
    for (int bank = 0; bank < factory::bankCount; ++bank)
    {
        // Each bank starts from the FNV-1a 64-bit offset basis and chains through its 20 presets
        // in order.
        auto digest = 14695981039346656037ull;
        for (int index = 0; index < factory::presetsPerBank; ++index)
            digest = digestOf (digest, library()[static_cast<size_t> (bank * factory::presetsPerBank + index)]);
        // The message prints the new digest in hex, so it can be compared with the table entry.
        EXPECT_EQ (digest, expected[bank]) << factory::getFactoryBanks()[static_cast<size_t> (bank)].category << " is now 0x"
                                           << std::hex << digest;
    }
}
