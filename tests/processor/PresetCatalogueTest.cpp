/*
 * Tests the processor's preset catalogue: built-in factory presets, user presets read from the
 * fixture's preset folder, and favourites read from a file the fixture writes. Combined indices
 * put factory presets first, from 0, and user presets from the factory count up. Categories list
 * All Sounds, Favourites and User, then the musical categories in a fixed order, then any category
 * only user files bring. The tests check lookups and out-of-range handling, favourites moving to
 * the front of their category, loading by combined index, and which actions advance the
 * current-preset change count.
 */
#include "PresetLibraryFixture.h"

#include <algorithm>
#include <functional>

namespace
{
// The fourteen musical categories in their fixed order after the three lists; each holds 20
// factory presets, 280 in all.
const juce::StringArray musicalOrder { "Pads",   "Atmospheres", "FX",       "Bells & Mallets", "Leads",   "Motion",  "Plucks",
                                       "Keys",   "Basses",      "Textures", "Drones",          "Rhythmic", "Organic", "Formants" };
} // namespace

// Runs the fixture's folder setup under its own suite name.
class PresetCatalogue : public PresetLibraryTest
{
};

// With no user files or favourites, User and Favourites are empty. Category names match
// case-sensitively, so "pads" finds nothing. A factory preset is found through All Sounds or its
// own category, never through User, Favourites or a lowercased category.
TEST_F (PresetCatalogue, FactoryOnlyCategoriesAndLists)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto factoryCount = processor.getBuiltInFactoryPresetCount();
    ASSERT_EQ (factoryCount, 280);

    juce::StringArray expected { "All Sounds", "Favourites", "User" };
    expected.addArray (musicalOrder);
    EXPECT_EQ (processor.getFactoryCategories(), expected);

    EXPECT_EQ (processor.getPresetIndicesForCategory ("All Sounds").size(), 280u);
    EXPECT_TRUE (processor.getPresetIndicesForCategory ("User").empty());
    EXPECT_TRUE (processor.getPresetIndicesForCategory ("Favourites").empty());
    EXPECT_TRUE (processor.getPresetIndicesForCategory ("pads").empty());
    for (const auto& category : musicalOrder)
        EXPECT_EQ (processor.getPresetIndicesForCategory (category).size(), 20u) << category;

    const auto first = processor.getPresetData (0);
    EXPECT_EQ (processor.findFactoryPresetIndex ("All Sounds", first.name), 0);
    EXPECT_EQ (processor.findFactoryPresetIndex (first.category, first.name), 0);
    EXPECT_EQ (processor.findFactoryPresetIndex ("User", first.name), -1);
    EXPECT_EQ (processor.findFactoryPresetIndex (first.category.toLowerCase(), first.name), -1);
    EXPECT_EQ (processor.findFactoryPresetIndex ("Favourites", first.name), -1);
}

// Position lookups return -1 below 0, at the list size, or for an unknown category. getPresetData
// with -1 or an index past the end returns the current sound's capture instead.
TEST_F (PresetCatalogue, PositionsAndOutOfRangeIndices)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto leads = processor.getPresetIndicesForCategory ("Leads");
    ASSERT_FALSE (leads.empty());

    EXPECT_EQ (processor.getPresetIndexForCategoryPosition ("Leads", 0), leads.front());
    EXPECT_EQ (processor.getPresetIndexForCategoryPosition ("Leads", -1), -1);
    EXPECT_EQ (processor.getPresetIndexForCategoryPosition ("Leads", static_cast<int> (leads.size())), -1);
    EXPECT_EQ (processor.getPresetIndexForCategoryPosition ("Nothing", 0), -1);

    const auto names = processor.getFactoryPresetNames ("Leads");
    ASSERT_EQ (names.size(), static_cast<int> (leads.size()));
    EXPECT_EQ (names[3], processor.getPresetData (leads[3]).name);

    const auto current = processor.captureCurrentPresetData();
    for (const auto index : { -1, processor.getBuiltInFactoryPresetCount() })
    {
        SCOPED_TRACE (index);
        const auto copy = processor.getPresetData (index);
        EXPECT_EQ (copy.name, current.name);
        EXPECT_EQ (copy.category, current.category);
        EXPECT_EQ (copy.seed, current.seed);
    }
}

// Writes two user files and a favourites file with one factory entry (F:) and one user entry (U:),
// separated by CRLF. The Choirs category is appended after the musical ones. In each category the
// favourite moves to the front while the rest keep their order, so Pads gains the user pad first
// and grows to 21.
TEST_F (PresetCatalogue, UserPresetsAndFavourites)
{
    writePresetFile ("Glass Choir.tkpreset", record ("Glass Choir", "Choirs"));
    writePresetFile ("Velvet Bed.tkpreset", record ("Velvet Bed", "Pads"));

    // Favourites: the 5th Leads preset, and the user pad.
    juce::String fifthLead;
    std::vector<int> leadsWithFifthFirst;
    {
        // Built before the favourites file exists, so it reads the Leads order unaffected by
        // favourites.
        SolvaneOrvinXAudioProcessor probe;
        const auto leads = probe.getPresetIndicesForCategory ("Leads");
        ASSERT_GE (leads.size(), 5u);
        fifthLead = probe.getPresetData (leads[4]).name;
        leadsWithFifthFirst = leads;
        // Rotating the first five moves the fifth to the front and the first four back one place:
        // [a,b,c,d,e,…] becomes [e,a,b,c,d,…].
        std::rotate (leadsWithFifthFirst.begin(), leadsWithFifthFirst.begin() + 4, leadsWithFifthFirst.begin() + 5);
    }
    writeFavourites ("F:" + fifthLead + "\r\nU:Velvet Bed");

    SolvaneOrvinXAudioProcessor processor;
    const auto factoryCount = processor.getBuiltInFactoryPresetCount();

    const auto categories = processor.getFactoryCategories();
    EXPECT_EQ (categories.size(), 3 + musicalOrder.size() + 1);
    EXPECT_EQ (categories[categories.size() - 1], "Choirs");

    // Glass Choir holds factoryCount and Velvet Bed factoryCount + 1; the favourited Velvet Bed is
    // listed first.
    const std::vector<int> expectedUser { factoryCount + 1, factoryCount };
    EXPECT_EQ (processor.getPresetIndicesForCategory ("User"), expectedUser);
    EXPECT_EQ (processor.getPresetIndicesForCategory ("Choirs"), std::vector<int> { factoryCount });

    const auto leads = processor.getPresetIndicesForCategory ("Leads");
    EXPECT_EQ (processor.getPresetData (leads[0]).name, fifthLead);
    EXPECT_EQ (leads, leadsWithFifthFirst);

    const auto favourites = processor.getPresetIndicesForCategory ("Favourites");
    ASSERT_EQ (favourites.size(), 2u);
    EXPECT_LT (favourites[0], factoryCount);
    EXPECT_EQ (favourites[1], factoryCount + 1);

    const auto pads = processor.getPresetIndicesForCategory ("Pads");
    EXPECT_EQ (pads.front(), factoryCount + 1);
    EXPECT_EQ (pads.size(), 21u);

    EXPECT_EQ (processor.findFactoryPresetIndex ("User", "Velvet Bed"), factoryCount + 1);
    // A user preset is found through Favourites only when it is favourited, and only in its own
    // category.
    EXPECT_EQ (processor.findFactoryPresetIndex ("Favourites", "Velvet Bed"), factoryCount + 1);
    EXPECT_EQ (processor.findFactoryPresetIndex ("Favourites", "Glass Choir"), -1);
    EXPECT_EQ (processor.findFactoryPresetIndex ("Pads", "Glass Choir"), -1);
}

// Index 7 is a factory preset, and factoryCount is the only user file, which is not a factory
// preset. Indices -1 and factoryCount + 1 are ignored, so the current index stays at factoryCount.
TEST_F (PresetCatalogue, LoadingByCombinedIndex)
{
    writePresetFile ("Glass Choir.tkpreset", record ("Glass Choir", "Choirs"));
    SolvaneOrvinXAudioProcessor processor;
    const auto factoryCount = processor.getBuiltInFactoryPresetCount();

    processor.loadFactoryPreset (7);
    EXPECT_EQ (processor.getCurrentPresetIndex(), 7);
    EXPECT_TRUE (processor.isCurrentPresetFactory());
    EXPECT_EQ (processor.getCurrentPresetName(), processor.getPresetData (7).name);

    processor.loadFactoryPreset (factoryCount);
    EXPECT_EQ (processor.getCurrentPresetIndex(), factoryCount);
    EXPECT_FALSE (processor.isCurrentPresetFactory());
    EXPECT_EQ (processor.getCurrentPresetName(), "Glass Choir");
    EXPECT_EQ (processor.getCurrentPresetCategory(), "Choirs");

    for (const auto ignored : { -1, factoryCount + 1 })
    {
        processor.loadFactoryPreset (ignored);
        EXPECT_EQ (processor.getCurrentPresetIndex(), factoryCount);
    }
}

// An open editor learns of a preset made current elsewhere (a host restoring its state) by the
// change count: every road that makes a preset current moves it, parameter changes alone don't.
TEST_F (PresetCatalogue, TheChangeCountMovesWithEveryNewCurrentPresetAndOnlyThen)
{
    const auto userFile = writePresetFile ("Glass Choir.tkpreset", record ("Glass Choir", "Choirs"));
    SolvaneOrvinXAudioProcessor processor;
    juce::MemoryBlock savedState;
    // Saved before any case runs, so the restore case reapplies this starting state.
    processor.getStateInformation (savedState);

    struct Case
    {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    // The cases run in order on one processor, each compared only with the count just before it.
    // The four bytes "junk" are not a state, so that restore is ignored. The last case flips each
    // normalised value v to 1 − v.
    const Case cases[] = {
        {"a factory preset loaded", [&] { processor.loadFactoryPreset (3); }, true},
        {"a generated sound applied", [&] { processor.applyPresetData (processor.createRandomSolvanePreset()); }, true},
        {"a state restored", [&] { processor.setStateInformation (savedState.getData(), (int)savedState.getSize()); }, true},
        {"a preset file loaded", [&] { processor.loadUserPresetFromFile (userFile); }, true},
        {"the sound saved to a file",
         [&] { processor.saveCurrentPresetToFile (presetFolder().getChildFile ("Saved.tkpreset"), "Saved", "User"); }, true},
        {"the initial sound", [&] { processor.resetToInitialSound(); }, true},
        {"a foreign state ignored", [&] { processor.setStateInformation ("junk", 4); }, false},
        {"a favourite toggled", [&] { processor.toggleCurrentPresetFavourite(); }, false},
        {"every parameter moved as automation would",
         [&]
         {
             for (auto* parameter : processor.getParameters())
                 parameter->setValueNotifyingHost (1.0f - parameter->getValue());
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto before = processor.getCurrentPresetChangeCount();
        c.act();
        EXPECT_EQ (processor.getCurrentPresetChangeCount() != before, c.moves);
    }
}
