#include "EditorTestKit.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

using namespace editortest;
using Access = EditorTestAccess;

namespace
{
// Every parameter's normalised value and the current preset's identity.
struct SoundSnapshot
{
    std::vector<float> values;
    juce::String presetName;
    int presetIndex = -1;
};

SoundSnapshot snapshotOf (SolvaneOrvinXAudioProcessor& processor)
{
    SoundSnapshot snapshot;
    for (auto* parameter : processor.getParameters())
        snapshot.values.push_back (parameter->getValue());
    snapshot.presetName = processor.getCurrentPresetName();
    snapshot.presetIndex = processor.getCurrentPresetIndex();
    return snapshot;
}

juce::String parameterName (SolvaneOrvinXAudioProcessor& processor, size_t index)
{
    if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[static_cast<int> (index)]))
        return ranged->getParameterID();
    return juce::String (static_cast<int> (index));
}

// Fails with the parameters that moved by more than `tolerance` (normalised).
void expectSameSound (SolvaneOrvinXAudioProcessor& processor, const SoundSnapshot& before, float tolerance = 0.0f)
{
    const auto after = snapshotOf (processor);
    ASSERT_EQ (after.values.size(), before.values.size());
    juce::StringArray moved;
    for (size_t i = 0; i < before.values.size(); ++i)
        if (!(std::abs (after.values[i] - before.values[i]) <= tolerance))
            moved.add (parameterName (processor, i) + " " + juce::String (before.values[i]) + " -> " +
                       juce::String (after.values[i]));
    EXPECT_TRUE (moved.isEmpty()) << moved.size() << " of " << before.values.size()
                                  << " parameters moved: " << moved.joinIntoString (", ");
    EXPECT_EQ (after.presetName, before.presetName);
    EXPECT_EQ (after.presetIndex, before.presetIndex);
}

// A factory preset other than the initial one, then every parameter at a random legal value.
void moveEveryParameterAwayFromItsDefault (SolvaneOrvinXAudioProcessor& processor, juce::int64 seed)
{
    processor.loadFactoryPreset (processor.getBuiltInFactoryPresetCount() / 2);
    juce::Random random (seed);
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            const auto legal = [ranged] (float proportion)
            { return ranged->convertTo0to1 (ranged->convertFrom0to1 (proportion)); };
            const auto byDefault = legal (ranged->getDefaultValue());
            auto value = legal (random.nextFloat());
            for (int attempt = 0; attempt < 16 && value == byDefault; ++attempt)
                value = legal (random.nextFloat());
            ranged->setValueNotifyingHost (value);
        }
}

enum class Builder
{
    messageThread,
    anotherThreadHoldingTheLock
};

void build (Builder builder, std::unique_ptr<Editor>& editor, SolvaneOrvinXAudioProcessor& processor)
{
    const auto make = [&editor, &processor] { editor.reset (static_cast<Editor*> (processor.createEditor())); };
    if (builder == Builder::messageThread)
        make();
    else
        lockedOnAnotherThread (make);
}

void destroy (Builder builder, std::unique_ptr<Editor>& editor)
{
    if (builder == Builder::messageThread)
        editor.reset();
    else
        lockedOnAnotherThread ([&editor] { editor.reset(); });
}

template <typename ComponentType> void forEachChild (juce::Component& parent, const std::function<void (ComponentType&)>& visit)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* c = dynamic_cast<ComponentType*> (child))
            visit (*c);
        forEachChild<ComponentType> (*child, visit);
    }
}

// Touches every parameter control as a user's first move would: the control reports the value
// it shows. Its attachment writes that value, so a control that doesn't show its parameter's
// value moves the parameter. The preset bar's boxes choose presets and are left alone.
void touchEveryControl (Editor& editor)
{
    forEachChild<juce::Slider> (editor,
                                [] (juce::Slider& slider)
                                {
                                    const auto shown = slider.getValue();
                                    const auto other = shown > slider.getMinimum() ? slider.getMinimum() : slider.getMaximum();
                                    slider.setValue (other, juce::dontSendNotification);
                                    slider.setValue (shown, juce::sendNotificationSync);
                                });
    forEachChild<juce::ComboBox> (editor,
                                  [&editor] (juce::ComboBox& box)
                                  {
                                      if (&box == &Access::categoryBox (editor) || &box == &Access::presetBox (editor) ||
                                          box.getNumItems() < 2)
                                          return;
                                      const auto shown = box.getSelectedItemIndex();
                                      box.setSelectedItemIndex (shown == 0 ? 1 : 0, juce::dontSendNotification);
                                      box.setSelectedItemIndex (shown, juce::sendNotificationSync);
                                  });
    forEachChild<juce::Button> (editor,
                                [] (juce::Button& button)
                                {
                                    if (!button.getClickingTogglesState())
                                        return;
                                    const auto shown = button.getToggleState();
                                    button.setToggleState (!shown, juce::dontSendNotification);
                                    button.setToggleState (shown, juce::sendNotificationSync);
                                });
}

// Value round trips through a control's range may move the last bits.
constexpr float touchTolerance = 1.0e-4f;

struct RaceCase
{
    const char* name;
    Builder builder;
};

void PrintTo (const RaceCase& raceCase, std::ostream* out)
{
    *out << raceCase.name;
}

class EditorBuildRace : public EditorFixture, public ::testing::WithParamInterface<RaceCase>
{
};

class CrossThreadEditorBuild : public EditorFixture
{
};
} // namespace

// A host may build the editor only to ask whether there is one and release it unattached, on a
// thread of its own while the plug-in's message thread runs. Neither the build nor the messages
// it leaves behind may write the sound; once they are delivered, every control shows its
// parameter's value.
TEST_P (EditorBuildRace, BuildingWritesNothingAndEveryControlShowsItsParameter)
{
    moveEveryParameterAwayFromItsDefault (*processor, 30);
    const auto before = snapshotOf (*processor);
    HostNotifications host (*processor);

    for (int round = 0; round < 3; ++round)
    {
        build (GetParam().builder, editor, *processor);
        deliverPendingMessages();
        destroy (GetParam().builder, editor);
        deliverPendingMessages();
    }

    build (GetParam().builder, editor, *processor);
    deliverPendingMessages();
    expectSameSound (*processor, before);
    EXPECT_EQ (host.valueWrites.load(), 0) << "first: " << host.firstWrittenIndex.load();
    EXPECT_EQ (host.gestureBegins.load(), 0);

    touchEveryControl (*editor);
    expectSameSound (*processor, before, touchTolerance);

    destroy (GetParam().builder, editor);
    deliverPendingMessages();
}

INSTANTIATE_TEST_SUITE_P (CrossThread, EditorBuildRace,
                          ::testing::Values (RaceCase{"onTheMessageThread", Builder::messageThread},
                                             RaceCase{"onAnotherThreadHoldingTheLock", Builder::anotherThreadHoldingTheLock}),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Opening and closing the editor on every page, laid out at two sizes, shown and hidden, while
// the audio thread plays a held chord: the sound stays exactly as it was.
TEST_F (CrossThreadEditorBuild, AHundredOpensAndClosesOnEveryPageWhileAChordPlaysWriteNothing)
{
    constexpr int blockSize = 256;
    processor->prepareToPlay (48000.0, blockSize);
    moveEveryParameterAwayFromItsDefault (*processor, 100);
    const auto before = snapshotOf (*processor);
    HostNotifications host (*processor);

    std::atomic<bool> playing{true};
    std::atomic<int> blocks{0};
    std::thread audio (
        [&]
        {
            juce::ScopedNoDenormals noDenormals;
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            for (int note : {48, 55, 60, 64, 67})
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
            while (playing)
            {
                buffer.clear();
                processor->processBlock (buffer, midi);
                midi.clear();
                ++blocks;
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    for (int round = 0; round < 100; ++round)
    {
        SCOPED_TRACE (round);
        const auto builder = round % 2 == 0 ? Builder::messageThread : Builder::anotherThreadHoldingTheLock;
        build (builder, editor, *processor);
        editor->setActivePage (static_cast<Page> (round % Editor::pageCount));
        editor->setSize (Editor::designWidth * 3 / 2, Editor::designHeight * 3 / 2);
        editor->setVisible (false);
        editor->setVisible (true);
        deliverPendingMessages();
        destroy (builder, editor);
    }
    deliverPendingMessages();

    playing = false;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    expectSameSound (*processor, before);
    EXPECT_EQ (host.valueWrites.load(), 0) << "first: " << host.firstWrittenIndex.load();
    EXPECT_EQ (host.gestureBegins.load(), 0);
}
