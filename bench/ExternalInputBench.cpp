/*
 * Times the plug-in's reader of outside XML on texts of about four megabytes, each built to stress
 * one construct. It also times the cost a hostile file in the user preset folder adds to
 * constructing a processor. Each text is built once per case, outside the timed loop. Every case
 * is registered during static initialisation, through the flag at the end of the file.
 */
#include "ExternalInput.h"
#include "PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

// The reader of outside XML on texts of every construct whose end JUCE's parser searches for,
// with their ends and without: each reports the time per megabyte of text, to be read against
// the time per megabyte of an ordinary saved state.
namespace
{
constexpr int presetSizedBytes = 4 * 1024 * 1024;

// Units repeated to a preset-sized text between a head and a tail.
juce::String presetSized (const juce::String& head, const juce::String& unit, const juce::String& tail)
{
    // Integer division, so the result is at most presetSizedBytes characters and falls short of it
    // by less than one unit. With the two-character unit &" and the root head and tail, that is
    // just under 2,097,152 copies. Lengths are in characters, which equal bytes here since every
    // text is ASCII.
    const auto units = (presetSizedBytes - head.length() - tail.length()) / unit.length();
    return head + juce::String::repeatedString (unit, units) + tail;
}

juce::String descendingNames (int bytes)
{
    juce::MemoryOutputStream text;
    text << "<SolvaneOrvinXPreset";
    // Each attribute such as n9999999="" plus its leading space is 12 bytes, so about 349,525 of
    // them fill 4 MiB while i stays seven digits long, keeping every name distinct. The loop stops
    // at the first attribute that reaches the size, so the text can pass it by up to one attribute
    // plus the closing />.
    for (int i = 9999999; (int)text.getDataSize() < bytes; --i)
        text << " n" << i << "=\"\"";
    text << "/>";
    return text.toString();
}

juce::String savedState()
{
    SolvaneOrvinXAudioProcessor processor;
    processor.loadFactoryPreset (7);
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    // Unwraps the binary state block to its XML text, so this case goes through the same parser as
    // the others.
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int)block.getSize())->toString();
}

void readText (benchmark::State& state, const std::function<juce::String()>& make)
{
    // Built once, outside the timed loop, so only parseExternalXml is timed.
    const auto text = make();
    for (auto _ : state)
        benchmark::DoNotOptimize (solvane::parseExternalXml (text));

    const auto megabytes = (double)text.getNumBytesAsUTF8() / (1024.0 * 1024.0);
    // Google Benchmark turns an iteration-invariant rate into megabytes per second; kInvert flips
    // that into seconds per megabyte.
    state.counters["per_MB"] =
        benchmark::Counter (megabytes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const juce::String root ("<SolvaneOrvinXPreset name=\"Bench\">");
const juce::String rootEnd ("</SolvaneOrvinXPreset>");
const juce::String valueAtTheBound ("<b v=\"" +
                                    juce::String::repeatedString ("a&amp;", (int)solvane::maximumExternalXmlValueBytes / 2) +
                                    "\"/>");

const std::vector<std::pair<const char*, std::function<juce::String()>>> texts{
    {"savedState", savedState},
    {"references/closed", [] { return presetSized (root, "&amp;&#233;&x;", rootEnd); }},
    {"references/closedInValuesAtTheBound", [] { return presetSized (root, valueAtTheBound, rootEnd); }},
    {"references/unclosedInText", [] { return presetSized (root, "&\"", rootEnd); }},
    {"references/unclosedInValue", [] { return presetSized ("<SolvaneOrvinXPreset name=\"", "&\"", "\"/>"); }},
    {"references/oneFarClosing", [] { return presetSized (root, "&\"", ";" + rootEnd); }},
    {"comments/closed", [] { return presetSized (root, "<!--x--> ", rootEnd); }},
    {"comments/unclosedInText", [] { return presetSized (root, " <!--", rootEnd); }},
    {"comments/unclosedInStartTag", [] { return presetSized ("<SolvaneOrvinXPreset ", "<!--b=\"", ""); }},
    {"instructions/closed", [] { return presetSized (root, "<?p?><b/>", rootEnd); }},
    {"instructions/unclosedInStartTag", [] { return presetSized ("<SolvaneOrvinXPreset ", "<?b=\"", ""); }},
    {"cdata/closed", [] { return presetSized (root, "<![CDATA[x]]>", rootEnd); }},
    {"cdata/unclosed", [] { return presetSized (root + "<![CDATA[", "x", rootEnd); }},
    {"closeTags/closed", [] { return presetSized (root, "<b></b>", rootEnd); }},
    {"closeTags/unclosedInsideTheRoot", [] { return presetSized (juce::String::repeatedString ("<a>", 64) + "</a", " ", ""); }},
    {"quotes/closed", [] { return presetSized (root, "<b x=\"1\" y='2'/>", rootEnd); }},
    {"quotes/oneLongValue", [] { return presetSized ("<SolvaneOrvinXPreset name=\"", "a", "\"/>"); }},
    {"quotes/unclosed", [] { return presetSized ("<SolvaneOrvinXPreset name=\"", "a", ""); }},
    {"names/distinctDescending", [] { return descendingNames (presetSizedBytes); }},
};

// A new instance scans the user preset folder; a hostile file there should cost no more than
// reading it.
void constructProcessor (benchmark::State& state, bool withHostileFile)
{
    // A throwaway processor only supplies the folder path. The file is written before the timed
    // loop and deleted after it; the false case writes nothing.
    const auto file = SolvaneOrvinXAudioProcessor().getUserPresetDirectory().getChildFile ("Hostile.tkpreset");
    if (withHostileFile)
        file.replaceWithText (presetSized (root, "&\"", rootEnd));
    for (auto _ : state)
        benchmark::DoNotOptimize (std::make_unique<SolvaneOrvinXAudioProcessor>());
    file.deleteFile();
}

// What the scan at construction can't avoid: reading that file.
void readHostileFile (benchmark::State& state)
{
    const auto file = juce::File::createTempFile (".tkpreset");
    file.replaceWithText (presetSized (root, "&\"", rootEnd));
    for (auto _ : state)
        benchmark::DoNotOptimize (solvane::readBoundedTextFile (file));
    file.deleteFile();
}

[[maybe_unused]] const bool registered = []
{
    for (const auto& [name, make] : texts)
    {
        // Each registered benchmark keeps its own copy of the text builder.
        benchmark::RegisterBenchmark (("externalXml/" + juce::String (name)).toRawUTF8(),
                                      [make = make] (benchmark::State& state) { readText (state, make); })
            ->Unit (benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark ("constructProcessor/hostileFileReadAlone", readHostileFile)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("constructProcessor/emptyPresetFolder", constructProcessor, false)
        ->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("constructProcessor/hostileFileInPresetFolder", constructProcessor, true)
        ->Unit (benchmark::kMillisecond);
    return true;
}();
} // namespace
