/*
 * Fills the engine's and the effects' parameter records by reading processor parameters through
 * the RecordReads interface. Constexpr tables of member pointers name each parameter ID next to
 * the record field it sets. makeModulatedReadIds lays those IDs out in one flat index space: main
 * macros, sound floats, the two filter switches, the filter section, performance mode, then the
 * modulated effect values. The processor resolves every ID once into modulatedRecordValues and
 * rawRecordValues. fillEngineRecord and fillFxRecord then walk the same tables in the same order,
 * so each read index matches the ID stored at that slot. Both resolve steps must run before any
 * fill, since ProcessorRecordReads indexes those arrays directly.
 */
#include "EngineRecords.h"

#include "PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace solvane
{
namespace
{
// A switch counts as on at or above this value, so a stored 0.5 is on and 0.49 is off.
constexpr float switchThreshold = 0.5f;

// Continuous engine fields read as they stand; their declared defaults are the parameters'
// defaults, so a default record supplies the fallbacks. Listed in declaration order.
struct EngineFloatRead
{
    // Used both as the ID stored at this row's slot in the modulated ID table and, through that
    // slot, as the parameter that is read.
    const char* parameterID;
    // The record member that is assigned. Its value in a default-constructed record is the
    // fallback used when the read is not served.
    float SolvaneEngineParameters::*field;
};

// Stringizes the field name, so a row's parameter ID and its record field are always the same
// text.
#define SOLVANE_ENGINE_FLOAT(name) EngineFloatRead { #name, &SolvaneEngineParameters::name }

// The 94 rows take indices firstSoundRead onward in this order. IDs and fields come from the same
// row, so reordering keeps them paired, but adding or removing a row moves every later group and
// must still satisfy the static_assert below.
constexpr std::array<EngineFloatRead, 94> soundFloatReads {
    SOLVANE_ENGINE_FLOAT (ensembleSectionSize),
    SOLVANE_ENGINE_FLOAT (ensembleLowSection),
    SOLVANE_ENGINE_FLOAT (ensembleMidSection),
    SOLVANE_ENGINE_FLOAT (ensembleHighSection),
    SOLVANE_ENGINE_FLOAT (ensembleRegisterSpread),
    SOLVANE_ENGINE_FLOAT (ensembleOctaveDistribution),
    SOLVANE_ENGINE_FLOAT (ensembleTimingDivergence),
    SOLVANE_ENGINE_FLOAT (ensembleBowVariation),
    SOLVANE_ENGINE_FLOAT (ensembleToneVariation),
    SOLVANE_ENGINE_FLOAT (ensemblePhaseDivergence),
    SOLVANE_ENGINE_FLOAT (ensembleResonanceVariation),
    SOLVANE_ENGINE_FLOAT (ensembleControlledDetune),
    SOLVANE_ENGINE_FLOAT (ensembleSectionWidth),
    SOLVANE_ENGINE_FLOAT (ensemblePlayerSpread),
    SOLVANE_ENGINE_FLOAT (ensembleCenterWeight),
    SOLVANE_ENGINE_FLOAT (ensembleNearFarBalance),
    SOLVANE_ENGINE_FLOAT (ensembleStereoDepth),
    SOLVANE_ENGINE_FLOAT (ensembleSeatRandomness),
    SOLVANE_ENGINE_FLOAT (ensembleCohesion),
    SOLVANE_ENGINE_FLOAT (ensembleLayer1Mix),
    SOLVANE_ENGINE_FLOAT (ensembleLayer2Mix),
    SOLVANE_ENGINE_FLOAT (ensembleLayer3Mix),
    SOLVANE_ENGINE_FLOAT (ensembleSectionMotion),
    SOLVANE_ENGINE_FLOAT (ensembleSectionWeight),

    SOLVANE_ENGINE_FLOAT (gestureBowPressure),
    SOLVANE_ENGINE_FLOAT (gestureBowSpeed),
    SOLVANE_ENGINE_FLOAT (gestureContactPosition),
    SOLVANE_ENGINE_FLOAT (gestureRosin),
    SOLVANE_ENGINE_FLOAT (gestureFriction),
    SOLVANE_ENGINE_FLOAT (gestureBowNoise),
    SOLVANE_ENGINE_FLOAT (gestureAttackTransient),
    SOLVANE_ENGINE_FLOAT (gestureBloomTime),
    SOLVANE_ENGINE_FLOAT (gestureSwellDepth),
    SOLVANE_ENGINE_FLOAT (gestureTremoloRate),
    SOLVANE_ENGINE_FLOAT (gestureTremoloDepth),
    SOLVANE_ENGINE_FLOAT (gesturePulseShape),
    SOLVANE_ENGINE_FLOAT (gestureScrape),
    SOLVANE_ENGINE_FLOAT (gestureHarmonicExcitation),
    SOLVANE_ENGINE_FLOAT (gestureEdge),
    SOLVANE_ENGINE_FLOAT (gestureGrain),
    SOLVANE_ENGINE_FLOAT (gestureBodySend),
    SOLVANE_ENGINE_FLOAT (gestureDamping),
    SOLVANE_ENGINE_FLOAT (gestureRetrigger),
    SOLVANE_ENGINE_FLOAT (gestureHumanize),
    SOLVANE_ENGINE_FLOAT (gestureWeight),
    SOLVANE_ENGINE_FLOAT (gestureWidth),
    SOLVANE_ENGINE_FLOAT (gestureMotion),
    SOLVANE_ENGINE_FLOAT (gestureVelocity),

    SOLVANE_ENGINE_FLOAT (shapeFundamental),
    SOLVANE_ENGINE_FLOAT (shapeEvenHarmonics),
    SOLVANE_ENGINE_FLOAT (shapeOddHarmonics),
    SOLVANE_ENGINE_FLOAT (shapeSpectralTilt),
    SOLVANE_ENGINE_FLOAT (shapeInharmonicity),
    SOLVANE_ENGINE_FLOAT (shapeHarmonicFocus),
    SOLVANE_ENGINE_FLOAT (shapeLowBody),
    SOLVANE_ENGINE_FLOAT (shapeMidBody),
    SOLVANE_ENGINE_FLOAT (shapeHighBody),
    SOLVANE_ENGINE_FLOAT (shapeBodyWeight),
    SOLVANE_ENGINE_FLOAT (shapeCavity),
    SOLVANE_ENGINE_FLOAT (shapeBodyDensity),
    SOLVANE_ENGINE_FLOAT (shapeWood),
    SOLVANE_ENGINE_FLOAT (shapeGlass),
    SOLVANE_ENGINE_FLOAT (shapeMetal),
    SOLVANE_ENGINE_FLOAT (shapeCrystal),
    SOLVANE_ENGINE_FLOAT (shapeGrain),
    SOLVANE_ENGINE_FLOAT (shapeEdge),
    SOLVANE_ENGINE_FLOAT (shapeAirLayer),
    SOLVANE_ENGINE_FLOAT (shapeShimmer),
    SOLVANE_ENGINE_FLOAT (shapeBreath),
    SOLVANE_ENGINE_FLOAT (shapeFrost),
    SOLVANE_ENGINE_FLOAT (shapeDamping),
    SOLVANE_ENGINE_FLOAT (shapeDrive),

    SOLVANE_ENGINE_FLOAT (envAmpDecay),
    SOLVANE_ENGINE_FLOAT (envAmpSustain),
    SOLVANE_ENGINE_FLOAT (envAmpCurve),
    SOLVANE_ENGINE_FLOAT (envAmpVelocity),
    SOLVANE_ENGINE_FLOAT (envGestureAttack),
    SOLVANE_ENGINE_FLOAT (envGestureDecay),
    SOLVANE_ENGINE_FLOAT (envGestureSustain),
    SOLVANE_ENGINE_FLOAT (envGestureRelease),
    SOLVANE_ENGINE_FLOAT (envGestureAmount),
    SOLVANE_ENGINE_FLOAT (envGestureVelocity),
    SOLVANE_ENGINE_FLOAT (envBodyAttack),
    SOLVANE_ENGINE_FLOAT (envBodyDecay),
    SOLVANE_ENGINE_FLOAT (envBodySustain),
    SOLVANE_ENGINE_FLOAT (envBodyRelease),
    SOLVANE_ENGINE_FLOAT (envBodyAmount),
    SOLVANE_ENGINE_FLOAT (envBodyVelocity),
    SOLVANE_ENGINE_FLOAT (envSpectralAttack),
    SOLVANE_ENGINE_FLOAT (envSpectralDecay),
    SOLVANE_ENGINE_FLOAT (envSpectralSustain),
    SOLVANE_ENGINE_FLOAT (envSpectralRelease),
    SOLVANE_ENGINE_FLOAT (envSpectralAmount),
    SOLVANE_ENGINE_FLOAT (envSpectralVelocity),
};

// The filter section after the two switches, in declaration order: choices are stored as
// rounded indices, the rest as read.
struct FilterRead
{
    // Shares the row's read index, firstFilterRead plus the row position.
    const char* parameterID;
    // Non-null only for choice rows. fillEngineRecord takes the rounding branch exactly when this
    // is set.
    int SolvaneEngineParameters::*choice;
    // Non-null only for float rows, which are stored as read.
    float SolvaneEngineParameters::*value;
};

// Choice row: the value pointer stays null.
#define SOLVANE_FILTER_CHOICE(name) FilterRead { #name, &SolvaneEngineParameters::name, nullptr }
// Float row: the choice pointer stays null.
#define SOLVANE_FILTER_FLOAT(name) FilterRead { #name, nullptr, &SolvaneEngineParameters::name }

// 31 rows whose indices start at firstFilterRead, directly after the two enable switches.
constexpr std::array<FilterRead, 31> filterReads {
    SOLVANE_FILTER_CHOICE (filterRouting),
    SOLVANE_FILTER_CHOICE (filter1Model),
    SOLVANE_FILTER_CHOICE (filter1Mode),
    SOLVANE_FILTER_CHOICE (filter1Slope),
    SOLVANE_FILTER_FLOAT (filter1Cutoff),
    SOLVANE_FILTER_FLOAT (filter1Resonance),
    SOLVANE_FILTER_FLOAT (filter1Drive),
    SOLVANE_FILTER_FLOAT (filter1KeyTrack),
    SOLVANE_FILTER_FLOAT (filter1EnvAmount),
    SOLVANE_FILTER_FLOAT (filter1Velocity),
    SOLVANE_FILTER_CHOICE (filter2Model),
    SOLVANE_FILTER_CHOICE (filter2Mode),
    SOLVANE_FILTER_CHOICE (filter2Slope),
    SOLVANE_FILTER_FLOAT (filter2Cutoff),
    SOLVANE_FILTER_FLOAT (filter2Resonance),
    SOLVANE_FILTER_FLOAT (filter2Drive),
    SOLVANE_FILTER_FLOAT (filter2KeyTrack),
    SOLVANE_FILTER_FLOAT (filter2EnvAmount),
    SOLVANE_FILTER_FLOAT (filterBalance),
    SOLVANE_FILTER_FLOAT (filterEnvAttack),
    SOLVANE_FILTER_FLOAT (filterEnvDecay),
    SOLVANE_FILTER_FLOAT (filterEnvSustain),
    SOLVANE_FILTER_FLOAT (filterEnvRelease),
    SOLVANE_FILTER_FLOAT (filterEnvCurve),
    SOLVANE_FILTER_FLOAT (filterEnvVelocity),
    SOLVANE_FILTER_FLOAT (filterFormantShift),
    SOLVANE_FILTER_FLOAT (filterAirDamping),
    SOLVANE_FILTER_FLOAT (filterLowFocus),
    SOLVANE_FILTER_FLOAT (filterHarmonicTracking),
    SOLVANE_FILTER_FLOAT (filterStereo),
    SOLVANE_FILTER_FLOAT (filterMotion),
};

#undef SOLVANE_ENGINE_FLOAT
#undef SOLVANE_FILTER_CHOICE
#undef SOLVANE_FILTER_FLOAT

// The effects record in declaration order. Its declared defaults are "everything off", so
// each row carries the parameter's own default as the fallback.
struct FxRead
{
    // Decides which path fillFxRecord takes for the row and whether the row takes a modulated
    // index.
    enum class Kind
    {
        // Read through a raw parameter pointer and turned into a bool with isOn.
        rawSwitch,
        // Read through a raw parameter pointer and rounded to an int.
        rawChoice,
        // Takes the next modulated index from firstFxRead onward, in table order.
        modulated
    };

    Kind kind;
    // Read only for the two raw kinds. fillFxRecord never looks at it on modulated rows.
    RawRecordRead rawRead;
    // Set only on modulated rows, where makeModulatedReadIds copies it into the ID table.
    const char* parameterID;
    // Used when the parameter is not served. A switch stores true as 1.0, which isOn turns back
    // into true.
    float fallback;
    // Only one of the three member pointers is non-null, the one matching kind.
    bool MarloFxParameters::*switchField;
    int MarloFxParameters::*choiceField;
    float MarloFxParameters::*valueField;
};

// Raw switch row. The bool fallback becomes 1.0 or 0.0.
constexpr FxRead fxSwitch (RawRecordRead read, bool MarloFxParameters::*field, bool fallback)
{
    return { FxRead::Kind::rawSwitch, read, nullptr, fallback ? 1.0f : 0.0f, field, nullptr, nullptr };
}

// Raw choice row. The int fallback is stored as a float and rounded back exactly, so 2 round-trips
// as 2.
constexpr FxRead fxChoice (RawRecordRead read, int MarloFxParameters::*field, int fallback)
{
    return { FxRead::Kind::rawChoice, read, nullptr, static_cast<float> (fallback), nullptr, field, nullptr };
}

// Modulated row. Its rawRead value is filled in only because the struct needs one.
constexpr FxRead fxValue (const char* parameterID, float MarloFxParameters::*field, float fallback)
{
    return { FxRead::Kind::modulated, RawRecordRead::filterBypass, parameterID, fallback, nullptr, nullptr, field };
}

using P = MarloFxParameters;
using R = RawRecordRead;

// 38 rows: six raw switches, two raw choices and 30 modulated values. Only the 30 modulated rows
// take indices in the modulated ID table, starting at firstFxRead.
constexpr std::array<FxRead, 38> fxReads {
    fxSwitch (R::chorus, &P::chorus, true),
    fxValue ("chorusAmount", &P::chorusAmount, 0.64f),
    fxValue ("chorusRate", &P::chorusRate, 0.16f),
    fxValue ("chorusDepth", &P::chorusDepth, 0.44f),
    fxValue ("chorusMix", &P::chorusMix, 0.26f),

    fxSwitch (R::ensemble, &P::ensemble, false),
    fxValue ("ensembleAmount", &P::ensembleAmount, 0.0f),
    fxValue ("ensembleRate", &P::ensembleRate, 0.11f),
    fxValue ("ensembleDepth", &P::ensembleDepth, 0.58f),
    fxValue ("ensembleSpread", &P::ensembleSpread, 0.72f),
    fxValue ("ensembleMix", &P::ensembleMix, 0.34f),

    fxSwitch (R::dimension, &P::dimension, false),
    fxValue ("dimensionAmount", &P::dimensionAmount, 0.0f),
    fxValue ("dimensionRate", &P::dimensionRate, 0.18f),
    fxValue ("dimensionDepth", &P::dimensionDepth, 0.44f),
    fxValue ("dimensionSpread", &P::dimensionSpread, 0.72f),
    fxValue ("dimensionTone", &P::dimensionTone, 0.62f),
    fxValue ("dimensionMix", &P::dimensionMix, 0.26f),

    fxSwitch (R::delayEnabled, &P::delayEnabled, false),
    fxChoice (R::delayType, &P::delayType, 0),
    fxValue ("delayTime", &P::delayTime, 0.46f),
    fxValue ("delayFeedback", &P::delayFeedback, 0.28f),
    fxValue ("delayMix", &P::delayMix, 0.12f),

    fxSwitch (R::reverb, &P::reverb, true),
    fxChoice (R::reverbType, &P::reverbType, 2),
    fxValue ("reverbAmount", &P::reverbAmount, 0.68f),
    fxValue ("reverbSize", &P::reverbSize, 0.78f),
    fxValue ("reverbDamp", &P::reverbDamp, 0.48f),
    fxValue ("reverbMix", &P::reverbMix, 0.32f),

    fxSwitch (R::sparkleGlowEnabled, &P::sparkleGlowEnabled, true),
    fxValue ("sparkleAmount", &P::sparkleAmount, 0.22f),
    fxValue ("sparkleColor", &P::sparkleColor, 0.62f),
    fxValue ("sparkleMotion", &P::sparkleMotion, 0.28f),
    fxValue ("sparkleMix", &P::sparkleMix, 0.24f),
    fxValue ("glowAmount", &P::glowAmount, 0.28f),
    fxValue ("glowWarmth", &P::glowWarmth, 0.6f),
    fxValue ("glowBloom", &P::glowBloom, 0.38f),
    fxValue ("glowMix", &P::glowMix, 0.24f),
};

// The first eleven modulated reads: the three position macros, then the eight shaped ones.
enum MainRead : int
{
    // Enumerator values are the modulated read indices 0 to 10.
    gestureRead,
    ensembleCoreRead,
    fieldRead,
    dynamicsRead,
    densityRead,
    spreadRead,
    tensionRead,
    brightnessRead,
    airRead,
    attackRead,
    releaseRead,
    // Eleven, which is also the first index of the sound reads.
    mainReadCount
};

// The entry at position i must be the ID for enumerator i, since fillEngineRecord reads by
// enumerator.
constexpr std::array<const char*, mainReadCount> mainReadIds { "mainGesture",  "mainEnsembleCore", "mainField",
                                                               "mainDynamics", "mainDensity",      "mainSpread",
                                                               "mainTension",  "mainBrightness",   "mainAir",
                                                               "mainAttack",   "mainRelease" };

// Where each group of reads starts in modulatedRecordReadIds.
constexpr int firstSoundRead = mainReadCount;
// With the tables as shown, sound reads take indices 11 to 104, filter1Enabled is 105 and
// filter2Enabled is 106.
constexpr int filter1EnabledRead = firstSoundRead + static_cast<int> (soundFloatReads.size());
constexpr int filter2EnabledRead = filter1EnabledRead + 1;
// Filter rows take 107 to 137, performanceMode is 138, and the effect values start at 139.
constexpr int firstFilterRead = filter2EnabledRead + 1;
constexpr int performanceModeRead = firstFilterRead + static_cast<int> (filterReads.size());
constexpr int firstFxRead = performanceModeRead + 1;

// Counts the rows that take a modulated index, which is 30 with the table as shown.
constexpr int countModulatedFxReads()
{
    int count = 0;
    for (const auto& read : fxReads)
        count += read.kind == FxRead::Kind::modulated ? 1 : 0;
    return count;
}

// 139 + 30 must equal the declared count, 169. Adding or dropping a row anywhere fails to compile
// until that count is changed.
static_assert (firstFxRead + countModulatedFxReads() == modulatedRecordReadCount);

// Writes each slot from 0 to 168 exactly once, in the same group order that the fill functions
// read.
constexpr std::array<const char*, modulatedRecordReadCount> makeModulatedReadIds()
{
    std::array<const char*, modulatedRecordReadCount> ids {};
    for (size_t i = 0; i < mainReadIds.size(); ++i)
        ids[i] = mainReadIds[i];
    for (size_t i = 0; i < soundFloatReads.size(); ++i)
        ids[firstSoundRead + i] = soundFloatReads[i].parameterID;
    ids[filter1EnabledRead] = "filter1Enabled";
    ids[filter2EnabledRead] = "filter2Enabled";
    for (size_t i = 0; i < filterReads.size(); ++i)
        ids[firstFilterRead + i] = filterReads[i].parameterID;
    ids[performanceModeRead] = "performanceMode";

    // Advances only on modulated rows, exactly as nextModulated does in fillFxRecord, so each
    // effect value reads the ID at its own slot.
    auto next = static_cast<size_t> (firstFxRead);
    for (const auto& read : fxReads)
        if (read.kind == FxRead::Kind::modulated)
            ids[next++] = read.parameterID;
    return ids;
}

// Built at compile time, so the returned reference stays valid for the whole program.
constexpr auto modulatedReadIds = makeModulatedReadIds();

// Bounds a value to 0..1, so 1.3 becomes 1 and -0.2 becomes 0.
float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }

// Widens a macro's distance from the centre by a fixed factor, clamped back into 0..1.
float widenMacro (float value, float factor) noexcept { return clamp01 ((clamp01 (value) - 0.5f) * factor + 0.5f); }

// If raw reports that the parameter is not served, this returns the fallback, whatever raw may
// have written.
float rawOrDefault (const RecordReads& reads, RawRecordRead which, float fallback)
{
    float value = fallback;
    return reads.raw (which, value) ? value : fallback;
}

// Applies switchThreshold to a continuous value.
bool isOn (float value) noexcept { return value >= switchThreshold; }
} // namespace

// Returns the compile-time ID table that the processor resolves, one entry per modulated read
// index.
const std::array<const char*, modulatedRecordReadCount>& modulatedRecordReadIds()
{
    return modulatedReadIds;
}

// Fills every engine field that the tables list, plus the fixed fields at the end.
void fillEngineRecord (SolvaneEngineParameters& record, const RecordReads& reads)
{
    // Supplies the fallbacks for the sound and filter reads through their member pointers.
    const SolvaneEngineParameters declaredDefaults;

    // The three position macros are stored unshaped. Their fallbacks are 0, 3 and 0.
    record.mainGesture = reads.modulated (gestureRead, 0.0f);
    record.mainEnsembleCore = reads.modulated (ensembleCoreRead, 3.0f);
    record.mainField = reads.modulated (fieldRead, 0.0f);

    // The eight shaped macros are all read before any is stored.
    const auto dynamics = reads.modulated (dynamicsRead, 0.58f);
    // Nothing is stored until every shaped macro has been read.
    const auto density = reads.modulated (densityRead, 0.66f);
    const auto spread = reads.modulated (spreadRead, 0.72f);
    const auto tension = reads.modulated (tensionRead, 0.38f);
    const auto brightness = reads.modulated (brightnessRead, 0.62f);
    const auto air = reads.modulated (airRead, 0.48f);
    const auto attack = reads.modulated (attackRead, 0.28f);
    const auto release = reads.modulated (releaseRead, 0.62f);

    // Widening pushes a value away from 0.5. For example, 0.8 gives (0.3 × 1.22) + 0.5 = 0.866,
    // and 0.95 gives 1.049, which clamps to 1.
    record.mainDynamics = widenMacro (dynamics, 1.22f);
    record.mainDensity = widenMacro (density, 1.24f);
    // mainField shifts spread by up to ±0.0275 around a field of 0.5. With a spread of 0.72 and a
    // field of 1.0: 0.22 × 1.28 + 0.5 = 0.7816, plus 0.0275 gives 0.8091. The outer clamp bounds
    // the sum, because mainField itself is never clamped.
    record.mainSpread = clamp01 (widenMacro (spread, 1.28f) + (record.mainField - 0.5f) * 0.055f);
    record.mainTension = widenMacro (tension, 1.3f);
    // The base is already in 0..1, so the power stays in 0..1. An exponent below 1 lifts middle
    // values, so 0.5 becomes about 0.543.
    record.mainBrightness = std::pow (widenMacro (brightness, 1.2f), 0.88f);
    record.mainAir = std::pow (widenMacro (air, 1.22f), 0.82f);
    record.mainAttack = std::pow (widenMacro (attack, 1.12f), 1.05f);
    // Release is widened around 0.75 rather than 0.5 and is bounded to 0..1.5, not 0..1. A release
    // of 1.0 gives 0.25 × 1.18 + 0.75 = 1.045, and 0 gives -0.135, which becomes 0.
    record.mainRelease = std::min (std::max ((release - 0.75f) * 1.18f + 0.75f, 0.0f), 1.5f);

    // Read index firstSoundRead + i holds the ID of row i, as laid out by makeModulatedReadIds.
    for (size_t i = 0; i < soundFloatReads.size(); ++i)
    {
        const auto field = soundFloatReads[i].field;
        record.*field = reads.modulated (firstSoundRead + static_cast<int> (i), declaredDefaults.*field);
    }

    // A served bypass that is on turns both filters off, and their enable reads are skipped
    // entirely. A missing bypass parameter counts as off.
    float bypass = 0.0f;
    if (reads.raw (RawRecordRead::filterBypass, bypass) && isOn (bypass))
    {
        record.filter1Enabled = false;
        record.filter2Enabled = false;
    }
    else
    {
        // The fallback of 0 leaves a filter off when its switch is not served.
        record.filter1Enabled = isOn (reads.modulated (filter1EnabledRead, 0.0f));
        record.filter2Enabled = isOn (reads.modulated (filter2EnabledRead, 0.0f));
    }

    for (size_t i = 0; i < filterReads.size(); ++i)
    {
        const auto& read = filterReads[i];
        const auto index = firstFilterRead + static_cast<int> (i);
        // A choice is read as a float and rounded to the nearest index, so 1.6 gives 2. Its
        // fallback is the declared default index.
        if (read.choice != nullptr)
            record.*read.choice = juce::roundToInt (reads.modulated (index, static_cast<float> (declaredDefaults.*read.choice)));
        else
            record.*read.value = reads.modulated (index, declaredDefaults.*read.value);
    }

    // These four fields are set the same way on every call, whatever the parameters hold.
    record.engineGain = 1.0f;
    // Rounded like the filter choices, with 1 as the fallback.
    record.performanceMode = juce::roundToInt (reads.modulated (performanceModeRead, 1.0f));
    // Soft clip stays on when its raw parameter is not served.
    record.softClipEnabled = isOn (rawOrDefault (reads, RawRecordRead::softClipEnabled, 1.0f));
    record.holdEnabled = false;
    record.sustainEnabled = false;
}

// Takes the performance mode as an argument instead of reading it, so the caller decides the value
// the effects record carries.
void fillFxRecord (MarloFxParameters& record, const RecordReads& reads, int performanceMode)
{
    // Starts at the first effect slot and advances only on modulated rows, mirroring
    // makeModulatedReadIds.
    auto nextModulated = firstFxRead;
    for (const auto& read : fxReads)
    {
        switch (read.kind)
        {
            case FxRead::Kind::rawSwitch:
                record.*read.switchField = isOn (rawOrDefault (reads, read.rawRead, read.fallback));
                break;
            case FxRead::Kind::rawChoice:
                record.*read.choiceField = juce::roundToInt (rawOrDefault (reads, read.rawRead, read.fallback));
                break;
            case FxRead::Kind::modulated:
                record.*read.valueField = reads.modulated (nextModulated++, read.fallback);
                break;
        }
    }

    // Copied in last, after every table row has been read.
    record.performanceMode = performanceMode;
}
} // namespace solvane

// Serves the records' reads from the processor through the reads resolved at construction:
// modulated values through the matrix, raw switches and types through their pointers.
class SolvaneOrvinXAudioProcessor::ProcessorRecordReads final : public solvane::RecordReads
{
public:
    // Holds a reference to the processor. The fill methods create it as a temporary, so it never
    // outlives the call.
    explicit ProcessorRecordReads (const SolvaneOrvinXAudioProcessor& p) : processor (p) {}

    // Passes the entry resolved for this index, together with the fallback, to the processor's
    // readModulated. The index must be below modulatedRecordReadCount.
    float modulated (int read, float fallback) const override
    {
        return processor.readModulated (processor.modulatedRecordValues[static_cast<size_t> (read)], fallback);
    }

    // A null pointer means the ID was not found when resolving. The call then returns false and
    // leaves value untouched.
    bool raw (solvane::RawRecordRead which, float& value) const override
    {
        const auto* pointer = processor.rawRecordValues[static_cast<size_t> (which)];
        if (pointer == nullptr)
            return false;
        // A relaxed load reads this one value atomically and gives no ordering against the other
        // parameters read in the same fill.
        value = pointer->load (std::memory_order_relaxed);
        return true;
    }

private:
    const SolvaneOrvinXAudioProcessor& processor;
};

// Looks up each raw ID once. getRawParameterValue returns null for an ID the state does not hold,
// which raw later reports as not served.
auto SolvaneOrvinXAudioProcessor::resolveRawRecordReads (juce::AudioProcessorValueTreeState& state)
    -> std::array<std::atomic<float>*, rawRecordReadCount>
{
    // Keeps the ID list and the pointer array the same length.
    static_assert (solvane::rawRecordReadIds.size() == rawRecordReadCount);
    std::array<std::atomic<float>*, rawRecordReadCount> pointers {};
    for (size_t i = 0; i < pointers.size(); ++i)
        pointers[i] = state.getRawParameterValue (solvane::rawRecordReadIds[i]);
    return pointers;
}

// Resolves the modulated IDs in table order, so slot i of modulatedRecordValues serves read index
// i.
void SolvaneOrvinXAudioProcessor::resolveModulatedRecordReads()
{
    // Ties the processor's array size to the layout computed in this file.
    static_assert (solvane::modulatedRecordReadCount == modulatedRecordReadCount);
    const auto& ids = solvane::modulatedRecordReadIds();
    for (size_t i = 0; i < ids.size(); ++i)
        modulatedRecordValues[i] = resolveModulatedRead (ids[i]);
}

// Reads the processor's current parameters into the engine record through the table-driven fill.
void SolvaneOrvinXAudioProcessor::fillEngineParameters (SolvaneEngineParameters& record) const
{
    solvane::fillEngineRecord (record, ProcessorRecordReads (*this));
}

// Reads the effect parameters the same way, with the performance mode supplied by the caller.
void SolvaneOrvinXAudioProcessor::fillFxParameters (MarloFxParameters& record, int performanceMode) const
{
    solvane::fillFxRecord (record, ProcessorRecordReads (*this), performanceMode);
}
