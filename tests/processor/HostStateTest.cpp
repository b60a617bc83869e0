/*
 * Tests how the processor saves and restores its host state. getStateInformation writes a root
 * element with six preset-identity attributes, PARAM children and a trailing embedded
 * SolvaneOrvinXPreset, and setStateInformation restores parameters, identity and seed from such
 * blocks. The anonymous-namespace helpers write XML as raw text, wrap it in JUCE's binary state
 * format, and read or set plain parameter values through the value tree state. The tests cover a
 * second instance reproducing the sound, foreign or damaged blocks, repeated attributes and
 * parameters, version-gated migrations, identity lookup, seed handoff to the voices, and saving
 * while another thread applies presets.
 */
#include "PresetTestSupport.h"

#include <atomic>
#include <initializer_list>
#include <thread>
#include <vector>

using namespace presettest;

namespace
{
using Processor = SolvaneOrvinXAudioProcessor;

// One PARAM element held as raw text, so a test can write values such as nan, inf or 1e30 exactly
// as a damaged block would hold them.
struct ParamText
{
    const char* id;
    const char* value;
};

// When the text does not parse, the block stays empty, and the restore then sees an empty block.
juce::MemoryBlock blockFromXml (const juce::String& text)
{
    juce::MemoryBlock block;
    const auto xml = juce::parseXML (text);
    if (xml != nullptr)
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

// Built by string concatenation rather than XmlElement, so tests can write repeated attributes,
// repeated PARAMs and roots with other names. rootAttributes is inserted verbatim, so stateXml("",
// {{"output", "0"}}) gives <SolvaneOrvinXParameters ><PARAM id="output"
// value="0"/></SolvaneOrvinXParameters>.
juce::String stateXml (const juce::String& rootAttributes, std::initializer_list<ParamText> params,
                       const juce::String& children = {}, const juce::String& rootTag = "SolvaneOrvinXParameters")
{
    auto text = "<" + rootTag + " " + rootAttributes + ">";
    for (const auto& p : params)
        text << "<PARAM id=\"" << p.id << "\" value=\"" << p.value << "\"/>";
    return text + children + "</" + rootTag + ">";
}

void restore (Processor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int)block.getSize());
}

float rawValue (Processor& processor, const juce::String& id)
{
    // JUCE's raw parameter value is the plain, denormalised value, so expectations are in each
    // parameter's own units.
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

void setPlain (Processor& processor, const juce::String& id, float plain)
{
    auto* p = processor.getValueTreeState().getParameter (id);
    // setValueNotifyingHost takes a normalised value, so the plain value is converted to 0..1
    // first.
    p->setValueNotifyingHost (p->convertTo0to1 (plain));
}

} // namespace

TEST (HostState, SaveThenRestoreGivesASecondInstanceTheSameSound)
{
    Processor original;
    juce::Random random (4242);
    auto record = makeScatteredPreset (random);
    record.name = "Night Choir";
    record.category = "Pads";
    // 987654321987 is larger than 2^32 (4294967296), so this seed only survives if it is saved and
    // restored at full 64-bit width.
    record.seed = 987654321987LL;
    original.applyPresetData (record);
    setPlain (original, "performanceMode", 2.0f);
    setPlain (original, "orvinBodyWood", 0.9f);
    setPlain (original, "infinite", 1.0f);

    juce::MemoryBlock block;
    original.getStateInformation (block);
    // The embedded sound goes into the saved copy only; the live value tree never gains that
    // child.
    EXPECT_EQ (original.getValueTreeState().state.getChildWithName ("SolvaneOrvinXPreset").isValid(), false)
        << "saving must leave the live tree alone";

    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int)block.getSize());
    ASSERT_NE (xml, nullptr);
    const char* attributes[] = {"currentPresetName",  "currentPresetCategory", "currentPresetIsFactory",
                                "currentPresetIndex", "presetStateVersion",    "matrixTargetSchemaVersion"};
    // Exactly six root attributes, in this order; adding or reordering an attribute fails here.
    ASSERT_EQ (xml->getNumAttributes(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (xml->getAttributeName (i), juce::String (attributes[i]));
    EXPECT_EQ (xml->getStringAttribute ("currentPresetName"), "Night Choir");
    EXPECT_EQ (xml->getIntAttribute ("presetStateVersion"), 3);
    // The embedded sound must be the last child, after every PARAM element.
    auto* last = xml->getChildElement (xml->getNumChildElements() - 1);
    ASSERT_NE (last, nullptr);
    EXPECT_TRUE (last->hasTagName ("SolvaneOrvinXPreset"));
    EXPECT_EQ (last->getStringAttribute ("seed"), "987654321987");

    Processor restored;
    restore (restored, block);

    // Restoring forces the legacy infinite switch off (see the migration rows), so the original's
    // value is cleared before all parameters are compared.
    setPlain (original, "infinite", 0.0f);
    const Snapshot expected (original), actual (restored);
    EXPECT_EQ (actual.name, "Night Choir");
    EXPECT_EQ (actual.category, "Pads");
    EXPECT_EQ (actual.seed, 987654321987LL);
    EXPECT_EQ (actual.index, expected.index);
    EXPECT_EQ (actual.isFactory, expected.isFactory);
    for (size_t i = 0; i < expected.parameters.size(); ++i)
        EXPECT_FLOAT_EQ (actual.parameters[i], expected.parameters[i])
            << dynamic_cast<juce::RangedAudioParameter*> (restored.getParameters()[(int)i])->paramID;
    // The restored live tree must not keep the embedded child either, or its next save would hold
    // two.
    EXPECT_FALSE (restored.getValueTreeState().state.getChildWithName ("SolvaneOrvinXPreset").isValid());
}

TEST (HostState, ForeignOrEmptyBlocksChangeNothing)
{
    // The right root, but stored as plain text rather than in the binary wrapper, so it must be
    // rejected like the others.
    const auto rightRoot = stateXml ("currentPresetName=\"Intruder\"", {{"output", "0"}, {"mainAir", "0.9"}});
    // The embedded NUL also counts, since sizeof includes the terminator.
    const char garbage[] = "\x01\x02\x03 not a state block at all";
    // A lead byte of a three-byte sequence just before the end: the parser must never see it.
    const char notUtf8[] = "<SolvaneOrvinXParameters><PARAM id=\"mainAir\" value=\"0.9\"/>\xe0";

    const std::pair<const char*, juce::MemoryBlock> blocks[] = {
        {"empty", {}},
        {"garbage", juce::MemoryBlock (garbage, sizeof (garbage))},
        {"plain XML text", juce::MemoryBlock (rightRoot.toRawUTF8(), rightRoot.getNumBytesAsUTF8())},
        {"another plug-in", blockFromXml (stateXml ("", {{"output", "0"}}, {}, "OtherSynthState"))},
        {"a root named ours but for case", blockFromXml (stateXml ("", {{"output", "0"}}, {}, "SolvaneOrvinxParameters"))},
        {"text that is not UTF-8", blockAroundBytes (notUtf8, sizeof (notUtf8) - 1)},
    };

    for (const auto& [description, block] : blocks)
    {
        SCOPED_TRACE (description);
        Processor processor;
        // mainAir is moved off its default first, so a restore that reset parameters to their
        // defaults would also show as a change.
        setPlain (processor, "mainAir", 0.3f);
        const Snapshot before (processor);
        restore (processor, block);
        EXPECT_TRUE (Snapshot (processor) == before);
    }

    Processor processor;
    const Snapshot before (processor);
    // A null pointer with size zero must be a no-op too.
    processor.setStateInformation (nullptr, 0);
    EXPECT_TRUE (Snapshot (processor) == before);
}

// A damaged block that repeats an attribute restores its first value, and the state saved
// afterwards holds that same value, so the host's next save does not change the sound.
TEST (HostState, ARepeatedAttributeRestoresAndSavesItsFirstValue)
{
    // The second PARAM repeats its id, so only its first id, mainAir, receives 0.5 and output
    // keeps its value.
    const auto block = blockFromXml ("<SolvaneOrvinXParameters presetStateVersion=\"3\" matrixTargetSchemaVersion=\"2\""
                                     " currentPresetName=\"First\" currentPresetName=\"Second\">"
                                     "<PARAM id=\"orvinBodyWarp\" value=\"0.25\" value=\"0.75\"/>"
                                     "<PARAM id=\"mainAir\" id=\"output\" value=\"0.5\"/>"
                                     "</SolvaneOrvinXParameters>");
    // Confirms the duplicated attributes parsed; otherwise the block would be empty and every
    // check below would only test a no-op restore.
    ASSERT_FALSE (block.isEmpty());

    Processor damaged;
    restore (damaged, block);
    EXPECT_FLOAT_EQ (rawValue (damaged, "orvinBodyWarp"), 0.25f);
    EXPECT_FLOAT_EQ (rawValue (damaged, "mainAir"), 0.5f);
    EXPECT_EQ (damaged.getCurrentPresetName(), "First");

    juce::MemoryBlock saved;
    damaged.getStateInformation (saved);
    const Snapshot expected (damaged);
    // Restoring its own save into the same instance must change nothing, so the saved state is a
    // fixed point.
    restore (damaged, saved);
    EXPECT_TRUE (Snapshot (damaged) == expected) << "restoring the state just saved changed the sound";

    Processor second;
    restore (second, saved);
    EXPECT_FLOAT_EQ (rawValue (second, "orvinBodyWarp"), 0.25f);
    EXPECT_FLOAT_EQ (rawValue (second, "mainAir"), 0.5f);
    EXPECT_EQ (second.getCurrentPresetName(), "First");
}

// A parameter given twice restores as if given once with the last value, and the state saved then
// holds it once.
TEST (HostState, AParameterGivenTwiceIsSavedOnceWithTheValueThatPlays)
{
    // No matrixTargetSchemaVersion and presetStateVersion 2 select the older migrations. The last
    // value of each parameter (150 and 0.5) is the one migrated, giving 149 and 0.731.
    const auto block = blockFromXml (stateXml (
        "presetStateVersion=\"2\"", {{"matrix1Target", "10"}, {"output", "0.9"}, {"matrix1Target", "150"}, {"output", "0.5"}}));
    Processor processor;
    restore (processor, block);
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int)saved.getSize());
    ASSERT_NE (xml, nullptr);
    for (const auto& [id, value] : {std::pair ("matrix1Target", 149.0f), std::pair ("output", 0.731f)})
    {
        SCOPED_TRACE (id);
        // Counts matching PARAM elements: the duplicates must collapse into a single element that
        // holds the migrated value.
        int elements = 0;
        for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
            if (child->getStringAttribute ("id") == id)
            {
                ++elements;
                EXPECT_NEAR (child->getDoubleAttribute ("value"), value, 0.001);
            }
        EXPECT_EQ (elements, 1);
    }
}

// A damaged block that embeds two sounds: the first names the current preset, and neither
// stays in the parameter state to be saved ahead of the sound the next save appends.
TEST (HostState, ASecondEmbeddedSoundStaysOutOfTheState)
{
    const auto block = blockFromXml (stateXml ("presetStateVersion=\"3\" matrixTargetSchemaVersion=\"2\"", {{"mainAir", "0.4"}},
                                               "<SolvaneOrvinXPreset name=\"First\" category=\"Pads\" seed=\"11\"/>"
                                               "<SolvaneOrvinXPreset name=\"Second\" category=\"Keys\" seed=\"22\"/>"));
    Processor processor;
    restore (processor, block);
    EXPECT_EQ (processor.getCurrentPresetName(), "First");
    EXPECT_EQ (processor.captureCurrentPresetData().seed, 11);
    EXPECT_FALSE (processor.getValueTreeState().state.getChildWithName ("SolvaneOrvinXPreset").isValid());

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    Processor second;
    restore (second, saved);
    EXPECT_EQ (second.getCurrentPresetName(), "First");
    EXPECT_EQ (second.getCurrentPresetCategory(), "Pads");
    EXPECT_EQ (second.captureCurrentPresetData().seed, 11);
}

TEST (HostState, RestoresAndMigratesHandWrittenBlocks)
{
    struct Expected
    {
        const char* id;
        float value;
    };
    struct Row
    {
        const char* description;
        juce::String xml;
        std::vector<Expected> expected;
    };

    constexpr auto step = 0.001f; // the output level snaps to its step
    // Worked cases: an older output of 0 becomes 12/39 and 1.0 stays 1, while version 3 keeps
    // 0.727 as written. Under the older target schema, 127 is retired (the target becomes 0 and
    // its slot is disabled), 128 shifts down to 127 and 250 ends at 206. Half-way values round to
    // even before the shift: 126.5 gives 126, and 127.5 gives 128, then 127.
    const Row rows[] = {
        {"older output 0 dB", stateXml ("", {{"output", "0.72727272"}}), {{"output", 36.0f / 39.0f}}},
        {"older output top", stateXml ("", {{"output", "1.0"}}), {{"output", 1.0f}}},
        {"older output silent", stateXml ("", {{"output", "0"}}), {{"output", 12.0f / 39.0f}}},
        {"current output", stateXml ("presetStateVersion=\"3\"", {{"output", "0.727"}}), {{"output", 0.727f}}},
        {"older retired target",
         stateXml ("", {{"matrix2Target", "127"}, {"matrix2Enabled", "1"}, {"matrix3Target", "128"}, {"matrix4Target", "250"}}),
         {{"matrix2Target", 0}, {"matrix2Enabled", 0}, {"matrix3Target", 127}, {"matrix4Target", 206}}},
        {"older target half way rounds to even",
         stateXml ("",
                   {{"matrix5Target", "126.5"}, {"matrix5Enabled", "1"}, {"matrix6Target", "127.5"}, {"matrix6Enabled", "1"}}),
         {{"matrix5Target", 126}, {"matrix5Enabled", 1}, {"matrix6Target", 127}, {"matrix6Enabled", 1}}},
        {"current targets",
         stateXml ("matrixTargetSchemaVersion=\"2\"",
                   {{"matrix2Target", "127"}, {"matrix2Enabled", "1"}, {"matrix3Target", "128"}}),
         {{"matrix2Target", 127}, {"matrix2Enabled", 1}, {"matrix3Target", 128}}},
        {"missing source switch",
         stateXml ("", {{"lfo1Enabled", "0"}}),
         {{"lfo1Enabled", 0}, {"lfo2Enabled", 1}, {"modEnv4Enabled", 1}}},
        {"missing slot switch, active slot",
         stateXml ("", {{"matrix7Source", "10"}, {"matrix7Target", "5"}, {"matrix7Amount", "0.4"}}),
         {{"matrix7Enabled", 1}}},
        {"missing slot switch, silent slot",
         stateXml ("", {{"matrix7Source", "10"}, {"matrix7Target", "5"}, {"matrix7Amount", "0"}, {"matrix8Enabled", "1"}}),
         {{"matrix7Enabled", 0}, {"matrix8Enabled", 1}}},
        {"legacy switches forced off",
         stateXml ("", {{"infinite", "1"}, {"breathe", "1"}, {"cpuSaver", "1"}}),
         {{"infinite", 0}, {"breathe", 0}, {"cpuSaver", 1}}},
        {"non-finite values",
         stateXml ("presetStateVersion=\"3\"",
                   {{"mainDynamics", "nan"}, {"output", "inf"}, {"filter1Cutoff", "-inf"}, {"matrix1Target", "nan"}}),
         {{"mainDynamics", 0.58f}, {"output", 0.846f}, {"filter1Cutoff", 10000}, {"matrix1Target", 0}}},
        {"non-finite older output", stateXml ("", {{"output", "nan"}}), {{"output", 0.846f}}},
        {"values beyond their range",
         stateXml ("presetStateVersion=\"3\"", {{"mainAir", "1e30"}, {"filter1Cutoff", "-1e300"}, {"mainDynamics", "1e300"}}),
         {{"mainAir", 1.0f}, {"filter1Cutoff", 20.0f}, {"mainDynamics", 1.0f}}},
        // The parameter state plays the last element that names a parameter: the migrations read it.
        {"older target given twice alike",
         stateXml ("", {{"matrix1Target", "150"}, {"matrix1Target", "150"}}),
         {{"matrix1Target", 149}}},
        {"older target given twice, the last beyond the retired row",
         stateXml ("", {{"matrix1Target", "10"}, {"matrix1Target", "150"}}),
         {{"matrix1Target", 149}}},
        {"older target given twice, the first beyond it",
         stateXml ("", {{"matrix1Target", "150"}, {"matrix1Target", "10"}}),
         {{"matrix1Target", 10}}},
        {"older output given twice alike",
         stateXml ("presetStateVersion=\"2\"", {{"output", "0.5"}, {"output", "0.5"}}),
         {{"output", 0.731f}}},
        {"older output given twice",
         stateXml ("presetStateVersion=\"2\"", {{"output", "0.9"}, {"output", "0.5"}}),
         {{"output", 0.731f}}},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.description);
        Processor processor;
        // Four parameters are moved off their starting values, so rows that omit them show whether
        // restore fills them in: lfo2Enabled and modEnv4Enabled come back 1, while a missing
        // matrix7Enabled follows the slot's amount, 0.4 giving 1 and 0 giving 0.
        setPlain (processor, "lfo2Enabled", 0.0f);
        setPlain (processor, "modEnv4Enabled", 0.0f);
        // With 0.1 set here, the nan row proves mainDynamics falls back to 0.58 rather than
        // keeping its previous value.
        setPlain (processor, "mainDynamics", 0.1f);
        setPlain (processor, "matrix8Enabled", 0.0f);
        restore (processor, blockFromXml (row.xml));

        for (const auto& [id, value] : row.expected)
            EXPECT_NEAR (rawValue (processor, id), value, step) << id;

        // Eight rendered blocks after a note check that every migrated, clamped or non-finite row
        // plays only finite samples.
        processor.prepareToPlay (44100.0, 128);
        juce::AudioBuffer<float> buffer (2, 128);
        for (int block = 0; block < 8; ++block)
        {
            juce::MidiBuffer midi;
            if (block == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.9f), 0);
            processor.processBlock (buffer, midi);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
        }
    }
}

TEST (HostState, RestoresTheCurrentPresetIdentity)
{
    struct Row
    {
        const char* description;
        juce::String xml;
        const char* name;
        const char* category;
        bool isFactory;
        int index;
        std::int64_t seed;
    };

    // The seed is set before restore, so each row shows whether the block replaces it (embedded
    // rows) or keeps it (attribute-only rows).
    constexpr std::int64_t seedBefore = 31337;

    const auto embedded = [] (const char* attributes) { return juce::String ("<SolvaneOrvinXPreset ") + attributes + "/>"; };
    // The embedded sound supplies name, category and seed, but isFactory still follows the root
    // attribute, as the first row shows. A missing category becomes "User", and indices of 9999 or
    // below -1 both end as -1.
    const Row rows[] = {
        {"embedded sound wins over attributes",
         stateXml ("currentPresetName=\"Attr\" currentPresetCategory=\"Keys\" currentPresetIsFactory=\"1\"", {},
                   embedded ("name=\"Embedded\" category=\"Bows\" seed=\"42\"")),
         "Embedded", "Bows", true, -1, 42},
        {"embedded sound without category", stateXml ("", {}, embedded ("name=\"Loose\" seed=\"0\"")), "Loose", "User", false, -1,
         0},
        {"attributes only keep the seed", stateXml ("currentPresetName=\"Attr\" currentPresetCategory=\"Keys\"", {}), "Attr",
         "Keys", false, -1, seedBefore},
        {"unknown index with a name is looked up",
         stateXml ("currentPresetName=\"No Such Sound\" currentPresetIndex=\"9999\"", {}), "No Such Sound", "Leads", false, -1,
         seedBefore},
        {"no index and an empty name", stateXml ("currentPresetName=\"\" currentPresetIndex=\"-1\"", {}), "", "Leads", false, -1,
         seedBefore},
        {"index below -1", stateXml ("currentPresetName=\"\" currentPresetIndex=\"-7\"", {}), "", "Leads", false, -1, seedBefore},
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.description);
        Processor processor;
        Preset before;
        before.seed = seedBefore;
        // A default record with only the seed changed.
        processor.applyPresetData (before);
        restore (processor, blockFromXml (row.xml));

        EXPECT_EQ (processor.getCurrentPresetName(), juce::String (row.name));
        EXPECT_EQ (processor.getCurrentPresetCategory(), juce::String (row.category));
        EXPECT_EQ (processor.isCurrentPresetFactory(), row.isFactory);
        EXPECT_EQ (processor.getCurrentPresetIndex(), row.index);
        EXPECT_EQ (processor.captureCurrentPresetData().seed, row.seed);
        // In no row does the embedded child stay in the live tree after restore.
        EXPECT_FALSE (processor.getValueTreeState().state.getChildWithName ("SolvaneOrvinXPreset").isValid());
    }

    // A listed index stays as it is, whatever preset now stands there.
    Processor processor;
    const auto listed = processor.getBuiltInFactoryPresetCount();
    if (listed > 0)
    {
        restore (processor, blockFromXml (stateXml ("currentPresetName=\"Renamed\" currentPresetIndex=\"" +
                                                        juce::String (listed - 1) + "\" currentPresetIsFactory=\"1\"",
                                                    {})));
        EXPECT_EQ (processor.getCurrentPresetIndex(), listed - 1);
    }

    // An unknown index is looked up by name: in the stored category for a factory preset,
    // among "User" otherwise (no factory preset is filed there).
    constexpr int probeIndex = 5;
    if (listed > probeIndex)
    {
        const auto probe = processor.getPresetData (probeIndex);
        const auto lookUp = [&] (bool isFactory)
        {
            juce::XmlElement root ("SolvaneOrvinXParameters");
            root.setAttribute ("currentPresetName", probe.name);
            root.setAttribute ("currentPresetCategory", probe.category);
            root.setAttribute ("currentPresetIsFactory", isFactory);
            root.setAttribute ("currentPresetIndex", 9999);
            juce::MemoryBlock block;
            juce::AudioProcessor::copyXmlToBinary (root, block);
            restore (processor, block);
            return processor.getCurrentPresetIndex();
        };
        // As a factory preset, the name is found in its stored category at probe index 5. As a
        // user sound the lookup runs among "User", where the probe is not filed, so the index is
        // -1.
        EXPECT_EQ (lookUp (true), probeIndex);
        EXPECT_EQ (lookUp (false), -1);
        // The last restore, with isFactory false, leaves the current preset non-factory.
        EXPECT_FALSE (processor.isCurrentPresetFactory());
    }
}

TEST (HostState, RestoreHandsTheEmbeddedSeedToTheVoices)
{
    Preset record;
    record.seed = 7;
    Processor saved;
    saved.applyPresetData (record);
    juce::MemoryBlock block;
    saved.getStateInformation (block);

    // Same sound under another seed, then restored: it must play as the saved instance.
    record.seed = 2;
    Processor restored;
    restored.applyPresetData (record);
    // The restore must replace seed 2 with the block's embedded seed 7.
    restore (restored, block);
    EXPECT_EQ (restored.captureCurrentPresetData().seed, 7);

    const auto expected = renderTwoNotes (saved);
    // Renders are compared only when the saved instance actually sounds, since two silent renders
    // would match anyway.
    if (isSounding (expected))
    {
        EXPECT_EQ (renderTwoNotes (restored), expected);
    }
}

TEST (HostState, SavingWhileAPresetIsAppliedSeesOneWholeIdentity)
{
    Processor processor;
    Preset first, second;
    // The two records differ in name, category and seed, so a save that mixes fields from both
    // fails one of the checks below.
    first.name = "First Light Over The Long Water";
    first.category = "Pads";
    first.seed = 11;
    second.name = "Second";
    second.category = "Keys";
    second.seed = 22;

    processor.applyPresetData (second);
    std::atomic<bool> done{false};
    // The applier switches between the two records 200 times while this thread keeps saving. The
    // loop ends only once the applier is done and at least one save has been made.
    std::thread applier (
        [&]
        {
            for (int i = 0; i < 200; ++i)
                processor.applyPresetData (i % 2 == 0 ? first : second);
            done = true;
        });

    int saves = 0;
    while (!done || saves == 0)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        ++saves;
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int)block.getSize());
        ASSERT_NE (xml, nullptr);
        const auto name = xml->getStringAttribute ("currentPresetName");
        const auto* embedded = xml->getChildByName ("SolvaneOrvinXPreset");
        ASSERT_NE (embedded, nullptr);

        // The root's name picks the record that every other saved field must match.
        const auto& expected = name == first.name ? first : second;
        EXPECT_EQ (name, expected.name);
        EXPECT_EQ (xml->getStringAttribute ("currentPresetCategory"), expected.category);
        EXPECT_EQ (embedded->getStringAttribute ("name"), expected.name);
        EXPECT_EQ (embedded->getStringAttribute ("seed"), juce::String (expected.seed));
    }
    applier.join();
}
