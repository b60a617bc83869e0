#pragma once

#include "ModulationTargets.h"
#include "PresetData.h"

#include <array>
#include <cstdint>
#include <vector>

// Every value x + y * a is rounded after the product and again after the sum. Clang would
// otherwise fuse the two into one multiply-add where the processor has one (arm64), and that
// slice of a universal build would carry factory sounds a bit apart from the other's.
#if defined(__clang__)
#pragma clang fp contract(off)
#endif

// The factory library is computed, not stored: every record is built from a common base
// sound, three profiles, an identity row and the bank's role. Each step is callable on its
// own so that the builder can be checked piece by piece.
namespace solvane::factory
{
using PresetData = SolvaneOrvinXPresetData;

enum InstrumentProfile : int
{
    SoloHigh,
    SoloUpperMid,
    SoloLowerMid,
    SoloLow,
    SectionHigh,
    SectionUpperMid,
    SectionLowerMid,
    SectionLow,
    FullEnsemble
};

enum ArticulationProfile : int
{
    Legato,
    ExpressiveBow,
    PressuredBow,
    Tremolo,
    SoftContact,
    BrightContact,
    ShortStrike,
    HarmonicAir,
    Swell,
    AccentStrike,
    WoodStrike,
    PluckStrike,
    HybridBow,
    EvolvingSustain
};

enum SpaceProfile : int
{
    Close,
    Chamber,
    Hall,
    LargeHall,
    Cathedral,
    Cloud
};

enum FactoryRole : int
{
    Pad,
    Atmosphere,
    Fx,
    BellMallet,
    Lead,
    Motion,
    Pluck,
    Keys,
    Bass,
    Texture,
    Drone,
    Rhythmic,
    Organic,
    Formant
};

constexpr int bankCount = 14;
constexpr int presetsPerBank = 20;
constexpr int factoryPresetCount = bankCount * presetsPerBank;
constexpr int identityRowCount = 20;
constexpr int variationCount = 5;

struct FactoryBank
{
    const char* category;
    FactoryRole role;
    std::array<const char*, presetsPerBank> names;
};

struct ProfessionalIdentity
{
    int instrument;
    int articulation;
    int space;
    int material;
    int filterVariant;
    int effectsVariant;
    int movementSource;
};

// Modulation source indices as the matrix numbers them.
enum MatrixSource : int
{
    sourceLfo1 = 1,
    sourceRandom1 = 4,
    sourceRandom2 = 5,
    sourceMotionEnv2 = 7,
    sourceModWheel = 10,
    sourceAftertouch = 11
};

// The enable switches of matrix sources 1..9 (three LFOs, two random sources, four motion envelopes).
constexpr std::array<bool PresetData::*, 9> modulationSourceEnables{
    &PresetData::lfo1Enabled,    &PresetData::lfo2Enabled,    &PresetData::lfo3Enabled,
    &PresetData::rnd1Enabled,    &PresetData::rnd2Enabled,    &PresetData::modEnv1Enabled,
    &PresetData::modEnv2Enabled, &PresetData::modEnv3Enabled, &PresetData::modEnv4Enabled};

const std::array<FactoryBank, bankCount>& getFactoryBanks() noexcept;
const std::array<ProfessionalIdentity, identityRowCount>& getProfessionalIdentities() noexcept;
const std::array<float, identityRowCount>& getIdentityA() noexcept;
const std::array<float, identityRowCount>& getIdentityB() noexcept;

// Spreads the identities over the banks so that every bank uses each row once.
constexpr int identityRowFor (int bank, int indexInBank) noexcept
{
    return (3 * bank + 7 * indexInBank) % identityRowCount;
}

// The per-preset inputs that the identity and role steps read.
struct PresetContext
{
    FactoryRole role = Pad;
    int indexInBank = 0;
    int identityRow = 0;
    float a = 0.0f;
    float b = 0.0f;
    int v = 0; // index in bank mod 5
    int q = 0; // index in bank div 5
};

PresetContext makePresetContext (int bank, int indexInBank) noexcept;

// The seven positions of the gesture and field macros.
constexpr float sixth (int k) noexcept
{
    return static_cast<float> (k) / 6.0f;
}

constexpr float clamp01 (float x) noexcept
{
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}
inline void atLeast (float& field, float c) noexcept
{
    field = field < c ? c : field;
}
inline void atMost (float& field, float c) noexcept
{
    field = field > c ? c : field;
}

void applyBaseSound (PresetData& preset);
void applyInstrumentProfile (PresetData& preset, int profile);
void applyArticulationProfile (PresetData& preset, int profile);
void applySpaceProfile (PresetData& preset, int profile);

void applyVariationNumbers (PresetData& preset, float a, float b);
void applyMaterialVariant (PresetData& preset, int material, float a, float b);
void applyFilterVariant (PresetData& preset, int filterVariant, float a, float b);
void applyEffectsVariant (PresetData& preset, int effectsVariant, float a, float b);
void applyMovementSource (PresetData& preset, int movementSource, int identityRow, float a, float b);
// All of the identity row's variations in order, ending with the movement route in slot 1.
void applyIdentityVariations (PresetData& preset, const PresetContext& context);

void applyRoleRules (PresetData& preset, const PresetContext& context);

float computeOutputLevel (const PresetData& preset, const PresetContext& context);
void applyFinalCorrections (PresetData& preset, const PresetContext& context);

// hashCode64 of the name, mixed with the list position so equal names still differ.
std::int64_t makeFactorySeed (const juce::String& name, int listPosition) noexcept;

PresetData buildFactoryPreset (int bank, int indexInBank);
void buildFactoryLibrary (std::vector<PresetData>& list);

// Matrix helpers shared with the default expression routes; slot indices count from 0.
using solvane::findTargetRow;
void setMatrixRoute (PresetData& preset, int slotIndex, int source, int targetRow, float amount) noexcept;
void enableModulationSource (PresetData& preset, int source) noexcept;
// Writes a route into a fixed slot and switches its source on; nothing when the target is unknown.
bool writeBuilderRoute (PresetData& preset, int slotIndex, int source, const char* targetID, float amount) noexcept;
} // namespace solvane::factory
