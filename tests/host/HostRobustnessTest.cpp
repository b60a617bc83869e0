#include "HostFixture.h"
#include "OutsideInputForms.h"
#include "ScopedLocale.h"

#include <cmath>

using hosttest::HostedPlugin;

namespace
{
constexpr int ownParameterCount = 385;
constexpr int performanceModeIndex = 106;
constexpr int softClipIndex = 108;

// With the voices' soft clip on, the voice sum stays within 1.2228615 and the effects
// chain's limiter within 1.2; the output level adds at most +3 dB on top.
constexpr float designPeakBound = 1.2228615f * 1.4125376f + 1.0e-4f;

// Restores what the first instance saved into the second, which takes the same parameters, and
// gives the plug-in's element of the state the second saves then.
std::unique_ptr<juce::XmlElement> restoredAndSavedAgain (juce::AudioPluginInstance& first, juce::AudioPluginInstance& second,
                                                         const juce::MemoryBlock& saved)
{
    second.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    for (int i = 0; i < ownParameterCount; ++i)
        EXPECT_EQ (second.getParameters()[i]->getValue(), first.getParameters()[i]->getValue()) << i;
    juce::MemoryBlock savedAgain;
    second.getStateInformation (savedAgain);
    return hosttest::pluginStateXml (savedAgain);
}

struct RenderCheck
{
    bool finite = true;
    float peak = 0.0f;

    void take (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            const auto* samples = buffer.getReadPointer (channel);
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                if (!std::isfinite (samples[i]))
                    finite = false;
                else
                    peak = std::max (peak, std::abs (samples[i]));
            }
        }
    }
};

juce::MidiBuffer stormMidi (juce::Random& random, int blockSize, bool withNotes)
{
    juce::MidiBuffer midi;
    const int events = withNotes ? 1 + random.nextInt (12) : 0;
    for (int i = 0; i < events; ++i)
    {
        const auto position = random.nextInt (blockSize);
        const auto channel = 1 + random.nextInt (16);
        switch (random.nextInt (8))
        {
            case 0:
            case 1:
            case 2:
                midi.addEvent (juce::MidiMessage::noteOn (channel, 24 + random.nextInt (84), 0.05f + 0.95f * random.nextFloat()),
                               position);
                break;
            case 3:
                midi.addEvent (juce::MidiMessage::noteOff (channel, 24 + random.nextInt (84)), position);
                break;
            case 4:
                midi.addEvent (juce::MidiMessage::controllerEvent (channel, 64, random.nextBool() ? 127 : 0), position);
                break;
            case 5:
                midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), position);
                break;
            case 6:
                midi.addEvent (juce::MidiMessage::controllerEvent (channel, 1, random.nextInt (128)), position);
                break;
            default:
            {
                const juce::uint8 payload[] = {0x7e, 0x7f, 0x09, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
                midi.addEvent (juce::MidiMessage::createSysExMessage (payload, static_cast<int> (sizeof (payload))), position);
            }
        }
    }
    return midi;
}

juce::MidiBuffer everythingOff()
{
    juce::MidiBuffer midi;
    for (int channel = 1; channel <= 16; ++channel)
    {
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, 64, 0), 0);
        midi.addEvent (juce::MidiMessage::allNotesOff (channel), 0);
    }
    return midi;
}

void automateEverything (juce::AudioPluginInstance& plugin, juce::Random& random, bool includeSoftClip)
{
    auto& parameters = plugin.getParameters();
    for (int i = 0; i < ownParameterCount; ++i)
        if (includeSoftClip || i != softClipIndex)
            parameters[i]->setValue (random.nextFloat());
    if (!includeSoftClip)
        parameters[softClipIndex]->setValue (1.0f);
}

// Plays `blocks` blocks of stereo audio with a burst of MIDI every `notesEvery` blocks.
RenderCheck play (juce::AudioPluginInstance& plugin, int blockSize, int blocks, juce::Random& random, int notesEvery)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    RenderCheck check;
    for (int block = 0; block < blocks; ++block)
    {
        auto midi = block % notesEvery == 0 ? stormMidi (random, blockSize, true) : juce::MidiBuffer{};
        buffer.clear();
        plugin.processBlock (buffer, midi);
        check.take (buffer);
    }
    return check;
}

int blockSizeFor (juce::Random& random, int blockSize)
{
    return blockSize > 0 ? blockSize : 1 + random.nextInt (1500);
}

bool setOutputChannels (juce::AudioPluginInstance& plugin, int channels)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    return plugin.setBusesLayout (layout);
}
} // namespace

// Every host rate with every block size (0 = a new random size each block), stereo and
// mono, through prepare/release cycles: finite output within the design bound.
class HostRatesAndBlocks : public ::testing::TestWithParam<std::tuple<double, int>>
{
};

TEST_P (HostRatesAndBlocks, PlaysFiniteBoundedAudio)
{
    const auto [sampleRate, blockSize] = GetParam();
    auto plugin = HostedPlugin::instantiate (sampleRate, std::max (blockSize, 1500));
    ASSERT_NE (plugin, nullptr);
    juce::Random random (static_cast<juce::int64> (sampleRate) + blockSize);

    for (const int channels : {2, 1})
    {
        SCOPED_TRACE (channels);
        ASSERT_TRUE (setOutputChannels (*plugin, channels));
        plugin->prepareToPlay (sampleRate, std::max (blockSize, 1500));

        RenderCheck check;
        const auto totalSamples = static_cast<int> (sampleRate * 0.3);
        juce::AudioBuffer<float> buffer (channels, std::max (blockSize, 1500));
        for (int done = 0, block = 0; done < totalSamples; ++block)
        {
            const auto size = blockSizeFor (random, blockSize);
            buffer.setSize (channels, size, false, false, true);
            buffer.clear();
            auto midi = block == 0 || random.nextInt (8) == 0 ? stormMidi (random, size, true) : juce::MidiBuffer{};
            plugin->processBlock (buffer, midi);
            check.take (buffer);
            done += size;
        }
        plugin->releaseResources();

        EXPECT_TRUE (check.finite);
        EXPECT_LE (check.peak, designPeakBound);
    }
}

INSTANTIATE_TEST_SUITE_P (Host, HostRatesAndBlocks,
                          ::testing::Combine (::testing::Values (22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0),
                                              ::testing::Values (1, 7, 64, 512, 4096, 0)));

// Note storms beyond the voice cap, pedal storms, pitch sweeps and SysEx while every
// parameter (the performance mode included) is automated at random.
TEST (HostStorm, DenseMidiWithRandomAutomation)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    auto plugin = HostedPlugin::instantiate (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (sampleRate, blockSize);

    juce::Random random (4242);
    RenderCheck check;
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int block = 0; block < 600; ++block)
    {
        if (block % 10 == 0)
            automateEverything (*plugin, random, false);
        if (block % 50 == 25)
            plugin->getParameters()[performanceModeIndex]->setValue (random.nextFloat());

        auto midi = stormMidi (random, blockSize, true);
        if (block % 97 == 50)
            midi.addEvent (juce::MidiMessage::allSoundOff (1 + random.nextInt (16)), random.nextInt (blockSize));
        if (block % 89 == 44)
            midi.addEvent (juce::MidiMessage::allNotesOff (1 + random.nextInt (16)), random.nextInt (blockSize));
        for (int i = 0; i < 64; i += 8)
            midi.addEvent (juce::MidiMessage::noteOn (1 + (i / 8), 30 + (block + i) % 70, 0.9f), i);

        buffer.clear();
        plugin->processBlock (buffer, midi);
        check.take (buffer);
    }
    EXPECT_TRUE (check.finite);
    EXPECT_LE (check.peak, designPeakBound);

    // The soft clip may go off too; then only finiteness is promised.
    RenderCheck unclipped;
    for (int block = 0; block < 100; ++block)
    {
        if (block % 10 == 0)
            automateEverything (*plugin, random, true);
        auto midi = stormMidi (random, blockSize, true);
        buffer.clear();
        plugin->processBlock (buffer, midi);
        unclipped.take (buffer);
    }
    EXPECT_TRUE (unclipped.finite);
}

// After every note ends, the voices and the effect tails die out to digital silence.
TEST (HostStorm, SilenceAfterNotesEndAndTailsDie)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 4096;
    auto plugin = HostedPlugin::instantiate (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (99);
    for (int block = 0; block < 20; ++block)
    {
        auto midi = stormMidi (random, blockSize, true);
        buffer.clear();
        plugin->processBlock (buffer, midi);
    }

    auto off = everythingOff();
    buffer.clear();
    plugin->processBlock (buffer, off);

    const int maximumBlocks = static_cast<int> (120.0 * sampleRate / blockSize);
    int silentBlocks = 0;
    for (int block = 0; block < maximumBlocks && silentBlocks < 8; ++block)
    {
        juce::MidiBuffer none;
        buffer.clear();
        plugin->processBlock (buffer, none);
        ASSERT_TRUE (hosttest::allFinite (buffer));
        silentBlocks = buffer.getMagnitude (0, blockSize) < 1.0e-6f ? silentBlocks + 1 : 0;
    }
    EXPECT_EQ (silentBlocks, 8);
}

TEST (HostStateRobustness, StateSavedMidNoteRestoresIntoANewInstance)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    auto first = HostedPlugin::instantiate (sampleRate, blockSize);
    ASSERT_NE (first, nullptr);
    first->prepareToPlay (sampleRate, blockSize);

    juce::Random random (7);
    automateEverything (*first, random, false);
    juce::AudioBuffer<float> buffer (2, blockSize);
    auto notes = stormMidi (random, blockSize, true);
    first->processBlock (buffer, notes);

    juce::MemoryBlock state;
    first->getStateInformation (state);

    auto second = HostedPlugin::instantiate (sampleRate, blockSize);
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    second->prepareToPlay (sampleRate, blockSize);

    // The host's own view holds what it sent while the plug-in snapped those values to
    // legal ones, so compare what the instances themselves store.
    juce::MemoryBlock restored;
    second->getStateInformation (restored);
    const auto saved = hosttest::pluginStateXml (state);
    const auto again = hosttest::pluginStateXml (restored);
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getStringAttribute ("currentPresetName"), saved->getStringAttribute ("currentPresetName"));
    int compared = 0;
    for (auto* parameter : saved->getChildWithTagNameIterator ("PARAM"))
    {
        const auto id = parameter->getStringAttribute ("id");
        auto* match = again->getChildByAttribute ("id", id);
        ASSERT_NE (match, nullptr) << id;
        // Restoring turns the two inactive legacy switches off on purpose.
        const auto value = id == "infinite" || id == "breathe" ? 0.0 : parameter->getDoubleAttribute ("value");
        EXPECT_NEAR (match->getDoubleAttribute ("value"), value, 1.0e-5 * std::max (1.0, std::abs (value))) << id;
        ++compared;
    }
    EXPECT_EQ (compared, ownParameterCount);

    EXPECT_TRUE (play (*second, blockSize, 50, random, 50).finite);
}

// Blocks that are not this plug-in's state leave the instance as it was; damaged ones
// never crash it and never leave it producing non-finite audio.
TEST (HostStateRobustness, DamagedAndForeignStateBlocks)
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512;
    auto plugin = HostedPlugin::instantiate (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock good;
    plugin->getStateInformation (good);
    ASSERT_GT (good.getSize(), 16u);

    std::vector<float> before;
    for (int i = 0; i < ownParameterCount; ++i)
        before.push_back (plugin->getParameters()[i]->getValue());

    const auto expectUnchanged = [&] (const char* what)
    {
        for (int i = 0; i < ownParameterCount; ++i)
            EXPECT_FLOAT_EQ (plugin->getParameters()[i]->getValue(), before[static_cast<size_t> (i)]) << what << " " << i;
    };

    const auto deliver = [&] (const juce::MemoryBlock& componentBytes)
    {
        const auto wrapped = hosttest::withComponentState (componentBytes);
        plugin->setStateInformation (wrapped.getData(), static_cast<int> (wrapped.getSize()));
    };

    deliver ({});
    expectUnchanged ("empty");

    juce::MemoryBlock foreign;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SomeOtherSynth"), foreign);
    deliver (foreign);
    expectUnchanged ("foreign");

    const juce::String text ("not a state at all");
    deliver (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    expectUnchanged ("text");

    // Entities that expand without bound, nesting deeper than a thread's stack holds, a megabyte
    // of references whose end JUCE's parser would search the rest of the text for, attributes that
    // JUCE's tree would decode into blocks of any size they declare (a negative one throws), and
    // a block larger than any the plug-in reads (4 MB).
    const juce::String root ("SolvaneOrvinXParameters");
    constexpr int largestInput = 4 * 1024 * 1024;
    const std::pair<const char*, juce::String> hostile[]{
        {"entities", "<!DOCTYPE x [ <!ENTITY l0 \"lol\"> <!ENTITY l1 \"" + juce::String::repeatedString ("&l0;", 10) + "\"> ]><" +
                         root + " currentPresetName=\"&l1;\"/>"},
        {"nesting", "<" + root + ">" + juce::String::repeatedString ("<a>", 40000) + "</" + root + ">"},
        {"unended references", "<" + root + ">" + juce::String::repeatedString ("&\"", 1 << 19) + "</" + root + ">"},
        {"decoded blocks", "<" + root + " base64:a=\"2000000000.\" base64:b=\"-1.\"/>"},
        {"beyond the bound", "<" + root + " currentPresetName=\"" + juce::String::repeatedString ("a", largestInput) + "\"/>"},
    };
    for (const auto& [what, xml] : hostile)
    {
        juce::MemoryOutputStream block;
        block.writeInt (0x21324356);
        block.writeInt (static_cast<int> (xml.getNumBytesAsUTF8() + 1));
        block.writeString (xml);
        deliver (block.getMemoryBlock());
        expectUnchanged (what);
    }

    const auto original = hosttest::componentState (good);
    ASSERT_GT (original.getSize(), 16u);
    juce::Random random (11);
    for (int trial = 0; trial < 40; ++trial)
    {
        juce::MemoryBlock damaged (original);
        if (trial % 2 == 0)
            damaged.setSize (static_cast<size_t> (random.nextInt (static_cast<int> (original.getSize()))));
        else
            for (int flips = 0; flips < 8; ++flips)
                static_cast<char*> (damaged.getData())[random.nextInt (static_cast<int> (damaged.getSize()))] ^=
                    static_cast<char> (1 + random.nextInt (255));
        deliver (damaged);
    }

    plugin->prepareToPlay (sampleRate, blockSize);
    EXPECT_TRUE (play (*plugin, blockSize, 40, random, 40).finite);
}

// A state whose values are out of range or not numbers at all still restores to a
// playable sound: nothing non-finite reaches a parameter.
// A state from a newer version, holding what this one doesn't know: a value written plainly that
// the plug-in writes with references, past the length its reader takes back. The bundle takes the
// state, and the state it then saves restores whole into another instance.
TEST (HostStateRobustness, AStateHoldingWhatThePluginDoesNotKnowSavesAStateThatRestoresWhole)
{
    auto first = HostedPlugin::instantiate (44100.0, 512);
    auto second = HostedPlugin::instantiate (44100.0, 512);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    const auto longValue = juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 8193);
    const auto text = "<SolvaneOrvinXParameters currentPresetName=\"From A Newer Version\" long=\"" + longValue +
                      "\" keep=\"1\"><PARAM id=\"mainAir\" value=\"0.25\"/></SolvaneOrvinXParameters>";
    // Written plainly: JUCE's writer would write each accented letter as a reference.
    const auto delivered = hosttest::withComponentState (testsupport::blockAroundBytes (text));
    first->setStateInformation (delivered.getData(), static_cast<int> (delivered.getSize()));

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    const auto savedXml = hosttest::pluginStateXml (saved);
    ASSERT_NE (savedXml, nullptr);
    EXPECT_EQ (savedXml->getStringAttribute ("currentPresetName"), "From A Newer Version");
    EXPECT_EQ (savedXml->getStringAttribute ("keep"), "1");
    EXPECT_FALSE (savedXml->hasAttribute ("long"));

    const auto savedAgainXml = restoredAndSavedAgain (*first, *second, saved);
    ASSERT_NE (savedAgainXml, nullptr);
    EXPECT_EQ (savedAgainXml->getStringAttribute ("currentPresetName"), "From A Newer Version");
}

// A host running in a UTF-8 locale restores a state holding "base64:" texts the plug-in would write
// with references and names beyond ASCII; the state the bundle saves then restores whole in a host
// running in the C locale, where such names are no names.
TEST (HostStateRobustness, AStateSavedInAUtf8LocaleRestoresWholeInTheCLocale)
{
    auto first = HostedPlugin::instantiate (44100.0, 512);
    auto second = HostedPlugin::instantiate (44100.0, 512);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    const auto text = juce::String::fromUTF8 ("<SolvaneOrvinXParameters currentPresetName=\"From A Newer Version\" keep=\"1\""
                                              " base64:note=\"\xc3\xbc\" \xc3\xa0=\"1\"><PARAM id=\"mainAir\" value=\"0.25\"/>"
                                              "<Z\xc3\xa9 \xc3\xa9t\xc3\xa9=\"1\"/></SolvaneOrvinXParameters>");
    juce::MemoryBlock saved;
    {
        const testsupport::ScopedCharacterLocale utf8 ("C.UTF-8");
        ASSERT_TRUE (utf8.isSet());
        const auto delivered = hosttest::withComponentState (testsupport::blockAroundBytes (text));
        first->setStateInformation (delivered.getData(), static_cast<int> (delivered.getSize()));
        first->getStateInformation (saved);
    }

    const testsupport::ScopedCharacterLocale c ("C");
    const auto savedAgainXml = restoredAndSavedAgain (*first, *second, saved);
    ASSERT_NE (savedAgainXml, nullptr);
    EXPECT_EQ (savedAgainXml->getStringAttribute ("currentPresetName"), "From A Newer Version");
    EXPECT_EQ (savedAgainXml->getStringAttribute ("keep"), "1");
}

TEST (HostStateRobustness, OutOfRangeAndNonFiniteValues)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    auto plugin = HostedPlugin::instantiate (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    auto xml = hosttest::pluginStateXml (state);
    ASSERT_NE (xml, nullptr);

    const char* replacements[] = {"nan", "inf", "-inf", "1e30", "-1e30", "garbage", ""};
    int counter = 0;
    const auto spoil = [&] (juce::XmlElement& element)
    {
        for (int a = 0; a < element.getNumAttributes(); ++a)
        {
            const auto name = element.getAttributeName (a);
            if (name != "id" && name != "name" && name != "category" && name != "currentPresetName")
                element.setAttribute (name, replacements[counter++ % 7]);
        }
    };
    for (auto* element : xml->getChildIterator())
    {
        spoil (*element);
        for (auto* inner : element->getChildIterator())
            spoil (*inner);
    }

    juce::MemoryBlock hostile;
    juce::AudioProcessor::copyXmlToBinary (*xml, hostile);
    const auto wrapped = hosttest::withComponentState (hostile);
    plugin->setStateInformation (wrapped.getData(), static_cast<int> (wrapped.getSize()));

    for (int i = 0; i < ownParameterCount; ++i)
    {
        const auto value = plugin->getParameters()[i]->getValue();
        EXPECT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << plugin->getParameters()[i]->getName (64);
    }

    plugin->prepareToPlay (sampleRate, blockSize);
    juce::Random random (5);
    EXPECT_TRUE (play (*plugin, blockSize, 100, random, 20).finite);
}
