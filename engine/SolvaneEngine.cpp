/*
 * A polyphonic synth engine that turns MIDI into voices and mixes their output into the host
 * buffer. process takes pending cross-thread requests, sets smoother targets and splits the block
 * at each MIDI event. renderRange renders the voices between events: each voice's source stage
 * runs in short chunks, and all voices' filter sections run together as lanes of one bank. The
 * summed voices then pass through an engine frame that applies a voice-count gain, a macro level,
 * a DC blocker, an optional soft clip and the output gain. prepare has to run before process. The
 * atomics carry requests from other threads into process and publish voice envelope telemetry back
 * out.
 */
#include "SolvaneEngine.h"

#include "VoiceLanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// prepare raises any lower rate to this floor, so ramp lengths and one-pole coefficients stay well
// defined.
constexpr double minimumSampleRate = 8000.0;
// At 48 kHz, this ramp time gives a gain ramp of 1200 samples.
constexpr double gainRampSeconds = 0.025;
constexpr double macroRampSeconds = 0.035;
// The voice-count gain drops within a few milliseconds when voices pile up and recovers slowly
// when they end.
constexpr float voiceGainFallSeconds = 0.004f;
constexpr float voiceGainRiseSeconds = 0.12f;
constexpr float maximumEngineGain = 2.8184f;
constexpr float restingGain = 1.0f;
constexpr float restingMacro = 0.5f;
constexpr float twoPi = 6.2831855f;
constexpr float pitchWheelRangeSemitones = 2.0f;
// The centre of the 14-bit pitch wheel; a wheel value of 8192 gives no bend.
constexpr int pitchWheelCentre = 8192;
constexpr float softClipDrive = 1.15f;
// Some partials hold a DC offset of their own (the half-cycle sub-octave and cavity partials,
// the wood's one and a half cycles), which adds up across voices; a first-order blocker this low
// leaves everything above 20 Hz as it is.
constexpr float dcBlockerHz = 3.0f;
// Below this level, in all DC blocker state, the blocker counts as faded and can be cleared.
constexpr float dcBlockerFadedLevel = 1.0e-7f;
constexpr float softClipMakeUp = 1.2228615f; // 1 / tanh (1.15): full scale stays full scale
// Controller values from 64 upward count as pedal down.
constexpr int sustainDownThreshold = 64;

constexpr int sustainController = 64;
constexpr int allSoundOffController = 120;
constexpr int resetAllControllersController = 121;
constexpr int allNotesOffController = 123;

float clamp01 (float x) noexcept { return std::min (std::max (x, 0.0f), 1.0f); }

// Compares relative to the larger magnitude, and also treats differences below the smallest normal
// float as equal, so tiny values near zero compare equal.
bool approximatelyEqual (float a, float b) noexcept
{
    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
           || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

// Maps MIDI channels 1 to 16 to pedal slots 0 to 15; channels above midiChannelCount fall into the
// last slot, and 0 or below fall into slot 0.
int pedalSlot (int channel) noexcept
{
    return channel > 0 ? std::min (channel, SolvaneEngine::midiChannelCount) - 1 : 0;
}

bool isReleasing (const SolvaneVoice& voice) noexcept { return voice.ampStage == VoiceEnvelope::release; }

// Whether a candidate for stealing beats the current choice: releasing voices first, the
// quietest of them; otherwise the oldest note. Equal candidates keep the current choice.
bool isBetterStealCandidate (const SolvaneVoice& candidate, const SolvaneVoice& choice) noexcept
{
    // For example, between two releasing voices at levels 0.2 and 0.1, the one at 0.1 is chosen;
    // between two held voices, the lower noteOnOrder (the older note) is chosen.
    const auto candidateReleasing = isReleasing (candidate);
    const auto choiceReleasing = isReleasing (choice);
    if (candidateReleasing != choiceReleasing)
        return candidateReleasing;
    if (candidateReleasing)
        return candidate.ampLevelLinear < choice.ampLevelLinear;
    return candidate.noteOnOrder < choice.noteOnOrder;
}

} // namespace

// The ramp length is floor(seconds × rate); any ramp in progress is dropped, and the value snaps
// to its target.
void SolvaneEngine::LinearSmoother::reset (double rate, double rampSeconds) noexcept
{
    rampLengthSamples = static_cast<int> (std::floor (rampSeconds * rate));
    setCurrentAndTargetValue (targetValue);
}

void SolvaneEngine::LinearSmoother::setCurrentAndTargetValue (float value) noexcept
{
    currentValue = targetValue = value;
    countdown = 0;
    step = 0.0f;
}

// Near-equal targets are ignored, so setting the same value every block does not restart a ramp.
// The step is measured from the current value, so retargeting in the middle of a ramp carries on
// from where it is. For example, going from 0.5 to 1.0 over 1200 samples gives a step of about
// 0.000417.
void SolvaneEngine::LinearSmoother::setTargetValue (float newTarget) noexcept
{
    if (approximatelyEqual (newTarget, targetValue))
        return;

    if (rampLengthSamples <= 0)
    {
        setCurrentAndTargetValue (newTarget);
        return;
    }

    targetValue = newTarget;
    countdown = rampLengthSamples;
    step = (targetValue - currentValue) / static_cast<float> (rampLengthSamples);
}

// On the last ramp sample the value is set exactly to the target, so the error from adding up
// steps never stays behind.
float SolvaneEngine::LinearSmoother::getNextValue() noexcept
{
    if (countdown <= 0)
        return targetValue;

    --countdown;
    currentValue = countdown > 0 ? currentValue + step : targetValue;
    return currentValue;
}

// A deferred release only drops the gate and marks the voice sustained, leaving the envelopes
// running until a later non-deferred release. A non-deferred release of an idle voice only clears
// the flags.
void SolvaneVoice::release (bool deferred)
{
    gate = false;
    if (deferred)
    {
        sustained = true;
        return;
    }

    sustained = false;
    if (ampStage == VoiceEnvelope::idle)
        return;

    ampStage = VoiceEnvelope::release;
    samplesSinceRelease = 0;
    // All four envelopes start their release on the same sample.
    for (auto* envelope : { &gestureEnvelope, &bodyEnvelope, &spectralEnvelope, &filterEnvelope })
        envelope->beginRelease();
}

void SolvaneVoice::forceStop()
{
    returnToIdle();
}

SolvaneEngine::SolvaneEngine()
{
    initialiseSineTable();
}

// The table holds one sine cycle spread over sineTableSize entries.
void SolvaneEngine::initialiseSineTable()
{
    constexpr float step = 1.0f / static_cast<float> (sineTableSize);
    for (size_t i = 0; i < sineTable.size(); ++i)
        sineTable[i] = std::sin (static_cast<float> (i) * step * twoPi);
}

// Clamps the rate and the channel count to 1 or 2, ignores the block size, and rebuilds the ramps
// and coefficients before resetting all state.
void SolvaneEngine::prepare (double newSampleRate, int, int outputChannelCount)
{
    sampleRate = std::max (newSampleRate, minimumSampleRate);
    numChannels = std::clamp (outputChannelCount, 1, 2);

    gainSmoother.reset (sampleRate, gainRampSeconds);
    for (auto* smoother : { &brightnessSmoother, &airSmoother, &dynamicsSmoother, &tensionSmoother })
        smoother->reset (sampleRate, macroRampSeconds);

    const auto rate = static_cast<float> (sampleRate);
    // One-pole coefficient 1 − exp(−1/(rate × T)); at 48 kHz with T = 4 ms this is about 0.0052
    // per sample.
    voiceGainFallCoefficient = 1.0f - std::exp (-1.0f / (rate * voiceGainFallSeconds));
    voiceGainRiseCoefficient = 1.0f - std::exp (-1.0f / (rate * voiceGainRiseSeconds));
    // The pole of the DC blocker: about 0.99961 at 48 kHz for 3 Hz.
    dcBlockerCoefficient = std::exp (-juce::MathConstants<float>::twoPi * dcBlockerHz / rate);

    reset();
}

void SolvaneEngine::reset()
{
    for (auto& voice : voices)
    {
        voice.forceStop();
        // Each voice is marked as after startFilterGlidesAfresh.
        voice.filterGlidesFromTargets = true;
    }

    noteOnCounter = 0;
    pitchBendSemitones = 0.0f;
    sustainPedal.fill (false);
    previousHold = false;
    previousSustain = false;

    voiceCountGain = 1.0f;
    clearDcBlocker();
    gainSmoother.setCurrentAndTargetValue (restingGain);
    for (auto* smoother : { &brightnessSmoother, &airSmoother, &dynamicsSmoother, &tensionSmoother })
        smoother->setCurrentAndTargetValue (restingMacro);

    // Publishing here lets readers see every voice idle without waiting for the next block.
    publishEnvelopeTelemetry();
}

void SolvaneEngine::setRandomSeed (std::int64_t seed)
{
    // Zero is how process recognises that no seed is pending, so a requested seed of 0 is stored
    // as 1.
    pendingSeed.store (seed == 0 ? 1 : seed, std::memory_order_release);
}

void SolvaneEngine::startFilterGlidesAfresh() noexcept
{
    // The flag is taken and cleared at the start of the next process call.
    pendingFreshGlides.store (true, std::memory_order_release);
}

void SolvaneEngine::process (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                             const SolvaneEngineParameters& parameters)
{
    // The buffer is cleared first because renderRange adds into it.
    buffer.clear();

    // exchange takes and clears the seed in one step, so each request reseeds only once.
    if (const auto seed = pendingSeed.exchange (0, std::memory_order_acq_rel); seed != 0)
        random.setSeed (seed);

    // Sounding voices glide on to the new sound; their next notes start on it.
    if (pendingFreshGlides.exchange (false, std::memory_order_acq_rel))
        for (auto& voice : voices)
            voice.filterGlidesFromTargets = true;

    // Targets are set once per block; the smoothers spread each change across the following
    // samples.
    gainSmoother.setTargetValue (std::clamp (parameters.engineGain, 0.0f, maximumEngineGain));
    brightnessSmoother.setTargetValue (clamp01 (parameters.mainBrightness));
    airSmoother.setTargetValue (clamp01 (parameters.mainAir));
    dynamicsSmoother.setTargetValue (clamp01 (parameters.mainDynamics));
    tensionSmoother.setTargetValue (clamp01 (parameters.mainTension));

    // This runs before any MIDI in the block, so voices held by a hold or sustain that has just
    // been switched off are released before new events arrive.
    releaseDeferredVoicesIfNeeded (parameters);

    const auto numSamples = buffer.getNumSamples();
    int rendered = 0;
    // Renders up to each event's position and then applies the event, so notes start on their own
    // sample. For example, with events at 0 and 100 in 256 samples: the first event is handled,
    // samples 0 to 99 are rendered, the second event is handled, and samples 100 to 255 are
    // rendered. Positions outside the block are clamped to its ends.
    for (const auto event : midi)
    {
        const auto position = std::clamp (event.samplePosition, 0, numSamples);
        if (position > rendered)
        {
            renderRange (buffer, rendered, position - rendered, parameters);
            rendered = position;
        }
        handleMidiMessage (event.data, event.numBytes, parameters);
    }

    if (numSamples > rendered)
        renderRange (buffer, rendered, numSamples - rendered, parameters);

    // Kept so the next block can detect when hold or sustain turns off.
    previousHold = parameters.holdEnabled;
    previousSustain = parameters.sustainEnabled;

    publishEnvelopeTelemetry();
}

// If the set is not available, the current instruction set is left unchanged and false is
// returned.
bool SolvaneEngine::setVoiceInstructionSet (VoiceInstructionSet instructionSet) noexcept
{
    if (! isVoiceInstructionSetAvailable (instructionSet))
        return false;
    voiceInstructionSet = instructionSet;
    return true;
}

// Acts only on the block where hold or sustain goes from on to off, and then releases every
// sustained voice on every channel, whatever the channel pedals are doing.
void SolvaneEngine::releaseDeferredVoicesIfNeeded (const SolvaneEngineParameters& parameters)
{
    const auto heldNow = parameters.holdEnabled || parameters.sustainEnabled;
    const auto heldBefore = previousHold || previousSustain;
    if (heldNow || ! heldBefore)
        return;

    for (auto& voice : voices)
        if (voice.active && ! voice.gate && voice.sustained)
            voice.release (false);
}

void SolvaneEngine::releaseDeferredVoicesOnChannel (int channel)
{
    for (auto& voice : voices)
        if (voice.active && voice.channel == channel && ! voice.gate && voice.sustained)
            voice.release (false);
}

void SolvaneEngine::clearDcBlocker() noexcept
{
    dcBlockerInput.fill (0.0f);
    dcBlockerOutput.fill (0.0f);
}

// Renders the voices over one range between MIDI events and adds the processed result into the
// buffer from startSample.
void SolvaneEngine::renderRange (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                                 const SolvaneEngineParameters& parameters)
{
    if (numSamples < 1)
        return;

    auto anyActive = false;
    // Each active voice gets the current parameters and pitch bend once per range, not once per
    // sample.
    for (auto& voice : voices)
    {
        if (voice.active)
        {
            voice.updateForBlock (parameters, sampleRate, pitchBendSemitones);
            anyActive = true;
        }
    }

    // Voices start only between ranges, so with none sounding the whole range adds exact zeros once
    // the DC blocker's tail has faded: only the gain glide and the smoothers move on, as they would
    // sample by sample. The tail's last, inaudible part is dropped on either path.
    if (! anyActive)
    {
        const auto faded = [] (float x) { return std::abs (x) < dcBlockerFadedLevel; };
        if (std::all_of (dcBlockerInput.begin(), dcBlockerInput.end(), faded)
            && std::all_of (dcBlockerOutput.begin(), dcBlockerOutput.end(), faded))
        {
            clearDcBlocker();
            // With silence skipping off, the silent range is still rendered sample by sample, with
            // zeros.
            if (silenceSkipping)
            {
                advanceIdle (numSamples);
                return;
            }
        }
    }

    // Only the channels the buffer really has are written; a stereo engine handed a one-channel
    // buffer folds to mono as a mono-prepared engine does.
    const auto bufferChannels = buffer.getNumChannels();
    // The pointers already start at startSample, so writes below only add chunkStart.
    auto* left = bufferChannels > 0 ? buffer.getWritePointer (0, startSample) : nullptr;
    auto* right = numChannels == 2 && bufferChannels > 1 ? buffer.getWritePointer (1, startSample) : nullptr;

    // The voices' filter sections run together in the bank, which holds their state and their
    // setup through the range; a voice that ends inside the range has reset its own state and
    // keeps it. Voices start only between ranges, so the range's voices are those active now.
    std::array<int, maxVoices> rangeSlots{};
    int rangeVoices = 0;
    for (size_t slot = 0; slot < voices.size(); ++slot)
    {
        // Sounding is cleared for every slot, so the filter bank skips the lanes of idle voices.
        filterSetup.sounding[slot] = 0;
        if (voices[slot].active)
        {
            voices[slot].loadFilterStates (filterBank, static_cast<int> (slot));
            voices[slot].loadFilterSetup (filterSetup, filterBank, static_cast<int> (slot), sampleRate);
            rangeSlots[static_cast<size_t> (rangeVoices++)] = static_cast<int> (slot);
        }
    }

    // A chunk of samples of the voices' sums first, then the engine frame over the chunk, which
    // soft-clips four samples per vector.
    constexpr int chunkLength = 64;
    // Each chunk has to split into whole soft-clip vectors and whole source chunks for the loops
    // below to line up.
    static_assert (chunkLength % VoiceLanes::width == 0 && chunkLength % SolvaneVoice::sourceChunkLength == 0);
    // For each slot, the number of samples the voice sounds in its current source chunk, or −1 for
    // a voice that was inactive when the chunk began.
    std::array<int, maxVoices> sourceSounding{};
    for (int chunkStart = 0; chunkStart < numSamples; chunkStart += chunkLength)
    {
        const auto chunk = std::min (chunkLength, numSamples - chunkStart);
        std::array<std::array<float, chunkLength>, 2> sums{};
        std::array<float, chunkLength> energies{};
        for (int i = 0; i < chunk; ++i)
        {
            // Each voice's source stage runs ahead over a shorter chunk of its own; the noise
            // draws, the filter bank and the engine frame still go sample by sample, the voices
            // in slot order.
            const auto sourceSample = i % SolvaneVoice::sourceChunkLength;
            if (sourceSample == 0)
            {
                // Near the end of the range, count is whatever remains of the chunk.
                const auto count = std::min (SolvaneVoice::sourceChunkLength, chunk - i);
                for (int v = 0; v < rangeVoices; ++v)
                {
                    const auto slot = static_cast<size_t> (rangeSlots[static_cast<size_t> (v)]);
                    auto& voice = voices[slot];
                    sourceSounding[slot] =
                        voice.active ? voice.renderSourceChunk (sineTable, voiceInstructionSet, sourceChunks[slot], count) : -1;
                }
            }

            for (int v = 0; v < rangeVoices; ++v)
            {
                const auto slot = rangeSlots[static_cast<size_t> (v)];
                const auto at = static_cast<size_t> (slot);
                auto& voice = voices[at];
                // Before its end sample, the voice finishes the source sample and feeds its filter
                // lane. On the end sample it returns to idle. After that its lane stays silent.
                if (sourceSample < sourceSounding[at])
                {
                    voice.finishSource (sourceChunks[at], sourceSample, random);
                    voice.setFilterInputs (filterSetup, filterBank, slot, voice.pendingFilterLevel);
                    continue;
                }
                if (sourceSample == sourceSounding[at])
                    voice.returnToIdle();
                filterSetup.sounding[at] = 0;
            }
            // The whole bank runs once per sample, across all sounding lanes at once.
            runFilterBank();

            // A voice that has ended adds nothing: its level is 0 from the sample it ends.
            float leftSum = 0.0f;
            float rightSum = 0.0f;
            float energy = 0.0f;
            for (int v = 0; v < rangeVoices; ++v)
            {
                const auto slot = static_cast<size_t> (rangeSlots[static_cast<size_t> (v)]);
                if (filterSetup.sounding[slot] == 0)
                    continue;

                auto& voice = voices[slot];
                const auto [l, r] = voice.finishSample (filterBank.output[0][slot], filterBank.output[1][slot]);
                leftSum += l;
                rightSum += r;
                // Energy is the sum of the squared amplitude levels of the sounding voices.
                energy += voice.ampLevel * voice.ampLevel;
            }
            const auto at = static_cast<size_t> (i);
            sums[0][at] = leftSum;
            sums[1][at] = rightSum;
            energies[at] = energy;
        }

        std::array<float, chunkLength> gains{};
        for (size_t i = 0; i < static_cast<size_t> (chunk); ++i)
        {
            const auto energy = energies[i];
            // Up to an energy of 1 the target is 1. Above that it is 1/sqrt((E − 1) × 0.7 + 1);
            // for example, E = 3 gives about 0.645.
            const auto target = energy <= 1.0f ? 1.0f : 1.0f / std::sqrt ((energy - 1.0f) * 0.7f + 1.0f);
            // The gain moves toward a higher target with the slow rise coefficient and toward a
            // lower target with the fast fall coefficient.
            const auto coefficient = voiceCountGain <= target ? voiceGainRiseCoefficient : voiceGainFallCoefficient;
            voiceCountGain += (target - voiceCountGain) * coefficient;

            const auto dynamics = dynamicsSmoother.getNextValue();
            const auto brightness = brightnessSmoother.getNextValue();
            const auto air = airSmoother.getNextValue();
            const auto tension = tensionSmoother.getNextValue();
            // The output gain is stored and applied only after the soft clip, so it sets the
            // output level without driving the clipper harder.
            gains[i] = gainSmoother.getNextValue();

            const auto level =
                voiceCountGain * (0.58f + 0.52f * dynamics) * (0.9f + 0.07f * brightness + 0.05f * air - 0.025f * tension);
            sums[0][i] *= level;
            sums[1][i] *= level;
        }

        for (size_t ch = 0; ch < sums.size(); ++ch)
        {
            auto input = dcBlockerInput[ch];
            auto output = dcBlockerOutput[ch];
            for (size_t i = 0; i < static_cast<size_t> (chunk); ++i)
            {
                const auto x = sums[ch][i];
                // First-order DC blocker y = x − x₁ + R·y₁; its state carries across chunks and
                // ranges.
                output = x - input + dcBlockerCoefficient * output;
                input = x;
                sums[ch][i] = output;
            }
            dcBlockerInput[ch] = input;
            dcBlockerOutput[ch] = output;
        }

        // Past the chunk's end the lanes clip zeros that are never used.
        if (parameters.softClipEnabled)
            for (auto& channel : sums)
                for (size_t i = 0; i < static_cast<size_t> (chunk); i += VoiceLanes::width)
                    VoiceLanes::store (channel.data() + i,
                                       VoiceLanes::tanh (VoiceLanes::load (channel.data() + i) * softClipDrive) * softClipMakeUp);

        for (size_t i = 0; i < static_cast<size_t> (chunk); ++i)
        {
            // With softClipMakeUp, an input of 1 into tanh(1.15x) comes out at 1 again.
            const auto gain = gains[i];
            const auto at = static_cast<size_t> (chunkStart) + i;
            // Stereo writes each side to its own channel; with no right channel, both sides are
            // averaged into the one output.
            if (right != nullptr)
            {
                left[at] += gain * sums[0][i];
                right[at] += gain * sums[1][i];
            }
            else if (left != nullptr)
            {
                left[at] += (gain * sums[0][i] + gain * sums[1][i]) * 0.5f;
            }
        }
    }

    for (int v = 0; v < rangeVoices; ++v)
    {
        const auto slot = rangeSlots[static_cast<size_t> (v)];
        auto& voice = voices[static_cast<size_t> (slot)];
        // The setup is written back for every voice of the range, but filter states only for
        // voices still active, because an ended voice has already reset its own.
        voice.storeFilterSetup (filterSetup, slot);
        if (voice.active)
            voice.storeFilterStates (filterBank, slot);
    }
}

// Processes the lanes in groups of eight with AVX2, or of VoiceLanes::width otherwise, and runs a
// group's sections only when prepare reports that some lane needs filtering.
__attribute__ ((flatten)) void SolvaneEngine::runFilterBank() noexcept
{
    // Every lane's cutoff is limited to 0.42 of the sample rate.
    const auto maxCutoff = 0.42f * static_cast<float> (sampleRate);
    const auto stageRate = VoiceFilter::stageRate (sampleRate);
    const auto avx2 = voiceInstructionSet == VoiceInstructionSet::avx2;
    const auto width = avx2 ? 8 : VoiceLanes::width;
    for (int first = 0; first < maxVoices; first += width)
    {
        // Lanes of silent voices are left as they are.
        const auto* sounding = filterSetup.sounding + first;
        if (std::none_of (sounding, sounding + width, [] (std::int32_t s) { return s != 0; }))
            continue;
#if SOLVANE_VOICE_AVX2
        if (avx2)
        {
            if (VoiceFilterSetup::prepareAvx2 (filterSetup, filterBank, first, sineTable.data()))
                VoiceFilterSection::runAvx2 (filterBank, first, maxCutoff, stageRate);
            continue;
        }
#endif
        // A section that is dry in every lane has its output already.
        if (VoiceFilterSetup::prepare<VoiceLanes::Float4> (filterSetup, filterBank, first, sineTable.data()))
            VoiceFilterSection::run<VoiceLanes::Float4> (filterBank, first, maxCutoff, stageRate);
    }
}

// Moves the voice-count gain and the smoothers on by numSamples, as rendering silence would,
// without touching any audio.
void SolvaneEngine::advanceIdle (int numSamples) noexcept
{
    // With no voice the energy is 0 and the gain glides toward 1; once a step leaves it where it
    // is, every later step does too.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto coefficient = voiceCountGain <= 1.0f ? voiceGainRiseCoefficient : voiceGainFallCoefficient;
        const auto next = voiceCountGain + (1.0f - voiceCountGain) * coefficient;
        if (next == voiceCountGain)
            break;
        voiceCountGain = next;
    }

    // Each smoother stops early once its ramp has reached the target.
    for (auto* smoother : { &gainSmoother, &dynamicsSmoother, &brightnessSmoother, &airSmoother, &tensionSmoother })
        for (int i = 0; i < numSamples && smoother->isSmoothing(); ++i)
            smoother->getNextValue();
}

// Acts on note on, note off, pitch bend, and the sustain, all sound off, reset all controllers and
// all notes off controllers; every other message is dropped.
void SolvaneEngine::handleMidiMessage (const juce::uint8* data, int numBytes, const SolvaneEngineParameters& parameters)
{
    // Every message handled here has a status byte and two data bytes; system messages
    // (status 0xf0 and above, SysEx included) and truncated events are ignored.
    if (numBytes < 3 || data[0] >= 0xf0)
        return;

    const auto type = data[0] & 0xf0;
    // The channel is stored as 1 to 16.
    const auto channel = (data[0] & 0x0f) + 1;
    const int first = data[1];
    const int second = data[2];
    const auto globallyHeld = parameters.holdEnabled || parameters.sustainEnabled;
    auto& pedal = sustainPedal[static_cast<size_t> (pedalSlot (channel))];

    // A note-on with velocity 0 falls through to the note-off branch below.
    if (type == 0x90 && second > 0)
    {
        const auto mode = std::clamp (parameters.performanceMode, 0, 3);
        // The voice cap comes from the performance mode clamped to 0–3, and is then kept between 1
        // and maxVoices.
        const auto cap = std::clamp (performanceVoiceCaps[static_cast<size_t> (mode)], 1, maxVoices);
        auto& voice = allocateVoice (cap);
        // The counter is raised before start, so each new note has the largest order and is the
        // last to be stolen as the oldest.
        ++noteOnCounter;
        voice.start (first, channel, static_cast<float> (second) / 127.0f, noteOnCounter, parameters, sampleRate, random);
        voice.keepsAllPlayers = !releaseThinning;
        return;
    }

    if (type == 0x80 || type == 0x90)
    {
        // The release is deferred while a global hold is on or this channel's pedal is down.
        const auto held = globallyHeld || pedal;
        for (auto& voice : voices)
            if (voice.active && voice.note == first && voice.channel == channel)
                voice.release (held);
        return;
    }

    if (type == 0xe0)
    {
        // Joins the two 7-bit data bytes into 0–16383; 0 gives −2 semitones and 16383 gives about
        // +1.9998.
        const auto value = first | (second << 7);
        pitchBendSemitones = std::clamp (static_cast<float> (value - pitchWheelCentre) / static_cast<float> (pitchWheelCentre)
                                             * pitchWheelRangeSemitones,
                                         -pitchWheelRangeSemitones, pitchWheelRangeSemitones);
        return;
    }

    if (type != 0xb0)
        return;

    switch (first)
    {
        case sustainController:
        {
            const auto wasDown = pedal;
            pedal = second >= sustainDownThreshold;
            // Sustained voices on the channel are released only on the pedal's falling edge, and
            // only when no global hold keeps them.
            if (wasDown && ! pedal && ! globallyHeld)
                releaseDeferredVoicesOnChannel (channel);
            break;
        }
        case allSoundOffController:
            // All sound off stops the channel's voices at once, with no release stage.
            pedal = false;
            for (auto& voice : voices)
                if (voice.active && voice.channel == channel)
                    voice.forceStop();
            // With nothing left sounding, the DC blocker's tail is cut too.
            if (std::none_of (voices.begin(), voices.end(), [] (const Voice& voice) { return voice.active; }))
            {
                clearDcBlocker();
            }
            break;
        // Of the controllers, only this channel's pedal is reset here.
        case resetAllControllersController:
        {
            const auto wasDown = pedal;
            pedal = false;
            if (wasDown && ! globallyHeld)
                releaseDeferredVoicesOnChannel (channel);
            break;
        }
        case allNotesOffController:
        {
            // All notes off releases the channel's voices, deferring the release like a note-off
            // would.
            const auto deferred = globallyHeld || pedal;
            for (auto& voice : voices)
                if (voice.active && voice.channel == channel)
                    voice.release (deferred);
            break;
        }
        default:
            break;
    }
}

// Looks only at the first count slots: it returns the first free one, and otherwise steals the
// best candidate among them. Slots at or above the cap are never handed out, but voices already in
// them keep sounding.
SolvaneEngine::Voice& SolvaneEngine::allocateVoice (int maximumVoiceCount)
{
    const auto count = static_cast<size_t> (std::clamp (maximumVoiceCount, 1, maxVoices));

    for (size_t i = 0; i < count; ++i)
        if (! voices[i].active)
            return voices[i];

    size_t choice = 0;
    for (size_t i = 0; i < count; ++i)
        if (isBetterStealCandidate (voices[i], voices[choice]))
            choice = i;
    return voices[choice];
}

void SolvaneEngine::publishEnvelopeTelemetry()
{
    // The floor of 1 guards the division before prepare has set a rate.
    const auto secondsPerSample = 1.0f / static_cast<float> (std::max (sampleRate, 1.0));
    constexpr auto order = std::memory_order_relaxed;

    for (size_t i = 0; i < voices.size(); ++i)
    {
        const auto& voice = voices[i];
        auto& entry = publishedTelemetry[i];
        // Each field is stored on its own with relaxed order, so a reader can see fields from
        // different blocks side by side.
        entry.active.store (voice.active ? 1 : 0, order);
        entry.gate.store (voice.gate ? 1 : 0, order);
        entry.releasing.store (isReleasing (voice) ? 1 : 0, order);
        entry.note.store (voice.note, order);
        entry.elapsedSeconds.store (static_cast<float> (voice.samplesSinceStart) * secondsPerSample, order);
        entry.releaseSeconds.store (static_cast<float> (voice.samplesSinceRelease) * secondsPerSample, order);
        entry.ampLevel.store (voice.ampLevel, order);
        entry.gestureLevel.store (voice.gestureEnvelope.level, order);
        entry.bodyLevel.store (voice.bodyEnvelope.level, order);
        entry.spectralLevel.store (voice.spectralEnvelope.level, order);
        entry.filterLevel.store (voice.filterEnvelope.level, order);
        entry.velocity.store (voice.velocity, order);
    }
}

// Copies every voice's entry with relaxed loads; each value is whole, but the snapshot as a whole
// is not guaranteed to come from one block.
SolvaneEngine::EnvelopeTelemetrySnapshot SolvaneEngine::getEnvelopeTelemetrySnapshot() const
{
    constexpr auto order = std::memory_order_relaxed;
    EnvelopeTelemetrySnapshot snapshot;

    for (size_t i = 0; i < publishedTelemetry.size(); ++i)
    {
        const auto& entry = publishedTelemetry[i];
        auto& out = snapshot.voices[i];
        out.active = entry.active.load (order) != 0;
        out.gate = entry.gate.load (order) != 0;
        out.releasing = entry.releasing.load (order) != 0;
        out.note = entry.note.load (order);
        out.elapsedSeconds = entry.elapsedSeconds.load (order);
        out.releaseSeconds = entry.releaseSeconds.load (order);
        out.ampLevel = entry.ampLevel.load (order);
        out.gestureLevel = entry.gestureLevel.load (order);
        out.bodyLevel = entry.bodyLevel.load (order);
        out.spectralLevel = entry.spectralLevel.load (order);
        out.filterLevel = entry.filterLevel.load (order);
        out.velocity = entry.velocity.load (order);
    }

    return snapshot;
}
