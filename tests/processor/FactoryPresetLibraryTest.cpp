#include "FactoryPresetBuilder.h"
#include "ModulationTargets.h"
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
    static const std::vector<PresetData> presets = []
    {
        std::vector<PresetData> list;
        factory::buildFactoryLibrary (list);
        return list;
    }();
    return presets;
}

int rowOf (const char* parameterID)
{
    return factory::findTargetRow (parameterID);
}

// Bytes that a default constructor writes; the rest is padding and may differ between
// otherwise identical records. Found by constructing over two different fill patterns.
std::vector<bool> fieldByteMask()
{
    alignas (PresetData) unsigned char zeros[sizeof (PresetData)];
    alignas (PresetData) unsigned char ones[sizeof (PresetData)];
    std::memset (zeros, 0x00, sizeof (zeros));
    std::memset (ones, 0xff, sizeof (ones));
    auto* first = new (zeros) PresetData();
    auto* second = new (ones) PresetData();

    std::vector<bool> mask (sizeof (PresetData));
    for (size_t i = 0; i < mask.size(); ++i)
        mask[i] = zeros[i] == ones[i];

    // The strings are compared as text, not by their pointers.
    for (const auto* text : {&first->name, &first->category})
    {
        const auto offset = static_cast<size_t> (reinterpret_cast<const unsigned char*> (text) - zeros);
        for (size_t i = 0; i < sizeof (juce::String); ++i)
            mask[offset + i] = false;
    }

    first->~PresetData();
    second->~PresetData();
    return mask;
}

void expectBitIdentical (const PresetData& left, const PresetData& right, const std::vector<bool>& mask)
{
    EXPECT_EQ (left.name, right.name);
    EXPECT_EQ (left.category, right.category);
    const auto* l = reinterpret_cast<const unsigned char*> (&left);
    const auto* r = reinterpret_cast<const unsigned char*> (&right);
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i] && l[i] != r[i])
        {
            ADD_FAILURE() << "byte " << i << " differs";
            return;
        }
}

// FNV-1a over the bytes that hold fields, then the name and category as text.
std::uint64_t digestOf (std::uint64_t h, const PresetData& preset, const std::vector<bool>& mask)
{
    const auto mix = [&h] (unsigned char byte)
    {
        h ^= byte;
        h *= 1099511628211ull;
    };
    const auto* bytes = reinterpret_cast<const unsigned char*> (&preset);
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i])
            mix (bytes[i]);
    for (const auto* text : {&preset.name, &preset.category})
        for (const auto* c = text->toRawUTF8(); *c != 0; ++c)
            mix (static_cast<unsigned char> (*c));
    return h;
}

std::uint64_t foldName (const char* name)
{
    std::uint64_t h = 0;
    for (const auto* c = name; *c != 0; ++c)
        h = h * 101u + static_cast<unsigned char> (*c);
    return h;
}
} // namespace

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
    ASSERT_EQ (presets.size(), 280u);
    for (size_t bank = 0; bank < std::size (banks); ++bank)
    {
        SCOPED_TRACE (banks[bank].category);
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
        EXPECT_EQ (rows.size(), 20u) << "bank " << bank;
    }

    EXPECT_EQ (factory::identityRowFor (0, 0), 0);
    EXPECT_EQ (factory::identityRowFor (0, 1), 7);
    EXPECT_EQ (factory::identityRowFor (1, 0), 3);
    EXPECT_EQ (factory::identityRowFor (13, 19), 12);
}

TEST (FactoryPresetLibrary, TwoBuildsAreBitIdentical)
{
    std::vector<PresetData> again;
    factory::buildFactoryLibrary (again);
    ASSERT_EQ (again.size(), library().size());

    const auto mask = fieldByteMask();
    EXPECT_GT (std::count (mask.begin(), mask.end(), true), 1100) << "the mask must cover the plain fields";
    for (size_t n = 0; n < again.size(); ++n)
    {
        SCOPED_TRACE (library()[n].name);
        expectBitIdentical (library()[n], again[n], mask);
    }
}

TEST (FactoryPresetLibrary, SeedsMixTheNameHashWithThePosition)
{
    constexpr std::uint64_t mixer = 11400714819323198485ull;
    const auto& presets = library();
    for (const size_t n : {0u, 1u, 20u, 139u, 278u, 279u})
    {
        SCOPED_TRACE (presets[n].name);
        const auto expected = foldName (presets[n].name.toRawUTF8()) ^ (static_cast<std::uint64_t> (n) * mixer);
        EXPECT_EQ (static_cast<std::uint64_t> (presets[n].seed), expected);
    }
    EXPECT_EQ (presets[0].seed, presets[0].name.hashCode64());
    EXPECT_EQ (factory::makeFactorySeed ("", 0), 1) << "a zero seed is replaced by the position plus one";
}

TEST (FactoryPresetLibrary, EveryPresetKeepsTheLibraryInvariants)
{
    const auto& targets = solvane::getMatrixTargetDescriptors();
    const int expressionRows[] = {
        rowOf ("mainBrightness"),     rowOf ("mainAir"),          rowOf ("gestureHarmonicExcitation"), rowOf ("mainDynamics"),
        rowOf ("gestureBowPressure"), rowOf ("gestureSwellDepth")};

    for (int n = 0; n < factory::factoryPresetCount; ++n)
    {
        const auto& p = library()[static_cast<size_t> (n)];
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
        EXPECT_TRUE (p.*(factory::modulationSourceEnables[static_cast<size_t> (p.matrixSource[0] - 1)]));
        EXPECT_STRNE (targets[static_cast<size_t> (p.matrixTarget[0])].parameterID, "");

        // The builder's own routes come first, then the six expression routes, then nothing.
        int builderRoutes = 1;
        while (builderRoutes < 12 && p.matrixSource[static_cast<size_t> (builderRoutes)] < 10)
            ++builderRoutes;
        const int roleRoutes = builderRoutes - 1;
        const bool hasRoleRoute = context.role != factory::Pad && context.role != factory::BellMallet &&
                                  context.role != factory::Lead && context.role != factory::Pluck &&
                                  context.role != factory::Keys && context.role != factory::Bass &&
                                  context.role != factory::Organic && !(context.role == factory::Atmosphere && context.v != 2);
        const bool hasSecondRoleRoute = context.role == factory::Motion && context.v == 4;
        EXPECT_EQ (roleRoutes, (hasRoleRoute ? 1 : 0) + (hasSecondRoleRoute ? 1 : 0));

        for (int route = 0; route < 6; ++route)
        {
            const auto slot = static_cast<size_t> (builderRoutes + route);
            EXPECT_TRUE (p.matrixEnabled[slot]);
            EXPECT_EQ (p.matrixSource[slot], route < 3 ? 10 : 11);
            EXPECT_EQ (p.matrixTarget[slot], expressionRows[route]);
        }
        for (auto slot = static_cast<size_t> (builderRoutes + 6); slot < 12; ++slot)
            EXPECT_FALSE (p.matrixEnabled[slot]);
    }
}

// Any change to a table, a step or the order of the steps changes these digests. The values
// were confirmed field by field against an independent rebuild of the whole library.
TEST (FactoryPresetLibrary, EveryBankMatchesItsDigest)
{
    const auto mask = fieldByteMask();
    const std::uint64_t expected[factory::bankCount] = {
        0xec381dda433139a9ull /* Pads */,    0x1fe78f2ea7563f7aull /* Atmospheres */,
        0x63cf96b91b3ffcb8ull /* FX */,      0xcdaf32753dcdeb66ull /* Bells & Mallets */,
        0x6612707ee01aa26ull /* Leads */,    0x65a81adf646c69eull /* Motion */,
        0x585fd3eb4a019457ull /* Plucks */,  0xd8270fee5d0eb229ull /* Keys */,
        0x430df4b296fcc065ull /* Basses */,  0xffd11818b7f7121eull /* Textures */,
        0x5812f1c37676657full /* Drones */,  0x10d89791f63de489ull /* Rhythmic */,
        0xfe60b2d3f59368d0ull /* Organic */, 0x916ccb6c92cdc174ull /* Formants */};
    for (int bank = 0; bank < factory::bankCount; ++bank)
    {
        auto digest = 14695981039346656037ull;
        for (int index = 0; index < factory::presetsPerBank; ++index)
            digest = digestOf (digest, library()[static_cast<size_t> (bank * factory::presetsPerBank + index)], mask);
        EXPECT_EQ (digest, expected[bank]) << factory::getFactoryBanks()[static_cast<size_t> (bank)].category << " is now 0x"
                                           << std::hex << digest;
    }
}
