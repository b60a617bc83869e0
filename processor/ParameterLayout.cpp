/*
 * Builds the plugin's parameter layout from constexpr tables of rows, where each row gives a kind,
 * an ID, a display name, a range, a step and a default. createParameterLayout walks the tables in
 * a fixed order and expands the indexed families by replacing '#' with instance numbers. addRow
 * then turns each row into a JUCE float, bool or choice parameter according to its kind.
 * Parameters whose IDs appear in the legacy tables get a prefixed name, are not automatable and
 * are marked meta. Static asserts tie the table sizes to legacyParameterCount and parameterCount,
 * so the build fails if a row is added or removed without the counts being updated to match.
 */
#include "PluginProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace
{
using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

// Length of the largest choice list; mainEnsembleCore uses all seven. A longer initializer list
// would not compile, so a table needing more choices means raising this value.
constexpr int maxLiteralChoices = 7;
using ChoiceNames = std::array<const char*, maxLiteralChoices>; // unused entries stay null

// Chooses which add function addRow calls, and so which JUCE parameter type and range the row
// becomes.
enum class Kind
{
    floatValue,
    // The range is skewed so that the row's centre value lands at the midpoint of the control's
    // travel.
    skewedFloat,
    // The row's own range is ignored; the fixed square-law range from makeRateRange is used
    // instead.
    rate,
    // Becomes a bool parameter; a defaultValue of 0.5 or more means on.
    switchValue,
    choice,
    // A choice filled at creation with the matrix source names, default index 0.
    sourceChoice,
    // The same as sourceChoice, but filled with the matrix target names.
    targetChoice
};

// One parameter as the tables describe it. In indexed families '#' in the ID and the
// name stands for the instance number. Switches keep 0/1 and choices their index in
// defaultValue.
struct ParameterRow
{
    Kind kind = Kind::floatValue;
    // Rows hold only pointers, so IDs and names are string literals that outlive the tables.
    const char* id = "";
    const char* name = "";
    // minimum, maximum and step are read only by the floatValue and skewedFloat kinds; rate,
    // switch and choice parameters ignore them.
    float minimum = 0.0f;
    float maximum = 1.0f;
    float step = 0.001f;
    // addRows uses this value as the default. The defaults-table overloads of addEachInstance and
    // addEachRow replace it per instance, while addEachInstance with a count uses it for every
    // instance.
    float defaultValue = 0.0f;
    // Read only for skewedFloat, as the value placed at half of the control's travel.
    float centre = 0.0f;
    // Read only for Kind::choice; addChoice skips the null entries.
    ChoiceNames choices{};
};

// Step shared by most continuous ranges, giving 1000 steps across 0..1.
constexpr float fineStep = 0.001f;

// Range 0..1 with fineStep; centre and choices keep their member defaults.
constexpr ParameterRow unitFloat (const char* id, const char* name, float defaultValue)
{
    return {Kind::floatValue, id, name, 0.0f, 1.0f, fineStep, defaultValue};
}

constexpr ParameterRow floatRow (const char* id, const char* name, float minimum, float maximum, float step, float defaultValue)
{
    return {Kind::floatValue, id, name, minimum, maximum, step, defaultValue};
}

// centre is the value placed at half travel; JUCE expects it to lie strictly between minimum and
// maximum.
constexpr ParameterRow skewedRow (const char* id, const char* name, float minimum, float maximum, float step, float defaultValue,
                                  float centre)
{
    return {Kind::skewedFloat, id, name, minimum, maximum, step, defaultValue, centre};
}

constexpr ParameterRow rateRow (const char* id, const char* name)
{
    // Only kind, id and name are set. The range comes from makeRateRange and the default from the
    // per-instance table, so this row's own defaultValue of 0 goes unused when lfoDefaults
    // supplies the values.
    return {Kind::rate, id, name};
}

constexpr ParameterRow switchRow (const char* id, const char* name, bool on)
{
    // Stored as 1 or 0 in a 0..1 range with step 1; addRow turns it back into a bool by testing
    // against 0.5.
    return {Kind::switchValue, id, name, 0.0f, 1.0f, 1.0f, on ? 1.0f : 0.0f};
}

constexpr ParameterRow choiceRow (const char* id, const char* name, ChoiceNames choices, int defaultIndex)
{
    // The default index is held as a float in defaultValue and truncated back to an int by addRow;
    // for example, 3 on mainEnsembleCore selects "Grand".
    return {Kind::choice, id, name, 0.0f, 1.0f, 1.0f, static_cast<float> (defaultIndex), 0.0f, choices};
}

constexpr ParameterRow listChoiceRow (Kind kind, const char* id, const char* name)
{
    // The choice names come from the processor at creation time, so the row carries no choices and
    // no default.
    return {kind, id, name};
}

// These ends and this grid are captured by the lambdas in makeRateRange.
constexpr float rateStart = 0.001f;
constexpr float rateEnd = 20.0f;
constexpr float rateResolution = 0.0001f;
// Step for mainGesture and mainField, which splits 0..1 into seven positions: 0, 1/6, 2/6 and so
// on up to 1.
constexpr float sixth = 1.0f / 6.0f;

// Created first, so these rows take the host's first twelve parameter slots.
constexpr ParameterRow mainRows[] = {
    floatRow ("mainGesture", "Main Gesture", 0.0f, 1.0f, sixth, 0.0f),
    floatRow ("mainField", "Main Field", 0.0f, 1.0f, sixth, 0.0f),
    unitFloat ("mainDynamics", "Main Dynamics", 0.58f),
    unitFloat ("mainDensity", "Main Density", 0.66f),
    unitFloat ("mainSpread", "Main Spread", 0.72f),
    unitFloat ("mainTension", "Main Tension", 0.38f),
    unitFloat ("mainBrightness", "Main Brightness", 0.62f),
    unitFloat ("mainAir", "Main Air", 0.48f),
    unitFloat ("mainAttack", "Main Attack", 0.28f),
    floatRow ("mainRelease", "Main Release", 0.0f, 1.5f, fineStep, 0.62f),
    choiceRow ("mainEnsembleCore", "Main Ensemble Core",
               {"Solo Seed", "Chamber", "Section", "Grand", "Divisi", "Spectral", "Otherworld"}, 3),
    unitFloat ("output", "Output", 33.0f / 39.0f),
};

// Written two to a line only for layout; creation still runs left to right and top to bottom.
// sparkleAmount keeps its ID while its name says Glass, and the ID is what state is keyed on.
constexpr ParameterRow effectAmountRows[] = {
    unitFloat ("chorusAmount", "Chorus Amount", 0.64f),      unitFloat ("ensembleAmount", "Ensemble Amount", 0.0f),
    unitFloat ("dimensionAmount", "Dimension Amount", 0.0f), unitFloat ("reverbAmount", "Reverb Amount", 0.68f),
    unitFloat ("sparkleAmount", "Glass Amount", 0.22f),      unitFloat ("glowAmount", "Glow Amount", 0.28f),
};

// The first table listed in legacyTables, so each of its rows is created hidden from automation
// and with the legacy name prefix.
constexpr ParameterRow legacyCoreRows[] = {
    choiceRow ("waveType", "String 1 Wave", {"Modal", "Square", "Tri", "Saw", "Pulse"}, 0),
    choiceRow ("osc2WaveType", "String 2 Wave", {"Modal", "Square", "Tri", "Saw", "Pulse"}, 2),
    floatRow ("osc2Coarse", "String 2 Coarse", -24.0f, 24.0f, 1.0f, 0.0f),
    floatRow ("osc1Fine", "String 1 Fine", -12.0f, 12.0f, 0.01f, 0.0f),
    floatRow ("osc2Fine", "String 2 Fine", -12.0f, 12.0f, 0.01f, 0.0f),
    unitFloat ("oscMix", "String Mix", 0.52f),
    floatRow ("gain", "Core Gain", 0.0f, 1.5f, fineStep, 1.0f),
    floatRow ("whiteNoiseMix", "White Mix", 0.0f, 1.0f, 0.0001f, 0.02f),
    floatRow ("pinkNoiseMix", "Pink Mix", 0.0f, 1.0f, 0.0001f, 0.04f),
    unitFloat ("noiseColor", "Noise Material", 0.5f),
    floatRow ("noiseFilterCutoff", "Noise Damping", 20.0f, 20000.0f, 1.0f, 9000.0f),
    floatRow ("unisonVoices", "Unison Voices", 1.0f, 16.0f, 1.0f, 4.0f),
    floatRow ("unisonSpread", "String Spread", 0.0f, 34.0f, 0.01f, 14.0f),
    floatRow ("attack", "Amp Attack", 0.001f, 12.0f, fineStep, 0.006f),
    floatRow ("decay", "Amp Decay", 0.001f, 12.0f, fineStep, 0.38f),
    unitFloat ("sustain", "Amp Sustain", 0.16f),
    floatRow ("release", "Amp Release", 0.01f, 20.0f, fineStep, 0.72f),
    unitFloat ("velocityToAmp", "Vel->Amp", 0.0f),
    unitFloat ("velocityToFilter", "Vel->Filter", 0.0f),
    floatRow ("cutoff", "Filter Cutoff", 20.0f, 20000.0f, 1.0f, 3200.0f),
    floatRow ("resonance", "Body Resonance", 0.01f, 2.0f, fineStep, 0.16f),
    unitFloat ("filterEnvAmount", "Filter Env Amount", 0.12f),
    floatRow ("filterDrive", "Filter Drive", 0.0f, 5.0f, fineStep, 0.24f),
    unitFloat ("filterKeyTrack", "Filter Keytrack", 0.25f),
};

// None of these IDs is in a legacy table, so they keep their plain names and stay automatable.
constexpr ParameterRow effectTimingRows[] = {
    floatRow ("delayTime", "Delay Time", 0.02f, 1.2f, fineStep, 0.46f),
    floatRow ("delayFeedback", "Delay Feedback", 0.0f, 0.9f, fineStep, 0.28f),
    floatRow ("delayMix", "Delay Mix", 0.0f, 0.7f, fineStep, 0.12f),
    floatRow ("chorusRate", "Chorus Rate", 0.01f, 1.2f, fineStep, 0.16f),
    unitFloat ("chorusDepth", "Chorus Depth", 0.44f),
    unitFloat ("chorusMix", "Chorus Mix", 0.26f),
    unitFloat ("reverbSize", "Reverb Size", 0.78f),
    unitFloat ("reverbDamp", "Reverb Damp", 0.48f),
    unitFloat ("reverbMix", "Reverb Mix", 0.32f),
};

// Instance-major: LFO 1's seven, then LFO 2's, then LFO 3's.
constexpr ParameterRow lfoRows[] = {
    rateRow ("lfo#Rate", "LFO# Rate"),
    unitFloat ("lfo#Depth", "LFO# Depth", 0.0f),
    unitFloat ("lfo#Phase", "LFO# Phase", 0.0f),
    unitFloat ("lfo#Smooth", "LFO# Smooth", 0.0f),
    unitFloat ("lfo#Bend", "LFO# Bend", 0.0f),
    unitFloat ("lfo#Bias", "LFO# Bias", 0.0f),
    choiceRow ("lfo#Shape", "LFO# Shape", {"Sine", "Triangle", "Saw", "Stepped"}, 0),
};

// One row of values per LFO, in lfoRows order; its outer size sets lfoCount. If lfoRows gains a
// row without matching values here, that parameter gets 0 for every LFO, because missing
// initialisers are zero. For example, LFO 2 defaults to rate 0.1 and depth 0.03, and a shape of 0
// selects "Sine".
constexpr std::array<std::array<float, std::size (lfoRows)>, 3> lfoDefaults{{
    {0.08f, 0.1f, 0.0f, 0.08f, 0.5f, 0.5f, 0.0f},
    {0.1f, 0.03f, 0.0f, 0.08f, 0.5f, 0.5f, 0.0f},
    {0.16f, 0.08f, 0.0f, 0.08f, 0.5f, 0.5f, 0.0f},
}};

// A legacy table. The env3 ranges start above zero (0.02, 0.03, 0.08), unlike env2's 0.001.
constexpr ParameterRow legacyEnvelopeEngineRows[] = {
    floatRow ("env2Attack", "ENV2 Attack", 0.001f, 24.0f, fineStep, 0.35f),
    floatRow ("env2Decay", "ENV2 Decay", 0.001f, 24.0f, fineStep, 0.6f),
    unitFloat ("env2Sustain", "ENV2 Sustain", 0.72f),
    floatRow ("env2Release", "ENV2 Release", 0.001f, 30.0f, fineStep, 1.8f),
    floatRow ("env3Attack", "ENV3 Attack", 0.02f, 24.0f, fineStep, 1.2f),
    floatRow ("env3Decay", "ENV3 Decay", 0.03f, 24.0f, fineStep, 0.9f),
    unitFloat ("env3Sustain", "ENV3 Sustain", 0.66f),
    floatRow ("env3Release", "ENV3 Release", 0.08f, 30.0f, fineStep, 2.9f),
    choiceRow ("engine1Mode", "RES1 Mode", {"String", "Modal Table", "Modal", "Body Table", "Hybrid"}, 1),
    choiceRow ("engine2Mode", "RES2 Mode", {"String", "Modal", "Body Modal", "Modal Table", "Low Modal"}, 2),
    choiceRow ("engine3Mode", "RES3 Mode", {"Utility", "Body Table", "Bright Utility WT", "Utility Modal", "Hybrid"}, 1),
    unitFloat ("engine1Mix", "ENG1 Mix", 0.44f),
    unitFloat ("engine2Mix", "ENG2 Mix", 0.34f),
    unitFloat ("engine3Mix", "ENG3 Mix", 0.22f),
};

// Row-major: rnd1Rate, rnd2Rate, rnd1Depth, rnd2Depth, ...
constexpr ParameterRow randomRows[] = {
    floatRow ("rnd#Rate", "RND# Rate", 0.001f, 1.0f, fineStep, 0.0f),
    unitFloat ("rnd#Depth", "RND# Depth", 0.0f),
    unitFloat ("rnd#Smooth", "RND# Smooth", 0.0f),
    unitFloat ("rnd#Bias", "RND# Bias", 0.0f),
};

// Indexed [instance][row] even though addEachRow creates the parameters row by row, so rnd1Rate
// takes 0.18 and rnd2Rate takes 0.1.
constexpr std::array<std::array<float, std::size (randomRows)>, 2> randomDefaults{{
    {0.18f, 0.2f, 0.3f, 0.5f},
    {0.1f, 0.14f, 0.34f, 0.5f},
}};

// filter3Mode counts as legacy because it is in this table, whatever its name says; its display
// name becomes "Legacy (inactive) - FILT3 Mode".
constexpr ParameterRow legacyModeRows[] = {
    choiceRow ("legacyFilter1Mode", "Legacy FILT1 Mode", {"Off", "SVF", "Ladder", "Ripple"}, 3),
    choiceRow ("legacyFilter2Mode", "Legacy FILT2 Mode", {"Off", "LP12", "BP", "HP"}, 1),
    choiceRow ("filter3Mode", "FILT3 Mode", {"Off", "Clip", "Ladder Tone", "Allpass"}, 2),
    switchRow ("infinite", "Legacy Hold Disabled", false),
    switchRow ("breathe", "Legacy Sustain Disabled", false),
};

// chorus and reverb start on and the rest start off. chorus, ensemble, dimension, reverb and
// delayEnabled are also read raw through rawRecordReadIds.
constexpr ParameterRow effectSwitchRows[] = {
    switchRow ("modulationBypass", "Modulation Bypass", false),
    switchRow ("chorus", "Chorus", true),
    switchRow ("ensemble", "Ensemble", false),
    switchRow ("dimension", "Dimension", false),
    switchRow ("reverb", "Reverb", true),
    switchRow ("delayEnabled", "Delay Enabled", false),
};

// Kept as its own table because its place in the creation order falls between the effect switches
// and the global rows.
constexpr ParameterRow legacyCpuSaverRows[] = {
    switchRow ("cpuSaver", "CPU Saver", false),
};

// performanceMode defaults to index 1, "Optimal". filterBypass and softClipEnabled are both raw
// reads in rawRecordReadIds.
constexpr ParameterRow globalRows[] = {
    choiceRow ("performanceMode", "Performance Mode", {"Full", "Optimal", "CPU Saver", "Ultra Saver"}, 1),
    switchRow ("filterBypass", "Filter Bypass", false),
    switchRow ("softClipEnabled", "Soft Clip", true),
};

// A legacy table of mixed kinds; its float, switch and choice rows all take the legacy treatment
// through their add functions.
constexpr ParameterRow legacyOscillatorRows[] = {
    floatRow ("pulseWidth", "Pulse / Excite Width", 0.05f, 0.95f, fineStep, 0.5f),
    switchRow ("pwmEnabled", "PWM Enabled", false),
    floatRow ("glideTime", "Glide Time", 0.0f, 0.4f, fineStep, 0.0f),
    unitFloat ("unisonPhaseWidth", "String Phase Width", 0.42f),
    switchRow ("unisonRandomPhaseEnabled", "Unison Random Phase", true),
    choiceRow ("filterMode", "Filter Mode", {"LP", "BP", "HP"}, 0),
    choiceRow ("filterModel", "Filter Model", {"SVF", "Ladder"}, 0),
    choiceRow ("filterSlope", "Filter Slope", {"12 dB", "24 dB"}, 1),
};

// Created once per matrix slot through the count form of addEachInstance, so every slot shares
// these defaults: source index 0, target index 0 and amount 1.0.
constexpr ParameterRow matrixSlotRows[] = {
    listChoiceRow (Kind::sourceChoice, "matrix#Source", "Matrix # Source"),
    listChoiceRow (Kind::targetChoice, "matrix#Target", "Matrix # Target"),
    floatRow ("matrix#Amount", "Matrix # Amount", -1.0f, 1.0f, fineStep, 1.0f),
};

// A legacy table; osc1Coarse sits here rather than with osc2Coarse in legacyCoreRows, and this
// position fixes its place in the host order.
constexpr ParameterRow legacyResonanceRows[] = {
    choiceRow ("auraCharacter", "Resonance Character", {"Octave Body", "Subharmonic Body", "Glass Third", "Metal Fifth"}, 0),
    unitFloat ("auraAmount", "Resonance Amount", 0.18f),
    unitFloat ("auraMorph", "Resonance Shape", 0.18f),
    floatRow ("auraRate", "Resonance Rate", 0.008f, 0.22f, fineStep, 0.045f),
    unitFloat ("harmonicGlowAmount", "Harmonic Glow Amount", 0.12f),
    unitFloat ("harmonicTilt", "Harmonic Tilt", 0.5f),
    unitFloat ("airTextureAmount", "Air Texture Amount", 0.14f),
    unitFloat ("airTextureColor", "Air Texture Color", 0.44f),
    unitFloat ("env2Amount", "Filter Env Amount", 0.22f),
    unitFloat ("env2Rate", "Filter Env Rate", 0.26f),
    unitFloat ("env3Amount", "Resonance Env Amount", 0.18f),
    unitFloat ("env3Rate", "Resonance Env Rate", 0.15f),
    unitFloat ("voiceVariation", "String Variation", 0.12f),
    floatRow ("osc1Coarse", "String 1 Coarse", -24.0f, 24.0f, 1.0f, 0.0f),
};

// reverbType defaults to "Hall" (index 2) and delayType to "Stereo" (index 0). delayType,
// reverbType and sparkleGlowEnabled are raw reads in rawRecordReadIds.
constexpr ParameterRow effectModuleRows[] = {
    choiceRow ("reverbType", "Reverb Type", {"Room", "Chamber", "Hall", "Plate", "Cathedral", "Cloud"}, 2),
    choiceRow ("delayType", "Delay Type", {"Stereo", "Tape", "Ping Pong", "Diffuse", "Dub", "Cloud"}, 0),
    floatRow ("ensembleRate", "Ensemble Rate", 0.01f, 1.2f, fineStep, 0.11f),
    unitFloat ("ensembleDepth", "Ensemble Depth", 0.58f),
    unitFloat ("ensembleSpread", "Ensemble Spread", 0.72f),
    unitFloat ("ensembleMix", "Ensemble Mix", 0.34f),
    floatRow ("dimensionRate", "Dimension Rate", 0.01f, 1.2f, fineStep, 0.18f),
    unitFloat ("dimensionDepth", "Dimension Depth", 0.44f),
    unitFloat ("dimensionSpread", "Dimension Spread", 0.72f),
    unitFloat ("dimensionTone", "Dimension Tone", 0.62f),
    unitFloat ("dimensionMix", "Dimension Mix", 0.26f),
    unitFloat ("sparkleColor", "Glass Color", 0.62f),
    unitFloat ("sparkleMotion", "Glass Motion", 0.28f),
    unitFloat ("sparkleMix", "Glass Mix", 0.24f),
    unitFloat ("glowWarmth", "Glow Warmth", 0.6f),
    unitFloat ("glowBloom", "Glow Bloom", 0.38f),
    unitFloat ("glowMix", "Glow Mix", 0.24f),
    switchRow ("sparkleGlowEnabled", "Glass & Glow Enabled", true),
};

// The largest legacy table at 28 rows: 20 body rows and 8 string rows.
constexpr ParameterRow legacyBodyStringRows[] = {
    unitFloat ("orvinBodyModalQ", "Body Modal Q", 0.5f),
    unitFloat ("orvinBodyBloom", "Body Bloom", 0.42f),
    unitFloat ("orvinBodyCavity", "Body Cavity", 0.3f),
    unitFloat ("orvinBodyShimmer", "Body Shimmer", 0.28f),
    unitFloat ("orvinBodyWood", "Body Wood", 0.35f),
    unitFloat ("orvinBodyGlass", "Body Glass", 0.25f),
    unitFloat ("orvinBodyMetal", "Body Metal", 0.25f),
    unitFloat ("orvinBodyDark", "Body Dark", 0.2f),
    unitFloat ("orvinBodyVariant", "Body Variant", 0.33f),
    unitFloat ("orvinBodySize", "Body Size", 0.5f),
    unitFloat ("orvinBodyThickness", "Body Thickness", 0.44f),
    unitFloat ("orvinBodyDensity", "Body Density", 0.48f),
    unitFloat ("orvinBodyResonance", "Body Resonance", 0.52f),
    unitFloat ("orvinBodyDecay", "Body Decay", 0.46f),
    unitFloat ("orvinBodySpread", "Body Spread", 0.36f),
    unitFloat ("orvinBodyDamping", "Body Damping", 0.32f),
    unitFloat ("orvinBodyKnock", "Body Knock", 0.22f),
    unitFloat ("orvinBodyAir", "Body Air", 0.3f),
    unitFloat ("orvinBodyWarp", "Body Warp", 0.18f),
    unitFloat ("orvinBodyDrive", "Body Drive", 0.2f),
    unitFloat ("orvinStringDamping", "String Damping", 0.34f),
    unitFloat ("orvinStringStiffness", "String Stiffness", 0.36f),
    unitFloat ("orvinStringSympathetic", "String Sympathetic", 0.3f),
    unitFloat ("orvinStringBodySend", "String Body Send", 0.35f),
    unitFloat ("orvinStringDual", "String Dual", 0.25f),
    unitFloat ("orvinStringHarmonic", "String Harmonic", 0.3f),
    unitFloat ("orvinStringBow", "String Bow", 0.18f),
    unitFloat ("orvinStringOvertone", "String Overtone", 0.3f),
};

// Only ensembleOctaveDistribution is bipolar (-1..1); every other row here is a 0..1 unitFloat.
constexpr ParameterRow ensembleRows[] = {
    unitFloat ("ensembleSectionSize", "Section Size", 0.66f),
    unitFloat ("ensembleLowSection", "Low Section", 0.55f),
    unitFloat ("ensembleMidSection", "Mid Section", 0.72f),
    unitFloat ("ensembleHighSection", "High Section", 0.48f),
    unitFloat ("ensembleRegisterSpread", "Register Spread", 0.45f),
    floatRow ("ensembleOctaveDistribution", "Octave Distribution", -1.0f, 1.0f, fineStep, 0.0f),
    unitFloat ("ensembleTimingDivergence", "Timing Divergence", 0.0f),
    unitFloat ("ensembleBowVariation", "Bow Variation", 0.0f),
    unitFloat ("ensembleToneVariation", "Tone Variation", 0.0f),
    unitFloat ("ensemblePhaseDivergence", "Phase Divergence", 1.0f),
    unitFloat ("ensembleResonanceVariation", "Resonance Variation", 0.0f),
    unitFloat ("ensembleControlledDetune", "Controlled Detune", 0.34f),
    unitFloat ("ensembleSectionWidth", "Section Width", 0.72f),
    unitFloat ("ensemblePlayerSpread", "Player Spread", 0.66f),
    unitFloat ("ensembleCenterWeight", "Center Weight", 0.0f),
    unitFloat ("ensembleNearFarBalance", "Near Far Balance", 0.5f),
    unitFloat ("ensembleStereoDepth", "Stereo Depth", 0.42f),
    unitFloat ("ensembleSeatRandomness", "Seat Randomness", 0.0f),
    unitFloat ("ensembleCohesion", "Ensemble Cohesion", 0.72f),
    unitFloat ("ensembleLayer1Mix", "Foundation Layer", 0.82f),
    unitFloat ("ensembleLayer2Mix", "Resonance Layer", 0.48f),
    unitFloat ("ensembleLayer3Mix", "Air Layer", 0.22f),
    unitFloat ("ensembleSectionMotion", "Section Motion", 0.22f),
    unitFloat ("ensembleSectionWeight", "Section Weight", 0.58f),
};

// All 24 rows are 0..1 unitFloats, created in this order.
constexpr ParameterRow gestureRows[] = {
    unitFloat ("gestureBowPressure", "Bow Pressure", 0.34f),
    unitFloat ("gestureBowSpeed", "Bow Speed", 0.5f),
    unitFloat ("gestureContactPosition", "Contact Position", 0.5f),
    unitFloat ("gestureRosin", "Rosin", 0.35f),
    unitFloat ("gestureFriction", "Friction", 0.2f),
    unitFloat ("gestureBowNoise", "Bow Noise", 0.0f),
    unitFloat ("gestureAttackTransient", "Attack Transient", 0.35f),
    unitFloat ("gestureBloomTime", "Bloom Time", 0.45f),
    unitFloat ("gestureSwellDepth", "Swell Depth", 0.0f),
    unitFloat ("gestureTremoloRate", "Tremolo Rate", 0.5f),
    unitFloat ("gestureTremoloDepth", "Tremolo Depth", 0.5f),
    unitFloat ("gesturePulseShape", "Pulse Shape", 0.5f),
    unitFloat ("gestureScrape", "Scrape", 0.0f),
    unitFloat ("gestureHarmonicExcitation", "Harmonic Excitation", 0.5f),
    unitFloat ("gestureEdge", "Gesture Edge", 0.5f),
    unitFloat ("gestureGrain", "Gesture Grain", 0.0f),
    unitFloat ("gestureBodySend", "Gesture Body Send", 0.5f),
    unitFloat ("gestureDamping", "Gesture Damping", 0.5f),
    unitFloat ("gestureRetrigger", "Retrigger Behaviour", 0.5f),
    unitFloat ("gestureHumanize", "Gesture Humanize", 0.0f),
    unitFloat ("gestureWeight", "Gesture Weight", 0.5f),
    unitFloat ("gestureWidth", "Gesture Width", 0.5f),
    unitFloat ("gestureMotion", "Gesture Motion", 0.5f),
    unitFloat ("gestureVelocity", "Gesture Velocity", 0.5f),
};

// Also 24 unitFloats in 0..1; the material rows (wood, glass, metal, crystal) all start at 0.
constexpr ParameterRow shapeRows[] = {
    unitFloat ("shapeFundamental", "Shape Fundamental", 0.5f),
    unitFloat ("shapeEvenHarmonics", "Shape Even Harmonics", 0.5f),
    unitFloat ("shapeOddHarmonics", "Shape Odd Harmonics", 0.5f),
    unitFloat ("shapeSpectralTilt", "Shape Spectral Tilt", 0.5f),
    unitFloat ("shapeInharmonicity", "Shape Inharmonicity", 0.0f),
    unitFloat ("shapeHarmonicFocus", "Shape Harmonic Focus", 0.5f),
    unitFloat ("shapeLowBody", "Shape Low Body", 0.5f),
    unitFloat ("shapeMidBody", "Shape Mid Body", 0.5f),
    unitFloat ("shapeHighBody", "Shape High Body", 0.5f),
    unitFloat ("shapeBodyWeight", "Shape Body Weight", 0.5f),
    unitFloat ("shapeCavity", "Shape Cavity", 0.0f),
    unitFloat ("shapeBodyDensity", "Shape Body Density", 0.5f),
    unitFloat ("shapeWood", "Shape Wood", 0.0f),
    unitFloat ("shapeGlass", "Shape Glass", 0.0f),
    unitFloat ("shapeMetal", "Shape Metal", 0.0f),
    unitFloat ("shapeCrystal", "Shape Crystal", 0.0f),
    unitFloat ("shapeGrain", "Shape Grain", 0.0f),
    unitFloat ("shapeEdge", "Shape Edge", 0.5f),
    unitFloat ("shapeAirLayer", "Shape Air Layer", 0.5f),
    unitFloat ("shapeShimmer", "Shape Shimmer", 0.0f),
    unitFloat ("shapeBreath", "Shape Breath", 0.0f),
    unitFloat ("shapeFrost", "Shape Frost", 0.0f),
    unitFloat ("shapeDamping", "Shape Damping", 0.5f),
    unitFloat ("shapeDrive", "Shape Drive", 0.0f),
};

// Each of the gesture, body and spectral groups follows the same pattern: attack, decay and
// sustain in 0..1, release in 0..1.5, a bipolar amount, then velocity.
constexpr ParameterRow envelopeRows[] = {
    unitFloat ("envAmpDecay", "Amp Decay", 0.0f),
    unitFloat ("envAmpSustain", "Amp Sustain", 1.0f),
    unitFloat ("envAmpCurve", "Amp Curve", 0.5f),
    unitFloat ("envAmpVelocity", "Amp Velocity", 0.5f),
    unitFloat ("envGestureAttack", "Gesture Env Attack", 0.08f),
    unitFloat ("envGestureDecay", "Gesture Env Decay", 0.22f),
    unitFloat ("envGestureSustain", "Gesture Env Sustain", 0.72f),
    floatRow ("envGestureRelease", "Gesture Env Release", 0.0f, 1.5f, fineStep, 0.3f),
    floatRow ("envGestureAmount", "Gesture Env Amount", -1.0f, 1.0f, fineStep, 0.0f),
    unitFloat ("envGestureVelocity", "Gesture Env Velocity", 0.5f),
    unitFloat ("envBodyAttack", "Body Env Attack", 0.18f),
    unitFloat ("envBodyDecay", "Body Env Decay", 0.38f),
    unitFloat ("envBodySustain", "Body Env Sustain", 0.78f),
    floatRow ("envBodyRelease", "Body Env Release", 0.0f, 1.5f, fineStep, 0.58f),
    floatRow ("envBodyAmount", "Body Env Amount", -1.0f, 1.0f, fineStep, 0.0f),
    unitFloat ("envBodyVelocity", "Body Env Velocity", 0.5f),
    unitFloat ("envSpectralAttack", "Spectral Env Attack", 0.1f),
    unitFloat ("envSpectralDecay", "Spectral Env Decay", 0.3f),
    unitFloat ("envSpectralSustain", "Spectral Env Sustain", 0.68f),
    floatRow ("envSpectralRelease", "Spectral Env Release", 0.0f, 1.5f, fineStep, 0.42f),
    floatRow ("envSpectralAmount", "Spectral Env Amount", -1.0f, 1.0f, fineStep, 0.0f),
    unitFloat ("envSpectralVelocity", "Spectral Env Velocity", 0.5f),
};

// Both filters start disabled. The two cutoffs use a skew that puts 1000 at mid travel, so the
// lower half of the control covers 20..1000 and the upper half 1000..20000. The filter envelope
// times are skewed the same way around 0.4, 0.8 and 1.2.
constexpr ParameterRow filterRows[] = {
    switchRow ("filter1Enabled", "Filter One Enabled", false),
    switchRow ("filter2Enabled", "Filter Two Enabled", false),
    choiceRow ("filterRouting", "Filter Routing", {"Serial", "Parallel", "Split"}, 0),
    choiceRow ("filter1Model", "Filter One Model", {"Silk", "Ladder", "Ripple"}, 0),
    choiceRow ("filter1Mode", "Filter One Mode", {"Low Pass", "Band Pass", "High Pass", "Notch"}, 0),
    choiceRow ("filter1Slope", "Filter One Slope", {"12 dB", "24 dB"}, 0),
    skewedRow ("filter1Cutoff", "Filter One Cutoff", 20.0f, 20000.0f, 1.0f, 10000.0f, 1000.0f),
    unitFloat ("filter1Resonance", "Filter One Resonance", 0.12f),
    unitFloat ("filter1Drive", "Filter One Drive", 0.05f),
    unitFloat ("filter1KeyTrack", "Filter One Key Track", 0.25f),
    floatRow ("filter1EnvAmount", "Filter One Envelope", -1.0f, 1.0f, fineStep, 0.0f),
    unitFloat ("filter1Velocity", "Filter One Velocity", 0.2f),
    choiceRow ("filter2Model", "Filter Two Model", {"Silk", "Ladder", "Ripple"}, 0),
    choiceRow ("filter2Mode", "Filter Two Mode", {"Low Pass", "Band Pass", "High Pass", "Notch"}, 0),
    choiceRow ("filter2Slope", "Filter Two Slope", {"12 dB", "24 dB"}, 0),
    skewedRow ("filter2Cutoff", "Filter Two Cutoff", 20.0f, 20000.0f, 1.0f, 6500.0f, 1000.0f),
    unitFloat ("filter2Resonance", "Filter Two Resonance", 0.08f),
    unitFloat ("filter2Drive", "Filter Two Drive", 0.0f),
    unitFloat ("filter2KeyTrack", "Filter Two Key Track", 0.15f),
    floatRow ("filter2EnvAmount", "Filter Two Envelope", -1.0f, 1.0f, fineStep, 0.0f),
    unitFloat ("filterBalance", "Filter Balance", 0.35f),
    skewedRow ("filterEnvAttack", "Filter Envelope Attack", 0.001f, 10.0f, fineStep, 0.05f, 0.4f),
    skewedRow ("filterEnvDecay", "Filter Envelope Decay", 0.001f, 20.0f, fineStep, 0.6f, 0.8f),
    unitFloat ("filterEnvSustain", "Filter Envelope Sustain", 0.72f),
    skewedRow ("filterEnvRelease", "Filter Envelope Release", 0.001f, 45.0f, fineStep, 2.0f, 1.2f),
    unitFloat ("filterEnvCurve", "Filter Envelope Curve", 0.5f),
    unitFloat ("filterEnvVelocity", "Filter Envelope Velocity", 0.25f),
    floatRow ("filterFormantShift", "Filter Formant Shift", -24.0f, 24.0f, 0.01f, 0.0f),
    unitFloat ("filterAirDamping", "Filter Air Damping", 0.0f),
    floatRow ("filterLowFocus", "Filter Low End Focus", -1.0f, 1.0f, fineStep, 0.0f),
    floatRow ("filterHarmonicTracking", "Filter Harmonic Tracking", -1.0f, 1.0f, fineStep, 0.0f),
    unitFloat ("filterStereo", "Filter Stereo", 0.0f),
    unitFloat ("filterMotion", "Filter Motion", 0.0f),
};

// Instance-major: envelope 1's six, then envelope 2's, ...
constexpr ParameterRow motionEnvelopeRows[] = {
    floatRow ("modEnv#Attack", "Motion Env # Attack", 0.001f, 30.0f, fineStep, 0.0f),
    floatRow ("modEnv#Decay", "Motion Env # Decay", 0.001f, 30.0f, fineStep, 0.0f),
    unitFloat ("modEnv#Sustain", "Motion Env # Sustain", 0.0f),
    floatRow ("modEnv#Release", "Motion Env # Release", 0.001f, 45.0f, fineStep, 0.0f),
    unitFloat ("modEnv#Curve", "Motion Env # Curve", 0.0f),
    unitFloat ("modEnv#Velocity", "Motion Env # Velocity", 0.0f),
};

// Per-envelope values that replace the rows' 0.0 defaults, rising from an attack of 0.08 on
// envelope 1 to 3.2 on envelope 4; the outer size sets motionEnvelopeCount.
constexpr std::array<std::array<float, std::size (motionEnvelopeRows)>, 4> motionEnvelopeDefaults{{
    {0.08f, 0.42f, 0.62f, 1.4f, 0.5f, 0.35f},
    {0.45f, 1.2f, 0.74f, 3.2f, 0.42f, 0.2f},
    {1.2f, 2.4f, 0.52f, 6.5f, 0.58f, 0.12f},
    {3.2f, 4.8f, 0.68f, 12.0f, 0.5f, 0.08f},
}};

// One enable switch per source instance. The numbers here (3 LFOs, 2 random sources, 4 motion
// envelopes) are written out by hand rather than taken from lfoCount, randomSourceCount or
// motionEnvelopeCount.
constexpr ParameterRow sourceSwitchRows[] = {
    switchRow ("lfo1Enabled", "LFO 1 Enabled", true),           switchRow ("lfo2Enabled", "LFO 2 Enabled", true),
    switchRow ("lfo3Enabled", "LFO 3 Enabled", true),           switchRow ("rnd1Enabled", "Random 1 Enabled", true),
    switchRow ("rnd2Enabled", "Random 2 Enabled", true),        switchRow ("modEnv1Enabled", "Motion Env 1 Enabled", true),
    switchRow ("modEnv2Enabled", "Motion Env 2 Enabled", true), switchRow ("modEnv3Enabled", "Motion Env 3 Enabled", true),
    switchRow ("modEnv4Enabled", "Motion Env 4 Enabled", true),
};

// Created once per slot after every other table, so the slot enables take the last matrixSlotCount
// host slots.
constexpr ParameterRow matrixEnabledRows[] = {
    switchRow ("matrix#Enabled", "Matrix # Enabled", false),
};

// A view over a row array of any length, so tables of different sizes can sit in one array and be
// walked with range-for.
struct RowTable
{
    const ParameterRow* rows;
    std::size_t size;

    const ParameterRow* begin() const noexcept { return rows; }
    const ParameterRow* end() const noexcept { return rows + size; }
};

// Takes N from the array type, so the stored size always equals the table's real length.
template <std::size_t N> constexpr RowTable tableOf (const ParameterRow (&rows)[N])
{
    return {rows, N};
}

// The legacy runs in creation order; the legacy ID list is read from them.
constexpr RowTable legacyTables[] = {
    tableOf (legacyCoreRows),       tableOf (legacyEnvelopeEngineRows), tableOf (legacyModeRows),
    tableOf (legacyCpuSaverRows),   tableOf (legacyOscillatorRows),     tableOf (legacyResonanceRows),
    tableOf (legacyBodyStringRows),
};

// Each instance count comes from the outer size of its defaults table, so adding an instance means
// adding a row of values there.
constexpr int lfoCount = static_cast<int> (lfoDefaults.size());
constexpr int randomSourceCount = static_cast<int> (randomDefaults.size());
constexpr int motionEnvelopeCount = static_cast<int> (motionEnvelopeDefaults.size());

// Checked against the legacy table sizes below: 24 + 14 + 5 + 1 + 8 + 14 + 28 = 94.
constexpr std::size_t legacyParameterCount = 94;
// The build fails when a legacy row is added or removed without updating legacyParameterCount.
static_assert (std::size (legacyCoreRows) + std::size (legacyEnvelopeEngineRows) + std::size (legacyModeRows) +
                   std::size (legacyCpuSaverRows) + std::size (legacyOscillatorRows) + std::size (legacyResonanceRows) +
                   std::size (legacyBodyStringRows) ==
               legacyParameterCount);

// Follows createParameterLayout's calls one for one, with each instanced family multiplied by its
// count, so any drift from parameterCount is caught at compile time.
static_assert (std::size (mainRows) + std::size (effectAmountRows) + std::size (legacyCoreRows) + std::size (effectTimingRows) +
                   lfoCount * std::size (lfoRows) + std::size (legacyEnvelopeEngineRows) +
                   randomSourceCount * std::size (randomRows) + std::size (legacyModeRows) + std::size (effectSwitchRows) +
                   std::size (legacyCpuSaverRows) + std::size (globalRows) + std::size (legacyOscillatorRows) +
                   SolvaneOrvinXAudioProcessor::matrixSlotCount * std::size (matrixSlotRows) + std::size (legacyResonanceRows) +
                   std::size (effectModuleRows) + std::size (legacyBodyStringRows) + std::size (ensembleRows) +
                   std::size (gestureRows) + std::size (shapeRows) + std::size (envelopeRows) + std::size (filterRows) +
                   motionEnvelopeCount * std::size (motionEnvelopeRows) + std::size (sourceSwitchRows) +
                   SolvaneOrvinXAudioProcessor::matrixSlotCount * std::size (matrixEnabledRows) ==
               static_cast<std::size_t> (SolvaneOrvinXAudioProcessor::parameterCount));

// A case-sensitive match against every ID in legacyTables.
bool isLegacyCompatibilityParameter (const char* parameterID)
{
    // Built from the tables once, on the first call; later calls only search it.
    static const juce::StringArray legacyIDs = []
    {
        juce::StringArray ids;
        for (const auto& table : legacyTables)
            for (const auto& row : table)
                ids.add (row.id);
        return ids;
    }();

    // A linear search over the 94 IDs for each float, switch and choice parameter created.
    return legacyIDs.contains (juce::StringRef (parameterID), false);
}

// Prepended to the display name of every legacy parameter.
constexpr auto legacyNamePrefix = "Legacy (inactive) - ";

// Legacy parameters stay loadable but hidden from automation; active ones keep JUCE's defaults.
template <typename Attributes> Attributes attributesFor (bool legacy)
{
    return legacy ? Attributes().withAutomatable (false).withMeta (true) : Attributes();
}

juce::String displayNameFor (bool legacy, const juce::String& name)
{
    // For example, "Core Gain" becomes "Legacy (inactive) - Core Gain".
    return legacy ? juce::String (legacyNamePrefix) + name : name;
}

void addFloat (ParameterList& out, const juce::String& id, const juce::String& name, float minimum, float maximum, float step,
               float defaultValue)
{
    // The check uses the expanded ID, so a row counts as legacy only by being in one of
    // legacyTables.
    const auto legacy = isLegacyCompatibilityParameter (id.toRawUTF8());
    out.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID{id, 0}, displayNameFor (legacy, name), juce::NormalisableRange<float> (minimum, maximum, step),
        defaultValue, attributesFor<juce::AudioParameterFloatAttributes> (legacy)));
}

void addSkewedFloat (ParameterList& out, const juce::String& id, const juce::String& name, float minimum, float maximum,
                     float step, float defaultValue, float centre)
{
    juce::NormalisableRange<float> range (minimum, maximum, step);
    // With filter1Cutoff's range of 20..20000 and a centre of 1000, a normalised 0.5 maps to 1000.
    range.setSkewForCentre (centre);
    // There is no legacy check here, so skewed rows keep their plain names and default attributes.
    out.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{id, 0}, name, range, defaultValue));
}

// Square-law mapping so the slow rates get most of the travel; legal values sit on a
// 0.0001 Hz grid.
juce::NormalisableRange<float> makeRateRange()
{
    // The three lambdas are JUCE's convertFrom0to1, convertTo0to1 and snapToLegalValue callbacks,
    // in that order.
    return {rateStart, rateEnd,
            [] (float start, float end, float normalised)
            {
                const auto c = juce::jlimit (0.0f, 1.0f, normalised);
                // value = start + (end - start) * c². At c = 0.5 this gives 0.001 + 19.999 * 0.25
                // ≈ 5.0008, so half of the travel covers only 0.001..5.
                return start + (end - start) * c * c;
            },
            [] (float start, float end, float value)
            {
                const auto x = juce::jlimit (start, end, value);
                // Inverts the mapping above; 5.00075 gives sqrt(4.99975 / 19.999) = 0.5.
                // Out-of-range values are clamped first so the square root never sees a negative
                // number.
                return std::sqrt ((x - start) / (end - start));
            },
            [] (float start, float end, float value)
            {
                const auto x = juce::jlimit (start, end, value);
                // Rounds to the nearest multiple of rateResolution, for example 0.08004 to 0.0800;
                // the final clamp keeps the float rounding of the grid inside the range.
                const auto snapped = static_cast<float> (std::lround (x / rateResolution)) * rateResolution;
                return juce::jlimit (start, end, snapped);
            }};
}

void addRate (ParameterList& out, const juce::String& id, const juce::String& name, float defaultValue)
{
    // No legacy check and no attributes; the default comes from the caller, which for LFOs is
    // lfoDefaults (0.08 for LFO 1).
    out.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{id, 0}, name, makeRateRange(), defaultValue));
}

void addSwitch (ParameterList& out, const juce::String& id, const juce::String& name, bool defaultValue)
{
    const auto legacy = isLegacyCompatibilityParameter (id.toRawUTF8());
    // defaultValue arrives already turned into a bool by addRow.
    out.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{id, 0}, displayNameFor (legacy, name),
                                                               defaultValue,
                                                               attributesFor<juce::AudioParameterBoolAttributes> (legacy)));
}

void addChoice (ParameterList& out, const juce::String& id, const juce::String& name, const ChoiceNames& names, int defaultIndex)
{
    juce::StringArray choices;
    // The null entries of the fixed-size array are skipped, so "LFO# Shape" gets exactly four
    // choices.
    for (const auto* choice : names)
        if (choice != nullptr)
            choices.add (choice);

    const auto legacy = isLegacyCompatibilityParameter (id.toRawUTF8());
    // defaultIndex must fall within the collected choices.
    out.push_back (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{id, 0}, displayNameFor (legacy, name), choices,
                                                                 defaultIndex,
                                                                 attributesFor<juce::AudioParameterChoiceAttributes> (legacy)));
}

void addChoiceArray (ParameterList& out, const juce::String& id, const juce::String& name, const juce::StringArray& names)
{
    // Default index 0 and no legacy handling; listChoiceRow rows appear only in matrixSlotRows.
    out.push_back (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{id, 0}, name, names, 0));
}

juce::String withInstance (const char* pattern, int instance)
{
    // Replaces every '#', so "Matrix # Source" with instance 3 becomes "Matrix 3 Source". The rows
    // passed instance 0 contain no '#' and come back unchanged.
    return juce::String (pattern).replace ("#", juce::String (instance));
}

void addRow (ParameterList& out, const ParameterRow& row, int instance, float defaultValue)
{
    // The expanded ID is what the value tree and hosts key on, so it needs to be unique across all
    // tables.
    const auto id = withInstance (row.id, instance);
    const auto name = withInstance (row.name, instance);

    // The caller supplies defaultValue instead of row.defaultValue, which lets the per-instance
    // tables override it.
    switch (row.kind)
    {
        case Kind::floatValue:
            addFloat (out, id, name, row.minimum, row.maximum, row.step, defaultValue);
            break;
        case Kind::skewedFloat:
            addSkewedFloat (out, id, name, row.minimum, row.maximum, row.step, defaultValue, row.centre);
            break;
        case Kind::rate:
            addRate (out, id, name, defaultValue);
            break;
        case Kind::switchValue:
            // The 0.5 threshold decodes switchRow's 1 or 0, and any per-instance default, the same
            // way.
            addSwitch (out, id, name, defaultValue >= 0.5f);
            break;
        case Kind::choice:
            // Truncation turns 2.0 back into index 2; choiceRow stores only whole numbers.
            addChoice (out, id, name, row.choices, static_cast<int> (defaultValue));
            break;
        case Kind::sourceChoice:
            // getMatrixSourceNames builds a fresh list on each call, once for each matrix slot.
            addChoiceArray (out, id, name, SolvaneOrvinXAudioProcessor::getMatrixSourceNames());
            break;
        case Kind::targetChoice:
            addChoiceArray (out, id, name, SolvaneOrvinXAudioProcessor::getMatrixTargetNames());
            break;
    }
}

template <std::size_t N> void addRows (ParameterList& out, const ParameterRow (&rows)[N])
{
    // Instance 0 leaves IDs and names as they are, and each row keeps its own default.
    for (const auto& row : rows)
        addRow (out, row, 0, row.defaultValue);
}

// Every row for instance 1, then every row for instance 2, ...
template <std::size_t N> void addEachInstance (ParameterList& out, const ParameterRow (&rows)[N], int instanceCount)
{
    // Every instance gets the row's own default; this form creates the matrix slots and their
    // enable switches.
    for (int instance = 1; instance <= instanceCount; ++instance)
        for (const auto& row : rows)
            addRow (out, row, instance, row.defaultValue);
}

template <std::size_t N, std::size_t Instances>
void addEachInstance (ParameterList& out, const ParameterRow (&rows)[N],
                      const std::array<std::array<float, N>, Instances>& defaults)
{
    // Instance numbers start at 1, so defaults[0] feeds lfo1* and defaults[2] feeds lfo3*.
    for (std::size_t i = 0; i < Instances; ++i)
        for (std::size_t r = 0; r < N; ++r)
            addRow (out, rows[r], static_cast<int> (i + 1), defaults[i][r]);
}

// Each row for every instance before the next row.
template <std::size_t N, std::size_t Instances>
void addEachRow (ParameterList& out, const ParameterRow (&rows)[N], const std::array<std::array<float, N>, Instances>& defaults)
{
    // Row r for instance i still reads defaults[i][r], so the defaults table keeps one row per
    // instance even though creation goes row by row.
    for (std::size_t r = 0; r < N; ++r)
        for (std::size_t i = 0; i < Instances; ++i)
            addRow (out, rows[r], static_cast<int> (i + 1), defaults[i][r]);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout SolvaneOrvinXAudioProcessor::createParameterLayout()
{
    // The creation order is the host's parameter order and must never change.
    ParameterList parameters;
    // Reserved exactly, since the static_assert above ties parameterCount to the tables' total.
    parameters.reserve (static_cast<std::size_t> (parameterCount));

    // Reordering these calls shifts the host index of every later parameter; for example, creating
    // effectAmountRows first would move mainGesture from index 0 to index 6. The sequence also has
    // to match the static_assert's sum.
    addRows (parameters, mainRows);
    addRows (parameters, effectAmountRows);
    addRows (parameters, legacyCoreRows);
    addRows (parameters, effectTimingRows);
    // LFOs come one instance at a time: 7 parameters per LFO, 21 in all.
    addEachInstance (parameters, lfoRows, lfoDefaults);
    addRows (parameters, legacyEnvelopeEngineRows);
    // Random sources interleave by row: 4 rows for each of 2 sources gives 8 parameters.
    addEachRow (parameters, randomRows, randomDefaults);
    addRows (parameters, legacyModeRows);
    addRows (parameters, effectSwitchRows);
    addRows (parameters, legacyCpuSaverRows);
    addRows (parameters, globalRows);
    addRows (parameters, legacyOscillatorRows);
    // Every matrix slot uses the shared row defaults.
    addEachInstance (parameters, matrixSlotRows, matrixSlotCount);
    addRows (parameters, legacyResonanceRows);
    addRows (parameters, effectModuleRows);
    addRows (parameters, legacyBodyStringRows);
    addRows (parameters, ensembleRows);
    addRows (parameters, gestureRows);
    addRows (parameters, shapeRows);
    addRows (parameters, envelopeRows);
    addRows (parameters, filterRows);
    // 4 envelopes of 6 rows each gives 24 parameters, with defaults from motionEnvelopeDefaults.
    addEachInstance (parameters, motionEnvelopeRows, motionEnvelopeDefaults);
    addRows (parameters, sourceSwitchRows);
    // The last group in the host order.
    addEachInstance (parameters, matrixEnabledRows, matrixSlotCount);

    // A debug-only runtime check of the same count the static_assert fixes at compile time.
    jassert (parameters.size() == static_cast<std::size_t> (parameterCount));
    return {parameters.begin(), parameters.end()};
}
