/*
 * Runs three LFOs, two smoothed random sources and four note-driven motion envelopes, and reports
 * their values once per block. processBlock turns the parameters into BlockSettings, zeroes the
 * outputs of stopped sources, then splits the block at each MIDI event: advance steps every
 * running source sample by sample up to the event, and handleMidiMessage updates the held notes,
 * the sustain pedal and the envelope stages. After the last event, writeEnvelopeOutputs fills the
 * envelope part of lastFrame; the LFO and random parts were written by the last advance. The note
 * and pedal state is shared by all four envelopes, so they start together on a note-on and release
 * together once no note is held and the pedal is up.
 */
#include "SolvaneModulationEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
// Floor for the rate that prepare stores, so the divisions by sampleRate in makeBlockSettings
// never use zero or a negative rate.
constexpr double minimumSampleRate = 1.0;

constexpr float lfoMinRate = 0.001f;
constexpr float lfoMaxRate = 20.0f;
// The smooth control is squared and then scaled by this time, so smooth 0.5 gives a 0.0875 s time
// constant and smooth 0 gives none.
constexpr float lfoSmoothSeconds = 0.35f;
constexpr int lfoShapeCount = 4;
// The stepped shape holds a sine at one of this many levels per cycle; shape index 3 selects it.
constexpr float steppedLfoSteps = 16.0f;
constexpr int steppedLfoShape = 3;

constexpr float randomMinRate = 0.001f;
constexpr float randomMaxRate = 1.0f;
constexpr float randomSmoothSeconds = 2.4f;
constexpr float randomSmoothFloorSeconds = 0.0015f;
constexpr float randomSmoothOffThreshold = 0.0001f;
// Generator states that the two random sources restart from; each source's first target
// is the bipolar mapping of its state, so the first segment after a reset is fixed.
constexpr std::array<std::uint32_t, 2> randomResetStates{0xC87DF0EFu, 0x9CDF71A0u};

// Bias 0..1 times this range, less 0.6, gives an offset of -0.6..0.6; 0.5 adds nothing.
constexpr float biasRange = 1.2f;
constexpr float minimumSmoothingSeconds = 0.000001f;

constexpr float envelopeMinSeconds = 0.001f;
constexpr float envelopeMaxAttackDecaySeconds = 30.0f;
constexpr float envelopeMaxReleaseSeconds = 45.0f;
// A release multiplies the level by this factor over the release time; once the level is below it,
// the envelope goes idle.
constexpr float envelopeFloor = 0.00001f;
// A sustain at or above this skips the decay stage and goes straight from attack to sustain.
constexpr float fullSustainThreshold = 0.99999f;
// Velocities below the minimum use the fixed offset -0.95, which is the value v - 1 takes at v =
// 0.05, so the velocity gain never reaches 0 even at full sensitivity.
constexpr float minimumStoredVelocity = 0.05f;
constexpr float lowVelocityGainOffset = -0.95f;

constexpr int noteCount = 128;
constexpr juce::uint8 sustainPedalController = 64;
constexpr juce::uint8 allSoundOffController = 120;
constexpr juce::uint8 resetAllControllersController = 121;
constexpr juce::uint8 allNotesOffController = 123;
// Pedal values 64..127 count as down, 0..63 as up.
constexpr juce::uint8 pedalDownValue = 64;

float clamp01 (float value) noexcept
{
    return juce::jlimit (0.0f, 1.0f, value);
}
float clampBipolar (float value) noexcept
{
    return juce::jlimit (-1.0f, 1.0f, value);
}

// The -0.6..0.6 offset that a 0..1 bias setting (0.5 neutral) adds to a bipolar value.
float biasOffset (float bias) noexcept
{
    // A negative bias gives the offset of bias 0, and a bias above 1 is capped: bias 0.75 gives
    // (0.75 - 0.5) x 1.2 = 0.3.
    if (bias < 0.0f)
        return -0.6f;
    return (std::min (bias, 1.0f) - 0.5f) * biasRange;
}

// One-pole step for a time constant in seconds, or 1 (no smoothing) for a tiny one.
float onePoleCoefficient (float seconds, double sampleRate) noexcept
{
    if (seconds <= minimumSmoothingSeconds)
        return 1.0f;
    // The step is 1 - exp (-1 / (rate x seconds)): 0.35 s at 48000 Hz gives about 5.95e-5 per
    // sample.
    return static_cast<float> (1.0 - std::exp (-1.0 / (sampleRate * static_cast<double> (seconds))));
}

// x - floor (x). A value inside (0, 1) is its own fraction, so the library floor only runs
// where a phase wraps (and on a zero, whose sign the subtraction decides).
template <typename T> T fractionOf (T x) noexcept
{
    return x > T (0) && x < T (1) ? x : x - std::floor (x);
}

// shapeBipolar with its bend and bias worked out once, for a run of samples.
class BipolarShape
{
public:
    BipolarShape (float bend, float bias) noexcept
    {
        // k maps bend 0..1 onto -1..1, and a negative bend counts as -1. A |k| within 0.001 keeps
        // the curve straight; otherwise the exponent runs from 1 to 5. Bend 1 gives a rising curve
        // of exponent 5, and bend 0.25 gives a falling curve of exponent 3.
        const auto k = bend < 0.0f ? -1.0f : 2.0f * (std::min (bend, 1.0f) - 0.5f);
        if (k > 0.001f)
        {
            curve = Curve::rising;
            exponent = 4.0f * k + 1.0f;
        }
        else if (k < -0.001f)
        {
            curve = Curve::falling;
            exponent = -4.0f * k + 1.0f;
        }
        offset = biasOffset (bias);
    }

    float operator() (float value) const noexcept
    {
        // The bipolar value is mapped to 0..1, bent, mapped back and offset by the bias. Example
        // with bend 1 and value 0: u = 0.5, y = 0.03125, and the result is -0.9375 plus the
        // offset, clamped to -1..1.
        const auto u = clamp01 (value * 0.5f + 0.5f);

        auto y = u;
        if (curve == Curve::rising)
            y = std::pow (u, exponent);
        else if (curve == Curve::falling)
            y = 1.0f - std::pow (1.0f - u, exponent);

        return clampBipolar (2.0f * y - 1.0f + offset);
    }

private:
    enum class Curve
    {
        straight,
        rising,
        falling
    };

    Curve curve = Curve::straight;
    float exponent = 1.0f;
    float offset = 0.0f;
};

// One LFO waveform at a phase already within [0, 1).
float lfoShapeAt (float f, int shape) noexcept
{
    // Shape is clamped to 0..3: 0 is a sine; 1 is a triangle that is -1 at f = 0 and +1 at f =
    // 0.5; 2 is a ramp from -1 to +1; 3 is the stepped sine.
    switch (juce::jlimit (0, lfoShapeCount - 1, shape))
    {
        case 1:
            return 1.0f - 4.0f * std::abs (f - 0.5f);
        case 2:
            return 2.0f * f - 1.0f;
        case steppedLfoShape:
            // floor (16 f) / 16 holds each step at the sine of its first phase, k / 16.
            return std::sin (juce::MathConstants<float>::twoPi * std::floor (steppedLfoSteps * f) / steppedLfoSteps);
        default:
            return std::sin (juce::MathConstants<float>::twoPi * f);
    }
}

// The low 24 bits of a generator state as a value in -1..1.
float bipolarFromState (std::uint32_t state) noexcept
{
    // Dividing by 2^24 - 1 maps state bits 0 to -1 and all 24 bits set to exactly +1.
    const auto v = static_cast<float> (state & 0xFFFFFFu) / 16777215.0f;
    return v + v - 1.0f;
}
} // namespace

void SolvaneModulationEngine::prepare (double newSampleRate)
{
    // Every source restarts after a rate change, because reset runs on every prepare.
    sampleRate = std::max (newSampleRate, minimumSampleRate);
    reset();
}

void SolvaneModulationEngine::reset()
{
    // LFO phases and smoothed values return to 0.
    for (auto& lfo : lfoStates)
        lfo = {};

    // Each random source restarts from its own fixed state, and its first target is computed now,
    // so its output glides from 0 toward a known value until the first wrap draws the next target.
    for (size_t j = 0; j < randomStates.size(); ++j)
    {
        auto& source = randomStates[j];
        source = {};
        source.generatorState = randomResetStates[j];
        source.targetValue = bipolarFromState (source.generatorState);
    }

    // Envelopes go straight to idle at level 0, held notes are forgotten and the pedal counts as
    // up, so no release is left over from before the reset.
    forceStopEnvelopes();
    releaseAllNotes();
    sustainPedalDown = false;
    lastFrame = {};
}

float SolvaneModulationEngine::nextRandomBipolar (std::uint32_t& state)
{
    // A 32-bit xorshift with shifts 13, 17 and 5; the caller's state is advanced in place, and the
    // new state gives the returned bipolar value.
    auto x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return bipolarFromState (x);
}

float SolvaneModulationEngine::renderLfoShape (float phase, int shape)
{
    // Unlike the engine's own loop, this accepts any phase, including negative ones or ones above
    // 1, and wraps it with floor before shaping.
    return lfoShapeAt (phase - std::floor (phase), shape);
}

float SolvaneModulationEngine::shapeBipolar (float value, float bend, float bias)
{
    // A BipolarShape is built for each call; advance builds one per run of samples instead.
    return BipolarShape{bend, bias}(value);
}

float SolvaneModulationEngine::shapeEnvelopeValue (float level, float curve)
{
    // Curve 0..1 sets the exponent 2^(2 (0.5 - curve)): curve 0 gives 2, curve 0.5 gives 1
    // (linear), curve 1 gives 0.5. A negative curve also gives 2.
    const auto exponent = curve >= 0.0f ? std::pow (2.0f, 2.0f * (0.5f - std::min (curve, 1.0f))) : 2.0f;
    return std::pow (clamp01 (level), exponent);
}

SolvaneModulationEngine::BlockSettings
SolvaneModulationEngine::makeBlockSettings (const SolvaneModulationParameters& params) const
{
    // Bypass stops every source; the fields of a stopped source keep their defaults and are not
    // read.
    const auto active = !params.modulationBypass;
    const auto rate = static_cast<float> (sampleRate);
    BlockSettings settings;

    for (size_t i = 0; i < settings.lfos.size(); ++i)
    {
        const auto& in = params.lfos[i];
        auto& out = settings.lfos[i];
        out.running = in.enabled && active;
        if (!out.running)
            continue;

        // The rate is clamped to 0.001..20 Hz, and the increment is cycles per sample: 1 Hz at
        // 48000 Hz gives 1/48000.
        out.increment = static_cast<double> (juce::jlimit (lfoMinRate, lfoMaxRate, in.rate)) / sampleRate;
        out.depth = clamp01 (in.depth);
        out.phaseOffset = clamp01 (in.phase);
        out.bend = clamp01 (in.bend);
        out.bias = clamp01 (in.bias);
        out.shape = juce::jlimit (0, lfoShapeCount - 1, static_cast<int> (in.shape));
        const auto s = clamp01 (in.smooth);
        out.coefficient = onePoleCoefficient (s * s * lfoSmoothSeconds, sampleRate);
    }

    for (size_t j = 0; j < settings.randomSources.size(); ++j)
    {
        const auto& in = params.randomSources[j];
        auto& out = settings.randomSources[j];
        out.running = in.enabled && active;
        if (!out.running)
            continue;

        out.increment = static_cast<double> (juce::jlimit (randomMinRate, randomMaxRate, in.rate)) / sampleRate;
        out.depth = clamp01 (in.depth);
        out.biasOffset = biasOffset (in.bias);
        const auto s = clamp01 (in.smooth);
        // The smoothing floor keeps even a small smooth setting from being an instant step, unless
        // it is below the off threshold.
        out.coefficient = s <= randomSmoothOffThreshold
                              ? 1.0f
                              : onePoleCoefficient (s * s * randomSmoothSeconds + randomSmoothFloorSeconds, sampleRate);
    }

    for (size_t k = 0; k < settings.envelopes.size(); ++k)
    {
        const auto& in = params.motionEnvelopes[k];
        auto& out = settings.envelopes[k];
        // The running flags live in their own array, because handleMidiMessage and
        // beginEnvelopeRelease take them as the set of envelopes that notes may start or release.
        settings.envelopeRunning[k] = in.enabled && active;
        if (!settings.envelopeRunning[k])
            continue;

        const auto attackSeconds = juce::jlimit (envelopeMinSeconds, envelopeMaxAttackDecaySeconds, in.attack);
        const auto decaySeconds = juce::jlimit (envelopeMinSeconds, envelopeMaxAttackDecaySeconds, in.decay);
        const auto releaseSeconds = juce::jlimit (envelopeMinSeconds, envelopeMaxReleaseSeconds, in.release);
        out.sustain = clamp01 (in.sustain);
        // Attack rises linearly from the current level to 1 and takes at least one sample: 0.08 s
        // at 48000 Hz gives 3840 samples of about 2.6e-4 each.
        out.attackIncrement = 1.0f / std::max (attackSeconds * rate, 1.0f);
        // Decay falls linearly from 1 to sustain over the decay time; a sustain of 1 gives a
        // decrement of 0.
        out.decayDecrement = (1.0f - out.sustain) / std::max (decaySeconds * rate, 1.0f);
        // The per-sample factor that multiplies to envelopeFloor after the release time: 1.8 s at
        // 48000 Hz is 86400 samples of pow (1e-5, 1/86400).
        out.releaseMultiplier = std::pow (envelopeFloor, 1.0f / (releaseSeconds * rate));
        out.curve = clamp01 (in.curve);
        out.velocitySensitivity = clamp01 (in.velocity);
    }

    return settings;
}

ModulationFrame SolvaneModulationEngine::processBlock (int numSamples, const SolvaneModulationParameters& params,
                                                       const juce::MidiBuffer& midi)
{
    // An empty or negative block advances nothing and hands back the previous frame unchanged.
    if (numSamples < 1)
        return lastFrame;

    const auto settings = makeBlockSettings (params);

    for (size_t i = 0; i < lfoStates.size(); ++i)
    {
        // A stopped LFO outputs 0 but keeps its phase, and reports that phase as it stands.
        if (!settings.lfos[i].running)
        {
            lastFrame.lfoValues[i] = 0.0f;
            lastFrame.lfoPhases[i] = static_cast<float> (lfoStates[i].phase);
        }
    }

    for (size_t j = 0; j < randomStates.size(); ++j)
        if (!settings.randomSources[j].running)
            lastFrame.randomValues[j] = 0.0f;

    // Disabling an envelope stops it at once, so re-enabling it leaves it idle until the next
    // note-on.
    for (size_t k = 0; k < envelopeStates.size(); ++k)
        if (!settings.envelopeRunning[k])
            stopEnvelope (envelopeStates[k]);

    // Event positions are clamped to 0..numSamples, and events at or before the last position are
    // handled without advancing. Example in a 512-sample block with a note-on at 100: advance 100
    // samples, start the envelopes, then advance the remaining 412.
    int last = 0;
    for (const auto event : midi)
    {
        const auto position = juce::jlimit (0, numSamples, event.samplePosition);
        if (position > last)
        {
            advance (position - last, settings);
            last = position;
        }
        handleMidiMessage (event.data, event.numBytes, settings.envelopeRunning);
    }

    if (numSamples > last)
        advance (numSamples - last, settings);

    // Envelope outputs are written once, after every advance, so they describe the block's last
    // sample.
    writeEnvelopeOutputs (settings);
    return lastFrame;
}

void SolvaneModulationEngine::advance (int numSamples, const BlockSettings& settings)
{
    const auto anyRunning = [] (const auto& sources)
    { return std::any_of (sources.begin(), sources.end(), [] (const auto& source) { return source.running; }); };
    const auto anyEnvelopeMoving = std::any_of (envelopeStates.begin(), envelopeStates.end(),
                                                [] (const MotionEnvelopeState& envelope) { return envelope.stage != stageIdle; });

    // With no source running and every envelope idle, nothing changes and the frame is left as it
    // is.
    if (!anyRunning (settings.lfos) && !anyRunning (settings.randomSources) && !anyEnvelopeMoving)
        return;

    for (size_t i = 0; i < lfoStates.size(); ++i)
    {
        const auto& lfo = settings.lfos[i];
        if (!lfo.running)
            continue;

        // Phase and value live in locals through the run: the library calls in the loop would
        // otherwise make every sample store and reload them.
        auto& state = lfoStates[i];
        auto phase = state.phase;
        auto smoothed = state.smoothedValue;
        const BipolarShape shape{lfo.bend, lfo.bias};

        // The stepped wave takes one of 16 values, shaped once here: step k is the wave at
        // k / 16, and 16 f (exact) truncates to the step of any f in [0, 1).
        const auto stepped = lfo.shape == steppedLfoShape;
        // The 16 shaped steps are built only for the stepped shape; other shapes evaluate the wave
        // and the shaping every sample.
        std::array<float, static_cast<size_t> (steppedLfoSteps)> steps{};
        if (stepped)
            for (size_t k = 0; k < steps.size(); ++k)
                steps[k] = shape (lfoShapeAt (static_cast<float> (k) / steppedLfoSteps, steppedLfoShape));

        for (int n = 0; n < numSamples; ++n)
        {
            // The phase is kept in double, so a slow rate's tiny increments still accumulate;
            // fractionOf wraps it back into [0, 1).
            phase = fractionOf (phase + lfo.increment);
            // The phase offset is added in float after the double phase is narrowed.
            const auto f = fractionOf (fractionOf (static_cast<float> (phase) + lfo.phaseOffset));
            // The table lookup is used only when f lies in [0, 1); any other f goes through the
            // full shape.
            const auto shaped = stepped && f >= 0.0f && f < 1.0f ? steps[static_cast<size_t> (steppedLfoSteps * f)]
                                                                 : shape (lfoShapeAt (f, lfo.shape));
            // A one-pole filter; a coefficient of 1 passes the shaped value straight through.
            smoothed += (shaped - smoothed) * lfo.coefficient;
        }
        state.phase = phase;
        state.smoothedValue = smoothed;

        // Depth is applied only to the reported value, so the smoothing state stays at full scale.
        lastFrame.lfoValues[i] = clampBipolar (state.smoothedValue * lfo.depth);
        lastFrame.lfoPhases[i] = static_cast<float> (state.phase);
    }

    for (size_t j = 0; j < randomStates.size(); ++j)
    {
        const auto& source = settings.randomSources[j];
        if (!source.running)
            continue;

        auto& state = randomStates[j];
        for (int n = 0; n < numSamples; ++n)
        {
            // Each time the phase wraps, a new target is drawn and the smoothed value heads toward
            // it: a rate of 0.1 Hz gives a new target every 10 s. With a coefficient of 1, the
            // output holds each target as a step.
            state.phase += source.increment;
            if (state.phase >= 1.0)
            {
                state.phase -= std::floor (state.phase);
                state.targetValue = nextRandomBipolar (state.generatorState);
            }
            state.smoothedValue += (state.targetValue - state.smoothedValue) * source.coefficient;
        }

        // The bias is added and clamped before depth, so depth scales the biased value: smoothed
        // 0.8 with bias 0.75 gives 1.1, which is clamped to 1 and then multiplied by depth.
        lastFrame.randomValues[j] = clampBipolar (clampBipolar (state.smoothedValue + source.biasOffset) * source.depth);
    }

    for (size_t k = 0; k < envelopeStates.size(); ++k)
    {
        if (!settings.envelopeRunning[k])
            continue;

        const auto& envelope = settings.envelopes[k];
        auto& state = envelopeStates[k];
        // The loop ends early once the envelope goes idle, so a finished release costs nothing for
        // the rest of the run.
        for (int n = 0; n < numSamples && state.stage != stageIdle; ++n)
        {
            switch (state.stage)
            {
                case stageAttack:
                    state.level += envelope.attackIncrement;
                    if (state.level >= 1.0f)
                    {
                        state.level = 1.0f;
                        // An attack that reaches 1 goes to sustain when sustain is full, and to
                        // decay otherwise.
                        state.stage = envelope.sustain >= fullSustainThreshold ? stageSustain : stageDecay;
                    }
                    break;
                case stageDecay:
                    state.level -= envelope.decayDecrement;
                    if (state.level <= envelope.sustain)
                    {
                        state.level = envelope.sustain;
                        state.stage = stageSustain;
                    }
                    break;
                case stageSustain:
                    // The sustain level is re-read each sample, so a sustain change during a held
                    // note takes effect at once.
                    state.level = envelope.sustain;
                    break;
                case stageRelease:
                    // Release is exponential; once the level is below the floor, the envelope
                    // snaps to 0 and goes idle.
                    state.level *= envelope.releaseMultiplier;
                    if (state.level < envelopeFloor)
                    {
                        state.level = 0.0f;
                        state.stage = stageIdle;
                    }
                    break;
                default:
                    break;
            }
        }
    }
}

void SolvaneModulationEngine::writeEnvelopeOutputs (const BlockSettings& settings)
{
    for (size_t k = 0; k < envelopeStates.size(); ++k)
    {
        const auto& state = envelopeStates[k];
        if (!settings.envelopeRunning[k] || state.stage == stageIdle)
        {
            lastFrame.motionEnvelopeValues[k] = 0.0f;
            lastFrame.motionEnvelopeStages[k] = stageIdle;
            lastFrame.motionEnvelopeProgress[k] = 0.0f;
            continue;
        }

        const auto& envelope = settings.envelopes[k];
        // a is velocity - 1, so the gain is 1 - (1 - velocity) x sensitivity: sensitivity 1 and
        // velocity 0.5 give 0.5, and sensitivity 0 always gives 1.
        const auto a = state.velocity < minimumStoredVelocity ? lowVelocityGainOffset : std::min (state.velocity, 1.0f) - 1.0f;
        const auto gain = 1.0f + a * envelope.velocitySensitivity;

        // Progress is the level during attack, the share of the drop from 1 to sustain during
        // decay, and the share of the drop from the level where release began during release;
        // sustain reports 0.5. Decay example with sustain 0.65 and level 0.825: 0.175 / 0.35 =
        // 0.5.
        float progress = 0.5f;
        if (state.stage == stageAttack)
            progress = state.level;
        else if (state.stage == stageDecay)
            progress = (1.0f - state.level) / std::max (1.0f - envelope.sustain, envelopeFloor);
        else if (state.stage == stageRelease)
            progress = 1.0f - state.level / std::max (state.releaseStartLevel, envelopeFloor);

        // The level is curved first, then scaled by the velocity gain, then clamped to 0..1.
        lastFrame.motionEnvelopeValues[k] = clamp01 (gain * shapeEnvelopeValue (state.level, envelope.curve));
        lastFrame.motionEnvelopeStages[k] = state.stage;
        lastFrame.motionEnvelopeProgress[k] = clamp01 (progress);
    }
}

void SolvaneModulationEngine::handleMidiMessage (const juce::uint8* data, int numBytes, const EnvelopeFlags& envelopeEnabled)
{
    // Events shorter than three bytes (program change, channel pressure, SysEx fragments) are
    // ignored. The status is masked to its type, so every MIDI channel counts.
    if (data == nullptr || numBytes < 3)
        return;

    const auto status = data[0] & 0xF0;
    // A note-on with velocity 0 counts as a note-off, as MIDI allows.
    const auto isNoteOn = status == 0x90 && data[2] > 0;
    const auto isNoteOff = status == 0x80 || (status == 0x90 && data[2] == 0);

    if (isNoteOn)
    {
        // A note byte above 127 is capped at the last slot rather than indexing past the array.
        const auto note = static_cast<size_t> (std::min<int> (data[1], noteCount - 1));
        // A repeated note-on for a note already held is not counted twice, so a single note-off
        // still lets it go.
        if (!noteHeld[note])
        {
            noteHeld[note] = true;
            ++heldNoteCount;
        }

        // The same float velocity as juce::MidiMessage::getFloatVelocity, bit for bit.
        const auto velocity = clamp01 (static_cast<float> (data[2]) * (1.0f / 127.0f));
        // Every enabled envelope restarts its attack from its current level, not from 0, so a new
        // note rises from where the last one left off.
        for (size_t k = 0; k < envelopeStates.size(); ++k)
        {
            if (!envelopeEnabled[k])
                continue;
            auto& envelope = envelopeStates[k];
            envelope.velocity = velocity;
            envelope.releaseStartLevel = 0.0f;
            envelope.stage = stageAttack;
        }
        return;
    }

    if (isNoteOff)
    {
        const auto note = static_cast<size_t> (std::min<int> (data[1], noteCount - 1));
        // A note-off for a note that is not held leaves the count alone, but can still start a
        // release when nothing is held and the pedal is up.
        if (noteHeld[note])
        {
            noteHeld[note] = false;
            heldNoteCount = std::max (heldNoteCount - 1, 0);
        }
        if (heldNoteCount == 0 && !sustainPedalDown)
            beginEnvelopeRelease (envelopeEnabled);
        return;
    }

    if (status != 0xB0)
        return;

    const auto controller = data[1];
    const auto value = data[2];

    if (controller == sustainPedalController)
    {
        // Lifting the pedal releases only when no note is held; otherwise the release waits for
        // the last note-off.
        const auto down = value >= pedalDownValue;
        if (sustainPedalDown && !down && heldNoteCount == 0)
            beginEnvelopeRelease (envelopeEnabled);
        sustainPedalDown = down;
    }
    else if (controller == allSoundOffController)
    {
        // All sound off forgets the notes, lifts the pedal and stops the envelopes at level 0,
        // with no release.
        releaseAllNotes();
        sustainPedalDown = false;
        forceStopEnvelopes();
    }
    else if (controller == resetAllControllersController)
    {
        // Reset all controllers lifts the pedal, and releases if the pedal had been holding the
        // envelopes with no note down.
        const auto wasDown = sustainPedalDown;
        sustainPedalDown = false;
        if (wasDown && heldNoteCount == 0)
            beginEnvelopeRelease (envelopeEnabled);
    }
    else if (controller == allNotesOffController)
    {
        // All notes off forgets every note; with the pedal down, the envelopes keep sounding until
        // the pedal is lifted.
        releaseAllNotes();
        if (!sustainPedalDown)
            beginEnvelopeRelease (envelopeEnabled);
    }
}

void SolvaneModulationEngine::beginEnvelopeRelease (const EnvelopeFlags& envelopeEnabled)
{
    for (size_t k = 0; k < envelopeStates.size(); ++k)
    {
        auto& envelope = envelopeStates[k];
        // Idle envelopes stay idle, so a note-off never restarts a finished envelope.
        if (!envelopeEnabled[k] || envelope.stage == stageIdle)
            continue;
        // The start level is kept at or above the floor, so the progress division in
        // writeEnvelopeOutputs never divides by zero.
        envelope.releaseStartLevel = std::max (envelope.level, envelopeFloor);
        envelope.stage = stageRelease;
    }
}

void SolvaneModulationEngine::forceStopEnvelopes()
{
    for (auto& envelope : envelopeStates)
        stopEnvelope (envelope);
}

void SolvaneModulationEngine::stopEnvelope (MotionEnvelopeState& envelope)
{
    // The whole state is reset, including a stored velocity that returns to its default of 1.
    envelope = {};
}

void SolvaneModulationEngine::releaseAllNotes()
{
    noteHeld.fill (false);
    heldNoteCount = 0;
}
