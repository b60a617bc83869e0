/*
 * Presents factory and user presets as one combined index space: factory presets take 0 to
 * factoryCount-1 and user presets follow. The category list starts with three fixed
 * pseudo-categories, then the musical categories in a fixed order that at least one factory preset
 * uses, then any other preset category in first-seen order. Per-category queries return combined
 * indices with favourites first, and names and positions come from that same list. Loading applies
 * the record and then records its listing; readers take currentPresetLock, and a change count lets
 * pollers detect a new preset.
 */
#include "PluginProcessor.h"

namespace
{
// These pseudo-categories select by rule rather than by matching a preset's category string.
const juce::String allSoundsCategory { "All Sounds" };
const juce::String favouritesCategory { "Favourites" };
const juce::String userCategory { "User" };

const juce::StringArray& musicalCategoryOrder()
{
    // Fixed display order; a category appears only if some factory preset uses it.
    static const juce::StringArray order { "Pads",     "Atmospheres", "FX",       "Bells & Mallets", "Leads",
                                           "Motion",   "Plucks",      "Keys",     "Basses",          "Textures",
                                           "Drones",   "Rhythmic",    "Organic",  "Formants" };
    return order;
}
} // namespace

int SolvaneOrvinXAudioProcessor::getBuiltInFactoryPresetCount() const
{
    return static_cast<int> (factoryPresets.size());
}

// An index beyond both lists returns the live state, not an error. With 40 factory and 3 user
// presets, index 41 gives userPresets[1] and index 43 gives the captured current sound.
SolvaneOrvinXAudioProcessor::PresetData SolvaneOrvinXAudioProcessor::getPresetData (int index) const
{
    const auto factoryCount = getBuiltInFactoryPresetCount();
    if (index >= 0 && index < factoryCount)
        return factoryPresets[static_cast<size_t> (index)];
    if (index >= factoryCount && index - factoryCount < static_cast<int> (userPresets.size()))
        return userPresets[static_cast<size_t> (index - factoryCount)];
    return captureCurrentPresetData();
}

juce::StringArray SolvaneOrvinXAudioProcessor::getFactoryCategories() const
{
    juce::StringArray categories { allSoundsCategory, favouritesCategory, userCategory };

    // Musical categories that only user presets use are skipped here and appended by the loop
    // below, after these.
    if (! factoryPresets.empty())
        for (const auto& category : musicalCategoryOrder())
            if (std::any_of (factoryPresets.begin(), factoryPresets.end(),
                             [&] (const PresetData& preset) { return preset.category == category; }))
                categories.add (category);

    // A folder of user presets may bring a category each: they are looked up in a hashed set, not
    // in the list they join.
    std::unordered_set<juce::String, solvane::ExternalTextHash> listed (categories.begin(), categories.end());
    // Factory before user, first-seen order; a category already listed, such as "User", is not
    // added again.
    for (const auto* list : { &factoryPresets, &userPresets })
        for (const auto& preset : *list)
            if (listed.insert (preset.category).second)
                categories.add (preset.category);

    return categories;
}

std::vector<int> SolvaneOrvinXAudioProcessor::getPresetIndicesForCategory (const juce::String& category) const
{
    const bool favouritesOnly = category == favouritesCategory;
    const bool allSounds = category == allSoundsCategory;
    const bool userOnly = category == userCategory;

    std::vector<int> favourites;
    std::vector<int> others;

    const auto visit = [&] (const PresetData& preset, int combinedIndex, bool isFactory)
    {
        // Favourites admits everything here and filters below; "User" admits every user preset
        // plus any factory preset whose category is "User".
        const bool admitted = allSounds || category == preset.category || (userOnly && ! isFactory) || favouritesOnly;
        if (! admitted)
            return;

        const bool favourite = isPresetFavourite (preset.name, isFactory);
        if (favouritesOnly && ! favourite)
            return;

        (favourite ? favourites : others).push_back (combinedIndex);
    };

    const auto factoryCount = getBuiltInFactoryPresetCount();
    for (int i = 0; i < factoryCount; ++i)
        visit (factoryPresets[static_cast<size_t> (i)], i, true);
    for (size_t j = 0; j < userPresets.size(); ++j)
        visit (userPresets[j], factoryCount + static_cast<int> (j), false);

    // Favourites come first, then the rest, each in combined-index order. If only index 7 is a
    // favourite among {2, 7, 41}, the result is {7, 2, 41}.
    favourites.insert (favourites.end(), others.begin(), others.end());
    return favourites;
}

// Position i here matches getPresetIndexForCategoryPosition (category, i), since both walk the
// same index list.
juce::StringArray SolvaneOrvinXAudioProcessor::getFactoryPresetNames (const juce::String& category) const
{
    juce::StringArray names;
    for (const auto index : getPresetIndicesForCategory (category))
        names.add (getPresetData (index).name);
    return names;
}

int SolvaneOrvinXAudioProcessor::getPresetIndexForCategoryPosition (const juce::String& category, int position) const
{
    const auto indices = getPresetIndicesForCategory (category);
    if (position < 0 || position >= static_cast<int> (indices.size()))
        return -1;
    return indices[static_cast<size_t> (position)];
}

// The first name match that fits the category wins, factory before user, so a name shared by two
// presets resolves to the lower index.
int SolvaneOrvinXAudioProcessor::findFactoryPresetIndex (const juce::String& category, const juce::String& name) const
{
    const bool favouritesOnly = category == favouritesCategory;
    const bool allSounds = category == allSoundsCategory;

    const auto factoryCount = getBuiltInFactoryPresetCount();
    for (int i = 0; i < factoryCount; ++i)
    {
        const auto& preset = factoryPresets[static_cast<size_t> (i)];
        if (preset.name != name)
            continue;
        if (favouritesOnly ? isPresetFavourite (preset.name, true) : (allSounds || category == preset.category))
            return i;
    }

    for (size_t j = 0; j < userPresets.size(); ++j)
    {
        const auto& preset = userPresets[j];
        if (preset.name != name)
            continue;
        if (favouritesOnly ? isPresetFavourite (preset.name, false)
                           : (allSounds || category == userCategory || category == preset.category))
            return factoryCount + static_cast<int> (j);
    }

    return -1;
}

void SolvaneOrvinXAudioProcessor::loadFactoryPreset (int index)
{
    const auto factoryCount = getBuiltInFactoryPresetCount();
    if (index < 0 || index >= factoryCount + static_cast<int> (userPresets.size()))
        return;

    // applyPresetData resets the index to -1 and clears the factory flag, so the listing must be
    // set afterwards. Each of the two calls bumps the change count once.
    applyPresetData (getPresetData (index));
    setCurrentPresetListing (index, index < factoryCount);
}

int SolvaneOrvinXAudioProcessor::getCurrentPresetIndex() const
{
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    return currentPresetIndex;
}

juce::String SolvaneOrvinXAudioProcessor::getCurrentPresetName() const
{
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    return currentPresetName;
}

juce::String SolvaneOrvinXAudioProcessor::getCurrentPresetCategory() const
{
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    return currentPresetCategory;
}

bool SolvaneOrvinXAudioProcessor::isCurrentPresetFactory() const
{
    const juce::SpinLock::ScopedLockType lock (currentPresetLock);
    return currentPresetIsFactory;
}

// The acquire load pairs with the release increments, so a reader that sees a new count also sees
// the fields written before it.
std::uint32_t SolvaneOrvinXAudioProcessor::getCurrentPresetChangeCount() const noexcept
{
    return currentPresetChanges.load (std::memory_order_acquire);
}
