#include "ExternalInput.h"
#include "PluginProcessor.h"

#include <algorithm>

namespace
{
constexpr juce::juce_wchar byteOrderMark = 0xfeff;

// The file holds one id per line and is trimmed on reading, so ids are built from the
// same trimmed, single-line form of the name: a name with outer spaces still matches
// after a restart, and a name with a line break cannot turn into two entries.
juce::String favouriteNameForm (const juce::String& name)
{
    return name.replaceCharacters ("\r\n", "  ").trim();
}

juce::StringArray favouriteIdsOf (const juce::String& text)
{
    juce::StringArray ids;
    ids.addLines (text);
    // A line can begin with a byte-order mark's character (after spaces, too) only in a
    // damaged file; written first, it would read back as a mark and vanish, so it never
    // becomes part of an id.
    for (auto& id : ids)
    {
        id = id.trim();
        while (id.startsWithChar (byteOrderMark))
            id = id.substring (1).trim();
    }
    ids.removeEmptyStrings (true);
    return ids;
}

void applyFavouriteChange (juce::StringArray& ids, const juce::String& id, bool add)
{
    if (add)
        ids.addIfNotAlreadyThere (id);
    else
        ids.removeString (id);
}
} // namespace

juce::File SolvaneOrvinXAudioProcessor::getPresetFavouritesFile() const
{
    return getUserPresetDirectory().getChildFile ("Favourites.txt");
}

juce::String SolvaneOrvinXAudioProcessor::makePresetFavouriteId (const juce::String& name, bool isFactory) const
{
    return (isFactory ? "F:" : "U:") + favouriteNameForm (name);
}

bool SolvaneOrvinXAudioProcessor::isPresetFavourite (const juce::String& name, bool isFactory) const
{
    return favouritePresetIds.contains (makePresetFavouriteId (name, isFactory));
}

bool SolvaneOrvinXAudioProcessor::isCurrentPresetFavourite() const
{
    return isPresetFavourite (getCurrentPresetName(), isCurrentPresetFactory());
}

bool SolvaneOrvinXAudioProcessor::toggleCurrentPresetFavourite()
{
    const auto name = getCurrentPresetName();
    if (name.isEmpty())
        return false;

    // Another instance may have changed the file since we read it: start from what it
    // holds now, so its changes survive this toggle, and then make this instance's own
    // changes again where a failed write kept them off the file.
    if (const auto text = solvane::readBoundedTextFile (getPresetFavouritesFile()))
    {
        favouritePresetIds = favouriteIdsOf (*text);
        for (const auto& [unsavedId, added] : unsavedFavouriteChanges)
            applyFavouriteChange (favouritePresetIds, unsavedId, added);
    }

    const auto id = makePresetFavouriteId (name, isCurrentPresetFactory());
    const bool adding = ! favouritePresetIds.contains (id);
    applyFavouriteChange (favouritePresetIds, id, adding);

    unsavedFavouriteChanges.erase (std::remove_if (unsavedFavouriteChanges.begin(), unsavedFavouriteChanges.end(),
                                                   [&id] (const auto& change) { return change.first == id; }),
                                   unsavedFavouriteChanges.end());
    unsavedFavouriteChanges.emplace_back (id, adding);
    if (savePresetFavouritesToDisk())
        unsavedFavouriteChanges.clear();
    return adding;
}

void SolvaneOrvinXAudioProcessor::loadPresetFavouritesFromDisk()
{
    // Only a regular file of bounded size: a pipe, a device or a huge file reads as no favourites.
    const auto text = solvane::readBoundedTextFile (getPresetFavouritesFile());
    favouritePresetIds = text.has_value() ? favouriteIdsOf (*text) : juce::StringArray();
}

bool SolvaneOrvinXAudioProcessor::savePresetFavouritesToDisk() const
{
    return getPresetFavouritesFile().replaceWithText (favouritePresetIds.joinIntoString ("\n"), false, false, "\r\n");
}
