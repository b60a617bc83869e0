#pragma once

#include "PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// Renders a factory preset through processBlock as a host would and measures what a listener
// hears as a fault: one-sample steps, held DC, a release level that falls off at a player
// threshold, and attack levels. Shared by the sound-check tool and the processor tests.
struct SoundSweepAccess
{
    static const SolvaneEngine& engine (const SolvaneOrvinXAudioProcessor& processor) { return processor.engine; }
    static SolvaneEngine& engine (SolvaneOrvinXAudioProcessor& processor) { return processor.engine; }
};

namespace soundsweep
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double noteOnSeconds = 0.2;
constexpr double heldSeconds = 2.5;
constexpr double tailSeconds = 4.0;
constexpr int velocity = 100;

// What the renders must stay within.
constexpr double stepLimit = 10.0;
constexpr double dcLimit = 0.005;
constexpr double thresholdDropLimitDb = 3.0;
constexpr double attackLimitDb = 0.5;

// The rendered count falls at these release levels (see the voice's release thinning).
constexpr std::array<float, 3> playerThresholds{0.14f, 0.04f, 0.01f};

enum class Notes
{
    chord,
    low,
    high
};

inline std::vector<int> notesOf (Notes notes)
{
    switch (notes)
    {
        case Notes::chord:
            return {48, 55, 60, 64, 67};
        case Notes::low:
            return {36};
        case Notes::high:
            return {84};
    }
    return {};
}

inline const char* nameOf (Notes notes)
{
    return notes == Notes::chord ? "chord" : notes == Notes::low ? "low" : "high";
}

struct Render
{
    std::array<std::vector<float>, 2> channels;
    // The sample at which a single voice's release first falls below each player threshold (-1: never).
    std::array<int, playerThresholds.size()> thresholdSample{-1, -1, -1};
    // How far the voice's level would move from half a window before to half a window after each
    // crossing if it rendered all its players: the envelope's slope alone, and with the players'
    // own entry fades (a player whose entry threshold the release passes fades out by design).
    std::array<double, playerThresholds.size()> envelopeSlopeDb{};
    std::array<double, playerThresholds.size()> playersSlopeDb{};
};

// The level of a voice rendering all its players at a linear envelope level, up to a constant:
// the curved level times the power sum of the players' amplitudes.
inline double unthinnedLevel (const SolvaneVoice& voice, float level, bool withPlayers)
{
    const auto curved = static_cast<double> (VoiceEnvelope::applyCurve (level, voice.ampCurve));
    if (!withPlayers)
        return curved;
    const auto& b = voice.playerBlockValues;
    double power = 0.0;
    for (int i = 0; i < voice.playerCount; ++i)
    {
        const auto ramp = std::clamp ((level - b.entryThreshold[i]) / b.entryRampLength[i], 0.0f, 1.0f) / level;
        const auto amplitude = static_cast<double> (ramp * voice.playerLevel[i] * b.depthGain[i]);
        power += amplitude * amplitude;
    }
    return curved * std::sqrt (power);
}

inline int noteOnSample()
{
    return static_cast<int> (noteOnSeconds * sampleRate);
}

inline int noteOffSample()
{
    return static_cast<int> ((noteOnSeconds + heldSeconds) * sampleRate);
}

// The end of the window whose level is a note's attack: its first 100 ms.
inline int attackEndSample()
{
    return noteOnSample() + static_cast<int> (0.1 * sampleRate);
}

inline int renderLength()
{
    return static_cast<int> ((noteOnSeconds + heldSeconds + tailSeconds) * sampleRate);
}

// Window, in samples, either side of a crossing over which the level change is measured.
inline int dropWindow()
{
    return static_cast<int> (0.01 * sampleRate);
}

// Loads the preset, resets and prepares the processor (unless asked to play on as it stands),
// then plays the notes: held, released, tail. Without thinning, the release tails render all
// their players: the reference that the thinning's drops are measured against.
enum class Thinning
{
    on,
    off
};

enum class Reset
{
    first,
    none
};

// A render that stops early (at attackEndSample, say) holds only what its length covers.
inline Render renderPreset (SolvaneOrvinXAudioProcessor& processor, int preset, Notes notes, int block = blockSize,
                            Thinning thinning = Thinning::on, Reset reset = Reset::first, int length = renderLength())
{
    SoundSweepAccess::engine (processor).setReleaseThinning (thinning == Thinning::on);
    processor.loadFactoryPreset (preset);
    if (reset == Reset::first)
    {
        processor.releaseResources();
        processor.prepareToPlay (sampleRate, block);
    }

    const auto on = noteOnSample();
    const auto off = noteOffSample();
    const auto played = notesOf (notes);
    Render render;
    for (auto& channel : render.channels)
        channel.assign (static_cast<size_t> (length), 0.0f);

    juce::AudioBuffer<float> buffer (2, block);
    const auto& engine = SoundSweepAccess::engine (std::as_const (processor));
    const auto window = dropWindow();
    for (int start = 0; start < length; start += block)
    {
        const auto count = std::min (block, length - start);
        juce::MidiBuffer midi;
        for (int note : played)
        {
            if (on >= start && on < start + count)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (velocity)), on - start);
            if (off >= start && off < start + count)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), off - start);
        }

        // A single releasing voice's level over this block follows from its release factor.
        if (played.size() == 1)
            for (int v = 0; v < SolvaneEngine::maxVoices; ++v)
            {
                const auto& voice = engine.getVoice (v);
                if (!voice.active || voice.ampStage != VoiceEnvelope::release)
                    continue;
                for (size_t t = 0; t < playerThresholds.size(); ++t)
                {
                    if (render.thresholdSample[t] >= 0 || !(voice.ampLevelLinear >= playerThresholds[t]))
                        continue;
                    auto level = voice.ampLevelLinear;
                    for (int k = 0; k < count; ++k)
                    {
                        level *= voice.ampReleaseFactor;
                        if (level < playerThresholds[t])
                        {
                            render.thresholdSample[t] = start + k;
                            const auto slopeDb = [&voice, level, window] (bool withPlayers)
                            {
                                const auto at = [&] (int offset)
                                {
                                    const auto l = level * static_cast<float> (std::pow (voice.ampReleaseFactor, offset));
                                    return std::max (unthinnedLevel (voice, l, withPlayers), 1.0e-12);
                                };
                                return 20.0 * std::log10 (at (window / 2) / at (-window / 2));
                            };
                            render.envelopeSlopeDb[t] = slopeDb (false);
                            render.playersSlopeDb[t] = slopeDb (true);
                            break;
                        }
                    }
                }
            }

        buffer.clear();
        processor.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            std::copy_n (buffer.getReadPointer (ch), count, render.channels[static_cast<size_t> (ch)].data() + start);
    }
    SoundSweepAccess::engine (processor).setReleaseThinning (true);
    return render;
}

// The preset's notes rendered only up to the end of their attack, for attackDb.
inline Render renderAttack (SolvaneOrvinXAudioProcessor& processor, int preset, Notes notes, Reset reset = Reset::first)
{
    return renderPreset (processor, preset, notes, blockSize, Thinning::on, reset, attackEndSample());
}

inline double decibels (double rms)
{
    return 20.0 * std::log10 (std::max (rms, 1.0e-12));
}

// RMS of both channels over [from, to).
inline double rmsOf (const Render& render, int from, int to)
{
    double sum = 0.0;
    auto n = 0;
    for (const auto& channel : render.channels)
        for (int i = std::max (from, 0); i < std::min (to, static_cast<int> (channel.size())); ++i, ++n)
            sum += static_cast<double> (channel[static_cast<size_t> (i)]) * channel[static_cast<size_t> (i)];
    return n > 0 ? std::sqrt (sum / n) : 0.0;
}

struct Step
{
    double ratio = 0.0;
    int sample = -1;
    int channel = 0;
    double size = 0.0;
};

// Steps smaller than this (-100 dBFS) are left out: no one hears them, and a release ends
// with one where its envelope reaches its end level.
constexpr double inaudibleStep = 1.0e-5;

// The largest one-sample step: |x[n] - x[n-1]| over the RMS of the sample differences within
// 5 ms either side of n. Windows whose differences are below the float floor of a faded tail,
// and inaudible steps, are left out.
inline Step worstStep (const Render& render, int from = 0, int to = -1)
{
    const auto half = static_cast<int> (0.005 * sampleRate);
    constexpr double floorRms = 1.0e-7;
    Step worst;
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto& x = render.channels[static_cast<size_t> (ch)];
        const auto n = static_cast<int> (x.size());
        std::vector<double> prefix (static_cast<size_t> (n) + 1, 0.0);
        for (int i = 1; i < n; ++i)
        {
            const double d = static_cast<double> (x[static_cast<size_t> (i)]) - x[static_cast<size_t> (i - 1)];
            prefix[static_cast<size_t> (i) + 1] = prefix[static_cast<size_t> (i)] + d * d;
        }
        const auto last = to < 0 ? n : std::min (to, n);
        for (int i = std::max (from, 1); i < last; ++i)
        {
            const auto lo = std::max (1, i - half);
            const auto hi = std::min (n - 1, i + half);
            const auto meanSquare = (prefix[static_cast<size_t> (hi) + 1] - prefix[static_cast<size_t> (lo)]) / (hi - lo + 1);
            const auto rms = std::sqrt (meanSquare);
            if (rms < floorRms)
                continue;
            const auto size = std::abs (static_cast<double> (x[static_cast<size_t> (i)]) - x[static_cast<size_t> (i - 1)]);
            if (size < inaudibleStep)
                continue;
            const auto step = size / rms;
            if (step > worst.ratio)
                worst = {step, i, ch, size};
        }
    }
    return worst;
}

// The larger of the two channels' mean over the held part of the note.
inline double heldDc (const Render& render)
{
    const auto from = noteOnSample() + static_cast<int> (0.5 * sampleRate);
    const auto to = noteOffSample();
    double worst = 0.0;
    for (const auto& channel : render.channels)
    {
        double sum = 0.0;
        for (int i = from; i < to; ++i)
            sum += channel[static_cast<size_t> (i)];
        worst = std::max (worst, std::abs (sum / (to - from)));
    }
    return worst;
}

inline double heldRmsDb (const Render& render)
{
    return decibels (rmsOf (render, noteOnSample() + static_cast<int> (0.5 * sampleRate), noteOffSample()));
}

inline double tailRmsDb (const Render& render)
{
    return decibels (rmsOf (render, noteOffSample(), renderLength()));
}

inline double attackDb (const Render& render)
{
    return decibels (rmsOf (render, noteOnSample(), attackEndSample()));
}

// How far the level moves across each player threshold, from the window before the crossing to
// the window after it, in dB; nothing where the threshold is never crossed or the tail is silent.
inline std::array<std::optional<double>, playerThresholds.size()> thresholdChangesDb (const Render& render)
{
    std::array<std::optional<double>, playerThresholds.size()> changes{};
    const auto window = dropWindow();
    for (size_t t = 0; t < playerThresholds.size(); ++t)
    {
        const auto at = render.thresholdSample[t];
        if (at < window || at + window > renderLength())
            continue;
        const auto before = rmsOf (render, at - window, at);
        if (before < 1.0e-9)
            continue;
        changes[t] = decibels (rmsOf (render, at, at + window)) - decibels (before);
    }
    return changes;
}

// How far the level falls across each player threshold beyond what the envelope's own slope
// predicts (with the players' entry fades, or without), in dB (positive: a drop); 0 where the
// threshold is never crossed. The prediction leaves out all else that moves a voice's level
// (noise layers, pulse, beating players, filters), so a render's own motion counts here too.
inline std::array<double, playerThresholds.size()> thresholdDropsDb (const Render& render, bool withPlayerFades = true)
{
    std::array<double, playerThresholds.size()> drops{};
    const auto changes = thresholdChangesDb (render);
    for (size_t t = 0; t < playerThresholds.size(); ++t)
        if (changes[t])
            drops[t] = -(*changes[t] - (withPlayerFades ? render.playersSlopeDb[t] : render.envelopeSlopeDb[t]));
    return drops;
}

// How much further the level falls across each player threshold than in the same render with
// all its players (rendered with Thinning::off), in dB (positive: a drop): what the thinning
// itself takes away. 0 where the threshold is never crossed.
inline std::array<double, playerThresholds.size()> thinningDropsDb (const Render& render, const Render& allPlayers)
{
    std::array<double, playerThresholds.size()> drops{};
    const auto changes = thresholdChangesDb (render);
    const auto reference = thresholdChangesDb (allPlayers);
    for (size_t t = 0; t < playerThresholds.size(); ++t)
        if (changes[t] && reference[t])
            drops[t] = -(*changes[t] - *reference[t]);
    return drops;
}

// The drops at the player thresholds that neither the envelope's slope (with the players' entry
// fades) nor the render with all players explains: the smaller of the two, in dB. A sound whose
// players move by themselves (beating, grain, noise) falls or rises across a threshold with all
// its players too, and a voice with one player never thins.
inline std::array<double, playerThresholds.size()> unexplainedDropsDb (const Render& render, const Render& allPlayers)
{
    auto drops = thinningDropsDb (render, allPlayers);
    const auto beyondSlope = thresholdDropsDb (render);
    for (size_t t = 0; t < playerThresholds.size(); ++t)
        drops[t] = std::min (drops[t], beyondSlope[t]);
    return drops;
}
} // namespace soundsweep
