/*
 * Runs the synth's audio path and the preset state around it. Construction builds the parameter
 * state with the message thread held, then resolves the caches, loads the presets and favourites,
 * and applies a first sound. prepareToPlay and releaseResources reset the three engines and the
 * editor read-outs. processBlock does the following in order: it handles a pending panic, resets
 * the effects on All Sound Off, updates the modulation frame, runs the synth engine and then the
 * effects on the first two channels, and applies the smoothed output gain. It then writes decaying
 * peak meters. The editor reads those meters and the modulation read-outs as relaxed atomics.
 */
#include "PluginProcessor.h"

#include "PluginEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double minimumSampleRate = 8000.0;
constexpr double outputRampSeconds = 0.025;
// Through outputGainForParameter this gives 39 * 33/39 - 36 = -3 dB.
constexpr float outputParameterDefault = 33.0f / 39.0f;
constexpr float meterTimeConstantSeconds = 0.4f;
constexpr int allSoundOffController = 120;

// Controller 120 read from the raw bytes: building a juce::MidiMessage from a long
// (SysEx) event would allocate on the audio thread. A controller cut short after its
// number still counts, as it would as a juce::MidiMessage.
bool isAllSoundOff (const juce::MidiMessageMetadata& event) noexcept
{
    // A status nibble of 0xB is a control change on any of the sixteen channels.
    return event.numBytes >= 2 && (event.data[0] & 0xf0) == 0xb0 && event.data[1] == allSoundOffController;
}

// Multiplies the samples by a fixed gain and returns the largest |sample| afterwards (a NaN
// never wins, as with std::max). Four running peaks break the chain of comparisons; the
// largest of non-negative values does not depend on the order they are compared in.
float scaleAndFindPeak (float* samples, int numSamples, float gain) noexcept
{
    constexpr int runs = 4;
    float peaks[runs]{};
    int i = 0;
    // Whole groups of four go first and the rest go to the first peak. For example, 10 samples run
    // as two groups of four plus two in the tail.
    for (; i + runs <= numSamples; i += runs)
    {
        for (int k = 0; k < runs; ++k)
        {
            samples[i + k] *= gain;
            peaks[k] = std::max (peaks[k], std::abs (samples[i + k]));
        }
    }
    for (; i < numSamples; ++i)
    {
        samples[i] *= gain;
        peaks[0] = std::max (peaks[0], std::abs (samples[i]));
    }
    return std::max ({peaks[0], peaks[1], peaks[2], peaks[3]});
}
} // namespace

SolvaneOrvinXAudioProcessor::SolvaneOrvinXAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "SolvaneOrvinXParameters", createParameterLayout())
{
    // messageThreadWhileMade is declared before apvts, so any lock it took stays held while apvts
    // is constructed. It is freed first thing here, before any preset work.
    messageThreadWhileMade.release();
    initialiseTargetCaches();
    initialiseFactoryPresets();
    loadPresetFavouritesFromDisk();
    reloadUserPresetsFromDisk();

    // The first factory preset is preferred, with the first user preset as the fallback. With
    // neither list holding a preset, the default name and category fields stay as they are and the
    // parameters keep their layout defaults.
    const auto factoryCount = factoryPresets.size();
    if (factoryCount + userPresets.size() > 0)
    {
        applyPresetData (factoryCount > 0 ? factoryPresets.front() : userPresets.front());
        setCurrentPresetListing (0, factoryCount > 0);
    }
}

SolvaneOrvinXAudioProcessor::~SolvaneOrvinXAudioProcessor() = default;

const juce::String SolvaneOrvinXAudioProcessor::getName() const { return "Solvane Orvin X"; }
bool SolvaneOrvinXAudioProcessor::acceptsMidi() const { return true; }
bool SolvaneOrvinXAudioProcessor::producesMidi() const { return false; }
bool SolvaneOrvinXAudioProcessor::isMidiEffect() const { return false; }
double SolvaneOrvinXAudioProcessor::getTailLengthSeconds() const { return 100.0; }
// There is a single program, and its name is the current preset's name.
int SolvaneOrvinXAudioProcessor::getNumPrograms() { return 1; }
int SolvaneOrvinXAudioProcessor::getCurrentProgram() { return 0; }
void SolvaneOrvinXAudioProcessor::setCurrentProgram (int) {}
const juce::String SolvaneOrvinXAudioProcessor::getProgramName (int) { return getCurrentPresetName(); }
void SolvaneOrvinXAudioProcessor::changeProgramName (int, const juce::String&) {}
bool SolvaneOrvinXAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* SolvaneOrvinXAudioProcessor::createEditor()
{
    return new SolvaneOrvinXAudioProcessorEditor (*this);
}

bool SolvaneOrvinXAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

float SolvaneOrvinXAudioProcessor::outputGainForParameter (float p)
{
    // A value of 0..1 maps linearly onto -36..+3 dB. For example, 1 gives +3 dB, about 1.41, and
    // 0.5 gives -16.5 dB. Exactly 0, or anything below it, gives true silence rather than -36 dB.
    const auto pc = juce::jlimit (0.0f, 1.0f, p);
    if (pc <= 0.0f)
        return 0.0f;
    return juce::Decibels::decibelsToGain (39.0f * pc - 36.0f);
}

float SolvaneOrvinXAudioProcessor::currentOutputLevel() const noexcept
{
    // If the layout has no "output" parameter, the default level is used.
    return outputLevelValue != nullptr ? outputLevelValue->load (std::memory_order_relaxed) : outputParameterDefault;
}

float SolvaneOrvinXAudioProcessor::readParameter (juce::StringRef parameterID, float fallback) const
{
    if (auto* raw = apvts.getRawParameterValue (parameterID))
        return raw->load();
    return fallback;
}

void SolvaneOrvinXAudioProcessor::zeroModulationState()
{
    modulationOffsets.fill (0.0f);
    resetPerformanceMidiSources();
    for (auto& amount : modulationLedAmounts)
        amount.store (0.0f, std::memory_order_relaxed);
    for (auto& value : lfoPhaseSnapshot.lfoPhases)
        value.store (0.0f, std::memory_order_relaxed);
    for (auto& value : lfoPhaseSnapshot.randomValues)
        value.store (0.0f, std::memory_order_relaxed);
    for (auto& value : motionEnvelopeSnapshot.values)
        value.store (0.0f, std::memory_order_relaxed);
    for (auto& value : motionEnvelopeSnapshot.stages)
        value.store (0, std::memory_order_relaxed);
    for (auto& value : motionEnvelopeSnapshot.progress)
        value.store (0.0f, std::memory_order_relaxed);
}

void SolvaneOrvinXAudioProcessor::resetPerformanceMidiSources()
{
    modWheelTarget = 0.0f;
    modWheelValue = 0.0f;
    aftertouchTarget = 0.0f;
    aftertouchValue = 0.0f;
}

void SolvaneOrvinXAudioProcessor::prepareToPlay (double hostSampleRate, int samplesPerBlock)
{
    // The clamped rate only sets the output ramp length and the meter decay. The engines receive
    // the host's rate as given.
    sampleRate = std::max (hostSampleRate, minimumSampleRate);

    engine.prepare (hostSampleRate, samplesPerBlock, getTotalNumOutputChannels());
    modulationEngine.prepare (hostSampleRate);
    fxEngine.prepare (hostSampleRate, samplesPerBlock);

    const auto gain = outputGainForParameter (currentOutputLevel());
    // The ramp length is in samples. For example, 44100 * 0.025 = 1102.5, which floors to 1102.
    // The gain then jumps straight to the current level, so playback never starts on a ramp.
    outputGain.reset (static_cast<int> (std::floor (sampleRate * outputRampSeconds)));
    outputGain.setCurrentAndTargetValue (gain);

    outputMeterLeft.store (0.0f, std::memory_order_relaxed);
    outputMeterRight.store (0.0f, std::memory_order_relaxed);
    // This clears the modulation offsets, the mod wheel and aftertouch, and every read-out the
    // editor polls.
    zeroModulationState();
}

void SolvaneOrvinXAudioProcessor::releaseResources()
{
    engine.reset();
    modulationEngine.reset();
    fxEngine.reset();

    outputMeterLeft.store (0.0f, std::memory_order_relaxed);
    outputMeterRight.store (0.0f, std::memory_order_relaxed);
    zeroModulationState();
}

void SolvaneOrvinXAudioProcessor::requestPanic()
{
    // May be called from any thread. The release store pairs with the acquire-release exchange in
    // processBlock, which consumes the request exactly once.
    panicRequested.store (true, std::memory_order_release);
}

void SolvaneOrvinXAudioProcessor::resetToInitialSound()
{
    // Sound stops even when there is no factory preset to load.
    requestPanic();
    if (factoryPresets.empty())
        return;

    applyPresetData (factoryPresets.front());
    setCurrentPresetListing (0, true);
}

void SolvaneOrvinXAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    // A panic block resets all three engines and modulation. It drops this block's MIDI so no note
    // starts, and outputs silence, which also leaves the meters untouched.
    if (panicRequested.exchange (false, std::memory_order_acq_rel))
    {
        engine.reset();
        modulationEngine.reset();
        fxEngine.reset();
        zeroModulationState();
        midiMessages.clear();
        buffer.clear();
        return;
    }

    // Only the effects are reset here, once however many All Sound Off messages arrive. The MIDI
    // itself still goes to the engine below.
    for (const auto event : midiMessages)
    {
        if (isAllSoundOff (event))
        {
            fxEngine.reset();
            break;
        }
    }

    const auto numSamples = buffer.getNumSamples();
    updateModulationFrame (numSamples, midiMessages);

    SolvaneEngineParameters engineParameters;
    fillEngineParameters (engineParameters);

    // The output level is read once per block, so a change during the block takes effect on the
    // next one.
    const auto outputParameter = currentOutputLevel();

    engine.process (buffer, midiMessages, engineParameters);

    MarloFxParameters fxParameters;
    fillFxParameters (fxParameters, engineParameters.performanceMode);

    // With no channels there is nothing to run effects on or meter, so the meters keep their last
    // values.
    if (buffer.getNumChannels() == 0)
        return;

    auto* left = buffer.getWritePointer (0);
    // A mono layout gives a null right channel, which the effects engine and the gain loops are
    // told about.
    auto* right = buffer.getNumChannels() > 1 ? buffer.getWritePointer (1) : nullptr;
    fxEngine.process (left, right, numSamples, fxParameters);

    // A target within rounding of the present one leaves a running ramp alone.
    const auto targetGain = outputGainForParameter (outputParameter);
    if (! juce::approximatelyEqual (targetGain, outputGain.getTargetValue()))
        outputGain.setTargetValue (targetGain);

    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    // While ramping, the gain changes per sample and is shared by both channels, so they stay in
    // step.
    if (outputGain.isSmoothing())
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto gain = outputGain.getNextValue();
            left[i] *= gain;
            peakLeft = std::max (peakLeft, std::abs (left[i]));
            if (right != nullptr)
            {
                right[i] *= gain;
                peakRight = std::max (peakRight, std::abs (right[i]));
            }
        }
    }
    else
    {
        // A settled ramp gives its target on every sample.
        const auto gain = outputGain.getTargetValue();
        peakLeft = scaleAndFindPeak (left, numSamples, gain);
        if (right != nullptr)
            peakRight = scaleAndFindPeak (right, numSamples, gain);
    }

    // With mono output, both meters show the one channel.
    if (right == nullptr)
        peakRight = peakLeft;

    // The meter falls by exp(-n / (0.4 * fs)) per block. For example, 512 samples at 48000 Hz give
    // about 0.974. A new peak replaces the decayed value only when it is louder.
    const auto decay = std::exp (static_cast<float> (numSamples)
                                 / (-meterTimeConstantSeconds * static_cast<float> (std::max (sampleRate, minimumSampleRate))));
    outputMeterLeft.store (std::max (outputMeterLeft.load (std::memory_order_relaxed) * decay, peakLeft), std::memory_order_relaxed);
    outputMeterRight.store (std::max (outputMeterRight.load (std::memory_order_relaxed) * decay, peakRight), std::memory_order_relaxed);
}

// The entry point JUCE's plug-in wrappers call to create each instance. The wrapper takes
// ownership.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SolvaneOrvinXAudioProcessor();
}
