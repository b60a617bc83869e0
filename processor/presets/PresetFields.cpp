/*
 * Builds a single table that describes every preset field. Each entry holds a parameter ID, a tree
 * key, a group, a kind, and a member pointer into the record, plus an optional older tree key and
 * apply-time limits. Capture walks the table with storeParameterValue, apply walks it with
 * parameterValue, and treeValue and storeTreeValue convert the same members to and from juce::var.
 * The table is built once on first use and stays alive for the program, so pointers into it stay
 * valid. Helpers for older formats remap output levels and matrix targets, and a final test
 * decides whether a matrix slot does anything.
 */
#include "PresetFields.h"

#include "ModulationTargets.h"

#include <cmath>

namespace solvane
{
namespace
{
using Group = PresetFieldGroup;

// Fills only identity and group; the caller must set the kind and exactly one member pointer.
PresetFieldDescriptor makeField (const juce::String& id, const juce::Identifier& treeKey, Group group)
{
    PresetFieldDescriptor field;
    field.parameterID = id;
    field.treeKey = treeKey;
    field.group = group;
    return field;
}

// Appends descriptors and returns a reference to the new one, so a caller can set older keys or
// limits before the next add.
struct TableBuilder
{
    std::vector<PresetFieldDescriptor> fields;

    // Overloads are chosen by the member pointer's type: float gives a number field, int a choice
    // field and bool a toggle field. A record member's C++ type therefore fixes how it is
    // converted.
    PresetFieldDescriptor& add (const char* id, const char* treeKey, Group group, float PresetRecord::*member)
    {
        auto& field = fields.emplace_back (makeField (id, treeKey, group));
        field.kind = PresetFieldKind::number;
        field.number.single = member;
        return field;
    }

    PresetFieldDescriptor& add (const char* id, const char* treeKey, Group group, int PresetRecord::*member)
    {
        auto& field = fields.emplace_back (makeField (id, treeKey, group));
        field.kind = PresetFieldKind::choice;
        field.choice.single = member;
        return field;
    }

    PresetFieldDescriptor& add (const char* id, const char* treeKey, Group group, bool PresetRecord::*member)
    {
        auto& field = fields.emplace_back (makeField (id, treeKey, group));
        field.kind = PresetFieldKind::toggle;
        field.toggle.single = member;
        return field;
    }

    // For matrix slots, the parameter ID doubles as the tree key. The kind passed in must name the
    // same sub-member as memberOfField, because every accessor switches on kind to pick number,
    // choice or toggle.
    template <typename T>
    PresetFieldDescriptor& addSlot (int slot, const char* property, PresetFieldKind kind,
                                    std::array<T, PresetRecord::matrixSlotCount> PresetRecord::*member,
                                    PresetFieldMember<T> PresetFieldDescriptor::*memberOfField)
    {
        // slotNumber is 1-based: slot 0 with "Enabled" becomes "matrix1Enabled".
        const auto id = makeMatrixParameterID (slot + 1, property);
        auto& field = fields.emplace_back (makeField (id, id, Group::matrix));
        field.kind = kind;
        field.matrixSlot = slot;
        (field.*memberOfField).slots = member;
        (field.*memberOfField).slot = slot;
        return field;
    }

    // Only parameterValue, the apply path, honours these limits. Capture and the tree conversions
    // store values unclamped.
    void limitOnApply (PresetFieldDescriptor& field, float lowest, float highest)
    {
        field.limitedOnApply = true;
        field.lowestOnApply = lowest;
        field.highestOnApply = highest;
    }
};

// Stringising the member keeps field name and parameter ID identical by construction.
#define SOLVANE_FIELD(group, name) builder.add (#name, #name, group, &PresetRecord::name)
// The parameter ID is the member name, but the tree key is given separately, so saved effect keys
// can differ from the IDs.
#define SOLVANE_EFFECT(treeKey, name) builder.add (#name, treeKey, Group::effects, &PresetRecord::name)

std::vector<PresetFieldDescriptor> buildTable()
{
    TableBuilder builder;
    // Matches the 304 entries added below: 203 sound, 48 matrix, 15 legacy or output, and 38
    // effect fields. Keep it in step when adding fields.
    builder.fields.reserve (304);

    // Table order is the order applyPresetData writes parameters and the order findPresetField
    // searches.
    constexpr auto sound = Group::sound;
    SOLVANE_FIELD (sound, mainGesture);
    SOLVANE_FIELD (sound, mainField);
    SOLVANE_FIELD (sound, mainDynamics);
    SOLVANE_FIELD (sound, mainDensity);
    SOLVANE_FIELD (sound, mainSpread);
    SOLVANE_FIELD (sound, mainTension);
    SOLVANE_FIELD (sound, mainBrightness);
    SOLVANE_FIELD (sound, mainAir);
    SOLVANE_FIELD (sound, mainAttack);
    SOLVANE_FIELD (sound, mainRelease);
    SOLVANE_FIELD (sound, mainEnsembleCore);

    SOLVANE_FIELD (sound, ensembleSectionSize);
    SOLVANE_FIELD (sound, ensembleLowSection);
    SOLVANE_FIELD (sound, ensembleMidSection);
    SOLVANE_FIELD (sound, ensembleHighSection);
    SOLVANE_FIELD (sound, ensembleRegisterSpread);
    SOLVANE_FIELD (sound, ensembleOctaveDistribution);
    SOLVANE_FIELD (sound, ensembleTimingDivergence);
    SOLVANE_FIELD (sound, ensembleBowVariation);
    SOLVANE_FIELD (sound, ensembleToneVariation);
    SOLVANE_FIELD (sound, ensemblePhaseDivergence);
    SOLVANE_FIELD (sound, ensembleResonanceVariation);
    SOLVANE_FIELD (sound, ensembleControlledDetune);
    SOLVANE_FIELD (sound, ensembleSectionWidth);
    SOLVANE_FIELD (sound, ensemblePlayerSpread);
    SOLVANE_FIELD (sound, ensembleCenterWeight);
    SOLVANE_FIELD (sound, ensembleNearFarBalance);
    SOLVANE_FIELD (sound, ensembleStereoDepth);
    SOLVANE_FIELD (sound, ensembleSeatRandomness);
    SOLVANE_FIELD (sound, ensembleCohesion);
    SOLVANE_FIELD (sound, ensembleLayer1Mix);
    SOLVANE_FIELD (sound, ensembleLayer2Mix);
    SOLVANE_FIELD (sound, ensembleLayer3Mix);
    SOLVANE_FIELD (sound, ensembleSectionMotion);
    SOLVANE_FIELD (sound, ensembleSectionWeight);

    SOLVANE_FIELD (sound, gestureBowPressure);
    SOLVANE_FIELD (sound, gestureBowSpeed);
    SOLVANE_FIELD (sound, gestureContactPosition);
    SOLVANE_FIELD (sound, gestureRosin);
    SOLVANE_FIELD (sound, gestureFriction);
    SOLVANE_FIELD (sound, gestureBowNoise);
    SOLVANE_FIELD (sound, gestureAttackTransient);
    SOLVANE_FIELD (sound, gestureBloomTime);
    SOLVANE_FIELD (sound, gestureSwellDepth);
    SOLVANE_FIELD (sound, gestureTremoloRate);
    SOLVANE_FIELD (sound, gestureTremoloDepth);
    SOLVANE_FIELD (sound, gesturePulseShape);
    SOLVANE_FIELD (sound, gestureScrape);
    SOLVANE_FIELD (sound, gestureHarmonicExcitation);
    SOLVANE_FIELD (sound, gestureEdge);
    SOLVANE_FIELD (sound, gestureGrain);
    SOLVANE_FIELD (sound, gestureBodySend);
    SOLVANE_FIELD (sound, gestureDamping);
    SOLVANE_FIELD (sound, gestureRetrigger);
    SOLVANE_FIELD (sound, gestureHumanize);
    SOLVANE_FIELD (sound, gestureWeight);
    SOLVANE_FIELD (sound, gestureWidth);
    SOLVANE_FIELD (sound, gestureMotion);
    SOLVANE_FIELD (sound, gestureVelocity);

    SOLVANE_FIELD (sound, shapeFundamental);
    SOLVANE_FIELD (sound, shapeEvenHarmonics);
    SOLVANE_FIELD (sound, shapeOddHarmonics);
    SOLVANE_FIELD (sound, shapeSpectralTilt);
    SOLVANE_FIELD (sound, shapeInharmonicity);
    SOLVANE_FIELD (sound, shapeHarmonicFocus);
    SOLVANE_FIELD (sound, shapeLowBody);
    SOLVANE_FIELD (sound, shapeMidBody);
    SOLVANE_FIELD (sound, shapeHighBody);
    SOLVANE_FIELD (sound, shapeBodyWeight);
    SOLVANE_FIELD (sound, shapeCavity);
    SOLVANE_FIELD (sound, shapeBodyDensity);
    SOLVANE_FIELD (sound, shapeWood);
    SOLVANE_FIELD (sound, shapeGlass);
    SOLVANE_FIELD (sound, shapeMetal);
    SOLVANE_FIELD (sound, shapeCrystal);
    SOLVANE_FIELD (sound, shapeGrain);
    SOLVANE_FIELD (sound, shapeEdge);
    SOLVANE_FIELD (sound, shapeAirLayer);
    SOLVANE_FIELD (sound, shapeShimmer);
    SOLVANE_FIELD (sound, shapeBreath);
    SOLVANE_FIELD (sound, shapeFrost);
    SOLVANE_FIELD (sound, shapeDamping);
    SOLVANE_FIELD (sound, shapeDrive);

    SOLVANE_FIELD (sound, envAmpDecay);
    SOLVANE_FIELD (sound, envAmpSustain);
    SOLVANE_FIELD (sound, envAmpCurve);
    SOLVANE_FIELD (sound, envAmpVelocity);
    SOLVANE_FIELD (sound, envGestureAttack);
    SOLVANE_FIELD (sound, envGestureDecay);
    SOLVANE_FIELD (sound, envGestureSustain);
    SOLVANE_FIELD (sound, envGestureRelease);
    SOLVANE_FIELD (sound, envGestureAmount);
    SOLVANE_FIELD (sound, envGestureVelocity);
    SOLVANE_FIELD (sound, envBodyAttack);
    SOLVANE_FIELD (sound, envBodyDecay);
    SOLVANE_FIELD (sound, envBodySustain);
    SOLVANE_FIELD (sound, envBodyRelease);
    SOLVANE_FIELD (sound, envBodyAmount);
    SOLVANE_FIELD (sound, envBodyVelocity);
    SOLVANE_FIELD (sound, envSpectralAttack);
    SOLVANE_FIELD (sound, envSpectralDecay);
    SOLVANE_FIELD (sound, envSpectralSustain);
    SOLVANE_FIELD (sound, envSpectralRelease);
    SOLVANE_FIELD (sound, envSpectralAmount);
    SOLVANE_FIELD (sound, envSpectralVelocity);

    // Older trees carry one switch for both filters.
    SOLVANE_FIELD (sound, filter1Enabled).olderTreeKey = "filterEnabled";
    SOLVANE_FIELD (sound, filter2Enabled).olderTreeKey = "filterEnabled";
    SOLVANE_FIELD (sound, filterRouting);
    SOLVANE_FIELD (sound, filter1Model);
    SOLVANE_FIELD (sound, filter1Mode);
    SOLVANE_FIELD (sound, filter1Slope);
    SOLVANE_FIELD (sound, filter1Cutoff);
    SOLVANE_FIELD (sound, filter1Resonance);
    SOLVANE_FIELD (sound, filter1Drive);
    SOLVANE_FIELD (sound, filter1KeyTrack);
    SOLVANE_FIELD (sound, filter1EnvAmount);
    SOLVANE_FIELD (sound, filter1Velocity);
    SOLVANE_FIELD (sound, filter2Model);
    SOLVANE_FIELD (sound, filter2Mode);
    SOLVANE_FIELD (sound, filter2Slope);
    SOLVANE_FIELD (sound, filter2Cutoff);
    SOLVANE_FIELD (sound, filter2Resonance);
    SOLVANE_FIELD (sound, filter2Drive);
    SOLVANE_FIELD (sound, filter2KeyTrack);
    SOLVANE_FIELD (sound, filter2EnvAmount);
    SOLVANE_FIELD (sound, filterBalance);
    SOLVANE_FIELD (sound, filterEnvAttack);
    SOLVANE_FIELD (sound, filterEnvDecay);
    SOLVANE_FIELD (sound, filterEnvSustain);
    SOLVANE_FIELD (sound, filterEnvRelease);
    SOLVANE_FIELD (sound, filterEnvCurve);
    SOLVANE_FIELD (sound, filterEnvVelocity);
    SOLVANE_FIELD (sound, filterFormantShift);
    SOLVANE_FIELD (sound, filterAirDamping);
    SOLVANE_FIELD (sound, filterLowFocus);
    SOLVANE_FIELD (sound, filterHarmonicTracking);
    SOLVANE_FIELD (sound, filterStereo);
    SOLVANE_FIELD (sound, filterMotion);

    SOLVANE_FIELD (sound, lfo1Enabled);
    SOLVANE_FIELD (sound, lfo1Rate);
    SOLVANE_FIELD (sound, lfo1Depth);
    SOLVANE_FIELD (sound, lfo1Phase);
    SOLVANE_FIELD (sound, lfo1Smooth);
    SOLVANE_FIELD (sound, lfo1Bend);
    SOLVANE_FIELD (sound, lfo1Bias);
    SOLVANE_FIELD (sound, lfo1Shape);
    SOLVANE_FIELD (sound, lfo2Enabled);
    SOLVANE_FIELD (sound, lfo2Rate);
    SOLVANE_FIELD (sound, lfo2Depth);
    SOLVANE_FIELD (sound, lfo2Phase);
    SOLVANE_FIELD (sound, lfo2Smooth);
    SOLVANE_FIELD (sound, lfo2Bend);
    SOLVANE_FIELD (sound, lfo2Bias);
    SOLVANE_FIELD (sound, lfo2Shape);
    SOLVANE_FIELD (sound, lfo3Enabled);
    SOLVANE_FIELD (sound, lfo3Rate);
    SOLVANE_FIELD (sound, lfo3Depth);
    SOLVANE_FIELD (sound, lfo3Phase);
    SOLVANE_FIELD (sound, lfo3Smooth);
    SOLVANE_FIELD (sound, lfo3Bend);
    SOLVANE_FIELD (sound, lfo3Bias);
    SOLVANE_FIELD (sound, lfo3Shape);

    SOLVANE_FIELD (sound, rnd1Enabled);
    SOLVANE_FIELD (sound, rnd1Rate);
    SOLVANE_FIELD (sound, rnd1Depth);
    SOLVANE_FIELD (sound, rnd1Smooth);
    SOLVANE_FIELD (sound, rnd1Bias);
    SOLVANE_FIELD (sound, rnd2Enabled);
    SOLVANE_FIELD (sound, rnd2Rate);
    SOLVANE_FIELD (sound, rnd2Depth);
    SOLVANE_FIELD (sound, rnd2Smooth);
    SOLVANE_FIELD (sound, rnd2Bias);

    SOLVANE_FIELD (sound, modEnv1Enabled);
    SOLVANE_FIELD (sound, modEnv1Attack);
    SOLVANE_FIELD (sound, modEnv1Decay);
    SOLVANE_FIELD (sound, modEnv1Sustain);
    SOLVANE_FIELD (sound, modEnv1Release);
    SOLVANE_FIELD (sound, modEnv1Curve);
    SOLVANE_FIELD (sound, modEnv1Velocity);
    SOLVANE_FIELD (sound, modEnv2Enabled);
    SOLVANE_FIELD (sound, modEnv2Attack);
    SOLVANE_FIELD (sound, modEnv2Decay);
    SOLVANE_FIELD (sound, modEnv2Sustain);
    SOLVANE_FIELD (sound, modEnv2Release);
    SOLVANE_FIELD (sound, modEnv2Curve);
    SOLVANE_FIELD (sound, modEnv2Velocity);
    SOLVANE_FIELD (sound, modEnv3Enabled);
    SOLVANE_FIELD (sound, modEnv3Attack);
    SOLVANE_FIELD (sound, modEnv3Decay);
    SOLVANE_FIELD (sound, modEnv3Sustain);
    SOLVANE_FIELD (sound, modEnv3Release);
    SOLVANE_FIELD (sound, modEnv3Curve);
    SOLVANE_FIELD (sound, modEnv3Velocity);
    SOLVANE_FIELD (sound, modEnv4Enabled);
    SOLVANE_FIELD (sound, modEnv4Attack);
    SOLVANE_FIELD (sound, modEnv4Decay);
    SOLVANE_FIELD (sound, modEnv4Sustain);
    SOLVANE_FIELD (sound, modEnv4Release);
    SOLVANE_FIELD (sound, modEnv4Curve);
    SOLVANE_FIELD (sound, modEnv4Velocity);

    SOLVANE_FIELD (sound, modulationBypass);
    SOLVANE_FIELD (sound, filterBypass);
    SOLVANE_FIELD (sound, softClipEnabled);

    for (int slot = 0; slot < PresetRecord::matrixSlotCount; ++slot)
    {
        using F = PresetFieldDescriptor;
        builder.addSlot (slot, "Enabled", PresetFieldKind::toggle, &PresetRecord::matrixEnabled, &F::toggle);
        auto& source = builder.addSlot (slot, "Source", PresetFieldKind::choice, &PresetRecord::matrixSource, &F::choice);
        // A saved source outside the known sources is pulled to the nearest valid index when
        // applied.
        builder.limitOnApply (source, 0.0f, (float)(modulationSourceCount - 1));
        auto& target = builder.addSlot (slot, "Target", PresetFieldKind::choice, &PresetRecord::matrixTarget, &F::choice);
        builder.limitOnApply (target, 0.0f, (float)(modulationTargetRowCount - 1));
        auto& amount = builder.addSlot (slot, "Amount", PresetFieldKind::number, &PresetRecord::matrixAmount, &F::number);
        builder.limitOnApply (amount, -1.0f, 1.0f);
    }

    constexpr auto legacy = Group::legacy;
    SOLVANE_FIELD (legacy, waveType);
    SOLVANE_FIELD (legacy, osc2WaveType);
    SOLVANE_FIELD (legacy, osc1Coarse);
    SOLVANE_FIELD (legacy, osc2Coarse);
    SOLVANE_FIELD (legacy, oscMix);
    // Sits among the legacy fields but belongs to Group::output, and older trees call it "gain".
    SOLVANE_FIELD (Group::output, output).olderTreeKey = "gain";
    SOLVANE_FIELD (legacy, cutoff);
    SOLVANE_FIELD (legacy, resonance);
    SOLVANE_FIELD (legacy, filterDrive);
    SOLVANE_FIELD (legacy, glideTime);
    SOLVANE_FIELD (legacy, unisonVoices);
    SOLVANE_FIELD (legacy, unisonSpread);
    SOLVANE_FIELD (legacy, engine1Mode);
    SOLVANE_FIELD (legacy, engine2Mode);
    SOLVANE_FIELD (legacy, engine3Mode);

    SOLVANE_EFFECT ("chorusEnabled", chorus);
    SOLVANE_EFFECT ("chorusAmount", chorusAmount);
    SOLVANE_EFFECT ("chorusRate", chorusRate);
    SOLVANE_EFFECT ("chorusDepth", chorusDepth);
    SOLVANE_EFFECT ("chorusMix", chorusMix);
    SOLVANE_EFFECT ("ensembleFxEnabled", ensemble);
    SOLVANE_EFFECT ("ensembleFxAmount", ensembleAmount);
    SOLVANE_EFFECT ("ensembleFxRate", ensembleRate);
    SOLVANE_EFFECT ("ensembleFxDepth", ensembleDepth);
    SOLVANE_EFFECT ("ensembleFxSpread", ensembleSpread);
    SOLVANE_EFFECT ("ensembleFxMix", ensembleMix);
    SOLVANE_EFFECT ("dimensionEnabled", dimension);
    SOLVANE_EFFECT ("dimensionAmount", dimensionAmount);
    SOLVANE_EFFECT ("dimensionRate", dimensionRate);
    SOLVANE_EFFECT ("dimensionDepth", dimensionDepth);
    SOLVANE_EFFECT ("dimensionSpread", dimensionSpread);
    SOLVANE_EFFECT ("dimensionTone", dimensionTone);
    SOLVANE_EFFECT ("dimensionMix", dimensionMix);
    SOLVANE_EFFECT ("delayEnabled", delayEnabled);
    SOLVANE_EFFECT ("delayType", delayType);
    SOLVANE_EFFECT ("delayTime", delayTime);
    SOLVANE_EFFECT ("delayFeedback", delayFeedback);
    SOLVANE_EFFECT ("delayMix", delayMix);
    SOLVANE_EFFECT ("reverbEnabled", reverb);
    SOLVANE_EFFECT ("reverbType", reverbType);
    SOLVANE_EFFECT ("reverbAmount", reverbAmount);
    SOLVANE_EFFECT ("reverbSize", reverbSize);
    SOLVANE_EFFECT ("reverbDamp", reverbDamp);
    SOLVANE_EFFECT ("reverbMix", reverbMix);
    SOLVANE_EFFECT ("atmosphereEnabled", sparkleGlowEnabled);
    SOLVANE_EFFECT ("glassAmount", sparkleAmount);
    SOLVANE_EFFECT ("glassColor", sparkleColor);
    SOLVANE_EFFECT ("glassMotion", sparkleMotion);
    // Older trees name the glass mix after its parameter; it is still written for them.
    auto& glassMix = SOLVANE_EFFECT ("glassMix", sparkleMix);
    glassMix.olderTreeKey = "sparkleMix";
    glassMix.writesOlderTreeKey = true;
    SOLVANE_EFFECT ("glowAmount", glowAmount);
    SOLVANE_EFFECT ("glowWarmth", glowWarmth);
    SOLVANE_EFFECT ("glowBloom", glowBloom);
    SOLVANE_EFFECT ("glowMix", glowMix);

    // Moving out of the builder avoids copying the 304 descriptors into the static table.
    return std::move (builder.fields);
}

#undef SOLVANE_FIELD
#undef SOLVANE_EFFECT
} // namespace

// Converts the record member to the float a parameter takes, using the kind. Choices become their
// integer as a float and toggles become 1 or 0. Limits then clamp the result, so a matrix amount
// of 1.7 is applied as 1.0.
float PresetFieldDescriptor::parameterValue (const PresetRecord& preset) const
{
    float value = 0.0f;
    switch (kind)
    {
        case PresetFieldKind::number:
            value = number.in (preset);
            break;
        case PresetFieldKind::choice:
            value = (float)choice.in (preset);
            break;
        case PresetFieldKind::toggle:
            value = toggle.in (preset) ? 1.0f : 0.0f;
            break;
    }

    return limitedOnApply ? juce::jlimit (lowestOnApply, highestOnApply, value) : value;
}

// Choices round to nearest with the default rounding mode, so 2.6 becomes 3 and 2.5 becomes 2
// (ties go to even). Toggles are true from 0.5 upward, so a half-way raw value counts as on.
void PresetFieldDescriptor::storeParameterValue (PresetRecord& preset, float raw) const
{
    switch (kind)
    {
        case PresetFieldKind::number:
            number.in (preset) = raw;
            break;
        case PresetFieldKind::choice:
            choice.in (preset) = (int)std::nearbyint (raw);
            break;
        case PresetFieldKind::toggle:
            toggle.in (preset) = raw >= 0.5f;
            break;
    }
}

// Numbers are stored as double, choices as int and toggles as bool. A kind outside the enum falls
// through to an empty var.
juce::var PresetFieldDescriptor::treeValue (const PresetRecord& preset) const
{
    switch (kind)
    {
        case PresetFieldKind::number:
            return (double)number.in (preset);
        case PresetFieldKind::choice:
            return choice.in (preset);
        case PresetFieldKind::toggle:
            return toggle.in (preset);
    }
    return {};
}

// Each case relies on juce::var's own conversion to double, int or bool, whatever type the stored
// value has.
void PresetFieldDescriptor::storeTreeValue (PresetRecord& preset, const juce::var& value) const
{
    switch (kind)
    {
        case PresetFieldKind::number:
            number.in (preset) = (float)(double)value;
            break;
        case PresetFieldKind::choice:
            choice.in (preset) = (int)value;
            break;
        case PresetFieldKind::toggle:
            toggle.in (preset) = (bool)value;
            break;
    }
}

// A function-local static is built on the first call, once even under concurrent first calls, and
// lives until exit. That is why findPresetField can return raw pointers into it.
const std::vector<PresetFieldDescriptor>& getPresetFieldTable()
{
    static const auto table = buildTable();
    return table;
}

// Linear scan that returns the first entry whose ID matches, or nullptr for an unknown ID.
const PresetFieldDescriptor* findPresetField (const juce::String& parameterID)
{
    for (const auto& field : getPresetFieldTable())
        if (field.parameterID == parameterID)
            return &field;
    return nullptr;
}

juce::String makeMatrixParameterID (int slotNumber, const char* property)
{
    return "matrix" + juce::String (slotNumber) + property;
}

// The older value is clamped to 0–1, mapped to 33v − 24 and capped at 3, then re-expressed on the
// 39u − 36 scale and clamped to 0–1. For example, 0.5 gives −7.5 and then 28.5/39 ≈ 0.731; 0 gives
// 12/39 ≈ 0.308; 1 gives 9, capped to 3, which gives 1.0.
float migrateOlderOutputLevel (float value)
{
    constexpr float olderSlope = 33.0f, olderOffset = -24.0f;
    constexpr float slope = 39.0f, offset = -36.0f;
    constexpr float highestDecibels = 3.0f;

    const auto decibels = std::min (olderSlope * juce::jlimit (0.0f, 1.0f, value) + olderOffset, highestDecibels);
    return juce::jlimit (0.0f, 1.0f, (decibels - offset) / slope);
}

// The retired target becomes 0, which matrixSlotIsActive treats as no target. Targets above it
// shift down by one and the result is clamped to the current rows: with the retired target at R, R
// + 2 becomes R + 1 and R − 1 stays.
int migrateOlderMatrixTarget (int target)
{
    if (target == retiredMatrixTarget)
        return 0;
    const auto current = target > retiredMatrixTarget ? target - 1 : target;
    return juce::jlimit (0, modulationTargetRowCount - 1, current);
}

// Source or target 0 disables the slot. The amount must exceed the threshold strictly, so an
// amount exactly at the threshold leaves the slot inactive.
bool matrixSlotIsActive (int source, int target, float amount)
{
    return source > 0 && target > 0 && std::abs (amount) > matrixAmountThreshold;
}
} // namespace solvane
