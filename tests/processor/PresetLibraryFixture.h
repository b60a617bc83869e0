#pragma once

#include "PluginProcessor.h"

#include <gtest/gtest.h>

// Every test starts from an empty user preset folder and no favourites file, so that
// tests running in one process do not see each other's files.
class PresetLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presetFolder().deleteRecursively();
        presetFolder().createDirectory();
    }

    void TearDown() override { presetFolder().deleteRecursively(); }

    static juce::File presetFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("Marlo Audio")
            .getChildFile ("Solvane Orvin X")
            .getChildFile ("Presets");
    }

    static juce::File favouritesFile() { return presetFolder().getChildFile ("Favourites.txt"); }

    static void writeFavourites (const juce::String& text) { favouritesFile().replaceWithText (text, false, false, nullptr); }

    // Writes a preset file holding the given record, as the save dialog would.
    static juce::File writePresetFile (const juce::String& fileName, const SolvaneOrvinXAudioProcessor::PresetData& preset)
    {
        SolvaneOrvinXAudioProcessor writer;
        const auto file = presetFolder().getChildFile (fileName);
        const auto xml = writer.presetToValueTree (preset).createXml();
        EXPECT_TRUE (xml != nullptr && xml->writeTo (file, {}));
        return file;
    }

    // What the folder holds, hidden files too, by name in order: a failed write leaves nothing beside
    // the file it would have replaced.
    static juce::String namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (file.getFileName());
        names.sort (false);
        return names.joinIntoString (" ");
    }

    static SolvaneOrvinXAudioProcessor::PresetData record (const juce::String& name, const juce::String& category)
    {
        SolvaneOrvinXAudioProcessor::PresetData preset;
        preset.name = name;
        preset.category = category;
        return preset;
    }
};
