#include "EditorTestKit.h"
#include "PresetsPageTestAccess.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace editortest;
using Access = EditorTestAccess;
using BrowserAccess = solvane::PresetsPageTestAccess;

namespace
{
const juce::String star = juce::String::fromUTF8 ("\xe2\x98\x85");
const juce::String hollowStar = juce::String::fromUTF8 ("\xe2\x98\x86");

// A state a host hands back, as another instance saved it, and the sound it holds.
struct SavedSound
{
    const char* what;
    juce::MemoryBlock state;
    juce::String name;
    bool favourite;
    bool listed;
};

juce::String xmlOf (const juce::MemoryBlock& state)
{
    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    return xml != nullptr ? xml->toString() : juce::String();
}

void restore (SolvaneOrvinXAudioProcessor& processor, const juce::MemoryBlock& state)
{
    processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

// One user preset and one favourite factory preset in the folder; another instance, made after
// them, saves three sessions: that favourite, a generated sound and the user preset.
class HostRestore : private EmptyPresetFolder, public EditorFixture
{
protected:
    void SetUp() override
    {
        processor->loadFactoryPreset (7);
        ASSERT_TRUE (processor->saveCurrentPresetToFile (presetFolder().getChildFile ("Probe Strings.tkpreset"), "Probe Strings",
                                                         "User"));
        processor->loadFactoryPreset (5);
        ASSERT_TRUE (processor->toggleCurrentPresetFavourite());
        processor->loadFactoryPreset (0);

        SolvaneOrvinXAudioProcessor other;
        const auto save = [&other] (const char* what, bool favourite, bool listed)
        {
            SavedSound sound{what, {}, other.getCurrentPresetName(), favourite, listed};
            other.getStateInformation (sound.state);
            return sound;
        };
        other.loadFactoryPreset (5);
        sounds.push_back (save ("a favourite factory preset", true, true));
        other.applyPresetData (other.createRandomSolvanePreset());
        sounds.push_back (save ("a generated sound", false, false));
        other.loadFactoryPreset (other.getBuiltInFactoryPresetCount());
        sounds.push_back (save ("a user preset", false, true));
        ASSERT_EQ (sounds.back().name, "Probe Strings");
    }

    // The preset bar and the browser name the sound as current, as they would in an editor
    // opened after the restore.
    void expectShown (const SavedSound& sound, const juce::String& category = "All Sounds")
    {
        auto& presets = Access::presetBox (*editor);
        EXPECT_EQ (Access::categoryBox (*editor).getText(), category);
        EXPECT_EQ (presets.getText(), (sound.favourite ? star : hollowStar) + " " + sound.name);
        const auto position = processor->getFactoryPresetNames (category).indexOf (sound.name);
        EXPECT_EQ (position >= 0, sound.listed);
        EXPECT_EQ (presets.getSelectedId(), position + 1);
        EXPECT_EQ (Access::favouriteButton (*editor).getButtonText(), sound.favourite ? star : hollowStar);

        auto& browser = Access::presetsPage (*editor);
        const auto row = BrowserAccess::presetList (browser).getSelectedRow();
        if (sound.listed)
        {
            ASSERT_TRUE (juce::isPositiveAndBelow (row, static_cast<int> (browser.getRows().size())));
            EXPECT_EQ (browser.getRows()[static_cast<size_t> (row)].name, sound.name);
        }
        else
        {
            EXPECT_EQ (row, -1);
        }
    }

    std::vector<SavedSound> sounds;
};
} // namespace

// A host loads a session, a snapshot or an undo step through the state while the editor stays
// open, on a thread of its own: by the editor's next tick the preset bar and the browser name
// the restored sound, and the tick itself writes nothing.
TEST_F (HostRestore, TheNextTickNamesTheRestoredSoundOnTheMainAndPresetsPages)
{
    for (const auto page : {Page::main, Page::presets})
    {
        SCOPED_TRACE (page == Page::main ? "Main page" : "Presets page");
        auto& e = openEditor();
        Access::stopTicking (e);
        e.setActivePage (page);
        for (const auto& sound : sounds)
        {
            SCOPED_TRACE (sound.what);
            onAnotherThread ([&] { restore (*processor, sound.state); });
            deliverPendingMessages();

            const auto changes = processor->getCurrentPresetChangeCount();
            auto& browserRepaints = countRepaints (Access::presetsPage (*editor));
            HostNotifications host (*processor);
            Access::tick (*editor);

            expectShown (sound);
            // A hidden page asks for no repaint; it draws afresh when shown.
            if (page == Page::presets)
            {
                EXPECT_GT (browserRepaints.count, 0);
            }
            EXPECT_EQ (host.valueWrites.load(), 0);
            EXPECT_EQ (host.gestureBegins.load(), 0);
            EXPECT_EQ (processor->getCurrentPresetChangeCount(), changes);
            EXPECT_EQ (processor->getCurrentPresetName(), sound.name);

            juce::MemoryBlock readBack;
            processor->getStateInformation (readBack);
            EXPECT_EQ (xmlOf (readBack), xmlOf (sound.state));
        }
        Access::presetsPage (*editor).setCachedComponentImage (nullptr);
        closeEditor();
    }
}

// The refresh keeps the category the user chose; automation and a host's recall of every
// parameter leave the preset named as it is.
TEST_F (HostRestore, KeepsTheChosenCategoryAndIgnoresParameterChanges)
{
    auto& e = openEditor();
    auto& categories = Access::categoryBox (e);
    const auto pads = processor->getFactoryCategories().indexOf ("Pads");
    ASSERT_GE (pads, 0);
    categories.setSelectedId (pads + 1, juce::sendNotificationSync);

    for (const auto& sound : sounds)
    {
        SCOPED_TRACE (sound.what);
        restore (*processor, sound.state);
        Access::tick (e);
        const auto padsLists = processor->getFactoryPresetNames ("Pads").contains (sound.name);
        auto& presets = Access::presetBox (e);
        EXPECT_EQ (categories.getText(), "Pads");
        EXPECT_EQ (presets.getText(), (sound.favourite ? star : hollowStar) + " " + sound.name);
        EXPECT_EQ (presets.getSelectedId() > 0, padsLists);
    }

    const auto changes = processor->getCurrentPresetChangeCount();
    const auto shown = Access::presetBox (e).getText();
    onAnotherThread (
        [this]
        {
            for (auto* parameter : processor->getParameters())
                parameter->setValueNotifyingHost (1.0f - parameter->getValue());
        });
    deliverPendingMessages();
    Access::tick (e);
    EXPECT_EQ (processor->getCurrentPresetChangeCount(), changes);
    EXPECT_EQ (Access::presetBox (e).getText(), shown);
    EXPECT_EQ (processor->getCurrentPresetName(), sounds.back().name);
}

namespace
{
class CrossThreadHostRestore : public HostRestore
{
};
} // namespace

// A host may restore its state while its GUI thread builds the editor under the message-manager
// lock: one restore races with the build, the next lands after it, before the lock is released.
// The next tick names the sound the last restore left.
TEST_F (CrossThreadHostRestore, ARestoreWhileTheEditorIsBuiltShowsByTheNextTick)
{
    std::atomic<int> stage{0};
    const auto waitFor = [&stage] (int reached)
    {
        while (stage.load() < reached)
            std::this_thread::yield();
    };

    std::thread host (
        [&]
        {
            waitFor (1);
            restore (*processor, sounds[1].state);
            stage = 2;
            waitFor (3);
            restore (*processor, sounds[0].state);
            stage = 4;
        });
    lockedOnAnotherThread (
        [&]
        {
            stage = 1;
            editor.reset (static_cast<Editor*> (processor->createEditor()));
            waitFor (2);
            stage = 3;
            waitFor (4);
        });
    host.join();

    deliverPendingMessages();
    Access::tick (*editor);
    expectShown (sounds[0]);
}
