#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <type_traits>

// Per-block settings of the modulation sources, filled by the processor. Fields mirror the
// parameters of the same name; the engine clamps every value itself.
struct SolvaneModulationParameters
{
    struct LfoSettings
    {
        bool enabled = true;
        float rate = 0.1f;
        float depth = 0.0f;
        float phase = 0.0f;
        float smooth = 0.0f;
        float bend = 0.5f;
        float bias = 0.5f;
        std::int32_t shape = 0;
    };

    struct RandomSourceSettings
    {
        bool enabled = true;
        float rate = 0.1f;
        float depth = 0.0f;
        float smooth = 0.5f;
        float bias = 0.5f;
    };

    struct MotionEnvelopeSettings
    {
        bool enabled = true;
        float attack = 0.08f;
        float decay = 0.45f;
        float sustain = 0.65f;
        float release = 1.8f;
        float curve = 0.5f;
        float velocity = 0.35f;
    };

    std::array<LfoSettings, 3> lfos{};
    std::array<RandomSourceSettings, 2> randomSources{};
    std::array<MotionEnvelopeSettings, 4> motionEnvelopes{};
    bool modulationBypass = false;
};

static_assert (std::is_trivially_copyable_v<SolvaneModulationParameters>);

// What the modulation engine hands back once per block.
struct ModulationFrame
{
    std::array<float, 3> lfoValues{};
    std::array<float, 3> lfoPhases{};
    std::array<float, 2> randomValues{};
    std::array<float, 4> motionEnvelopeValues{};
    std::array<std::int32_t, 4> motionEnvelopeStages{};
    std::array<float, 4> motionEnvelopeProgress{};
};

static_assert (std::is_trivially_copyable_v<ModulationFrame>);

// Three LFOs, two smoothed random sources and four motion envelopes. The sources run
// sample by sample and meet each MIDI event at its sample position; the frame holds their
// values at the last sample of the block.
class SolvaneModulationEngine
{
public:
    static constexpr int lfoCount = 3;
    static constexpr int randomSourceCount = 2;
    static constexpr int motionEnvelopeCount = 4;

    enum MotionEnvelopeStage : std::int32_t
    {
        stageIdle = 0,
        stageAttack = 1,
        stageDecay = 2,
        stageSustain = 3,
        stageRelease = 4
    };

    using EnvelopeFlags = std::array<bool, motionEnvelopeCount>;

    void prepare (double newSampleRate);
    void reset();
    ModulationFrame processBlock (int numSamples, const SolvaneModulationParameters& params, const juce::MidiBuffer& midi);

    // Takes the raw bytes of one event: long (SysEx) events must not become a
    // juce::MidiMessage on the audio thread.
    void handleMidiMessage (const juce::uint8* data, int numBytes, const EnvelopeFlags& envelopeEnabled);
    void beginEnvelopeRelease (const EnvelopeFlags& envelopeEnabled);
    void forceStopEnvelopes();

    static float nextRandomBipolar (std::uint32_t& state);
    static float renderLfoShape (float phase, int shape);
    static float shapeBipolar (float value, float bend, float bias);
    static float shapeEnvelopeValue (float level, float curve);

private:
    struct LfoState
    {
        double phase = 0.0;
        float smoothedValue = 0.0f;
    };

    struct RandomSourceState
    {
        double phase = 0.0;
        float smoothedValue = 0.0f;
        float targetValue = 0.0f;
        std::uint32_t generatorState = 0x9E3779B9u;
    };

    struct MotionEnvelopeState
    {
        float level = 0.0f;
        float velocity = 1.0f;
        float releaseStartLevel = 0.0f;
        std::int32_t stage = stageIdle;
    };

    // Everything that depends only on the settings, worked out once per block.
    struct BlockSettings
    {
        struct Lfo
        {
            bool running = false;
            double increment = 0.0;
            float depth = 0.0f;
            float phaseOffset = 0.0f;
            float bend = 0.5f;
            float bias = 0.5f;
            int shape = 0;
            float coefficient = 1.0f;
        };

        struct Random
        {
            bool running = false;
            double increment = 0.0;
            float depth = 0.0f;
            float biasOffset = 0.0f;
            float coefficient = 1.0f;
        };

        struct Envelope
        {
            float attackIncrement = 0.0f;
            float decayDecrement = 0.0f;
            float sustain = 0.0f;
            float releaseMultiplier = 0.0f;
            float curve = 0.5f;
            float velocitySensitivity = 0.0f;
        };

        std::array<Lfo, lfoCount> lfos{};
        std::array<Random, randomSourceCount> randomSources{};
        std::array<Envelope, motionEnvelopeCount> envelopes{};
        EnvelopeFlags envelopeRunning{};
    };

    BlockSettings makeBlockSettings (const SolvaneModulationParameters& params) const;
    void advance (int numSamples, const BlockSettings& settings);
    void stopEnvelope (MotionEnvelopeState& envelope);
    void releaseAllNotes();
    void writeEnvelopeOutputs (const BlockSettings& settings);

    double sampleRate = 44100.0;
    std::array<LfoState, lfoCount> lfoStates{};
    std::array<RandomSourceState, randomSourceCount> randomStates{};
    std::array<MotionEnvelopeState, motionEnvelopeCount> envelopeStates{};
    std::array<bool, 128> noteHeld{};
    std::int32_t heldNoteCount = 0;
    bool sustainPedalDown = false;
    ModulationFrame lastFrame{};
};
