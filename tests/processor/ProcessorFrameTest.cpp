#include "PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
juce::AudioProcessor::BusesLayout outputLayout (const juce::AudioChannelSet& set)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (set);
    return layout;
}
} // namespace

TEST (ProcessorFrame, AnswersHostQueries)
{
    SolvaneOrvinXAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Solvane Orvin X");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 100.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getTotalNumInputChannels(), 0);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getProgramName (5), processor.getCurrentPresetName());
    EXPECT_EQ (processor.getProgramName (0), processor.getCurrentPresetName());
}

TEST (ProcessorFrame, SupportsMonoAndStereoOutputOnly)
{
    SolvaneOrvinXAudioProcessor processor;

    const std::pair<juce::AudioChannelSet, bool> cases[] = {
        { juce::AudioChannelSet::mono(), true },
        { juce::AudioChannelSet::stereo(), true },
        { juce::AudioChannelSet::disabled(), false },
        { juce::AudioChannelSet::createLCR(), false },
        { juce::AudioChannelSet::create5point1(), false },
    };
    for (const auto& [set, supported] : cases)
    {
        SCOPED_TRACE (set.getDescription());
        EXPECT_EQ (processor.isBusesLayoutSupported (outputLayout (set)), supported);
    }
}

TEST (ProcessorFrame, MapsTheOutputParameterToGain)
{
    const std::pair<float, float> cases[] = {
        { -0.5f, 0.0f }, { 0.0f, 0.0f }, { 33.0f / 39.0f, 0.70794576f }, { 1.0f, 1.4125376f }, { 2.0f, 1.4125376f },
    };
    for (const auto& [p, gain] : cases)
    {
        SCOPED_TRACE (p);
        EXPECT_NEAR (SolvaneOrvinXAudioProcessor::outputGainForParameter (p), gain, 1.0e-5f);
    }

    // The smallest positive setting sits just above -36 dB.
    EXPECT_NEAR (juce::Decibels::gainToDecibels (SolvaneOrvinXAudioProcessor::outputGainForParameter (1.0e-6f)), -36.0f, 1.0e-3f);
}

TEST (ProcessorFrame, PanicGivesOneSilentBlockAndDropsItsMidi)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);

    processor.requestPanic();
    processor.requestPanic();
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, 256);
    processor.processBlock (buffer, midi);

    EXPECT_TRUE (midi.isEmpty());
    EXPECT_FLOAT_EQ (buffer.getMagnitude (0, 256), 0.0f);
    EXPECT_FLOAT_EQ (processor.getOutputMeterLevels().left, 0.0f);
}

TEST (ProcessorFrame, ZeroLengthAndChannelFreeBlocksAreHarmless)
{
    SolvaneOrvinXAudioProcessor processor;
    processor.prepareToPlay (44100.0, 128);

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);

    juce::AudioBuffer<float> noChannels (0, 64);
    processor.processBlock (noChannels, midi);

    const auto meters = processor.getOutputMeterLevels();
    EXPECT_FLOAT_EQ (meters.left, 0.0f);
    EXPECT_FLOAT_EQ (meters.right, 0.0f);
}

TEST (ProcessorFrame, ReadParameterFallsBackForUnknownIds)
{
    SolvaneOrvinXAudioProcessor processor;
    EXPECT_FLOAT_EQ (processor.readParameter ("noSuchParameter", 0.375f), 0.375f);
    EXPECT_FLOAT_EQ (processor.readParameter ("output", -1.0f),
                     processor.getValueTreeState().getRawParameterValue ("output")->load());
}
