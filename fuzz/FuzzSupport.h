#pragma once

#include "ExternalInput.h"
#include "PluginProcessor.h"
#include "TemporaryHome.h"
#include "XmlDepth.h"

#include <juce_events/juce_events.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// The entry points that libFuzzer's driver calls (FuzzInitialise.cpp).
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

namespace fuzzsupport
{
// Each target's run of one input, as libFuzzer's LLVMFuzzerTestOneInput.
int testOneInput (const std::uint8_t* data, std::size_t size);

// A broken invariant ends the run the way a crash does, so libFuzzer keeps the input.
[[noreturn]] inline void fail (const char* what)
{
    std::fprintf (stderr, "\n*** invariant broken: %s\n", what);
    std::abort();
}

inline void require (bool condition, const char* what)
{
    if (!condition)
        fail (what);
}

// The fuzz process gets its own empty HOME (so no run reads or writes the user's preset
// folder) before JUCE or any processor exists. JUCE and the processors stay up until the
// process ends (shutting JUCE down from a static destructor would race its own statics);
// the folder goes at exit.
inline void initialiseProcess()
{
    static const testsupport::ScopedTemporaryHome home;
    static const auto* juce = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juce);
}

// Every parameter as the host and the block see it.
class ParameterView
{
public:
    explicit ParameterView (SolvaneOrvinXAudioProcessor& processor)
    {
        for (auto* parameter : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            require (ranged != nullptr, "every parameter has a range");
            auto* raw = processor.getValueTreeState().getRawParameterValue (ranged->paramID);
            require (raw != nullptr, "every parameter has a raw value");
            entries.push_back ({ranged, raw});
        }
    }

    // Normalised and raw values, side by side. The normalised value is taken at the legal
    // value it stands for: a host may leave a switch or a choice between steps, and a restore
    // that keeps the same legal value need not move it.
    std::vector<float> values() const
    {
        std::vector<float> result;
        result.reserve (entries.size() * 2);
        for (const auto& entry : entries)
        {
            const auto& parameter = *entry.parameter;
            result.push_back (parameter.convertTo0to1 (parameter.convertFrom0to1 (parameter.getValue())));
            result.push_back (entry.raw->load());
        }
        return result;
    }

    juce::StringArray ids() const
    {
        juce::StringArray result;
        for (const auto& entry : entries)
            result.add (entry.parameter->paramID);
        return result;
    }

    void requireInRange() const
    {
        for (const auto& entry : entries)
        {
            const auto normalised = entry.parameter->getValue();
            const auto raw = entry.raw->load();
            const auto& range = entry.parameter->getNormalisableRange();
            if (!std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f || !std::isfinite (raw) ||
                raw < range.start || raw > range.end)
            {
                std::fprintf (stderr, "parameter %s: normalised %g, raw %g, range %g..%g\n", entry.parameter->paramID.toRawUTF8(),
                              (double)normalised, (double)raw, (double)range.start, (double)range.end);
                fail ("every parameter stays inside its range");
            }
        }
    }

private:
    struct Entry
    {
        juce::RangedAudioParameter* parameter;
        std::atomic<float>* raw;
    };
    std::vector<Entry> entries;
};

// What a damaged input must leave alone: every parameter and the current preset.
struct Snapshot
{
    std::vector<float> values;
    juce::String name;
    juce::String category;
    bool isFactory = false;
    int index = -1;
    std::int64_t seed = 0;

    static Snapshot take (const SolvaneOrvinXAudioProcessor& processor, const ParameterView& view)
    {
        return {view.values(),
                processor.getCurrentPresetName(),
                processor.getCurrentPresetCategory(),
                processor.isCurrentPresetFactory(),
                processor.getCurrentPresetIndex(),
                processor.captureCurrentPresetData().seed};
    }

    // Bit for bit, so that a NaN equals itself and -0 differs from +0.
    bool operator== (const Snapshot& other) const
    {
        return values.size() == other.values.size() &&
               std::memcmp (values.data(), other.values.data(), values.size() * sizeof (float)) == 0 && name == other.name &&
               category == other.category && isFactory == other.isFactory && index == other.index && seed == other.seed;
    }
    bool operator!= (const Snapshot& other) const { return !(*this == other); }

    // Prints what differs, for the report of a broken invariant.
    void printDifferences (const Snapshot& other, const ParameterView& view) const
    {
        const auto ids = view.ids();
        for (size_t i = 0; i < values.size() && i < other.values.size(); ++i)
            if (std::memcmp (&values[i], &other.values[i], sizeof (float)) != 0)
                std::fprintf (stderr, "%s (%s): %.9g -> %.9g\n", ids[static_cast<int> (i / 2)].toRawUTF8(),
                              i % 2 == 0 ? "normalised" : "raw", (double)values[i], (double)other.values[i]);
        if (name != other.name || category != other.category)
            std::fprintf (stderr, "preset: \"%s\" / \"%s\" -> \"%s\" / \"%s\"\n", name.toRawUTF8(), category.toRawUTF8(),
                          other.name.toRawUTF8(), other.category.toRawUTF8());
        if (isFactory != other.isFactory || index != other.index || seed != other.seed)
            std::fprintf (stderr, "factory %d index %d seed %lld -> factory %d index %d seed %lld\n", (int)isFactory, index,
                          (long long)seed, (int)other.isFactory, other.index, (long long)other.seed);
    }
};

// The outside-XML reader refuses text that JUCE's recursive parser would nest too deeply, by
// following the parser's steps; a tree it lets through must be no deeper than its bound.
inline void requireBoundedNesting (const juce::String& text)
{
    if (const auto xml = solvane::parseExternalXml (text))
        require (testsupport::xmlElementDepth (*xml) <= solvane::maximumExternalXmlNesting + 1,
                 "what the reader lets through nests within its bound");
}

inline juce::MemoryBlock saveState (SolvaneOrvinXAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline void restoreState (SolvaneOrvinXAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// The current preset index points into the combined factory-then-user list, or is -1.
inline void requireListedIndex (SolvaneOrvinXAudioProcessor& processor)
{
    const auto listed =
        processor.getBuiltInFactoryPresetCount() + static_cast<int> (processor.getPresetIndicesForCategory ("User").size());
    const auto index = processor.getCurrentPresetIndex();
    require (index >= -1 && index < listed, "the current preset index is -1 or a listed preset");
}

// A processor with its initial sound, and that sound's state block: each input starts from
// it, so that an input found to fail fails again on its own.
struct Baseline
{
    // One per process, never destroyed (see initialiseProcess).
    static Baseline& get()
    {
        static auto* baseline = new Baseline();
        return *baseline;
    }

    std::unique_ptr<SolvaneOrvinXAudioProcessor> processor;
    std::unique_ptr<ParameterView> view;
    juce::MemoryBlock state;
    Snapshot snapshot;

    // Requires the processor to be as `expected`, printing what differs otherwise.
    void requireUnchanged (const Snapshot& expected, const char* what) const
    {
        const auto now = Snapshot::take (*processor, *view);
        if (now == expected)
            return;
        expected.printDifferences (now, *view);
        fail (what);
    }

    Baseline() { rebuild(); }

    void rebuild()
    {
        view.reset();
        processor = std::make_unique<SolvaneOrvinXAudioProcessor>();
        view = std::make_unique<ParameterView> (*processor);
        state = saveState (*processor);
        restoreState (*processor, state);
        state = saveState (*processor);
        snapshot = Snapshot::take (*processor, *view);
    }

    // Restoring the baseline state must bring back exactly the baseline, whatever came before.
    // An input that changed nothing (checked) needs no restore after it.
    void reset()
    {
        if (!changed)
            return;
        restoreState (*processor, state);
        requireUnchanged (snapshot, "restoring a saved state brings back every parameter and the preset");
        changed = false;
    }

    bool changed = true;
};
} // namespace fuzzsupport
