#pragma once

#include "OutsideInputForms.h"
#include "PluginProcessor.h"
#include "PresetFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Reading and writing record fields by parameter ID, for the preset and host-state suites.
namespace presettest
{
using Preset = SolvaneOrvinXAudioProcessor::PresetData;
using Field = solvane::PresetFieldDescriptor;
using Kind = solvane::PresetFieldKind;

inline const Field& field (const juce::String& parameterID)
{
    const auto* found = solvane::findPresetField (parameterID);
    if (found == nullptr)
        ADD_FAILURE() << "no record field for " << parameterID;
    return found != nullptr ? *found : solvane::getPresetFieldTable().front();
}

inline double fieldValue (const Preset& preset, const Field& f)
{
    switch (f.kind)
    {
        case Kind::number:
            return f.number.in (preset);
        case Kind::choice:
            return f.choice.in (preset);
        case Kind::toggle:
            return f.toggle.in (preset) ? 1.0 : 0.0;
    }
    return 0.0;
}

inline double fieldValue (const Preset& preset, const juce::String& parameterID)
{
    return fieldValue (preset, field (parameterID));
}

inline void setField (Preset& preset, const Field& f, double value)
{
    switch (f.kind)
    {
        case Kind::number:
            f.number.in (preset) = (float)value;
            break;
        case Kind::choice:
            f.choice.in (preset) = (int)value;
            break;
        case Kind::toggle:
            f.toggle.in (preset) = value >= 0.5;
            break;
    }
}

inline void setField (Preset& preset, const juce::String& parameterID, double value)
{
    setField (preset, field (parameterID), value);
}

// Every field at a value of its own drawn from `random`; matrix fields and the output level
// stay within the ranges that the preset tree keeps as they are.
inline Preset makeScatteredPreset (juce::Random& random)
{
    Preset preset;
    preset.name = "Scattered " + juce::String (random.nextInt (1000));
    preset.category = "Textures";
    preset.seed = random.nextInt64();

    for (const auto& f : solvane::getPresetFieldTable())
    {
        switch (f.kind)
        {
            case Kind::number:
                f.number.in (preset) =
                    f.group == solvane::PresetFieldGroup::matrix ? random.nextFloat() * 2.0f - 1.0f : random.nextFloat();
                break;
            case Kind::choice:
                f.choice.in (preset) = random.nextInt (f.parameterID.endsWith ("Source") ? 12 : 5);
                break;
            case Kind::toggle:
                f.toggle.in (preset) = random.nextBool();
                break;
        }
    }
    return preset;
}

// Both channels of sixteen blocks with two notes struck at the start: what a seed changes.
inline std::vector<float> renderTwoNotes (SolvaneOrvinXAudioProcessor& processor)
{
    constexpr int blockSize = 256;
    processor.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    std::vector<float> samples;
    for (int block = 0; block < 16; ++block)
    {
        juce::MidiBuffer midi;
        if (block == 0)
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
            midi.addEvent (juce::MidiMessage::noteOn (1, 67, 0.6f), 17);
        }
        buffer.clear();
        processor.processBlock (buffer, midi);
        for (int channel = 0; channel < 2; ++channel)
            samples.insert (samples.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
    }
    return samples;
}

inline bool isSounding (const std::vector<float>& samples)
{
    return std::any_of (samples.begin(), samples.end(), [] (float s) { return s != 0.0f; });
}

inline bool sameRecord (const Preset& a, const Preset& b)
{
    const auto& fields = solvane::getPresetFieldTable();
    return a.name == b.name && a.category == b.category && a.seed == b.seed &&
           std::all_of (fields.begin(), fields.end(), [&] (const Field& f) { return fieldValue (a, f) == fieldValue (b, f); });
}

// Checks field by field only where the records differ: sweeps of every sound compare many of
// them, and a check per field costs far more than the comparison.
inline void expectSameRecord (const Preset& expected, const Preset& actual)
{
    if (sameRecord (expected, actual))
        return;
    EXPECT_EQ (expected.name, actual.name);
    EXPECT_EQ (expected.category, actual.category);
    EXPECT_EQ (expected.seed, actual.seed);
    for (const auto& f : solvane::getPresetFieldTable())
        EXPECT_EQ (fieldValue (expected, f), fieldValue (actual, f)) << f.parameterID;
}

using testsupport::blockAroundBytes;

// Everything a restore may change: every parameter and the current preset's identity.
struct Snapshot
{
    std::vector<float> parameters;
    juce::String name, category;
    bool isFactory = false;
    int index = 0;
    std::int64_t seed = 0;

    explicit Snapshot (SolvaneOrvinXAudioProcessor& processor)
    {
        for (auto* p : processor.getParameters())
            parameters.push_back (p->getValue());
        name = processor.getCurrentPresetName();
        category = processor.getCurrentPresetCategory();
        isFactory = processor.isCurrentPresetFactory();
        index = processor.getCurrentPresetIndex();
        seed = processor.captureCurrentPresetData().seed;
    }

    bool operator== (const Snapshot& other) const
    {
        return parameters == other.parameters && name == other.name && category == other.category &&
               isFactory == other.isFactory && index == other.index && seed == other.seed;
    }
};
} // namespace presettest
