/*
 * Builds the whole factory preset library in bank order. Each preset starts from a base sound,
 * takes its name and category from its bank, and has profile, variation and role steps applied.
 * The final corrections then limit levels, cutoffs and effect mixes and set the output level.
 * Default expression routes are added, and the seed is derived from the name and list position.
 * Route helpers enable a modulation source only when its target can be found.
 */
#include "FactoryPresetBuilder.h"
#include "PluginProcessor.h"

#include <algorithm>

namespace solvane::factory
{
namespace
{
// Floor for both filter cutoffs, applied before any mode-specific cap.
constexpr float minimumCutoff = 80.0f;
constexpr float maximumCutoff = 19000.0f;
// Ceiling for the reverb mix in factory presets. Values are clamped into the range 0 to 0.42.
constexpr float maximumReverbMix = 0.42f;
constexpr float maximumDelayMix = 0.24f;
// Multiplied by the list position in makeFactorySeed to spread positions across all 64 bits.
constexpr std::uint64_t seedMixer = 0x9E3779B97F4A7C15ull;

// Moves output for one role by delta, then clamps the result to the range low to high. Roles with
// no entry skip this step.
struct OutputAdjustment
{
    FactoryRole role;
    float delta;
    float low;
    float high;
};

constexpr std::array<OutputAdjustment, 7> roleOutputAdjustments{{
    {Pad, 0.02f, 0.80f, 0.90f},
    {Atmosphere, 0.02f, 0.80f, 0.92f},
    {Fx, -0.02f, 0.74f, 0.86f},
    {Lead, -0.04f, 0.74f, 0.82f},
    {Motion, 0.06f, 0.82f, 0.92f},
    {Bass, -0.035f, 0.74f, 0.86f},
    {Formant, 0.05f, 0.82f, 0.92f},
}};

struct SinglePreset
{
    FactoryRole role;
    int indexInBank;
};

// Presets that sit too quiet or too loud against their neighbours.
constexpr std::array<SinglePreset, 3> louderPresets{{{Pad, 6}, {Lead, 11}, {Texture, 5}}};
// Each entry is matched against both role and index in bank. A preset in the louder list is never
// checked against this list.
constexpr std::array<SinglePreset, 3> quieterPresets{{{Texture, 2}, {Pad, 3}, {Lead, 15}}};

// Does a linear search over a handful of entries. It returns true on the first entry whose role
// and index both match.
template <size_t n> bool isListed (const std::array<SinglePreset, n>& list, const PresetContext& context) noexcept
{
    for (const auto& entry : list)
        if (entry.role == context.role && entry.indexInBank == context.indexInBank)
            return true;
    return false;
}

// Cutoff caps for band-pass (1) and high-pass (2) modes; the formant role may go higher in band-pass.
float cutoffCap (int mode, float bandPassCap, float highPassCap) noexcept
{
    // Any mode other than 1 or 2 returns the global maximum, so only the earlier clamp applies.
    return mode == 1 ? bandPassCap : (mode == 2 ? highPassCap : maximumCutoff);
}

} // namespace

void enableModulationSource (PresetData& preset, int source) noexcept
{
    // Sources are numbered from 1. Zero, negative or too-large sources are ignored silently.
    if (source >= 1 && source <= static_cast<int> (modulationSourceEnables.size()))
        preset.*(modulationSourceEnables[static_cast<size_t> (source - 1)]) = true;
}

bool writeBuilderRoute (PresetData& preset, int slotIndex, int source, const char* targetID, float amount) noexcept
{
    // A row of 0 means the target was not found. The route is then dropped, and its source stays
    // disabled.
    const auto row = findTargetRow (targetID);
    if (row == 0)
        return false;

    // The source is enabled before the route is written, so a route that is written always has an
    // active source.
    enableModulationSource (preset, source);
    setMatrixRoute (preset, slotIndex, source, row, amount);
    return true;
}

float computeOutputLevel (const PresetData& preset, const PresetContext& context)
{
    // Starts from a base near 0.846 that a shifts slightly. For example, a = 0.08 gives 0.846 -
    // 0.019, or about 0.827.
    auto o = juce::jlimit (0.76f, 0.88f, 33.0f / 39.0f + 0.045f * (context.a - 0.5f));

    // A Pad preset then adds 0.02, giving about 0.847, which lies within the range 0.80 to 0.90.
    for (const auto& adjustment : roleOutputAdjustments)
        if (adjustment.role == context.role)
            o = juce::jlimit (adjustment.low, adjustment.high, o + adjustment.delta);

    // This boost applies only when filter 1 is in band-pass mode with no second filter.
    if (preset.filter1Mode == 1 && !preset.filter2Enabled)
        o = juce::jlimit (0.82f, 0.94f, o + 0.08f);

    // The louder and quieter lists take priority, so a listed Rhythmic preset does not get the
    // Rhythmic boost.
    if (isListed (louderPresets, context))
        o = std::min (o + 0.03f, 0.94f);
    else if (isListed (quieterPresets, context))
        o = std::max (o - 0.03f, 0.72f);
    else if (context.role == Rhythmic)
        o = std::min (o + 0.02f, 0.94f);

    return o;
}

void applyFinalCorrections (PresetData& p, const PresetContext& context)
{
    // Passes each listed macro and shape field through clamp01.
    for (auto field : {&PresetData::mainDensity, &PresetData::mainSpread, &PresetData::mainAttack, &PresetData::mainRelease,
                       &PresetData::shapeWood, &PresetData::shapeGlass, &PresetData::shapeMetal, &PresetData::shapeCrystal,
                       &PresetData::shapeGrain, &PresetData::shapeShimmer, &PresetData::shapeBreath, &PresetData::shapeFrost})
        p.*field = clamp01 (p.*field);

    // The general cutoff range is applied first. The mode caps below can only lower a cutoff
    // further.
    p.filter1Cutoff = juce::jlimit (minimumCutoff, maximumCutoff, p.filter1Cutoff);
    p.filter2Cutoff = juce::jlimit (minimumCutoff, maximumCutoff, p.filter2Cutoff);

    const bool formant = context.role == Formant;
    // Filter 1 in band-pass mode is capped at 900 for Formant presets and at 320 for all others.
    // In high-pass mode it is capped at 240.
    atMost (p.filter1Cutoff, cutoffCap (p.filter1Mode, formant ? 900.0f : 320.0f, 240.0f));
    atMost (p.filter2Cutoff, cutoffCap (p.filter2Mode, formant ? 1400.0f : 520.0f, 360.0f));

    p.filter1Resonance = clamp01 (p.filter1Resonance);
    p.filter2Resonance = clamp01 (p.filter2Resonance);
    p.reverbMix = juce::jlimit (0.0f, maximumReverbMix, p.reverbMix);
    p.delayMix = juce::jlimit (0.0f, maximumDelayMix, p.delayMix);

    // This must come after the clamps, because the output level reads the corrected filter mode
    // and filter 2 state.
    p.output = computeOutputLevel (p, context);
    p.softClipEnabled = true;
}

std::int64_t makeFactorySeed (const juce::String& name, int listPosition) noexcept
{
    // Unsigned arithmetic makes the multiply and XOR wrap without overflow.
    const auto hash = static_cast<std::uint64_t> (name.hashCode64());
    const auto position = static_cast<std::uint64_t> (listPosition);
    auto seed = hash ^ (position * seedMixer);
    // The seed is never zero, since a zero result is replaced by the position plus one.
    if (seed == 0)
        seed = position + 1;
    return static_cast<std::int64_t> (seed);
}

PresetData buildFactoryPreset (int bank, int indexInBank)
{
    // Bank and indexInBank are used without checks, so both must be within range.
    const auto& bankRow = getFactoryBanks()[static_cast<size_t> (bank)];
    const auto context = makePresetContext (bank, indexInBank);
    const auto& identity = getProfessionalIdentities()[static_cast<size_t> (context.identityRow)];

    PresetData preset;
    // The base sound resets every field before the layered steps run. The steps run in order, and
    // later steps override earlier ones.
    applyBaseSound (preset);
    preset.name = bankRow.names[static_cast<size_t> (indexInBank)];
    preset.category = bankRow.category;

    applyInstrumentProfile (preset, identity.instrument);
    applyArticulationProfile (preset, identity.articulation);
    applySpaceProfile (preset, identity.space);
    applyIdentityVariations (preset, context);
    applyRoleRules (preset, context);
    // Corrections run after the role rules so that their limits hold over every earlier step.
    applyFinalCorrections (preset, context);
    SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (preset);
    // The position is global across all banks and matches this preset's place in
    // buildFactoryLibrary's list.
    preset.seed = makeFactorySeed (preset.name, bank * presetsPerBank + indexInBank);
    return preset;
}

void buildFactoryLibrary (std::vector<PresetData>& list)
{
    // Clearing first means repeated calls rebuild the list rather than add to it.
    list.clear();
    list.reserve (factoryPresetCount);
    for (int bank = 0; bank < bankCount; ++bank)
        for (int index = 0; index < presetsPerBank; ++index)
            list.push_back (buildFactoryPreset (bank, index));
}
} // namespace solvane::factory

void SolvaneOrvinXAudioProcessor::initialiseFactoryPresets()
{
    // Fills the processor's own factoryPresets list, replacing whatever it held before.
    solvane::factory::buildFactoryLibrary (factoryPresets);
}
