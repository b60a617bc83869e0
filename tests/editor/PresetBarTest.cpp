/*
 * Tests the editor's preset bar: its category and preset combo boxes, the favourite button,
 * stepping through the visible list, and the save and load buttons, which go through a replaceable
 * file-dialog launcher. SetUp writes five user presets into an empty preset folder and makes
 * factory preset 0 current. Each test then opens the editor, drives its boxes and buttons directly
 * through EditorTestAccess, and reads the results back from both the widgets and the processor.
 * FakeDialog stands in for the file dialogs: it keeps each request so a test can deliver any
 * result later, or none.
 */
#include "EditorTestKit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace editortest;

namespace
{
// Favourite and non-favourite marks: preset box items read as the mark, one space and the preset
// name, while the favourite button shows the mark alone.
const juce::String star = juce::String::fromUTF8 ("\xe2\x98\x85");
const juce::String hollowStar = juce::String::fromUTF8 ("\xe2\x98\x86");

// Collects item texts by index from 0 to getNumItems - 1, so the result is in list order and is
// empty for an empty box.
juce::StringArray itemTexts (const juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i));
    return texts;
}

// Three user presets: one named like a factory preset, a trio in a category of its own and
// one alone in another.
class PresetBar : private EmptyPresetFolder, public EditorFixture
{
protected:
    // factoryName is read before any save, so the last save makes a user twin of factory preset 5.
    // Trio gets three entries and Solo one, and loading factory preset 0 last gives every test the
    // same starting sound.
    void SetUp() override
    {
        factoryName = processor->getPresetData (5).name;
        save ("Trio A", "Trio");
        save ("Trio B", "Trio");
        save ("Trio C", "Trio");
        save ("Lonely", "Solo");
        save (factoryName, "User");
        processor->loadFactoryPreset (0);
    }

    // ASSERT_TRUE inside a void helper ends only this helper on failure, so SetUp goes on with its
    // next save.
    void save (const juce::String& name, const juce::String& category)
    {
        ASSERT_TRUE (processor->saveCurrentPresetToFile (presetFolder().getChildFile (name + ".tkpreset"), name, category));
    }

    // Assumes item ids are list positions plus one, so a category at index 2 gets id 3. The
    // synchronous notification runs the editor's change handler before this returns, so the caller
    // already sees any preset it loads.
    void selectCategory (Editor& e, const juce::String& category)
    {
        auto& box = EditorTestAccess::categoryBox (e);
        const auto position = itemTexts (box).indexOf (category);
        // A missing category makes indexOf return -1 and stops here, naming the category, instead
        // of selecting id 0, which would mean no selection.
        ASSERT_GE (position, 0) << category;
        box.setSelectedId (position + 1, juce::sendNotificationSync);
    }

    juce::String factoryName;
};
} // namespace

TEST_F (PresetBar, ListsEveryCategoryAndThePresetsOfTheShownOneWithTheirMarks)
{
    // Making preset 3 a favourite puts it first, so the list order differs from plain index order.
    processor->loadFactoryPreset (3);
    ASSERT_TRUE (processor->toggleCurrentPresetFavourite());
    const auto favouriteName = processor->getCurrentPresetName();
    const auto favouriteCategory = processor->getCurrentPresetCategory();

    auto& e = openEditor();
    auto& categories = EditorTestAccess::categoryBox (e);
    auto& presets = EditorTestAccess::presetBox (e);

    // The category box lists exactly the processor's categories, the user-defined Trio and Solo
    // included, and starts on All Sounds.
    const auto expected = processor->getFactoryCategories();
    EXPECT_EQ (itemTexts (categories), expected);
    EXPECT_EQ (expected.size(), 17 + 2);
    EXPECT_TRUE (expected.contains ("Trio"));
    EXPECT_TRUE (expected.contains ("Solo"));
    EXPECT_EQ (categories.getText(), "All Sounds");

    // Favourites first, marked with the filled star; the current preset is selected.
    EXPECT_EQ (presets.getItemText (0), star + " " + favouriteName);
    // Factory preset 0 is the first non-favourite, so it comes straight after the single
    // favourite.
    EXPECT_EQ (presets.getItemText (1), hollowStar + " " + processor->getPresetData (0).name);
    EXPECT_EQ (presets.getText(), star + " " + favouriteName);
    EXPECT_EQ (EditorTestAccess::favouriteButton (e).getButtonText(), star);

    // The favourite's own category lists it, so switching there keeps it current while the list
    // shrinks to that category's names.
    selectCategory (e, favouriteCategory);
    EXPECT_EQ (processor->getCurrentPresetName(), favouriteName);
    EXPECT_EQ (presets.getItemText (0), star + " " + favouriteName);
    EXPECT_EQ (presets.getNumItems(), processor->getFactoryPresetNames (favouriteCategory).size());
}

// The lists the bar and the browser's curated picks take in one pass name, for every entry of
// every category, the preset findFactoryPresetIndex finds by that name, favourites listed first.
TEST_F (PresetBar, ListedPresetsNameThePresetsFoundByName)
{
    // Indices at or past the built-in count address user presets, so this favourites a user
    // preset; preset 5 is the factory preset whose name a user preset shares.
    processor->loadFactoryPreset (processor->getBuiltInFactoryPresetCount() + 2);
    ASSERT_TRUE (processor->toggleCurrentPresetFavourite());
    processor->loadFactoryPreset (5);
    ASSERT_TRUE (processor->toggleCurrentPresetFavourite());
    for (const auto& category : processor->getFactoryCategories())
    {
        SCOPED_TRACE (category);
        // listPresets returns parallel arrays: names[i] and firstOfName[i] describe the same row,
        // and every firstOfName entry must agree with the processor's name lookup in that
        // category.
        const auto listed = solvane::listPresets (*processor, category);
        ASSERT_EQ (listed.names, processor->getFactoryPresetNames (category));
        ASSERT_EQ ((int)listed.firstOfName.size(), listed.names.size());
        for (int i = 0; i < listed.names.size(); ++i)
            EXPECT_EQ (listed.firstOfName[(size_t)i], processor->findFactoryPresetIndex (category, listed.names[i]))
                << listed.names[i];
    }
}

TEST_F (PresetBar, AUserPresetNamedLikeAFactoryPresetCarriesTheFactoryPresetsMark)
{
    // Only factory preset 5 is made a favourite; its user twin is not.
    processor->loadFactoryPreset (5);
    ASSERT_TRUE (processor->toggleCurrentPresetFavourite());

    // "All Sounds" lists both; the name is looked up as its first match, the factory preset.
    auto& e = openEditor();
    const auto texts = itemTexts (EditorTestAccess::presetBox (e));
    // Counts the items that put the favourite mark before the shared name. With both twins listed
    // in All Sounds the count must be 2, and no item may carry the hollow mark.
    int marked = 0;
    for (auto& text : texts)
    {
        EXPECT_NE (text, hollowStar + " " + factoryName);
        marked += text == star + " " + factoryName ? 1 : 0;
    }
    EXPECT_EQ (marked, 2);
}

TEST_F (PresetBar, ACategoryThatVanishedFallsBackToAllSounds)
{
    auto& e = openEditor();
    auto& categories = EditorTestAccess::categoryBox (e);
    // Setting the text without notification loads nothing, so refreshPresetControls must notice
    // the unknown category on its own.
    categories.setText ("Gone Category", juce::dontSendNotification);
    e.refreshPresetControls();
    EXPECT_EQ (categories.getText(), "All Sounds");
    // All Sounds lists every built-in factory preset plus the five user presets written by SetUp.
    EXPECT_EQ (EditorTestAccess::presetBox (e).getNumItems(), processor->getBuiltInFactoryPresetCount() + 5);
}

TEST_F (PresetBar, ChangingTheCategoryLoadsItsPreset)
{
    auto& e = openEditor();
    // Trio does not list factory preset 0, so selecting it loads the category's first entry and
    // selects item id 1.
    selectCategory (e, "Trio");
    EXPECT_EQ (processor->getCurrentPresetName(), "Trio A");
    EXPECT_EQ (EditorTestAccess::presetBox (e).getSelectedId(), 1);

    // A category that lists the current preset keeps it.
    selectCategory (e, "All Sounds");
    EXPECT_EQ (processor->getCurrentPresetName(), "Trio A");
}

TEST_F (PresetBar, StepsWithWrapAroundAndLoadsAtOnce)
{
    auto& e = openEditor();
    selectCategory (e, "Trio");
    auto& presets = EditorTestAccess::presetBox (e);

    // Each row silently selects an item id, steps by delta and names the preset that must then be
    // loaded. The rows run in order, each starting from the preset the previous row loaded.
    struct Step
    {
        int selectBefore; // 0: nothing selected
        int delta;
        const char* loaded;
    };
    // Ids 1 to 3 are Trio A, B and C, so id 2 stepped by +1 lands on id 3, Trio C.
    const Step steps[] = {
        {3, 1, "Trio A"},  // forward from the last wraps to the first
        {1, -1, "Trio C"}, // back from the first wraps to the last
        {2, 1, "Trio C"},
        {0, 1, "Trio A"}, // nothing selected, current "Trio C" at position 2: forward wraps to 1
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.selectBefore) + " " + juce::String (step.delta));
        // Both branches set the id without notification, so only stepVisiblePreset itself may load
        // a preset.
        if (step.selectBefore == 0)
            presets.setSelectedId (0, juce::dontSendNotification);
        else
            presets.setSelectedId (step.selectBefore, juce::dontSendNotification);
        e.stepVisiblePreset (step.delta);
        EXPECT_EQ (processor->getCurrentPresetName(), step.loaded);
    }

    // A single listed preset steps onto itself: no change is announced, nothing is loaded.
    selectCategory (e, "Solo");
    ASSERT_EQ (processor->getCurrentPresetName(), "Lonely");
    // Factory preset 0 is loaded straight on the processor, so a step that wrongly reloaded Lonely
    // would show up in the name check below.
    processor->loadFactoryPreset (0);
    e.stepVisiblePreset (1);
    EXPECT_EQ (presets.getSelectedId(), 1);
    EXPECT_EQ (processor->getCurrentPresetName(), processor->getPresetData (0).name);
}

TEST_F (PresetBar, TheStarFollowsTheFavouritesFile)
{
    auto& e = openEditor();
    auto& favourite = EditorTestAccess::favouriteButton (e);
    const auto name = processor->getCurrentPresetName();
    // SetUp leaves factory preset 0 current, and it is not a favourite.
    EXPECT_EQ (favourite.getButtonText(), hollowStar);

    // onClick is called directly. Each press toggles the favourite and rewrites the favourites
    // file, where a factory preset appears as F: followed by its name.
    favourite.onClick();
    EXPECT_EQ (favourite.getButtonText(), star);
    EXPECT_TRUE (processor->getPresetFavouritesFile().loadFileAsString().contains ("F:" + name));
    EXPECT_EQ (EditorTestAccess::presetBox (e).getText(), star + " " + name);

    favourite.onClick();
    EXPECT_EQ (favourite.getButtonText(), hollowStar);
    EXPECT_FALSE (processor->getPresetFavouritesFile().loadFileAsString().contains ("F:" + name));
}

TEST_F (PresetBar, ASoundNoEntryListsIsNamedAsItIsAndStepsFromTheListsStart)
{
    openEditor();
    selectCategory (*editor, "Pads");
    const auto pads = processor->getFactoryPresetNames ("Pads");
    // Pads must list more than two presets, so that index 1 and the last index name different
    // presets in the step check at the end of the loop.
    ASSERT_GT (pads.size(), 2);

    // Applies a random sound, saves the processor state and closes the editor. It then loads
    // another preset so the restore has something to replace, restores the state and opens a fresh
    // editor.
    const auto generatedSessionReopened = [this]
    {
        processor->applyPresetData (processor->createRandomSolvanePreset());
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        closeEditor();
        processor->loadFactoryPreset (0);
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        openEditor();
    };
    struct Case
    {
        const char* what;
        std::function<void()> makeCurrent;
        const char* category;
        int step;
    };
    // Each case makes current a sound that the given category does not list, while that category
    // stays shown in the bar.
    const Case cases[] = {
        {"INSPIRE", [this] { EditorTestAccess::inspireButton (*editor).onClick(); }, "Pads", 1},
        {"EVOLVE", [this] { EditorTestAccess::evolveButton (*editor).onClick(); }, "Pads", -1},
        {"a user preset file the category doesn't list",
         [this]
         {
             // Trio B is filed under Trio, so Pads does not list it; refreshPresetControls makes
             // the bar pick up a load done straight on the processor.
             ASSERT_TRUE (processor->loadUserPresetFromFile (presetFolder().getChildFile ("Trio B.tkpreset")));
             editor->refreshPresetControls();
         },
         "Pads", 1},
        {"a reopened session holding a generated sound", generatedSessionReopened, "All Sounds", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.makeCurrent();
        auto& presets = EditorTestAccess::presetBox (*editor);
        const auto current = processor->getCurrentPresetName();
        ASSERT_EQ (EditorTestAccess::categoryBox (*editor).getText(), c.category);
        const auto listed = processor->getFactoryPresetNames (c.category);
        // The checks below only mean something if the current name is absent from the shown list,
        // so that is asserted first.
        ASSERT_FALSE (listed.contains (current)) << current;

        EXPECT_EQ (presets.getText(), hollowStar + " " + current);
        // Id 0 means no item is selected, yet the box text still names the current sound with its
        // mark.
        EXPECT_EQ (presets.getSelectedId(), 0);

        // The mark follows the sound's own favourite state.
        EditorTestAccess::favouriteButton (*editor).onClick();
        EXPECT_EQ (presets.getText(), star + " " + current);
        EXPECT_EQ (presets.getSelectedId(), 0);
        EditorTestAccess::favouriteButton (*editor).onClick();
        EXPECT_EQ (presets.getText(), hollowStar + " " + current);

        // With nothing selected a step starts from the list's first entry.
        editor->stepVisiblePreset (c.step);
        // The step starts from index 0: +1 gives index 1, and -1 wraps to the last index, size -
        // 1.
        EXPECT_EQ (processor->getCurrentPresetName(), listed[c.step > 0 ? 1 : listed.size() - 1]);
        // Returns the bar to Pads before the next case makes its sound current.
        selectCategory (*editor, "Pads");
    }
}

namespace
{
// Stands in for the system's dialog: keeps the request and the result handler.
struct FakeDialog
{
    // The installed lambda captures this, so the FakeDialog must outlive every launch the editor
    // makes. Each launch overwrites the kept request and handler.
    void install (Editor& e)
    {
        e.fileDialogLauncher = [this] (const solvane::PresetFileRequest& r, std::function<void (const juce::File&)> handler)
        {
            request = r;
            onResult = std::move (handler);
        };
    }

    solvane::PresetFileRequest request;
    std::function<void (const juce::File&)> onResult;
};
} // namespace

TEST_F (PresetBar, TheSaveDialogProposesALegalFileInThePresetFolderAndAsksBeforeReplacing)
{
    struct Row
    {
        const char* currentName;
        const char* proposedFile;
    };
    // Each row pairs a current preset name with the file the save dialog must propose. An empty
    // name falls back to a fixed file name, and path separators are dropped while dots stay, so
    // the file remains a direct child of the preset folder as the parent check requires.
    const Row rows[] = {
        {"Silk Horizon", "Silk Horizon.tkpreset"},
        {"", "Solvane Orvin X - Otherworldly Ensemble Strings Synth Preset.tkpreset"},
        {"../../Escape/Name", "....EscapeName.tkpreset"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.currentName);
        const auto request = solvane::presetSaveRequest (presetFolder(), row.currentName);
        EXPECT_EQ (request.title, "Save Solvane Orvin X - Otherworldly Ensemble Strings Synth preset");
        EXPECT_EQ (request.pattern, "*.tkpreset");
        EXPECT_EQ (request.initialFile.getParentDirectory(), presetFolder());
        EXPECT_EQ (request.initialFile.getFileName(), row.proposedFile);
        // The flags form a bit mask, so each needed bit is tested on its own.
        EXPECT_NE (request.flags & juce::FileBrowserComponent::saveMode, 0);
        EXPECT_NE (request.flags & juce::FileBrowserComponent::warnAboutOverwriting, 0);
    }

    const auto load = solvane::presetLoadRequest (presetFolder());
    EXPECT_EQ (load.title, "Load Solvane Orvin X - Otherworldly Ensemble Strings Synth preset");
    EXPECT_EQ (load.initialFile, presetFolder());
    EXPECT_NE (load.flags & juce::FileBrowserComponent::openMode, 0);
    EXPECT_NE (load.flags & juce::FileBrowserComponent::canSelectFiles, 0);
}

TEST_F (PresetBar, SaveResultsWriteTheFileAndShowItUnderUser)
{
    auto& e = openEditor();
    FakeDialog dialog;
    dialog.install (e);
    auto& categories = EditorTestAccess::categoryBox (e);
    auto& presets = EditorTestAccess::presetBox (e);

    // Pressing SAVE only records the request, which proposes the current preset's name inside the
    // preset folder.
    EditorTestAccess::saveButton (e).onClick();
    EXPECT_EQ (dialog.request.initialFile, presetFolder().getChildFile (processor->getCurrentPresetName() + ".tkpreset"));

    // Cancelled: nothing changes.
    const auto before = processor->getCurrentPresetName();
    // An empty juce::File is what a cancelled dialog delivers here; it must leave both the preset
    // and the category unchanged.
    dialog.onResult (juce::File());
    EXPECT_EQ (processor->getCurrentPresetName(), before);
    EXPECT_EQ (categories.getText(), "All Sounds");

    struct Row
    {
        const char* chosen;
        const char* written;
        const char* name;
    };
    // Plain gets the extension added, Other.txt has its extension replaced and Proper keeps its
    // own. Each saved preset becomes current, is filed under User and shows no favourite mark.
    const Row rows[] = {
        {"Plain", "Plain.tkpreset", "Plain"},
        {"Other.txt", "Other.tkpreset", "Other"},
        {"Proper.tkpreset", "Proper.tkpreset", "Proper"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.chosen);
        // Each row starts a fresh save, so the handler the dialog holds belongs to that save.
        e.saveCurrentPreset();
        dialog.onResult (presetFolder().getChildFile (row.chosen));
        EXPECT_TRUE (presetFolder().getChildFile (row.written).existsAsFile());
        EXPECT_EQ (processor->getCurrentPresetName(), row.name);
        EXPECT_EQ (categories.getText(), "User");
        EXPECT_EQ (presets.getText(), hollowStar + " " + row.name);
    }

    // A folder that can't be written changes nothing.
    const auto locked = presetFolder().getChildFile ("Locked");
    locked.createDirectory();
    // The subfolder is made read-only without recursing. The category is then set to Pads
    // silently, so the test can see that a failed save leaves it untouched.
    locked.setReadOnly (true, false);
    e.saveCurrentPreset();
    categories.setText ("Pads", juce::dontSendNotification);
    dialog.onResult (locked.getChildFile ("Never.tkpreset"));
    // Read-only is cleared before the checks, so the folder is writable again whatever the
    // outcome.
    locked.setReadOnly (false, false);
    if (!locked.getChildFile ("Never.tkpreset").existsAsFile()) // root may write anywhere
    {
        EXPECT_EQ (processor->getCurrentPresetName(), "Proper");
        EXPECT_EQ (categories.getText(), "Pads");
    }
}

TEST_F (PresetBar, LoadResultsListAValidFileAndIgnoreTheRest)
{
    // Four temporary files: a valid preset saved outside the preset folder, an empty file, XML
    // with a different root element, and a file of 6 × 1024 × 1024 = 6,291,456 bytes.
    const auto outside = juce::File::createTempFile (".tkpreset");
    const auto empty = juce::File::createTempFile (".tkpreset");
    const auto foreign = juce::File::createTempFile (".tkpreset");
    const auto huge = juce::File::createTempFile (".tkpreset");
    ASSERT_TRUE (processor->saveCurrentPresetToFile (outside, "From Elsewhere", "Strays"));
    ASSERT_TRUE (empty.create());
    ASSERT_TRUE (foreign.replaceWithText ("<SomethingElse name=\"x\"/>"));
    {
        juce::FileOutputStream out (huge);
        juce::MemoryBlock block (6 * 1024 * 1024);
        block.fillWith ('a');
        out.write (block.getData(), block.getSize());
    }
    processor->loadFactoryPreset (0);

    auto& e = openEditor();
    FakeDialog dialog;
    dialog.install (e);
    const auto initialName = processor->getCurrentPresetName();

    // Each rejected file, and the empty juce::File of a cancelled dialog, must leave factory
    // preset 0 current and All Sounds shown.
    for (const auto& file : {empty, foreign, huge, juce::File()})
    {
        SCOPED_TRACE (file.getFullPathName());
        EditorTestAccess::loadButton (e).onClick();
        dialog.onResult (file);
        EXPECT_EQ (processor->getCurrentPresetName(), initialName);
        EXPECT_EQ (EditorTestAccess::categoryBox (e).getText(), "All Sounds");
    }

    // loadPresetFromDisk is the path the load button takes. The valid file loads, is filed under
    // User and appears in the list without the favourite mark.
    e.loadPresetFromDisk();
    dialog.onResult (outside);
    EXPECT_EQ (processor->getCurrentPresetName(), "From Elsewhere");
    EXPECT_EQ (EditorTestAccess::categoryBox (e).getText(), "User");
    EXPECT_TRUE (itemTexts (EditorTestAccess::presetBox (e)).contains (hollowStar + " From Elsewhere"));

    // The temporary files lie outside the preset folder, so the test removes them itself.
    for (auto file : {outside, empty, foreign, huge})
        file.deleteFile();
}

TEST_F (PresetBar, AResultDeliveredAfterTheEditorIsGoneDoesNothing)
{
    auto& e = openEditor();
    FakeDialog dialog;
    dialog.install (e);
    e.saveCurrentPreset();
    // Each launch overwrites onResult, so each handler is copied out before the next launch.
    auto saveHandler = dialog.onResult;
    e.loadPresetFromDisk();
    auto loadHandler = dialog.onResult;
    const auto before = processor->getCurrentPresetName();

    // After closeEditor the kept handlers still run, but they must neither write a file nor change
    // the current preset.
    closeEditor();
    saveHandler (presetFolder().getChildFile ("After.tkpreset"));
    loadHandler (presetFolder().getChildFile ("Trio A.tkpreset"));
    EXPECT_FALSE (presetFolder().getChildFile ("After.tkpreset").existsAsFile());
    EXPECT_EQ (processor->getCurrentPresetName(), before);
}
