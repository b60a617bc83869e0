/*
 * Tests the editor's Presets page: its source, category and search filters, how list rows map to
 * processor preset indices, selection and loading, favourites, the file buttons, the buttons that
 * generate sounds, and the layout. The fixture writes three user presets and a favourites file,
 * then builds a new processor and loads factory preset 0. Tests reach the page's private controls
 * through PresetsPageTestAccess and trigger them as a user would. They use synchronous
 * notifications, direct onClick and onTextChange calls, and mouse events on the list's row
 * components.
 */
#include "EditorTestKit.h"
#include "PresetsPageTestAccess.h"
#include "pages/PresetSummaries.h"

#include <gtest/gtest.h>

#include <map>

using namespace editortest;
using Access = solvane::PresetsPageTestAccess;
using PresetsPage = Editor::PresetsPage;

namespace
{
const juce::String star = juce::String::fromUTF8 ("\xe2\x98\x85");

// Looks the text up among the items and selects that item's own id, so it works with any id
// numbering. A missing text records a failure and selects nothing.
void selectItem (juce::ComboBox& box, const juce::String& text)
{
    for (int i = 0; i < box.getNumItems(); ++i)
        if (box.getItemText (i) == text)
        {
            box.setSelectedId (box.getItemId (i), juce::sendNotificationSync);
            return;
        }
    ADD_FAILURE() << "no item " << text;
}

// What a keystroke does: the text changes, then its change message arrives.
void typeSearch (PresetsPage& page, const juce::String& text)
{
    auto& search = Access::searchEditor (page);
    // false suppresses the editor's own change message, so the explicit onTextChange call below is
    // the only one the page receives.
    search.setText (text, false);
    search.onTextChange();
}

juce::StringArray rowNames (const PresetsPage& page)
{
    juce::StringArray names;
    for (const auto& row : page.getRows())
        names.add (row.name);
    return names;
}

// A click on a list row as the mouse makes it: press and release on the row's component.
void clickRow (PresetsPage& page, int row)
{
    // The list hands out only custom row components; its own rows sit in the viewport's content.
    auto& list = Access::presetList (page);
    juce::Component* component = nullptr;
    // Row components sit at row × rowHeight inside the content component. Invisible ones are
    // skipped, and if several match, the last one found wins.
    for (auto* child : list.getViewport()->getViewedComponent()->getChildren())
        if (child->isVisible() && child->getY() == row * list.getRowHeight())
            component = child;
    ASSERT_NE (component, nullptr) << row;
    // (20, 10) lies inside a 34 px tall row, near its left edge.
    const juce::Point<float> centre (20.0f, 10.0f);
    component->mouseDown (mouseEventAt (*component, centre));
    component->mouseUp (mouseEventAt (*component, centre));
}

// The fixture folder: three user presets (one named like a factory preset, one in a category
// of its own, one among the factory pads) and a favourites file naming a factory preset and a
// user preset, read by a processor made after they were written.
class PresetBrowser : private EmptyPresetFolder, public EditorFixture
{
protected:
    void SetUp() override
    {
        favouriteFactory = processor->getPresetData (2).name;
        factoryTwin = processor->getPresetData (5).name;
        save (factoryTwin, "User");
        save ("Zephyrine Quill", "Pads");
        save ("Oblique Marrow", "Solo");
        // Each favourites line carries F: for a factory preset or U: for a user preset, followed
        // by the name.
        ASSERT_TRUE (processor->getPresetFavouritesFile().replaceWithText ("F:" + favouriteFactory + "\nU:Zephyrine Quill\n"));

        processor = std::make_unique<SolvaneOrvinXAudioProcessor>();
        processor->loadFactoryPreset (0);
        // Rows whose preset index is below this built-in count are factory rows.
        factoryCount = processor->getBuiltInFactoryPresetCount();
    }

    void save (const juce::String& name, const juce::String& category)
    {
        ASSERT_TRUE (processor->saveCurrentPresetToFile (presetFolder().getChildFile (name + ".tkpreset"), name, category));
    }

    // Switches the editor to the presets page before handing that page out.
    PresetsPage& openBrowser()
    {
        auto& e = openEditor();
        e.setActivePage (Page::presets);
        return EditorTestAccess::presetsPage (e);
    }

    int selectedRow (PresetsPage& page) { return Access::presetList (page).getSelectedRow(); }

    juce::String favouriteFactory;
    juce::String factoryTwin;
    int factoryCount = 0;
};
} // namespace

TEST_F (PresetBrowser, FiltersBySourceCategoryAndSearch)
{
    auto& page = openBrowser();
    // With 280 factory and 3 user presets, All under All Sounds shows 280 + 3 = 283 rows.
    ASSERT_EQ (factoryCount, 280);

    enum class Kind
    {
        any,
        factoryOnly,
        userOnly
    };
    struct Case
    {
        const char* source;
        const char* category;
        const char* search;
        int rows;
        Kind kind;
        std::vector<juce::String> firstNames;
    };
    // Factory under All Sounds counts 281, the 280 built-ins plus the twin shown as factory, and
    // User shows only the other two presets. Favourites ignores the category, which the loop
    // leaves unset.
    const Case cases[] = {
        // The user preset named like a factory preset is found as the factory one.
        {"All", "All Sounds", "", 283, Kind::any, {favouriteFactory, "Zephyrine Quill"}},
        {"Factory", "All Sounds", "", 281, Kind::factoryOnly, {favouriteFactory}},
        {"User", "All Sounds", "", 2, Kind::userOnly, {"Zephyrine Quill", "Oblique Marrow"}},
        // Under "User" the same name is found as the user preset.
        {"User", "User", "", 3, Kind::userOnly, {"Zephyrine Quill"}},
        {"Favourites", "", "", 2, Kind::any, {favouriteFactory, "Zephyrine Quill"}},
        {"All", "Solo", "", 1, Kind::userOnly, {"Oblique Marrow"}},
        {"Factory", "Solo", "", 0, Kind::any, {}},
        {"All", "Pads", "", 21, Kind::any, {}},
        {"User", "Pads", "", 1, Kind::userOnly, {"Zephyrine Quill"}},
        {"All", "All Sounds", "  ZEPHYRINE ", 1, Kind::userOnly, {"Zephyrine Quill"}},
        {"All", "All Sounds", "quill pad", 1, Kind::userOnly, {"Zephyrine Quill"}},
        {"All", "All Sounds", "   ", 283, Kind::any, {}},
        {"All", "Solo", "marrow so", 1, Kind::userOnly, {"Oblique Marrow"}},
        {"Factory", "Pads", "zephyrine", 0, Kind::any, {}},
    };

    // Search text is trimmed, lower-cased and matched against the name and category joined by a
    // space, so "quill pad" finds Zephyrine Quill in Pads and spaces alone match everything.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.source) + " / " + c.category + " / '" + c.search + "'");
        selectItem (Access::sourceBox (page), c.source);
        // Favourites takes over the category box, so the category is only selected for the other
        // sources.
        if (juce::String (c.source) != "Favourites")
            selectItem (Access::categoryBox (page), c.category);
        typeSearch (page, c.search);

        const auto& rows = page.getRows();
        EXPECT_EQ (static_cast<int> (rows.size()), c.rows);
        EXPECT_EQ (page.getNumRows(), c.rows);
        for (size_t i = 0; i < c.firstNames.size() && i < rows.size(); ++i)
            EXPECT_EQ (rows[i].name, c.firstNames[i]);
        // Every row must agree with the processor: it is factory exactly when its index is below
        // the built-in count, and its favourite state and category match its record.
        for (const auto& row : rows)
        {
            EXPECT_EQ (row.isFactory, row.presetIndex < factoryCount);
            EXPECT_TRUE (c.kind != Kind::factoryOnly || row.isFactory) << row.name;
            EXPECT_TRUE (c.kind != Kind::userOnly || !row.isFactory) << row.name;
            EXPECT_EQ (row.isFavourite, processor->isPresetFavourite (row.name, row.isFactory)) << row.name;
            EXPECT_EQ (row.category, processor->getPresetData (row.presetIndex).category);
        }
        // Clears the search before the next case selects its source and category.
        typeSearch (page, "");
    }

    // "All Sounds" lists the twin twice, both times as the factory preset.
    selectItem (Access::sourceBox (page), "All");
    selectItem (Access::categoryBox (page), "All Sounds");
    // Counting by name finds both rows, and each must carry index 5, the factory preset.
    int twins = 0;
    for (const auto& row : page.getRows())
        if (row.name == factoryTwin)
        {
            ++twins;
            EXPECT_EQ (row.presetIndex, 5);
        }
    EXPECT_EQ (twins, 2);
}

TEST_F (PresetBrowser, EveryRowIsThePresetItsNameFindsInTheListedCategory)
{
    auto& page = openBrowser();
    for (const auto& source : {"All", "Favourites"})
        for (const auto& category : processor->getFactoryCategories())
        {
            SCOPED_TRACE (juce::String (source) + " / " + category);
            selectItem (Access::sourceBox (page), source);
            if (juce::String (source) == "All")
                selectItem (Access::categoryBox (page), category);
            // Under Favourites the category box shows Favourites, so the names and lookups use
            // that category name.
            const auto listCategory = juce::String (source) == "Favourites" ? juce::String ("Favourites") : category;
            const auto names = processor->getFactoryPresetNames (listCategory);
            ASSERT_EQ (page.getNumRows(), names.size());
            for (int i = 0; i < names.size(); ++i)
            {
                const auto& row = page.getRows()[static_cast<size_t> (i)];
                EXPECT_EQ (row.name, names[i]);
                EXPECT_EQ (row.presetIndex, processor->findFactoryPresetIndex (listCategory, names[i])) << names[i];
            }
        }
}

TEST_F (PresetBrowser, FavouritesSourceTakesOverTheCategoryBox)
{
    auto& page = openBrowser();
    auto& category = Access::categoryBox (page);
    selectItem (category, "Pads");

    selectItem (Access::sourceBox (page), "Favourites");
    EXPECT_EQ (category.getText(), "Favourites");
    EXPECT_FALSE (category.isEnabled());
    EXPECT_EQ (rowNames (page), juce::StringArray (favouriteFactory, "Zephyrine Quill"));

    selectItem (Access::sourceBox (page), "All");
    EXPECT_EQ (category.getText(), "All Sounds");
    EXPECT_TRUE (category.isEnabled());
    EXPECT_EQ (page.getNumRows(), 283);

    // A category the processor no longer lists falls back on the next refresh.
    category.setText ("Vanished", juce::dontSendNotification);
    // refreshCategories rebuilds the items from the processor's category list and falls back to
    // All Sounds.
    page.refreshCategories();
    EXPECT_EQ (category.getText(), "All Sounds");
    EXPECT_EQ (category.getNumItems(), processor->getFactoryCategories().size());
}

TEST_F (PresetBrowser, RebuildsReselectTheCurrentPresetWithoutLoadingIt)
{
    auto& page = openBrowser();
    auto& e = *editor;
    // On opening, the selected row names the current preset.
    EXPECT_EQ (rowNames (page)[selectedRow (page)], processor->getCurrentPresetName());

    // The processor's preset changed behind the editor's back; the Presets tab rebuilds the
    // browser on every click, also when the tab is already showing.
    processor->loadFactoryPreset (40);
    const auto expected = processor->getCurrentPresetName();
    // The tab is taken by its position among the editor's tab buttons, and the page is asserted to
    // be showing already before the click.
    auto* presetsTab = EditorTestAccess::tabButtons (e)[10];
    ASSERT_EQ (e.getActivePage(), Page::presets);
    presetsTab->onClick();
    EXPECT_EQ (rowNames (page)[selectedRow (page)], expected);

    // A rebuild keeps the selection and loads nothing.
    setParameter ("mainDynamics", 0.123f);
    page.rebuildPresetList (true);
    EXPECT_EQ (rowNames (page)[selectedRow (page)], expected);
    EXPECT_NEAR (rawValue ("mainDynamics"), 0.123f, 1e-4f);

    // Rebuilding with false does not reselect, so the selected row is -1.
    page.rebuildPresetList (false);
    EXPECT_EQ (selectedRow (page), -1);

    // A current preset the filter hides leaves no row selected.
    typeSearch (page, "zephyrine");
    EXPECT_EQ (selectedRow (page), -1);
}

TEST_F (PresetBrowser, ARowClickLoadsAndASecondClickDoesNotButLoadSelectedDoes)
{
    auto& page = openBrowser();
    // Row 3 must differ from the current preset, so the click visibly loads it.
    const auto row = 3;
    const auto name = page.getRows()[row].name;
    ASSERT_NE (name, processor->getCurrentPresetName());

    clickRow (page, row);
    EXPECT_EQ (processor->getCurrentPresetName(), name);
    EXPECT_EQ (processor->getCurrentPresetIndex(), page.getRows()[row].presetIndex);
    EXPECT_EQ (selectedRow (page), row);
    // The bar's preset box text, minus its mark and the following space, names the loaded preset.
    EXPECT_EQ (EditorTestAccess::presetBox (*editor).getText().fromFirstOccurrenceOf (" ", false, false), name);

    const auto loaded = rawValue ("mainDynamics");
    // Moves the parameter far from its loaded value, to 0.9 if it was at most 0.5 and to 0.1
    // otherwise, so a reload would show.
    setParameter ("mainDynamics", loaded > 0.5f ? 0.1f : 0.9f);
    const auto edited = rawValue ("mainDynamics");
    // A click on the row that is already selected keeps the edit; LOAD SELECTED then reloads and
    // restores the loaded value.
    clickRow (page, row);
    EXPECT_EQ (rawValue ("mainDynamics"), edited);

    Access::loadSelectedButton (page).onClick();
    EXPECT_NEAR (rawValue ("mainDynamics"), loaded, 1e-5f);
    EXPECT_EQ (processor->getCurrentPresetName(), name);

    // With nothing selected LOAD SELECTED does nothing.
    page.rebuildPresetList (false);
    // The parameter is edited again so that a wrong reload would show.
    setParameter ("mainDynamics", edited);
    Access::loadSelectedButton (page).onClick();
    EXPECT_EQ (rawValue ("mainDynamics"), edited);
}

TEST_F (PresetBrowser, AClickOnAUserRowLoadsTheUserPreset)
{
    auto& page = openBrowser();
    selectItem (Access::sourceBox (page), "User");
    selectItem (Access::categoryBox (page), "All Sounds");
    // Taken as a copy, because loading rebuilds the page's rows and the pre-click index is read
    // from this snapshot.
    const auto rows = page.getRows();
    ASSERT_EQ (rowNames (page), juce::StringArray ("Zephyrine Quill", "Oblique Marrow"));

    // Loading rebuilds the rows under the click; the list then shows the loaded row selected.
    clickRow (page, 1);
    EXPECT_EQ (processor->getCurrentPresetName(), "Oblique Marrow");
    EXPECT_EQ (processor->getCurrentPresetIndex(), rows[1].presetIndex);
    EXPECT_FALSE (processor->isCurrentPresetFactory());
    EXPECT_EQ (selectedRow (page), 1);
}

TEST_F (PresetBrowser, FavouriteTogglesTheCurrentPresetAndWritesTheFile)
{
    auto& page = openBrowser();
    const auto name = processor->getCurrentPresetName();
    const auto file = processor->getPresetFavouritesFile();
    // Returns the row with the current name, or a default PresetRow when the filter hides it.
    auto currentRow = [&]
    {
        for (const auto& row : page.getRows())
            if (row.name == name)
                return row;
        return PresetsPage::PresetRow{};
    };
    ASSERT_FALSE (currentRow().isFavourite);

    Access::favouriteButton (page).onClick();
    EXPECT_TRUE (file.loadFileAsString().contains ("F:" + name));
    EXPECT_TRUE (currentRow().isFavourite);
    EXPECT_EQ (EditorTestAccess::favouriteButton (*editor).getButtonText(), star);
    // Favourites come first: the row moved and stays selected.
    EXPECT_EQ (rowNames (page)[selectedRow (page)], name);
    // Favourites come first, and there are now three of them (two from the file plus this one), so
    // the row must be among the first three.
    EXPECT_LT (selectedRow (page), 3);

    Access::favouriteButton (page).onClick();
    EXPECT_FALSE (file.loadFileAsString().contains ("F:" + name));
    EXPECT_FALSE (currentRow().isFavourite);
    // Unfavouriting removes only this preset's line; the user favourite from SetUp stays.
    EXPECT_TRUE (file.loadFileAsString().contains ("U:Zephyrine Quill"));
}

TEST_F (PresetBrowser, FileButtonsOpenTheEditorsDialogs)
{
    auto& page = openBrowser();
    std::vector<juce::String> titles;
    // The launcher records titles and never calls its handler, so no file is touched.
    editor->fileDialogLauncher = [&titles] (const solvane::PresetFileRequest& request, std::function<void (const juce::File&)>)
    { titles.push_back (request.title); };

    Access::saveUserPresetButton (page).onClick();
    Access::loadFromFileButton (page).onClick();
    ASSERT_EQ (titles.size(), 2u);
    EXPECT_TRUE (titles[0].startsWith ("Save "));
    EXPECT_TRUE (titles[1].startsWith ("Load "));
}

TEST_F (PresetBrowser, FooterCountsTheRowsAfterFiltering)
{
    EXPECT_EQ (solvane::presetBrowserFooter (280, 3), "280 factory presets  |  3 visible");
    EXPECT_EQ (solvane::presetBrowserFooter (280, 0), "280 factory presets  |  0 visible");

    // The catalogue's own answer for "o" over all sounds: each name once, as its first preset,
    // kept when its name and category joined by a space hold the letter.
    std::map<juce::String, int> firstOfName;
    // First pass: the lowest index for each name, so a user twin maps to the factory preset.
    for (const auto index : processor->getPresetIndicesForCategory ("All Sounds"))
    {
        const auto name = processor->getPresetData (index).name;
        if (firstOfName.count (name) == 0 || index < firstOfName[name])
            firstOfName[name] = index;
    }
    int expected = 0;
    // Second pass: counts every listed index, twins included, but tests the record of the first
    // preset with that name.
    for (const auto index : processor->getPresetIndicesForCategory ("All Sounds"))
    {
        const auto record = processor->getPresetData (firstOfName[processor->getPresetData (index).name]);
        expected += (record.name + " " + record.category).toLowerCase().contains ("o") ? 1 : 0;
    }
    // The count must lie strictly between none and all rows, so the search really filters and the
    // footer text changes.
    ASSERT_GT (expected, 0);
    ASSERT_LT (expected, 283);

    auto& page = openBrowser();
    const juce::Rectangle<int> footer (40, 456, 604, 22);
    const auto footerPicture = [&page, footer] { return page.createComponentSnapshot (footer, true, 1.0f); };
    const auto everything = footerPicture();
    typeSearch (page, "o");
    EXPECT_EQ (page.getNumRows(), expected);
    const auto filtered = footerPicture();

    // The footer is drawn in its rectangle from the row count: "280 factory presets  |  " stays,
    // the count after it changes.
    const auto prefix = juce::roundToInt (juce::Font (11.0f).getStringWidthFloat ("280 factory presets  |  ")) - 2;
    EXPECT_TRUE (sameImage (everything.getClippedImage ({0, 0, prefix, 22}), filtered.getClippedImage ({0, 0, prefix, 22})));
    // The whole pictures must differ, so the count really is redrawn.
    EXPECT_FALSE (sameImage (everything, filtered));
}

TEST_F (PresetBrowser, GeneratedSoundsLeaveNoSelectionAndShowTheirBoxText)
{
    auto& page = openBrowser();
    auto& presetBox = EditorTestAccess::presetBox (*editor);

    struct Case
    {
        // Each case names an accessor for the button to press and the name the processor must give
        // the resulting sound.
        juce::TextButton& (*button) (PresetsPage&);
        const char* processorName;
    };
    const Case cases[] = {
        {&Access::inspireButton, "Inspired Solvane"},
        {&Access::evolveButton, "Evolved Solvane"},
        {&Access::evolveButton, "Evolved Solvane"},
    };
    juce::String previousSound;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.processorName);
        c.button (page).onClick();
        EXPECT_EQ (processor->getCurrentPresetName(), c.processorName);
        EXPECT_EQ (processor->getCurrentPresetCategory(), "User");
        EXPECT_FALSE (processor->isCurrentPresetFactory());
        EXPECT_EQ (presetBox.getText(), solvane::favouriteMark (false) + c.processorName);
        EXPECT_EQ (selectedRow (page), -1);

        // Each press makes a new sound; a second EVOLVE varies the evolved one.
        const auto sound = processor->presetToValueTree (processor->captureCurrentPresetData()).toXmlString();
        EXPECT_NE (sound, previousSound);
        previousSound = sound;
    }
}

TEST_F (PresetBrowser, ACuratedVariationStaysInItsBasePresetsCategory)
{
    auto& page = openBrowser();
    auto& presetBox = EditorTestAccess::presetBox (*editor);
    // factoryNames holds the names in factory index order, so indexOf on a base name gives that
    // base's index, or the first index for a repeated name.
    juce::StringArray padNames, factoryNames;
    for (int i = 0; i < factoryCount; ++i)
    {
        const auto record = processor->getPresetData (i);
        factoryNames.add (record.name);
        if (record.category == "Pads")
            padNames.add (record.name);
    }

    struct Case
    {
        const char* category;
        const juce::StringArray* bases;
        const char* expectedCategory; // empty: the base preset's own
    };
    // A Pads variation must build on a Pads preset and stay in Pads. All Sounds and User build on
    // any factory preset and take that preset's category.
    const Case cases[] = {
        {"Pads", &padNames, "Pads"},
        {"All Sounds", &factoryNames, ""},
        {"User", &factoryNames, ""},
    };
    for (const auto& c : cases)
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            SCOPED_TRACE (juce::String (c.category) + " " + juce::String (attempt));
            selectItem (Access::categoryBox (page), c.category);
            Access::curatedVariationButton (page).onClick();

            const auto name = processor->getCurrentPresetName();
            ASSERT_TRUE (name.startsWith ("Variation - "));
            const auto base = name.fromFirstOccurrenceOf ("Variation - ", false, false);
            EXPECT_TRUE (c.bases->contains (base)) << base;
            const auto baseCategory = processor->getPresetData (factoryNames.indexOf (base)).category;
            EXPECT_EQ (processor->getCurrentPresetCategory(),
                       juce::String (c.expectedCategory).isEmpty() ? baseCategory : juce::String (c.expectedCategory));
            EXPECT_FALSE (processor->isCurrentPresetFactory());
            EXPECT_EQ (presetBox.getText(), solvane::favouriteMark (false) + name);
            // Variations are never factory presets and leave no row selected.
            EXPECT_EQ (selectedRow (page), -1);
        }

    // A category without factory presets builds on a random record, which takes the category.
    selectItem (Access::categoryBox (page), "Solo");
    Access::curatedVariationButton (page).onClick();
    EXPECT_EQ (processor->getCurrentPresetName(), "Variation - Inspired Solvane");
    EXPECT_EQ (processor->getCurrentPresetCategory(), "Solo");
}

TEST_F (PresetBrowser, LaysOutItsPanelsAndControls)
{
    auto& page = openBrowser();
    struct Row
    {
        juce::Rectangle<int> actual;
        juce::Rectangle<int> expected;
    };
    // The controls row runs source 40 to 172, category 182 to 360 and search 370 to 644, with 10
    // px gaps. The list starts 10 px below at 138, and the action buttons sit in two 32 px rows at
    // 556 and 600.
    const Row rows[] = {
        {Access::browserBounds (page), {22, 20, 640, 470}},
        {Access::actionsBounds (page), {22, 504, 640, 196}},
        {Access::summaryBounds (page), {676, 20, 482, 286}},
        {Access::snapshotBounds (page), {676, 320, 482, 380}},
        {Access::sourceBox (page).getBounds(), {40, 94, 132, 34}},
        {Access::categoryBox (page).getBounds(), {182, 94, 178, 34}},
        {Access::searchEditor (page).getBounds(), {370, 94, 274, 34}},
        {Access::presetList (page).getBounds(), {40, 138, 604, 282}},
        {Access::inspireButton (page).getBounds(), {40, 556, 130, 32}},
        {Access::evolveButton (page).getBounds(), {180, 556, 130, 32}},
        {Access::curatedVariationButton (page).getBounds(), {320, 556, 160, 32}},
        {Access::loadSelectedButton (page).getBounds(), {40, 600, 142, 32}},
        {Access::favouriteButton (page).getBounds(), {192, 600, 126, 32}},
        {Access::saveUserPresetButton (page).getBounds(), {328, 600, 144, 32}},
        {Access::loadFromFileButton (page).getBounds(), {482, 600, 132, 32}},
    };
    for (const auto& row : rows)
        EXPECT_EQ (row.actual, row.expected) << row.expected.toString();

    EXPECT_EQ (Access::presetList (page).getRowHeight(), 34);
    EXPECT_EQ (Access::favouriteButton (page).getButtonText(), star + "  FAVOURITE");
    EXPECT_EQ (Access::curatedVariationButton (page).getComponentID(), "primary-action");
    EXPECT_EQ (Access::favouriteButton (page).getComponentID(), "secondary-action");
}

TEST (PresetRowColumns, SplitTheRowIntoBadgeNameCategoryAndStar)
{
    // The card insets the 604 × 34 row by 8 px across and 3 px down, giving 588 × 28. The badge
    // starts 10 px into the card and spans 18 to 92, and the 28 px star ends 10 px before the
    // card's right edge at 586. The 126 px category sits left of the star at 432, and a 6 px gap
    // leaves the name 92 to 426.
    const auto columns = solvane::presetRowColumns (604, 34);
    EXPECT_EQ (columns.card, juce::Rectangle<int> (8, 3, 588, 28));
    EXPECT_EQ (columns.badge, juce::Rectangle<int> (18, 3, 74, 28));
    EXPECT_EQ (columns.star, juce::Rectangle<int> (558, 3, 28, 28));
    EXPECT_EQ (columns.category, juce::Rectangle<int> (432, 3, 126, 28));
    EXPECT_EQ (columns.name, juce::Rectangle<int> (92, 3, 334, 28));

    // A narrow row gives out what is left in order: badge, star, category, gap, name.
    const auto narrow = solvane::presetRowColumns (130, 4);
    EXPECT_EQ (narrow.card, juce::Rectangle<int> (8, 3, 114, 0));
    EXPECT_EQ (narrow.badge.getWidth(), 74);
    EXPECT_EQ (narrow.star.getWidth(), 20);
    EXPECT_EQ (narrow.category.getWidth(), 0);
    EXPECT_EQ (narrow.name.getWidth(), 0);
}

TEST (PresetSearch, MatchesTrimmedLowerCaseAcrossTheJoiningSpace)
{
    struct Case
    {
        const char* needle;
        bool matches;
    };
    // "silk  horizon" fails because only the ends are trimmed, and the inner double space never
    // appears in "silk horizon pads".
    const Case cases[] = {{"", true},     {"silk", true},           {"horizon pa", true},
                          {"pads", true}, {"silk  horizon", false}, {"x", false}};
    for (const auto& c : cases)
        EXPECT_EQ (solvane::presetMatchesSearch ("Silk Horizon", "Pads", c.needle), c.matches) << c.needle;
}

// The current-sound panels are kept in an image per state of the sound: a new sound draws them
// afresh, the same picture as a browser that only ever showed the new sound.
TEST_F (PresetBrowser, TheCurrentSoundPanelsFollowTheSound)
{
    // Captures the union of the summary and snapshot panels. createCopy detaches the pixels from
    // the probe's image, since a JUCE clipped image shares them.
    const auto soundPanels = [] (PresetsPage& page)
    {
        const auto area = Access::summaryBounds (page).getUnion (Access::snapshotBounds (page));
        return PixelProbe (page).getImage().getClippedImage (area).createCopy();
    };

    // Loading preset 3 behind the open page must redraw its panels, and the redrawn picture must
    // equal that of a freshly opened browser.
    const auto first = soundPanels (openBrowser());
    processor->loadFactoryPreset (3);
    ASSERT_NE (processor->getCurrentPresetName(), processor->getPresetData (0).name);
    const auto followed = soundPanels (EditorTestAccess::presetsPage (*editor));
    EXPECT_FALSE (sameImage (followed, first));
    EXPECT_TRUE (sameImage (followed, soundPanels (openBrowser())));
}
