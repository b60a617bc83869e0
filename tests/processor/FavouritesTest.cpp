#include "PresetLibraryFixture.h"

class Favourites : public PresetLibraryTest
{
protected:
    static juce::String fileBytes()
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (favouritesFile().loadFileAsData (bytes));
        return bytes.toString();
    }
};

TEST_F (Favourites, ToggleWritesTheExactFile)
{
    SolvaneOrvinXAudioProcessor processor;
    ASSERT_TRUE (processor.isCurrentPresetFactory());
    const auto name = processor.getCurrentPresetName();

    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_TRUE (processor.isCurrentPresetFavourite());
    EXPECT_EQ (fileBytes(), "F:" + name);

    processor.loadFactoryPreset (1);
    EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
    EXPECT_EQ (fileBytes(), "F:" + name + "\r\nF:" + processor.getCurrentPresetName());

    EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
    processor.loadFactoryPreset (0);
    EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
    EXPECT_TRUE (favouritesFile().existsAsFile());
    EXPECT_EQ (favouritesFile().getSize(), 0);
}

TEST_F (Favourites, ReadsTrimmedNonEmptyLines)
{
    writeFavourites ("  F:Alpha  \n\n\r\nU:Beta\r\n   \nF:alpha\nU:Alpha");

    SolvaneOrvinXAudioProcessor processor;
    EXPECT_TRUE (processor.isPresetFavourite ("Alpha", true));
    EXPECT_TRUE (processor.isPresetFavourite ("alpha", true));
    EXPECT_TRUE (processor.isPresetFavourite ("Beta", false));
    EXPECT_FALSE (processor.isPresetFavourite ("Beta", true));
    EXPECT_TRUE (processor.isPresetFavourite ("Alpha", false));
    EXPECT_FALSE (processor.isPresetFavourite ("ALPHA", true));
    EXPECT_EQ (processor.makePresetFavouriteId ("Gamma", true), "F:Gamma");
    EXPECT_EQ (processor.makePresetFavouriteId ("Gamma", false), "U:Gamma");
}

TEST_F (Favourites, ToggleKeepsWhatAnotherInstanceAdded)
{
    SolvaneOrvinXAudioProcessor first;
    SolvaneOrvinXAudioProcessor second;
    second.loadFactoryPreset (3);

    EXPECT_TRUE (first.toggleCurrentPresetFavourite());
    EXPECT_TRUE (second.toggleCurrentPresetFavourite());

    SolvaneOrvinXAudioProcessor third;
    EXPECT_TRUE (third.isPresetFavourite (first.getCurrentPresetName(), true));
    EXPECT_TRUE (third.isPresetFavourite (second.getCurrentPresetName(), true));
}

TEST_F (Favourites, UserNamesWithOuterSpacesOrLineBreaksSurviveARestart)
{
    const auto umlaut = juce::String::charToString (0xf6);
    const std::pair<juce::String, juce::String> cases[] = {
        { "  Spaced Pad  ", "U:Spaced Pad" },
        { "Two\nLines", "U:Two Lines" },
        { "Gl" + umlaut + "ckchen", "U:Gl" + umlaut + "ckchen" },
    };
    for (const auto& [name, storedLine] : cases)
    {
        SCOPED_TRACE (name);
        {
            SolvaneOrvinXAudioProcessor processor;
            const auto file = presetFolder().getChildFile (juce::String (name.hashCode()) + ".tkpreset");
            const auto xml = processor.presetToValueTree (record (name, "Pads")).createXml();
            ASSERT_TRUE (xml != nullptr && xml->writeTo (file, {}));
            ASSERT_TRUE (processor.loadUserPresetFromFile (file));
            EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        }

        // UTF-8 without a byte-order mark, one line.
        EXPECT_EQ (fileBytes(), storedLine);

        SolvaneOrvinXAudioProcessor restarted;
        EXPECT_TRUE (restarted.isPresetFavourite (name, false));
        favouritesFile().deleteFile();
    }
}

TEST_F (Favourites, EmptyCurrentNameDoesNothing)
{
    SolvaneOrvinXAudioProcessor processor;
    auto preset = processor.captureCurrentPresetData();
    preset.name = {};
    processor.applyPresetData (preset);

    EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
    EXPECT_FALSE (favouritesFile().exists());
}

// A damaged file whose first line begins with a byte-order mark's character (after the
// mark itself, or as UTF-16): the character is no part of the id, so the list reads the same
// before and after a toggle writes it back.
TEST_F (Favourites, AByteOrderMarkCharacterStartsNoId)
{
    const std::pair<const char*, juce::MemoryBlock> files[] = {
        {"UTF-8", juce::MemoryBlock ("\xef\xbb\xbf\xef\xbb\xbf"
                                     "F:Alpha\r\nU:Beta",
                                     22)},
        {"UTF-16", juce::MemoryBlock ("\xff\xfe\xff\xfe", 4)},
        {"UTF-16 after a space", juce::MemoryBlock ("\xfe\xff\x00\x20\xfe\xff", 6)},
    };

    for (const auto& [description, bytes] : files)
    {
        SCOPED_TRACE (description);
        ASSERT_TRUE (favouritesFile().replaceWithData (bytes.getData(), bytes.getSize()));
        SolvaneOrvinXAudioProcessor processor;
        const auto alpha = processor.isPresetFavourite ("Alpha", true);
        EXPECT_EQ (alpha, bytes.getSize() > 6);

        EXPECT_TRUE (processor.toggleCurrentPresetFavourite());
        EXPECT_FALSE (processor.toggleCurrentPresetFavourite());
        SolvaneOrvinXAudioProcessor restarted;
        EXPECT_EQ (restarted.isPresetFavourite ("Alpha", true), alpha);
        EXPECT_EQ (restarted.isPresetFavourite ("Beta", false), alpha);
        EXPECT_EQ (fileBytes(), alpha ? "F:Alpha\r\nU:Beta" : "");
    }
}
