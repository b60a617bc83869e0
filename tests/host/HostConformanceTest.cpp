/*
 * Hosts the built plug-in through the shared fixture and checks what a host sees: its scan
 * description, its answers to host queries, its bus layouts, its parameter list against the golden
 * table, audio from a held chord at several rates and block sizes, state carried into a second
 * instance, and its editor opened, resized and closed twice. Each test makes its own instances, so
 * none depends on another's order.
 */
#include "HostFixture.h"
#include "ParameterGolden.h"

using hosttest::HostedPlugin;

namespace
{
// The plug-in's own parameters come first in the host's list. Only indices below this count are
// checked; the host may list more after them.
constexpr int ownParameterCount = 385;

// Five note-ons on channel 1 at velocity 0.8, all at one sample offset. No note-off follows, so
// the chord stays held.
juce::MidiBuffer chord (int sampleOffset)
{
    juce::MidiBuffer midi;
    for (const auto note : {48, 55, 60, 64, 67})
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), sampleOffset);
    return midi;
}
} // namespace

TEST (HostScan, DescribesTheInstrument)
{
    ASSERT_TRUE (HostedPlugin::bundle().isDirectory()) << HostedPlugin::bundle().getFullPathName();
    const auto description = HostedPlugin::describe();
    ASSERT_NE (description, nullptr);

    EXPECT_EQ (description->name, "Solvane Orvin X");
    EXPECT_EQ (description->manufacturerName, "Marlo Audio");
    EXPECT_EQ (description->version, "1.0.2");
    EXPECT_EQ (description->pluginFormatName, "VST3");
    EXPECT_TRUE (description->isInstrument);
    EXPECT_TRUE (description->category.contains ("Instrument"));
    EXPECT_TRUE (description->category.contains ("Synth"));
    EXPECT_EQ (description->numInputChannels, 0);
    EXPECT_EQ (description->numOutputChannels, 2);
}

TEST (HostInstance, AnswersTheHostQueries)
{
    auto plugin = HostedPlugin::instantiate();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Solvane Orvin X");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_DOUBLE_EQ (plugin->getTailLengthSeconds(), 100.0);
    EXPECT_EQ (plugin->getBusCount (true), 0);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (false, 0)->getLastEnabledLayout(), juce::AudioChannelSet::stereo());
}

TEST (HostInstance, AcceptsMonoAndStereoOnly)
{
    auto plugin = HostedPlugin::instantiate();
    ASSERT_NE (plugin, nullptr);

    const auto layoutWith = [] (const juce::AudioChannelSet& set)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (set);
        return layout;
    };

    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::stereo())));
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::mono())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layoutWith (juce::AudioChannelSet::create5point1())));
}

TEST (HostInstance, ExposesTheParametersInCreationOrder)
{
    auto plugin = HostedPlugin::instantiate();
    ASSERT_NE (plugin, nullptr);

    const auto& parameters = plugin->getParameters();
    // At least, not exactly: any parameters past the own ones are left unchecked.
    ASSERT_GE (parameters.size(), ownParameterCount);

    for (const auto& row : goldenparameters::goldenLayout)
    {
        // The golden table holds bare names. Retired rows must show with the legacy prefix, so a
        // retired parameter listed without it fails here.
        const juce::String expected =
            row.use == goldenparameters::legacy ? juce::String ("Legacy (inactive) - ") + row.name : juce::String (row.name);
        EXPECT_EQ (parameters[row.index]->getName (256), expected) << "index " << row.index;
    }

    int automatable = 0;
    int legacy = 0;
    for (int i = 0; i < ownParameterCount; ++i)
    {
        const auto* parameter = parameters[i];
        if (parameter->isAutomatable())
            ++automatable;
        if (parameter->getName (256).startsWith ("Legacy (inactive) - "))
        {
            ++legacy;
            // Legacy parameters must stay out of host automation.
            EXPECT_FALSE (parameter->isAutomatable()) << parameter->getName (256);
        }
    }
    // 291 + 94 = 385, and legacy parameters are never automatable. So every own parameter must be
    // either automatable or legacy, with none that is neither.
    EXPECT_EQ (automatable, 291);
    EXPECT_EQ (legacy, 94);
}

class HostRender : public ::testing::TestWithParam<std::pair<double, int>>
{
};

TEST_P (HostRender, PlaysAHeldChordAudiblyWithinBounds)
{
    const auto [sampleRate, blockSize] = GetParam();
    auto plugin = HostedPlugin::instantiate (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    plugin->prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    // Truncated to about one second. For example, 44100 / 512 gives 86 blocks, 44032 samples. The
    // chord goes only into block 0, so the later blocks test the sustained sound.
    const int blocks = static_cast<int> (sampleRate / blockSize);
    float peak = 0.0f;
    for (int block = 0; block < blocks; ++block)
    {
        auto midi = block == 0 ? chord (0) : juce::MidiBuffer{};
        buffer.clear();
        plugin->processBlock (buffer, midi);
        // Stops at the first block holding a NaN or infinity, and names that block.
        ASSERT_TRUE (hosttest::allFinite (buffer)) << "block " << block;
        peak = std::max (peak, buffer.getMagnitude (0, blockSize));
    }
    plugin->releaseResources();

    // Audible, and within the soft clip's bound raised by the output level's +3 dB at most.
    EXPECT_GT (peak, 0.01f);
    EXPECT_LE (peak, 1.2228615f * 1.4125376f);
}

// Rates and block sizes from a small 64 to a large 1024, so the bounds hold whatever the block
// size.
INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, HostRender,
                          ::testing::Values (std::make_pair (44100.0, 512), std::make_pair (48000.0, 64),
                                             std::make_pair (96000.0, 1024)));

TEST (HostState, RestoresIntoAnotherInstance)
{
    auto first = HostedPlugin::instantiate();
    auto second = HostedPlugin::instantiate();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    auto& firstParameters = first->getParameters();
    // Legal values only: a switch would snap anything else, and the host keeps what it sent.
    const std::pair<int, float> changes[] = {{2, 0.0f}, {11, 0.5f}, {100, 0.0f}, {213, 1.0f}, {307, 1.0f}};
    for (const auto& [index, value] : changes)
        firstParameters[index]->setValueNotifyingHost (value);

    // The state is taken only after every change is made, so the second instance must match all of
    // them.
    juce::MemoryBlock state;
    first->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);
    second->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    const auto& secondParameters = second->getParameters();
    // Every own parameter must come across, not just the five changed ones.
    for (int i = 0; i < ownParameterCount; ++i)
        EXPECT_NEAR (secondParameters[i]->getValue(), firstParameters[i]->getValue(), 1.0e-6f)
            << firstParameters[i]->getName (256);
}

TEST (HostInstance, OpensTheEditorOnTheDesktopResizesItAndOpensItAgain)
{
    auto plugin = HostedPlugin::instantiate();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    // Runs the message loop for 150 ms, so the desktop window and each resize take effect before
    // they are checked.
    const auto settle = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (150); };

    // The second round proves an editor can be made again after the first was deleted.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1180);
        EXPECT_EQ (editor->getHeight(), 772);

        editor->addToDesktop (0);
        editor->setVisible (true);
        settle();
        EXPECT_TRUE (editor->isShowing());

        // 0.75 times, twice, then once the design size of 1180 by 772. Scaling may round, hence
        // the tolerance of one pixel.
        for (auto size : {juce::Point<int> (885, 579), juce::Point<int> (2360, 1544), juce::Point<int> (1180, 772)})
        {
            editor->setSize (size.x, size.y);
            settle();
            EXPECT_NEAR (editor->getWidth(), size.x, 1);
            EXPECT_NEAR (editor->getHeight(), size.y, 1);
        }

        // Closed as a host closes its window: hidden, then deleted while still on the desktop.
        editor->setVisible (false);
        settle();
        editor.reset();
        settle();
        // Deleting the editor must clear the plug-in's record of it; otherwise the next round
        // could get a stale editor.
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
    }
}
