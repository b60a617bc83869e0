#include "PluginProcessor.h"
#include "SoundSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

// Factory presets whose renders once held a fault a listener hears, checked with the detector
// and limits of the preset sweep (scripts/sound-check).
namespace
{
using namespace soundsweep;

struct PresetCase
{
    int preset;
    const char* name;
    Notes notes;
};

std::string traceOf (const PresetCase& c)
{
    return std::to_string (c.preset) + " " + c.name + " " + nameOf (c.notes);
}

// The named preset is the one at the index, so a reordered library cannot empty a case.
void expectName (SolvaneOrvinXAudioProcessor& processor, const PresetCase& c)
{
    EXPECT_EQ (processor.getPresetData (c.preset).name, juce::String (c.name));
}

TEST (PresetSoundFaults, NoOneSampleStepInLowNotes)
{
    // Onsets, held notes, note-offs and tails of low notes on a fresh processor, and for some
    // also played after the chord.
    struct StepCase
    {
        PresetCase what;
        bool alsoAfterChord;
    };
    const StepCase cases[]{
        {{195, "Porcelain Bow Texture", Notes::low}, false}, {{249, "Living Orvin", Notes::low}, false},
        {{144, "Glass Tine Ensemble", Notes::low}, true},    {{133, "Copper Spiccato", Notes::low}, false},
        {{228, "Cello Ostinato", Notes::low}, false},        {{102, "Rotating Divisi", Notes::low}, true},
        {{7, "Nearfield Bloom", Notes::low}, true},          {{175, "Frozen Bass String", Notes::low}, false},
        {{162, "Abyssal Array", Notes::low}, false},         {{246, "Viola Bark", Notes::low}, false},
    };
    for (const auto& [c, alsoAfterChord] : cases)
    {
        SCOPED_TRACE (traceOf (c));
        SolvaneOrvinXAudioProcessor processor;
        expectName (processor, c);
        const auto fresh = worstStep (renderPreset (processor, c.preset, c.notes));
        EXPECT_LE (fresh.ratio, stepLimit) << "fresh, at " << fresh.sample / sampleRate << " s";
        if (!alsoAfterChord)
            continue;
        renderPreset (processor, c.preset, Notes::chord);
        const auto afterChord = worstStep (renderPreset (processor, c.preset, c.notes));
        EXPECT_LE (afterChord.ratio, stepLimit) << "after the chord, at " << afterChord.sample / sampleRate << " s";
    }
}

TEST (PresetSoundFaults, ReleaseTailFollowsItsEnvelopeAcrossPlayerThresholds)
{
    // The first five lost players that carried far more than the kept ones. In 11 the players
    // sound nearly in phase, so their share of the power misjudged what the kept ones take over.
    // In the last four the level moves across a threshold by itself, with all players too
    // (pulse, beating players, or a single player's own entry fade).
    const PresetCase cases[]{
        {243, "Breathing Cello", Notes::low},
        {180, "Glass Ascension", Notes::high},
        {240, "Lunar Resonance", Notes::high},
        {273, "Obsidian Vowel Field", Notes::low},
        {39, "Last Light Atmosphere", Notes::low},
        {11, "Soft Alloy Ensemble", Notes::low},
        {103, "Bow Current", Notes::low},
        {147, "Cello Felt", Notes::low},
        {277, "Distant Resonance Voice", Notes::high},
        {139, "Midnight Plectrum", Notes::high},
    };
    SolvaneOrvinXAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (traceOf (c));
        expectName (processor, c);
        const auto render = renderPreset (processor, c.preset, c.notes);
        const auto allPlayers = renderPreset (processor, c.preset, c.notes, blockSize, Thinning::off);
        // Each release crosses the middle threshold within the render; a long one may not reach the last.
        EXPECT_GE (render.thresholdSample[1], 0);
        const auto drops = unexplainedDropsDb (render, allPlayers);
        for (size_t t = 0; t < playerThresholds.size(); ++t)
        {
            SCOPED_TRACE (playerThresholds[t]);
            EXPECT_LE (drops[t], thresholdDropLimitDb);
        }
        const auto step = worstStep (render, noteOffSample());
        EXPECT_LE (step.ratio, stepLimit) << "at " << step.sample / sampleRate << " s";
    }
}

TEST (PresetSoundFaults, ChordsHoldNoDc)
{
    const PresetCase cases[]{
        {169, "Titan Root", Notes::chord},       {179, "Last Low Horizon", Notes::chord}, {116, "Orbital Cellos", Notes::chord},
        {178, "Night Foundation", Notes::chord}, {61, "Walnut Mallet", Notes::chord},
    };
    SolvaneOrvinXAudioProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (traceOf (c));
        expectName (processor, c);
        const auto render = renderPreset (processor, c.preset, c.notes);
        EXPECT_LE (heldDc (render), dcLimit);
        // Still a chord at its level: the blocker takes nothing audible away.
        EXPECT_GT (heldRmsDb (render), -40.0);
    }
}

TEST (PresetSoundFaults, AttackIsTheSameWhateverPlayedBefore)
{
    const PresetCase c{104, "Circular Rosin", Notes::chord};
    SolvaneOrvinXAudioProcessor fresh;
    expectName (fresh, c);
    const auto reference = attackDb (renderAttack (fresh, c.preset, c.notes));

    struct History
    {
        const char* what;
        int before;
        Reset reset;
    };
    for (const auto& history :
         {History{"played again", c.preset, Reset::first}, History{"after preset 0", 0, Reset::first},
          History{"after preset 170", 170, Reset::first}, History{"after preset 50, loaded without a reset", 50, Reset::none}})
    {
        SCOPED_TRACE (history.what);
        SolvaneOrvinXAudioProcessor processor;
        renderPreset (processor, history.before, Notes::chord);
        EXPECT_NEAR (attackDb (renderAttack (processor, c.preset, c.notes, history.reset)), reference, attackLimitDb);
    }
}

TEST (PresetSoundFaults, ARestoredStateStartsEveryVoicesNextNoteOnItsFilterSettings)
{
    SolvaneOrvinXAudioProcessor saved;
    saved.loadFactoryPreset (104);
    juce::MemoryBlock state;
    saved.getStateInformation (state);

    SolvaneOrvinXAudioProcessor processor;
    renderAttack (processor, 50, Notes::chord);
    const auto& engine = SoundSweepAccess::engine (std::as_const (processor));
    ASSERT_FALSE (engine.getVoice (0).filterGlidesFromTargets);

    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    for (int v = 0; v < SolvaneEngine::maxVoices; ++v)
        EXPECT_TRUE (engine.getVoice (v).filterGlidesFromTargets) << "voice " << v;
}

TEST (PresetSoundFaults, AChordOpensAtItsOwnFilterSettings)
{
    // The first 100 ms of a fresh chord. The first four once opened up to 7 dB quieter, sweeping
    // from a new voice's filter settings to the preset's; the last never swept.
    struct AttackCase
    {
        PresetCase what;
        double attackDb;
    };
    const AttackCase cases[]{
        {{104, "Circular Rosin", Notes::chord}, -22.39},  {{254, "Wooden Breath Choir", Notes::chord}, -18.74},
        {{241, "Cavern Canticle", Notes::chord}, -27.13}, {{2, "Amber Divisi", Notes::chord}, -30.30},
        {{0, "Aurelium Canopy", Notes::chord}, -25.41},
    };
    SolvaneOrvinXAudioProcessor processor;
    for (const auto& [c, expected] : cases)
    {
        SCOPED_TRACE (traceOf (c));
        expectName (processor, c);
        EXPECT_NEAR (attackDb (renderAttack (processor, c.preset, c.notes)), expected, 0.25);
    }
}
} // namespace
