/*
 * Keeps the preset bar (category box, preset box and favourite button) in step with the
 * processor's catalogue and current preset, and turns selections and steps into preset loads.
 * refreshPresetControls rebuilds both boxes from scratch and records the processor's change count,
 * which timerCallback compares to decide on the next rebuild; loadSelectedPreset and
 * showCategoryPresets both end in a rebuild. Preset box item IDs are list positions plus one, with
 * 0 meaning no selection.
 */
#include "PluginEditor.h"

#include "PluginProcessor.h"

#include <unordered_map>

namespace
{
// The fallback when the box is empty or its remembered category is no longer listed.
const juce::String defaultCategory{"All Sounds"};

juce::String displayedCategory (const juce::ComboBox& box)
{
    const auto text = box.getText();
    return text.isEmpty() ? defaultCategory : text;
}
} // namespace

namespace solvane
{
juce::String favouriteMark (bool isFavourite)
{
    // The trailing space separates the mark from the name that follows it in the box.
    return juce::String::fromUTF8 (isFavourite ? "\xe2\x98\x85 " : "\xe2\x98\x86 ");
}

int steppedPresetId (int selectedId, int currentPosition, int delta, int count)
{
    // With nothing listed, 0 means no selection.
    if (count <= 0)
        return 0;
    auto c = selectedId;
    if (c < 1 || c > count)
        c = juce::jmax (currentPosition, 0) + 1;
    // Adding count before the last modulo undoes C++'s negative remainder: with count 5, ID 1
    // stepped by -1 gives ((0 - 1) % 5 + 5) % 5 + 1 = 5, and ID 5 stepped by +1 gives 1.
    return ((c - 1 + delta) % count + count) % count + 1;
}

ListedPresets listPresets (const SolvaneOrvinXAudioProcessor& processor, const juce::String& category)
{
    const auto indices = processor.getPresetIndicesForCategory (category);
    ListedPresets listed;
    listed.names.ensureStorageAllocated ((int)indices.size());
    std::unordered_map<juce::String, int, ExternalTextHash> firstIndexOfName;
    for (const auto index : indices)
    {
        const auto name = processor.getPresetData (index).name;
        listed.names.add (name);
        // The list holds a category's favourites first, so a name's first entry need not be its
        // lowest index, which is the one findFactoryPresetIndex answers.
        auto [entry, added] = firstIndexOfName.try_emplace (name, index);
        if (!added)
            entry->second = juce::jmin (entry->second, index);
    }
    // Every name was inserted in the first loop, so each lookup finds its entry and adds nothing.
    for (const auto& name : listed.names)
        listed.firstOfName.push_back (firstIndexOfName[name]);
    return listed;
}
} // namespace solvane

void SolvaneOrvinXAudioProcessorEditor::refreshPresetControls()
{
    // Read before the catalogue: a change that lands during the rebuild is taken up next tick.
    shownPresetChange = processorRef.getCurrentPresetChangeCount();

    auto remembered = categoryBox.getText();
    if (remembered.isEmpty())
        remembered = defaultCategory;

    const auto factoryCount = processorRef.getBuiltInFactoryPresetCount();

    // No notifications while clearing and refilling, so a rebuild never looks like a user's
    // choice.
    categoryBox.clear (juce::dontSendNotification);
    const auto categories = processorRef.getFactoryCategories();
    // IDs start at 1 because a combo box treats 0 as no item.
    for (int i = 0; i < categories.size(); ++i)
        categoryBox.addItem (categories[i], i + 1);

    const auto category = categories.contains (remembered) ? remembered : defaultCategory;
    categoryBox.setText (category, juce::dontSendNotification);

    presetBox.clear (juce::dontSendNotification);
    const auto listed = solvane::listPresets (processorRef, category);
    const auto& names = listed.names;
    for (int i = 0; i < names.size(); ++i)
    {
        const auto index = listed.firstOfName[(size_t)i];
        // The index marks the preset as built-in when it falls below the factory count and as a
        // user preset otherwise.
        const auto favourite = index >= 0 && processorRef.isPresetFavourite (names[i], index < factoryCount);
        presetBox.addItem (solvane::favouriteMark (favourite) + names[i], i + 1);
    }

    // A sound the list doesn't hold (generated, restored, or of another category) is named as
    // it is, with no entry selected: the box never names a preset that isn't playing.
    const auto current = processorRef.getCurrentPresetName();
    if (const auto position = names.indexOf (current); position >= 0)
        presetBox.setSelectedId (position + 1, juce::dontSendNotification);
    else if (current.isNotEmpty())
        presetBox.setText (solvane::favouriteMark (processorRef.isCurrentPresetFavourite()) + current,
                           juce::dontSendNotification);

    updatePresetFavouriteButton();
    refreshPresetBrowser();
}

void SolvaneOrvinXAudioProcessorEditor::showCategoryPresets()
{
    refreshPresetControls();
    // A category that doesn't list the current sound loads its first preset.
    if (presetBox.getSelectedId() == 0 && presetBox.getNumItems() > 0)
        presetBox.setSelectedId (1, juce::dontSendNotification);
    // Loading also rebuilds the bar again, so the list reflects the preset just loaded.
    loadSelectedPreset();
}

void SolvaneOrvinXAudioProcessorEditor::updatePresetFavouriteButton()
{
    favouriteButton.setButtonText (
        juce::String::fromUTF8 (processorRef.isCurrentPresetFavourite() ? "\xe2\x98\x85" : "\xe2\x98\x86"));
    favouriteButton.repaint();
}

void SolvaneOrvinXAudioProcessorEditor::stepVisiblePreset (int delta)
{
    // An empty category box reads as the default category here, the same way refreshPresetControls
    // treats it.
    const auto names = processorRef.getFactoryPresetNames (displayedCategory (categoryBox));
    if (names.isEmpty())
        return;

    const auto id = solvane::steppedPresetId (presetBox.getSelectedId(), names.indexOf (processorRef.getCurrentPresetName()),
                                              delta, names.size());
    // Sent synchronously, so any change listener on the box has run before this returns.
    presetBox.setSelectedId (id, juce::sendNotificationSync);
}

void SolvaneOrvinXAudioProcessorEditor::loadSelectedPreset()
{
    const auto category = displayedCategory (categoryBox);
    const auto count = processorRef.getFactoryPresetNames (category).size();
    const auto selected = presetBox.getSelectedId();
    // Guards against 0 (no selection) and against an ID left from a longer list.
    if (selected < 1 || selected > count)
        return;

    const auto index = processorRef.getPresetIndexForCategoryPosition (category, selected - 1);
    // A negative index means the position has no preset, and nothing is loaded.
    if (index < 0)
        return;
    processorRef.loadFactoryPreset (index);
    refreshPresetControls();
}
