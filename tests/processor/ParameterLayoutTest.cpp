#include "ModulationTargets.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace
{
enum class K
{
    linear,
    skewed,
    rate,
    toggle,
    choice,
    sourceList,
    targetList
};

enum Use
{
    active,
    legacy
};

// One host parameter as the host must see it. Choices are '|'-separated; a choice's range
// is its index range, its default the index; a skewed range names its centre value.
struct GoldenParameter
{
    int index;
    const char* id;
    const char* name;
    K kind;
    float minimum, maximum, step, defaultValue, centre;
    const char* choices;
    Use use;
};

// clang-format off
constexpr GoldenParameter goldenLayout[] = {
    { 0, "mainGesture", "Main Gesture", K::linear, 0, 1, 1.0f / 6, 0, 0, "", active },
    { 1, "mainField", "Main Field", K::linear, 0, 1, 1.0f / 6, 0, 0, "", active },
    { 2, "mainDynamics", "Main Dynamics", K::linear, 0, 1, 0.001f, 0.58f, 0, "", active },
    { 3, "mainDensity", "Main Density", K::linear, 0, 1, 0.001f, 0.66f, 0, "", active },
    { 4, "mainSpread", "Main Spread", K::linear, 0, 1, 0.001f, 0.72f, 0, "", active },
    { 5, "mainTension", "Main Tension", K::linear, 0, 1, 0.001f, 0.38f, 0, "", active },
    { 6, "mainBrightness", "Main Brightness", K::linear, 0, 1, 0.001f, 0.62f, 0, "", active },
    { 7, "mainAir", "Main Air", K::linear, 0, 1, 0.001f, 0.48f, 0, "", active },
    { 8, "mainAttack", "Main Attack", K::linear, 0, 1, 0.001f, 0.28f, 0, "", active },
    { 9, "mainRelease", "Main Release", K::linear, 0, 1.5f, 0.001f, 0.62f, 0, "", active },
    { 10, "mainEnsembleCore", "Main Ensemble Core", K::choice, 0, 6, 1, 3, 0, "Solo Seed|Chamber|Section|Grand|Divisi|Spectral|Otherworld", active },
    { 11, "output", "Output", K::linear, 0, 1, 0.001f, 33.0f / 39, 0, "", active },
    { 12, "chorusAmount", "Chorus Amount", K::linear, 0, 1, 0.001f, 0.64f, 0, "", active },
    { 13, "ensembleAmount", "Ensemble Amount", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 14, "dimensionAmount", "Dimension Amount", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 15, "reverbAmount", "Reverb Amount", K::linear, 0, 1, 0.001f, 0.68f, 0, "", active },
    { 16, "sparkleAmount", "Glass Amount", K::linear, 0, 1, 0.001f, 0.22f, 0, "", active },
    { 17, "glowAmount", "Glow Amount", K::linear, 0, 1, 0.001f, 0.28f, 0, "", active },
    { 18, "waveType", "String 1 Wave", K::choice, 0, 4, 1, 0, 0, "Modal|Square|Tri|Saw|Pulse", legacy },
    { 19, "osc2WaveType", "String 2 Wave", K::choice, 0, 4, 1, 2, 0, "Modal|Square|Tri|Saw|Pulse", legacy },
    { 20, "osc2Coarse", "String 2 Coarse", K::linear, -24, 24, 1, 0, 0, "", legacy },
    { 21, "osc1Fine", "String 1 Fine", K::linear, -12, 12, 0.01f, 0, 0, "", legacy },
    { 22, "osc2Fine", "String 2 Fine", K::linear, -12, 12, 0.01f, 0, 0, "", legacy },
    { 23, "oscMix", "String Mix", K::linear, 0, 1, 0.001f, 0.52f, 0, "", legacy },
    { 24, "gain", "Core Gain", K::linear, 0, 1.5f, 0.001f, 1, 0, "", legacy },
    { 25, "whiteNoiseMix", "White Mix", K::linear, 0, 1, 0.0001f, 0.02f, 0, "", legacy },
    { 26, "pinkNoiseMix", "Pink Mix", K::linear, 0, 1, 0.0001f, 0.04f, 0, "", legacy },
    { 27, "noiseColor", "Noise Material", K::linear, 0, 1, 0.001f, 0.5f, 0, "", legacy },
    { 28, "noiseFilterCutoff", "Noise Damping", K::linear, 20, 20000, 1, 9000, 0, "", legacy },
    { 29, "unisonVoices", "Unison Voices", K::linear, 1, 16, 1, 4, 0, "", legacy },
    { 30, "unisonSpread", "String Spread", K::linear, 0, 34, 0.01f, 14, 0, "", legacy },
    { 31, "attack", "Amp Attack", K::linear, 0.001f, 12, 0.001f, 0.006f, 0, "", legacy },
    { 32, "decay", "Amp Decay", K::linear, 0.001f, 12, 0.001f, 0.38f, 0, "", legacy },
    { 33, "sustain", "Amp Sustain", K::linear, 0, 1, 0.001f, 0.16f, 0, "", legacy },
    { 34, "release", "Amp Release", K::linear, 0.01f, 20, 0.001f, 0.72f, 0, "", legacy },
    { 35, "velocityToAmp", "Vel->Amp", K::linear, 0, 1, 0.001f, 0, 0, "", legacy },
    { 36, "velocityToFilter", "Vel->Filter", K::linear, 0, 1, 0.001f, 0, 0, "", legacy },
    { 37, "cutoff", "Filter Cutoff", K::linear, 20, 20000, 1, 3200, 0, "", legacy },
    { 38, "resonance", "Body Resonance", K::linear, 0.01f, 2, 0.001f, 0.16f, 0, "", legacy },
    { 39, "filterEnvAmount", "Filter Env Amount", K::linear, 0, 1, 0.001f, 0.12f, 0, "", legacy },
    { 40, "filterDrive", "Filter Drive", K::linear, 0, 5, 0.001f, 0.24f, 0, "", legacy },
    { 41, "filterKeyTrack", "Filter Keytrack", K::linear, 0, 1, 0.001f, 0.25f, 0, "", legacy },
    { 42, "delayTime", "Delay Time", K::linear, 0.02f, 1.2f, 0.001f, 0.46f, 0, "", active },
    { 43, "delayFeedback", "Delay Feedback", K::linear, 0, 0.9f, 0.001f, 0.28f, 0, "", active },
    { 44, "delayMix", "Delay Mix", K::linear, 0, 0.7f, 0.001f, 0.12f, 0, "", active },
    { 45, "chorusRate", "Chorus Rate", K::linear, 0.01f, 1.2f, 0.001f, 0.16f, 0, "", active },
    { 46, "chorusDepth", "Chorus Depth", K::linear, 0, 1, 0.001f, 0.44f, 0, "", active },
    { 47, "chorusMix", "Chorus Mix", K::linear, 0, 1, 0.001f, 0.26f, 0, "", active },
    { 48, "reverbSize", "Reverb Size", K::linear, 0, 1, 0.001f, 0.78f, 0, "", active },
    { 49, "reverbDamp", "Reverb Damp", K::linear, 0, 1, 0.001f, 0.48f, 0, "", active },
    { 50, "reverbMix", "Reverb Mix", K::linear, 0, 1, 0.001f, 0.32f, 0, "", active },
    { 51, "lfo1Rate", "LFO1 Rate", K::rate, 0.001f, 20, 0, 0.08f, 0, "", active },
    { 52, "lfo1Depth", "LFO1 Depth", K::linear, 0, 1, 0.001f, 0.1f, 0, "", active },
    { 53, "lfo1Phase", "LFO1 Phase", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 54, "lfo1Smooth", "LFO1 Smooth", K::linear, 0, 1, 0.001f, 0.08f, 0, "", active },
    { 55, "lfo1Bend", "LFO1 Bend", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 56, "lfo1Bias", "LFO1 Bias", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 57, "lfo1Shape", "LFO1 Shape", K::choice, 0, 3, 1, 0, 0, "Sine|Triangle|Saw|Stepped", active },
    { 58, "lfo2Rate", "LFO2 Rate", K::rate, 0.001f, 20, 0, 0.1f, 0, "", active },
    { 59, "lfo2Depth", "LFO2 Depth", K::linear, 0, 1, 0.001f, 0.03f, 0, "", active },
    { 60, "lfo2Phase", "LFO2 Phase", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 61, "lfo2Smooth", "LFO2 Smooth", K::linear, 0, 1, 0.001f, 0.08f, 0, "", active },
    { 62, "lfo2Bend", "LFO2 Bend", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 63, "lfo2Bias", "LFO2 Bias", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 64, "lfo2Shape", "LFO2 Shape", K::choice, 0, 3, 1, 0, 0, "Sine|Triangle|Saw|Stepped", active },
    { 65, "lfo3Rate", "LFO3 Rate", K::rate, 0.001f, 20, 0, 0.16f, 0, "", active },
    { 66, "lfo3Depth", "LFO3 Depth", K::linear, 0, 1, 0.001f, 0.08f, 0, "", active },
    { 67, "lfo3Phase", "LFO3 Phase", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 68, "lfo3Smooth", "LFO3 Smooth", K::linear, 0, 1, 0.001f, 0.08f, 0, "", active },
    { 69, "lfo3Bend", "LFO3 Bend", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 70, "lfo3Bias", "LFO3 Bias", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 71, "lfo3Shape", "LFO3 Shape", K::choice, 0, 3, 1, 0, 0, "Sine|Triangle|Saw|Stepped", active },
    { 72, "env2Attack", "ENV2 Attack", K::linear, 0.001f, 24, 0.001f, 0.35f, 0, "", legacy },
    { 73, "env2Decay", "ENV2 Decay", K::linear, 0.001f, 24, 0.001f, 0.6f, 0, "", legacy },
    { 74, "env2Sustain", "ENV2 Sustain", K::linear, 0, 1, 0.001f, 0.72f, 0, "", legacy },
    { 75, "env2Release", "ENV2 Release", K::linear, 0.001f, 30, 0.001f, 1.8f, 0, "", legacy },
    { 76, "env3Attack", "ENV3 Attack", K::linear, 0.02f, 24, 0.001f, 1.2f, 0, "", legacy },
    { 77, "env3Decay", "ENV3 Decay", K::linear, 0.03f, 24, 0.001f, 0.9f, 0, "", legacy },
    { 78, "env3Sustain", "ENV3 Sustain", K::linear, 0, 1, 0.001f, 0.66f, 0, "", legacy },
    { 79, "env3Release", "ENV3 Release", K::linear, 0.08f, 30, 0.001f, 2.9f, 0, "", legacy },
    { 80, "engine1Mode", "RES1 Mode", K::choice, 0, 4, 1, 1, 0, "String|Modal Table|Modal|Body Table|Hybrid", legacy },
    { 81, "engine2Mode", "RES2 Mode", K::choice, 0, 4, 1, 2, 0, "String|Modal|Body Modal|Modal Table|Low Modal", legacy },
    { 82, "engine3Mode", "RES3 Mode", K::choice, 0, 4, 1, 1, 0, "Utility|Body Table|Bright Utility WT|Utility Modal|Hybrid", legacy },
    { 83, "engine1Mix", "ENG1 Mix", K::linear, 0, 1, 0.001f, 0.44f, 0, "", legacy },
    { 84, "engine2Mix", "ENG2 Mix", K::linear, 0, 1, 0.001f, 0.34f, 0, "", legacy },
    { 85, "engine3Mix", "ENG3 Mix", K::linear, 0, 1, 0.001f, 0.22f, 0, "", legacy },
    { 86, "rnd1Rate", "RND1 Rate", K::linear, 0.001f, 1, 0.001f, 0.18f, 0, "", active },
    { 87, "rnd2Rate", "RND2 Rate", K::linear, 0.001f, 1, 0.001f, 0.1f, 0, "", active },
    { 88, "rnd1Depth", "RND1 Depth", K::linear, 0, 1, 0.001f, 0.2f, 0, "", active },
    { 89, "rnd2Depth", "RND2 Depth", K::linear, 0, 1, 0.001f, 0.14f, 0, "", active },
    { 90, "rnd1Smooth", "RND1 Smooth", K::linear, 0, 1, 0.001f, 0.3f, 0, "", active },
    { 91, "rnd2Smooth", "RND2 Smooth", K::linear, 0, 1, 0.001f, 0.34f, 0, "", active },
    { 92, "rnd1Bias", "RND1 Bias", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 93, "rnd2Bias", "RND2 Bias", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 94, "legacyFilter1Mode", "Legacy FILT1 Mode", K::choice, 0, 3, 1, 3, 0, "Off|SVF|Ladder|Ripple", legacy },
    { 95, "legacyFilter2Mode", "Legacy FILT2 Mode", K::choice, 0, 3, 1, 1, 0, "Off|LP12|BP|HP", legacy },
    { 96, "filter3Mode", "FILT3 Mode", K::choice, 0, 3, 1, 2, 0, "Off|Clip|Ladder Tone|Allpass", legacy },
    { 97, "infinite", "Legacy Hold Disabled", K::toggle, 0, 1, 1, 0, 0, "", legacy },
    { 98, "breathe", "Legacy Sustain Disabled", K::toggle, 0, 1, 1, 0, 0, "", legacy },
    { 99, "modulationBypass", "Modulation Bypass", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 100, "chorus", "Chorus", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 101, "ensemble", "Ensemble", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 102, "dimension", "Dimension", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 103, "reverb", "Reverb", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 104, "delayEnabled", "Delay Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 105, "cpuSaver", "CPU Saver", K::toggle, 0, 1, 1, 0, 0, "", legacy },
    { 106, "performanceMode", "Performance Mode", K::choice, 0, 3, 1, 1, 0, "Full|Optimal|CPU Saver|Ultra Saver", active },
    { 107, "filterBypass", "Filter Bypass", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 108, "softClipEnabled", "Soft Clip", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 109, "pulseWidth", "Pulse / Excite Width", K::linear, 0.05f, 0.95f, 0.001f, 0.5f, 0, "", legacy },
    { 110, "pwmEnabled", "PWM Enabled", K::toggle, 0, 1, 1, 0, 0, "", legacy },
    { 111, "glideTime", "Glide Time", K::linear, 0, 0.4f, 0.001f, 0, 0, "", legacy },
    { 112, "unisonPhaseWidth", "String Phase Width", K::linear, 0, 1, 0.001f, 0.42f, 0, "", legacy },
    { 113, "unisonRandomPhaseEnabled", "Unison Random Phase", K::toggle, 0, 1, 1, 1, 0, "", legacy },
    { 114, "filterMode", "Filter Mode", K::choice, 0, 2, 1, 0, 0, "LP|BP|HP", legacy },
    { 115, "filterModel", "Filter Model", K::choice, 0, 1, 1, 0, 0, "SVF|Ladder", legacy },
    { 116, "filterSlope", "Filter Slope", K::choice, 0, 1, 1, 1, 0, "12 dB|24 dB", legacy },
    { 117, "matrix1Source", "Matrix 1 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 118, "matrix1Target", "Matrix 1 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 119, "matrix1Amount", "Matrix 1 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 120, "matrix2Source", "Matrix 2 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 121, "matrix2Target", "Matrix 2 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 122, "matrix2Amount", "Matrix 2 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 123, "matrix3Source", "Matrix 3 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 124, "matrix3Target", "Matrix 3 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 125, "matrix3Amount", "Matrix 3 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 126, "matrix4Source", "Matrix 4 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 127, "matrix4Target", "Matrix 4 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 128, "matrix4Amount", "Matrix 4 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 129, "matrix5Source", "Matrix 5 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 130, "matrix5Target", "Matrix 5 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 131, "matrix5Amount", "Matrix 5 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 132, "matrix6Source", "Matrix 6 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 133, "matrix6Target", "Matrix 6 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 134, "matrix6Amount", "Matrix 6 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 135, "matrix7Source", "Matrix 7 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 136, "matrix7Target", "Matrix 7 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 137, "matrix7Amount", "Matrix 7 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 138, "matrix8Source", "Matrix 8 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 139, "matrix8Target", "Matrix 8 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 140, "matrix8Amount", "Matrix 8 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 141, "matrix9Source", "Matrix 9 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 142, "matrix9Target", "Matrix 9 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 143, "matrix9Amount", "Matrix 9 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 144, "matrix10Source", "Matrix 10 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 145, "matrix10Target", "Matrix 10 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 146, "matrix10Amount", "Matrix 10 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 147, "matrix11Source", "Matrix 11 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 148, "matrix11Target", "Matrix 11 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 149, "matrix11Amount", "Matrix 11 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 150, "matrix12Source", "Matrix 12 Source", K::sourceList, 0, 0, 1, 0, 0, "", active },
    { 151, "matrix12Target", "Matrix 12 Target", K::targetList, 0, 0, 1, 0, 0, "", active },
    { 152, "matrix12Amount", "Matrix 12 Amount", K::linear, -1, 1, 0.001f, 1, 0, "", active },
    { 153, "auraCharacter", "Resonance Character", K::choice, 0, 3, 1, 0, 0, "Octave Body|Subharmonic Body|Glass Third|Metal Fifth", legacy },
    { 154, "auraAmount", "Resonance Amount", K::linear, 0, 1, 0.001f, 0.18f, 0, "", legacy },
    { 155, "auraMorph", "Resonance Shape", K::linear, 0, 1, 0.001f, 0.18f, 0, "", legacy },
    { 156, "auraRate", "Resonance Rate", K::linear, 0.008f, 0.22f, 0.001f, 0.045f, 0, "", legacy },
    { 157, "harmonicGlowAmount", "Harmonic Glow Amount", K::linear, 0, 1, 0.001f, 0.12f, 0, "", legacy },
    { 158, "harmonicTilt", "Harmonic Tilt", K::linear, 0, 1, 0.001f, 0.5f, 0, "", legacy },
    { 159, "airTextureAmount", "Air Texture Amount", K::linear, 0, 1, 0.001f, 0.14f, 0, "", legacy },
    { 160, "airTextureColor", "Air Texture Color", K::linear, 0, 1, 0.001f, 0.44f, 0, "", legacy },
    { 161, "env2Amount", "Filter Env Amount", K::linear, 0, 1, 0.001f, 0.22f, 0, "", legacy },
    { 162, "env2Rate", "Filter Env Rate", K::linear, 0, 1, 0.001f, 0.26f, 0, "", legacy },
    { 163, "env3Amount", "Resonance Env Amount", K::linear, 0, 1, 0.001f, 0.18f, 0, "", legacy },
    { 164, "env3Rate", "Resonance Env Rate", K::linear, 0, 1, 0.001f, 0.15f, 0, "", legacy },
    { 165, "voiceVariation", "String Variation", K::linear, 0, 1, 0.001f, 0.12f, 0, "", legacy },
    { 166, "osc1Coarse", "String 1 Coarse", K::linear, -24, 24, 1, 0, 0, "", legacy },
    { 167, "reverbType", "Reverb Type", K::choice, 0, 5, 1, 2, 0, "Room|Chamber|Hall|Plate|Cathedral|Cloud", active },
    { 168, "delayType", "Delay Type", K::choice, 0, 5, 1, 0, 0, "Stereo|Tape|Ping Pong|Diffuse|Dub|Cloud", active },
    { 169, "ensembleRate", "Ensemble Rate", K::linear, 0.01f, 1.2f, 0.001f, 0.11f, 0, "", active },
    { 170, "ensembleDepth", "Ensemble Depth", K::linear, 0, 1, 0.001f, 0.58f, 0, "", active },
    { 171, "ensembleSpread", "Ensemble Spread", K::linear, 0, 1, 0.001f, 0.72f, 0, "", active },
    { 172, "ensembleMix", "Ensemble Mix", K::linear, 0, 1, 0.001f, 0.34f, 0, "", active },
    { 173, "dimensionRate", "Dimension Rate", K::linear, 0.01f, 1.2f, 0.001f, 0.18f, 0, "", active },
    { 174, "dimensionDepth", "Dimension Depth", K::linear, 0, 1, 0.001f, 0.44f, 0, "", active },
    { 175, "dimensionSpread", "Dimension Spread", K::linear, 0, 1, 0.001f, 0.72f, 0, "", active },
    { 176, "dimensionTone", "Dimension Tone", K::linear, 0, 1, 0.001f, 0.62f, 0, "", active },
    { 177, "dimensionMix", "Dimension Mix", K::linear, 0, 1, 0.001f, 0.26f, 0, "", active },
    { 178, "sparkleColor", "Glass Color", K::linear, 0, 1, 0.001f, 0.62f, 0, "", active },
    { 179, "sparkleMotion", "Glass Motion", K::linear, 0, 1, 0.001f, 0.28f, 0, "", active },
    { 180, "sparkleMix", "Glass Mix", K::linear, 0, 1, 0.001f, 0.24f, 0, "", active },
    { 181, "glowWarmth", "Glow Warmth", K::linear, 0, 1, 0.001f, 0.6f, 0, "", active },
    { 182, "glowBloom", "Glow Bloom", K::linear, 0, 1, 0.001f, 0.38f, 0, "", active },
    { 183, "glowMix", "Glow Mix", K::linear, 0, 1, 0.001f, 0.24f, 0, "", active },
    { 184, "sparkleGlowEnabled", "Glass & Glow Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 185, "orvinBodyModalQ", "Body Modal Q", K::linear, 0, 1, 0.001f, 0.5f, 0, "", legacy },
    { 186, "orvinBodyBloom", "Body Bloom", K::linear, 0, 1, 0.001f, 0.42f, 0, "", legacy },
    { 187, "orvinBodyCavity", "Body Cavity", K::linear, 0, 1, 0.001f, 0.3f, 0, "", legacy },
    { 188, "orvinBodyShimmer", "Body Shimmer", K::linear, 0, 1, 0.001f, 0.28f, 0, "", legacy },
    { 189, "orvinBodyWood", "Body Wood", K::linear, 0, 1, 0.001f, 0.35f, 0, "", legacy },
    { 190, "orvinBodyGlass", "Body Glass", K::linear, 0, 1, 0.001f, 0.25f, 0, "", legacy },
    { 191, "orvinBodyMetal", "Body Metal", K::linear, 0, 1, 0.001f, 0.25f, 0, "", legacy },
    { 192, "orvinBodyDark", "Body Dark", K::linear, 0, 1, 0.001f, 0.2f, 0, "", legacy },
    { 193, "orvinBodyVariant", "Body Variant", K::linear, 0, 1, 0.001f, 0.33f, 0, "", legacy },
    { 194, "orvinBodySize", "Body Size", K::linear, 0, 1, 0.001f, 0.5f, 0, "", legacy },
    { 195, "orvinBodyThickness", "Body Thickness", K::linear, 0, 1, 0.001f, 0.44f, 0, "", legacy },
    { 196, "orvinBodyDensity", "Body Density", K::linear, 0, 1, 0.001f, 0.48f, 0, "", legacy },
    { 197, "orvinBodyResonance", "Body Resonance", K::linear, 0, 1, 0.001f, 0.52f, 0, "", legacy },
    { 198, "orvinBodyDecay", "Body Decay", K::linear, 0, 1, 0.001f, 0.46f, 0, "", legacy },
    { 199, "orvinBodySpread", "Body Spread", K::linear, 0, 1, 0.001f, 0.36f, 0, "", legacy },
    { 200, "orvinBodyDamping", "Body Damping", K::linear, 0, 1, 0.001f, 0.32f, 0, "", legacy },
    { 201, "orvinBodyKnock", "Body Knock", K::linear, 0, 1, 0.001f, 0.22f, 0, "", legacy },
    { 202, "orvinBodyAir", "Body Air", K::linear, 0, 1, 0.001f, 0.3f, 0, "", legacy },
    { 203, "orvinBodyWarp", "Body Warp", K::linear, 0, 1, 0.001f, 0.18f, 0, "", legacy },
    { 204, "orvinBodyDrive", "Body Drive", K::linear, 0, 1, 0.001f, 0.2f, 0, "", legacy },
    { 205, "orvinStringDamping", "String Damping", K::linear, 0, 1, 0.001f, 0.34f, 0, "", legacy },
    { 206, "orvinStringStiffness", "String Stiffness", K::linear, 0, 1, 0.001f, 0.36f, 0, "", legacy },
    { 207, "orvinStringSympathetic", "String Sympathetic", K::linear, 0, 1, 0.001f, 0.3f, 0, "", legacy },
    { 208, "orvinStringBodySend", "String Body Send", K::linear, 0, 1, 0.001f, 0.35f, 0, "", legacy },
    { 209, "orvinStringDual", "String Dual", K::linear, 0, 1, 0.001f, 0.25f, 0, "", legacy },
    { 210, "orvinStringHarmonic", "String Harmonic", K::linear, 0, 1, 0.001f, 0.3f, 0, "", legacy },
    { 211, "orvinStringBow", "String Bow", K::linear, 0, 1, 0.001f, 0.18f, 0, "", legacy },
    { 212, "orvinStringOvertone", "String Overtone", K::linear, 0, 1, 0.001f, 0.3f, 0, "", legacy },
    { 213, "ensembleSectionSize", "Section Size", K::linear, 0, 1, 0.001f, 0.66f, 0, "", active },
    { 214, "ensembleLowSection", "Low Section", K::linear, 0, 1, 0.001f, 0.55f, 0, "", active },
    { 215, "ensembleMidSection", "Mid Section", K::linear, 0, 1, 0.001f, 0.72f, 0, "", active },
    { 216, "ensembleHighSection", "High Section", K::linear, 0, 1, 0.001f, 0.48f, 0, "", active },
    { 217, "ensembleRegisterSpread", "Register Spread", K::linear, 0, 1, 0.001f, 0.45f, 0, "", active },
    { 218, "ensembleOctaveDistribution", "Octave Distribution", K::linear, -1, 1, 0.001f, 0, 0, "", active },
    { 219, "ensembleTimingDivergence", "Timing Divergence", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 220, "ensembleBowVariation", "Bow Variation", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 221, "ensembleToneVariation", "Tone Variation", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 222, "ensemblePhaseDivergence", "Phase Divergence", K::linear, 0, 1, 0.001f, 1, 0, "", active },
    { 223, "ensembleResonanceVariation", "Resonance Variation", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 224, "ensembleControlledDetune", "Controlled Detune", K::linear, 0, 1, 0.001f, 0.34f, 0, "", active },
    { 225, "ensembleSectionWidth", "Section Width", K::linear, 0, 1, 0.001f, 0.72f, 0, "", active },
    { 226, "ensemblePlayerSpread", "Player Spread", K::linear, 0, 1, 0.001f, 0.66f, 0, "", active },
    { 227, "ensembleCenterWeight", "Center Weight", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 228, "ensembleNearFarBalance", "Near Far Balance", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 229, "ensembleStereoDepth", "Stereo Depth", K::linear, 0, 1, 0.001f, 0.42f, 0, "", active },
    { 230, "ensembleSeatRandomness", "Seat Randomness", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 231, "ensembleCohesion", "Ensemble Cohesion", K::linear, 0, 1, 0.001f, 0.72f, 0, "", active },
    { 232, "ensembleLayer1Mix", "Foundation Layer", K::linear, 0, 1, 0.001f, 0.82f, 0, "", active },
    { 233, "ensembleLayer2Mix", "Resonance Layer", K::linear, 0, 1, 0.001f, 0.48f, 0, "", active },
    { 234, "ensembleLayer3Mix", "Air Layer", K::linear, 0, 1, 0.001f, 0.22f, 0, "", active },
    { 235, "ensembleSectionMotion", "Section Motion", K::linear, 0, 1, 0.001f, 0.22f, 0, "", active },
    { 236, "ensembleSectionWeight", "Section Weight", K::linear, 0, 1, 0.001f, 0.58f, 0, "", active },
    { 237, "gestureBowPressure", "Bow Pressure", K::linear, 0, 1, 0.001f, 0.34f, 0, "", active },
    { 238, "gestureBowSpeed", "Bow Speed", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 239, "gestureContactPosition", "Contact Position", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 240, "gestureRosin", "Rosin", K::linear, 0, 1, 0.001f, 0.35f, 0, "", active },
    { 241, "gestureFriction", "Friction", K::linear, 0, 1, 0.001f, 0.2f, 0, "", active },
    { 242, "gestureBowNoise", "Bow Noise", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 243, "gestureAttackTransient", "Attack Transient", K::linear, 0, 1, 0.001f, 0.35f, 0, "", active },
    { 244, "gestureBloomTime", "Bloom Time", K::linear, 0, 1, 0.001f, 0.45f, 0, "", active },
    { 245, "gestureSwellDepth", "Swell Depth", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 246, "gestureTremoloRate", "Tremolo Rate", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 247, "gestureTremoloDepth", "Tremolo Depth", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 248, "gesturePulseShape", "Pulse Shape", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 249, "gestureScrape", "Scrape", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 250, "gestureHarmonicExcitation", "Harmonic Excitation", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 251, "gestureEdge", "Gesture Edge", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 252, "gestureGrain", "Gesture Grain", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 253, "gestureBodySend", "Gesture Body Send", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 254, "gestureDamping", "Gesture Damping", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 255, "gestureRetrigger", "Retrigger Behaviour", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 256, "gestureHumanize", "Gesture Humanize", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 257, "gestureWeight", "Gesture Weight", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 258, "gestureWidth", "Gesture Width", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 259, "gestureMotion", "Gesture Motion", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 260, "gestureVelocity", "Gesture Velocity", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 261, "shapeFundamental", "Shape Fundamental", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 262, "shapeEvenHarmonics", "Shape Even Harmonics", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 263, "shapeOddHarmonics", "Shape Odd Harmonics", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 264, "shapeSpectralTilt", "Shape Spectral Tilt", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 265, "shapeInharmonicity", "Shape Inharmonicity", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 266, "shapeHarmonicFocus", "Shape Harmonic Focus", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 267, "shapeLowBody", "Shape Low Body", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 268, "shapeMidBody", "Shape Mid Body", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 269, "shapeHighBody", "Shape High Body", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 270, "shapeBodyWeight", "Shape Body Weight", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 271, "shapeCavity", "Shape Cavity", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 272, "shapeBodyDensity", "Shape Body Density", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 273, "shapeWood", "Shape Wood", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 274, "shapeGlass", "Shape Glass", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 275, "shapeMetal", "Shape Metal", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 276, "shapeCrystal", "Shape Crystal", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 277, "shapeGrain", "Shape Grain", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 278, "shapeEdge", "Shape Edge", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 279, "shapeAirLayer", "Shape Air Layer", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 280, "shapeShimmer", "Shape Shimmer", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 281, "shapeBreath", "Shape Breath", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 282, "shapeFrost", "Shape Frost", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 283, "shapeDamping", "Shape Damping", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 284, "shapeDrive", "Shape Drive", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 285, "envAmpDecay", "Amp Decay", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 286, "envAmpSustain", "Amp Sustain", K::linear, 0, 1, 0.001f, 1, 0, "", active },
    { 287, "envAmpCurve", "Amp Curve", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 288, "envAmpVelocity", "Amp Velocity", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 289, "envGestureAttack", "Gesture Env Attack", K::linear, 0, 1, 0.001f, 0.08f, 0, "", active },
    { 290, "envGestureDecay", "Gesture Env Decay", K::linear, 0, 1, 0.001f, 0.22f, 0, "", active },
    { 291, "envGestureSustain", "Gesture Env Sustain", K::linear, 0, 1, 0.001f, 0.72f, 0, "", active },
    { 292, "envGestureRelease", "Gesture Env Release", K::linear, 0, 1.5f, 0.001f, 0.3f, 0, "", active },
    { 293, "envGestureAmount", "Gesture Env Amount", K::linear, -1, 1, 0.001f, 0, 0, "", active },
    { 294, "envGestureVelocity", "Gesture Env Velocity", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 295, "envBodyAttack", "Body Env Attack", K::linear, 0, 1, 0.001f, 0.18f, 0, "", active },
    { 296, "envBodyDecay", "Body Env Decay", K::linear, 0, 1, 0.001f, 0.38f, 0, "", active },
    { 297, "envBodySustain", "Body Env Sustain", K::linear, 0, 1, 0.001f, 0.78f, 0, "", active },
    { 298, "envBodyRelease", "Body Env Release", K::linear, 0, 1.5f, 0.001f, 0.58f, 0, "", active },
    { 299, "envBodyAmount", "Body Env Amount", K::linear, -1, 1, 0.001f, 0, 0, "", active },
    { 300, "envBodyVelocity", "Body Env Velocity", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 301, "envSpectralAttack", "Spectral Env Attack", K::linear, 0, 1, 0.001f, 0.1f, 0, "", active },
    { 302, "envSpectralDecay", "Spectral Env Decay", K::linear, 0, 1, 0.001f, 0.3f, 0, "", active },
    { 303, "envSpectralSustain", "Spectral Env Sustain", K::linear, 0, 1, 0.001f, 0.68f, 0, "", active },
    { 304, "envSpectralRelease", "Spectral Env Release", K::linear, 0, 1.5f, 0.001f, 0.42f, 0, "", active },
    { 305, "envSpectralAmount", "Spectral Env Amount", K::linear, -1, 1, 0.001f, 0, 0, "", active },
    { 306, "envSpectralVelocity", "Spectral Env Velocity", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 307, "filter1Enabled", "Filter One Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 308, "filter2Enabled", "Filter Two Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 309, "filterRouting", "Filter Routing", K::choice, 0, 2, 1, 0, 0, "Serial|Parallel|Split", active },
    { 310, "filter1Model", "Filter One Model", K::choice, 0, 2, 1, 0, 0, "Silk|Ladder|Ripple", active },
    { 311, "filter1Mode", "Filter One Mode", K::choice, 0, 3, 1, 0, 0, "Low Pass|Band Pass|High Pass|Notch", active },
    { 312, "filter1Slope", "Filter One Slope", K::choice, 0, 1, 1, 0, 0, "12 dB|24 dB", active },
    { 313, "filter1Cutoff", "Filter One Cutoff", K::skewed, 20, 20000, 1, 10000, 1000, "", active },
    { 314, "filter1Resonance", "Filter One Resonance", K::linear, 0, 1, 0.001f, 0.12f, 0, "", active },
    { 315, "filter1Drive", "Filter One Drive", K::linear, 0, 1, 0.001f, 0.05f, 0, "", active },
    { 316, "filter1KeyTrack", "Filter One Key Track", K::linear, 0, 1, 0.001f, 0.25f, 0, "", active },
    { 317, "filter1EnvAmount", "Filter One Envelope", K::linear, -1, 1, 0.001f, 0, 0, "", active },
    { 318, "filter1Velocity", "Filter One Velocity", K::linear, 0, 1, 0.001f, 0.2f, 0, "", active },
    { 319, "filter2Model", "Filter Two Model", K::choice, 0, 2, 1, 0, 0, "Silk|Ladder|Ripple", active },
    { 320, "filter2Mode", "Filter Two Mode", K::choice, 0, 3, 1, 0, 0, "Low Pass|Band Pass|High Pass|Notch", active },
    { 321, "filter2Slope", "Filter Two Slope", K::choice, 0, 1, 1, 0, 0, "12 dB|24 dB", active },
    { 322, "filter2Cutoff", "Filter Two Cutoff", K::skewed, 20, 20000, 1, 6500, 1000, "", active },
    { 323, "filter2Resonance", "Filter Two Resonance", K::linear, 0, 1, 0.001f, 0.08f, 0, "", active },
    { 324, "filter2Drive", "Filter Two Drive", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 325, "filter2KeyTrack", "Filter Two Key Track", K::linear, 0, 1, 0.001f, 0.15f, 0, "", active },
    { 326, "filter2EnvAmount", "Filter Two Envelope", K::linear, -1, 1, 0.001f, 0, 0, "", active },
    { 327, "filterBalance", "Filter Balance", K::linear, 0, 1, 0.001f, 0.35f, 0, "", active },
    { 328, "filterEnvAttack", "Filter Envelope Attack", K::skewed, 0.001f, 10, 0.001f, 0.05f, 0.4f, "", active },
    { 329, "filterEnvDecay", "Filter Envelope Decay", K::skewed, 0.001f, 20, 0.001f, 0.6f, 0.8f, "", active },
    { 330, "filterEnvSustain", "Filter Envelope Sustain", K::linear, 0, 1, 0.001f, 0.72f, 0, "", active },
    { 331, "filterEnvRelease", "Filter Envelope Release", K::skewed, 0.001f, 45, 0.001f, 2, 1.2f, "", active },
    { 332, "filterEnvCurve", "Filter Envelope Curve", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 333, "filterEnvVelocity", "Filter Envelope Velocity", K::linear, 0, 1, 0.001f, 0.25f, 0, "", active },
    { 334, "filterFormantShift", "Filter Formant Shift", K::linear, -24, 24, 0.01f, 0, 0, "", active },
    { 335, "filterAirDamping", "Filter Air Damping", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 336, "filterLowFocus", "Filter Low End Focus", K::linear, -1, 1, 0.001f, 0, 0, "", active },
    { 337, "filterHarmonicTracking", "Filter Harmonic Tracking", K::linear, -1, 1, 0.001f, 0, 0, "", active },
    { 338, "filterStereo", "Filter Stereo", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 339, "filterMotion", "Filter Motion", K::linear, 0, 1, 0.001f, 0, 0, "", active },
    { 340, "modEnv1Attack", "Motion Env 1 Attack", K::linear, 0.001f, 30, 0.001f, 0.08f, 0, "", active },
    { 341, "modEnv1Decay", "Motion Env 1 Decay", K::linear, 0.001f, 30, 0.001f, 0.42f, 0, "", active },
    { 342, "modEnv1Sustain", "Motion Env 1 Sustain", K::linear, 0, 1, 0.001f, 0.62f, 0, "", active },
    { 343, "modEnv1Release", "Motion Env 1 Release", K::linear, 0.001f, 45, 0.001f, 1.4f, 0, "", active },
    { 344, "modEnv1Curve", "Motion Env 1 Curve", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 345, "modEnv1Velocity", "Motion Env 1 Velocity", K::linear, 0, 1, 0.001f, 0.35f, 0, "", active },
    { 346, "modEnv2Attack", "Motion Env 2 Attack", K::linear, 0.001f, 30, 0.001f, 0.45f, 0, "", active },
    { 347, "modEnv2Decay", "Motion Env 2 Decay", K::linear, 0.001f, 30, 0.001f, 1.2f, 0, "", active },
    { 348, "modEnv2Sustain", "Motion Env 2 Sustain", K::linear, 0, 1, 0.001f, 0.74f, 0, "", active },
    { 349, "modEnv2Release", "Motion Env 2 Release", K::linear, 0.001f, 45, 0.001f, 3.2f, 0, "", active },
    { 350, "modEnv2Curve", "Motion Env 2 Curve", K::linear, 0, 1, 0.001f, 0.42f, 0, "", active },
    { 351, "modEnv2Velocity", "Motion Env 2 Velocity", K::linear, 0, 1, 0.001f, 0.2f, 0, "", active },
    { 352, "modEnv3Attack", "Motion Env 3 Attack", K::linear, 0.001f, 30, 0.001f, 1.2f, 0, "", active },
    { 353, "modEnv3Decay", "Motion Env 3 Decay", K::linear, 0.001f, 30, 0.001f, 2.4f, 0, "", active },
    { 354, "modEnv3Sustain", "Motion Env 3 Sustain", K::linear, 0, 1, 0.001f, 0.52f, 0, "", active },
    { 355, "modEnv3Release", "Motion Env 3 Release", K::linear, 0.001f, 45, 0.001f, 6.5f, 0, "", active },
    { 356, "modEnv3Curve", "Motion Env 3 Curve", K::linear, 0, 1, 0.001f, 0.58f, 0, "", active },
    { 357, "modEnv3Velocity", "Motion Env 3 Velocity", K::linear, 0, 1, 0.001f, 0.12f, 0, "", active },
    { 358, "modEnv4Attack", "Motion Env 4 Attack", K::linear, 0.001f, 30, 0.001f, 3.2f, 0, "", active },
    { 359, "modEnv4Decay", "Motion Env 4 Decay", K::linear, 0.001f, 30, 0.001f, 4.8f, 0, "", active },
    { 360, "modEnv4Sustain", "Motion Env 4 Sustain", K::linear, 0, 1, 0.001f, 0.68f, 0, "", active },
    { 361, "modEnv4Release", "Motion Env 4 Release", K::linear, 0.001f, 45, 0.001f, 12, 0, "", active },
    { 362, "modEnv4Curve", "Motion Env 4 Curve", K::linear, 0, 1, 0.001f, 0.5f, 0, "", active },
    { 363, "modEnv4Velocity", "Motion Env 4 Velocity", K::linear, 0, 1, 0.001f, 0.08f, 0, "", active },
    { 364, "lfo1Enabled", "LFO 1 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 365, "lfo2Enabled", "LFO 2 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 366, "lfo3Enabled", "LFO 3 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 367, "rnd1Enabled", "Random 1 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 368, "rnd2Enabled", "Random 2 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 369, "modEnv1Enabled", "Motion Env 1 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 370, "modEnv2Enabled", "Motion Env 2 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 371, "modEnv3Enabled", "Motion Env 3 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 372, "modEnv4Enabled", "Motion Env 4 Enabled", K::toggle, 0, 1, 1, 1, 0, "", active },
    { 373, "matrix1Enabled", "Matrix 1 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 374, "matrix2Enabled", "Matrix 2 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 375, "matrix3Enabled", "Matrix 3 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 376, "matrix4Enabled", "Matrix 4 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 377, "matrix5Enabled", "Matrix 5 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 378, "matrix6Enabled", "Matrix 6 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 379, "matrix7Enabled", "Matrix 7 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 380, "matrix8Enabled", "Matrix 8 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 381, "matrix9Enabled", "Matrix 9 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 382, "matrix10Enabled", "Matrix 10 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 383, "matrix11Enabled", "Matrix 11 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
    { 384, "matrix12Enabled", "Matrix 12 Enabled", K::toggle, 0, 1, 1, 0, 0, "", active },
};
// clang-format on

constexpr auto legacyNamePrefix = "Legacy (inactive) - ";

const char* const sourceNames[] = {"Off",          "LFO 1",        "LFO 2",        "LFO 3",        "Random 1",  "Random 2",
                                   "Motion Env 1", "Motion Env 2", "Motion Env 3", "Motion Env 4", "Mod Wheel", "Aftertouch"};

juce::StringArray choicesOf (const char* joined)
{
    return juce::StringArray::fromTokens (joined, "|", "");
}

class ParameterLayoutTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { processor = std::make_unique<SolvaneOrvinXAudioProcessor>(); }
    static void TearDownTestSuite() { processor.reset(); }

    static juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        auto* found = processor->getValueTreeState().getParameter (id);
        if (found == nullptr)
            throw std::runtime_error (("missing parameter " + id).toStdString());
        return *found;
    }

    static std::unique_ptr<SolvaneOrvinXAudioProcessor> processor;
};

std::unique_ptr<SolvaneOrvinXAudioProcessor> ParameterLayoutTest::processor;

void expectFloatParameter (const juce::RangedAudioParameter& parameter, const GoldenParameter& row)
{
    ASSERT_NE (dynamic_cast<const juce::AudioParameterFloat*> (&parameter), nullptr);
    const auto& range = parameter.getNormalisableRange();
    EXPECT_FLOAT_EQ (range.start, row.minimum);
    EXPECT_FLOAT_EQ (range.end, row.maximum);
    EXPECT_FLOAT_EQ (range.interval, row.step);
    EXPECT_FALSE (range.symmetricSkew);

    if (row.kind == K::skewed)
    {
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), row.centre, row.centre * 1.0e-5f);
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (0.5f), row.centre);
    }
    else if (row.kind == K::rate)
    {
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), row.minimum + 0.25f * (row.maximum - row.minimum), 1.0e-5f);
    }
    else
    {
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_NEAR (range.convertFrom0to1 (0.25f), row.minimum + 0.25f * (row.maximum - row.minimum),
                     1.0e-6f * (row.maximum - row.minimum));
    }

    // Hosts and the parameter state see the default snapped to the step ("output" reads 0.846).
    EXPECT_FLOAT_EQ (parameter.getDefaultValue(), parameter.convertTo0to1 (row.defaultValue));
}

void expectChoiceParameter (const juce::RangedAudioParameter& parameter, const GoldenParameter& row)
{
    const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter);
    ASSERT_NE (choice, nullptr);

    if (row.kind == K::sourceList)
        EXPECT_EQ (choice->choices, juce::StringArray (sourceNames, static_cast<int> (std::size (sourceNames))));
    else if (row.kind == K::targetList)
        EXPECT_EQ (choice->choices.size(), 207);
    else
        EXPECT_EQ (choice->choices, choicesOf (row.choices));

    EXPECT_EQ (juce::roundToInt (parameter.convertFrom0to1 (parameter.getDefaultValue())), static_cast<int> (row.defaultValue));
}
} // namespace

TEST_F (ParameterLayoutTest, HostSeesEveryParameterAsTheGoldenTableSays)
{
    const auto& parameters = processor->getParameters();
    ASSERT_EQ (parameters.size(), static_cast<int> (std::size (goldenLayout)));
    ASSERT_EQ (parameters.size(), 385);

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = goldenLayout[i];
        SCOPED_TRACE (testing::Message() << "host index " << i << " (" << row.id << ")");
        ASSERT_EQ (row.index, i);

        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), juce::String (row.id));
        EXPECT_EQ (ranged->getVersionHint(), 0);

        const auto isLegacy = row.use == legacy;
        EXPECT_EQ (ranged->getName (1024), (isLegacy ? juce::String (legacyNamePrefix) : juce::String()) + row.name);
        EXPECT_EQ (ranged->isAutomatable(), !isLegacy);
        EXPECT_EQ (ranged->isMetaParameter(), isLegacy);

        switch (row.kind)
        {
            case K::linear:
            case K::skewed:
            case K::rate:
                expectFloatParameter (*ranged, row);
                break;
            case K::toggle:
                ASSERT_NE (dynamic_cast<const juce::AudioParameterBool*> (ranged), nullptr);
                EXPECT_EQ (ranged->getDefaultValue(), row.defaultValue);
                break;
            case K::choice:
            case K::sourceList:
            case K::targetList:
                expectChoiceParameter (*ranged, row);
                break;
        }
    }
}

TEST_F (ParameterLayoutTest, KindsAndAutomationCounts)
{
    int continuous = 0, switches = 0, choices = 0, automatable = 0, hidden = 0;
    for (const auto* p : processor->getParameters())
    {
        continuous += dynamic_cast<const juce::AudioParameterFloat*> (p) != nullptr ? 1 : 0;
        switches += dynamic_cast<const juce::AudioParameterBool*> (p) != nullptr ? 1 : 0;
        choices += dynamic_cast<const juce::AudioParameterChoice*> (p) != nullptr ? 1 : 0;
        if (p->isAutomatable())
            ++automatable;
        else
            ++hidden;
    }

    EXPECT_EQ (continuous, 298);
    EXPECT_EQ (switches, 37);
    EXPECT_EQ (choices, 50);
    EXPECT_EQ (automatable, 291);
    EXPECT_EQ (hidden, 94);
}

TEST_F (ParameterLayoutTest, RateMappingIsSquareLawOnATenThousandthGrid)
{
    for (const auto* id : {"lfo1Rate", "lfo2Rate", "lfo3Rate"})
    {
        SCOPED_TRACE (id);
        const auto& range = parameter (id).getNormalisableRange();

        EXPECT_NEAR (range.convertFrom0to1 (0.0f), 0.001f, 1.0e-7f);
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), 5.00075f, 1.0e-5f);
        EXPECT_NEAR (range.convertFrom0to1 (1.0f), 20.0f, 1.0e-5f);
        EXPECT_NEAR (range.convertTo0to1 (1.0f), 0.2235f, 5.0e-5f);
        EXPECT_NEAR (range.convertTo0to1 (range.convertFrom0to1 (0.37f)), 0.37f, 1.0e-5f);
        EXPECT_FLOAT_EQ (range.convertTo0to1 (-1.0f), 0.0f);
        EXPECT_FLOAT_EQ (range.convertTo0to1 (50.0f), 1.0f);

        EXPECT_FLOAT_EQ (range.snapToLegalValue (1.23456f), 1.2346f);
        EXPECT_FLOAT_EQ (range.snapToLegalValue (0.0f), 0.001f);
        EXPECT_FLOAT_EQ (range.snapToLegalValue (-3.0f), 0.001f);
        EXPECT_FLOAT_EQ (range.snapToLegalValue (25.0f), 20.0f);
        // 0.00125f / 0.0001f is exactly 12.5 in single precision: the half goes up, not to even.
        EXPECT_FLOAT_EQ (range.snapToLegalValue (0.00125f), 0.0013f);
    }
}

TEST_F (ParameterLayoutTest, MacroPositionsSnapToSevenths)
{
    for (const auto* id : {"mainGesture", "mainField"})
    {
        SCOPED_TRACE (id);
        const auto& p = parameter (id);
        juce::SortedSet<int> positions;
        for (int i = 0; i <= 100; ++i)
        {
            const auto value = p.convertFrom0to1 (static_cast<float> (i) / 100.0f);
            const auto position = juce::roundToInt (value * 6.0f);
            EXPECT_NEAR (value, static_cast<float> (position) / 6.0f, 1.0e-6f) << "normalised " << i / 100.0;
            positions.add (position);
        }
        EXPECT_EQ (positions.size(), 7);
        EXPECT_NEAR (p.convertFrom0to1 (0.3f), 2.0f / 6.0f, 1.0e-6f);
    }
}

TEST_F (ParameterLayoutTest, MatrixChoicesAreTheSourceAndTargetTables)
{
    juce::StringArray targetNames;
    for (const auto& row : solvane::getMatrixTargetDescriptors())
        targetNames.add (juce::String::fromUTF8 (row.displayName));
    ASSERT_EQ (targetNames.size(), 207);
    ASSERT_EQ (targetNames[0], "Off");

    for (int slot = 1; slot <= 12; ++slot)
    {
        SCOPED_TRACE (slot);
        const auto prefix = "matrix" + juce::String (slot);
        const auto& sourceParameter = parameter (prefix + "Source");
        const auto& targetParameter = parameter (prefix + "Target");
        const auto* source = dynamic_cast<const juce::AudioParameterChoice*> (&sourceParameter);
        const auto* target = dynamic_cast<const juce::AudioParameterChoice*> (&targetParameter);
        ASSERT_NE (source, nullptr);
        ASSERT_NE (target, nullptr);

        EXPECT_EQ (source->choices.size(), 12);
        EXPECT_EQ (target->choices, targetNames);
        EXPECT_EQ (sourceParameter.getDefaultValue(), 0.0f);
        EXPECT_EQ (targetParameter.getDefaultValue(), 0.0f);
    }
}
