/*
 * Favourite presets are tracked as ids in favouritePresetIds and looked up by name and origin.
 * Toggling returns false, and loading and saving leave the set and the file untouched.
 */
#include "PluginProcessor.h"

juce::File SolvaneOrvinXAudioProcessor::getPresetFavouritesFile() const { return getUserPresetDirectory().getChildFile ("Favourites.txt"); }
// The prefix keeps a factory preset and a user preset of the same name apart: "Pad" becomes
// "F:Pad" or "U:Pad".
juce::String SolvaneOrvinXAudioProcessor::makePresetFavouriteId (const juce::String& name, bool isFactory) const { return (isFactory ? "F:" : "U:") + name; }
bool SolvaneOrvinXAudioProcessor::isPresetFavourite (const juce::String& name, bool isFactory) const { return favouritePresetIds.contains (makePresetFavouriteId (name, isFactory)); }
bool SolvaneOrvinXAudioProcessor::isCurrentPresetFavourite() const { return isPresetFavourite (currentPresetName, currentPresetIsFactory); }
bool SolvaneOrvinXAudioProcessor::toggleCurrentPresetFavourite() { return false; }
void SolvaneOrvinXAudioProcessor::loadPresetFavouritesFromDisk() {}
void SolvaneOrvinXAudioProcessor::savePresetFavouritesToDisk() const {}
