/*
 * Runs the preset page: a browser list filtered by source, category and search, buttons that load,
 * favourite, save and generate presets, and two panels describing the current sound.
 * rebuildPresetList turns the processor's category list into `rows`, which the ListBox model
 * methods read; picking a row loads that preset, after which syncFromProcessor rebuilds the list.
 * suppressRowCallback is raised around every selection the code makes itself, so only user picks
 * load presets. Painting uses two cached layers, one keyed by soundKey for the current-sound
 * panels and one for everything that depends only on size.
 */
#include "pages/PresetsPage.h"

#include "EditorLookAndFeels.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "pages/PresetSummaries.h"

#include <algorithm>
#include <unordered_map>

namespace
{
// Combo texts the page compares against: filtering, the Favourites lock in sourceBox.onChange and
// pickCuratedBase all match these exact strings.
const juce::String allSources{"All"};
const juce::String factorySource{"Factory"};
const juce::String userSource{"User"};
const juce::String favouritesSource{"Favourites"};
const juce::String allSoundsCategory{"All Sounds"};
const juce::String userCategory{"User"};
const juce::String favouritesCategory{"Favourites"};

constexpr int timerHz = 8;
constexpr int rowHeight = 34;
// Margin added around the two sound panels both where paint caches them and where
// afterIndicatorRefresh repaints them, so the two areas stay the same.
constexpr int summaryRepaintMargin = 4;

constexpr int pageMarginX = 22;
constexpr int pageMarginY = 20;
constexpr int leftColumnWidth = 640;
constexpr int columnGap = 14;
constexpr int browserHeight = 470;
constexpr int summaryHeight = 286;
constexpr int innerSide = 18;
constexpr int innerTop = 52;
constexpr int innerBottom = 52;
// The control strip is 56 high: its top 22 hold the SOURCE, CATEGORY and SEARCH captions drawn in
// paintStaticLayer, and the boxes get the remaining 34.
constexpr int controlStripHeight = 56;
constexpr int captionLineHeight = 22;
// These widths and controlGap place both the boxes in resized and their captions in
// paintStaticLayer, which keeps each caption above its box.
constexpr int sourceWidth = 132;
constexpr int categoryWidth = 178;
constexpr int controlGap = 10;
constexpr int listBottomMargin = 18;
constexpr int actionRowHeight = 32;
constexpr int actionRowGap = 12;

// Row columns taken by presetRowColumns from the row's inner area: badge from the left, star and
// category from the right, nameGap before the category.
constexpr int badgeWidth = 74;
constexpr int starWidth = 28;
constexpr int rowCategoryWidth = 126;
constexpr int nameGap = 6;

// Falls back when the box shows no text, as when nothing is selected or after clear().
juce::String textOr (const juce::ComboBox& box, const juce::String& fallback)
{
    const auto text = box.getText();
    return text.isEmpty() ? fallback : text;
}

// Takes `amount` from the left of `area`, or all that is left; then drops `gap`.
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& area, int amount, int gap = 0)
{
    const auto taken = area.removeFromLeft (amount);
    area.removeFromLeft (gap);
    return taken;
}

const juce::String filledStar = juce::String::fromUTF8 ("\xe2\x98\x85");
} // namespace

namespace solvane
{
PresetRowColumns presetRowColumns (int width, int height)
{
    PresetRowColumns columns;
    columns.card = {8, 3, juce::jmax (0, width - 16), juce::jmax (0, height - 6)};
    juce::Rectangle<int> inner (18, 3, juce::jmax (20, width - 16) - 20, juce::jmax (0, height - 6));
    columns.badge = inner.removeFromLeft (badgeWidth);
    columns.star = inner.removeFromRight (starWidth);
    columns.category = inner.removeFromRight (rowCategoryWidth);
    inner.removeFromRight (nameGap);
    columns.name = inner;
    return columns;
}

// Example: 280 factory presets with 12 rows shown give "280 factory presets  |  12 visible".
juce::String presetBrowserFooter (int factoryCount, int visibleRows)
{
    return juce::String (factoryCount) + " factory presets  |  " + juce::String (visibleRows) + " visible";
}

// Only the name and category are lowercased here, so `needle` must already be lowercase; an empty
// needle matches all. Example: "pad hall" matches name "Pad" in category "Hall" through the
// joining space.
bool presetMatchesSearch (const juce::String& name, const juce::String& category, const juce::String& needle)
{
    return needle.isEmpty() || (name + " " + category).toLowerCase().contains (needle);
}

// instanceSalt is the page's own address shifted right by 4; pickCuratedBase mixes it into its
// seed, so pages seeding in the same millisecond draw differently.
PresetsPage::PresetsPage (SolvaneOrvinXAudioProcessorEditor& editor, SolvaneOrvinXAudioProcessor& processor)
    : EditorPage (processor), editorRef (editor),
      instanceSalt (static_cast<std::uint32_t> (reinterpret_cast<std::uintptr_t> (this) >> 4))
{
    drawBackdropUnderStaticLayer();
    presetList.setModel (this);

    configureComboBox (sourceBox, {allSources, factorySource, userSource, favouritesSource});
    configureComboBox (browserCategoryBox, {allSoundsCategory});
    configureTextEditor (searchEditor, "Search preset name or category...");

    // One row selected at a time, and clicking the selected row leaves it selected, so a user
    // click calls selectedRowsChanged only when the row changes.
    presetList.setRowHeight (rowHeight);
    presetList.setMultipleSelectionEnabled (false);
    presetList.setClickingTogglesRowSelection (false);
    presetList.setOutlineThickness (0);
    presetList.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    presetList.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);

    configureButton (loadSelectedButton, "LOAD SELECTED", "primary-action");
    configureButton (browserFavouriteButton, filledStar + "  FAVOURITE", "secondary-action");
    configureButton (saveUserPresetButton, "SAVE USER PRESET", "secondary-action");
    configureButton (loadFromFileButton, "LOAD FROM FILE", "secondary-action");
    configureButton (browserInspireButton, "INSPIRE", "primary-action");
    configureButton (browserEvolveButton, "EVOLVE", "secondary-action");
    configureButton (curatedVariationButton, "CURATED VARIATION", "primary-action");
    installActions();

    for (juce::Component* child :
         {static_cast<juce::Component*> (&sourceBox), static_cast<juce::Component*> (&browserCategoryBox),
          static_cast<juce::Component*> (&searchEditor), static_cast<juce::Component*> (&presetList)})
        addAndMakeVisible (child);
    for (auto* button : buttons())
        addAndMakeVisible (button);
    // Between the changes that repaint them (a press, a hover, a new list), these keep their
    // last picture in an image.
    for (auto* button : buttons())
        button->setBufferedToImage (true);
    for (juce::Component* kept : {static_cast<juce::Component*> (&sourceBox), static_cast<juce::Component*> (&browserCategoryBox),
                                  static_cast<juce::Component*> (&presetList)})
        kept->setBufferedToImage (true);

    // Categories come first so rebuildPresetList reads the restored category text; passing false
    // leaves every row unselected on a new page.
    refreshCategories();
    rebuildPresetList (false);
    startPageTimer (timerHz);
}

PresetsPage::~PresetsPage()
{
    // Attachments are released and the list's model cleared before the members go, and the
    // look-and-feel pointers on every button and both combo boxes are reset.
    releaseAttachments();
    presetList.setModel (nullptr);
    for (auto* button : buttons())
        button->setLookAndFeel (nullptr);
    sourceBox.setLookAndFeel (nullptr);
    browserCategoryBox.setLookAndFeel (nullptr);
}

std::array<juce::TextButton*, 7> PresetsPage::buttons() noexcept
{
    return {&loadSelectedButton,   &browserFavouriteButton, &saveUserPresetButton,  &loadFromFileButton,
            &browserInspireButton, &browserEvolveButton,    &curatedVariationButton};
}

void PresetsPage::configureComboBox (juce::ComboBox& box, const juce::StringArray& items)
{
    // Item IDs start at 1 because a ComboBox uses 0 for no selection. An empty list stops here,
    // leaving the box unselected and unstyled.
    box.clear (juce::dontSendNotification);
    for (int i = 0; i < items.size(); ++i)
        box.addItem (items[i], i + 1);
    if (box.getNumItems() == 0)
        return;

    box.setSelectedId (1, juce::dontSendNotification);
    styleComboBox (box, juce::Colours::transparentBlack, juce::Colours::white.withAlpha (0.13f),
                   juce::Colours::white.withAlpha (0.82f), juce::Colours::white.withAlpha (0.64f));
    box.setJustificationType (juce::Justification::centredLeft);
}

void PresetsPage::configureTextEditor (juce::TextEditor& editor, const juce::String& hint)
{
    // Single line, and Return inserts no newline, so the search text that onTextChange filters on
    // stays one line.
    editor.setMultiLine (false, true);
    editor.setReturnKeyStartsNewLine (false);
    editor.setScrollbarsShown (false);
    editor.setJustification (juce::Justification::centredLeft);
    editor.setFont (juce::Font (13.0f));
    editor.setTextToShowWhenEmpty (hint, juce::Colours::white.withAlpha (0.34f));
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::white.withAlpha (0.12f));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, presetPalette::factoryAccent.withAlpha (0.48f));
    editor.setColour (juce::TextEditor::textColourId, juce::Colours::white.withAlpha (0.84f));
    editor.setColour (juce::TextEditor::highlightColourId, presetPalette::factoryAccent.withAlpha (0.28f));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
}

void PresetsPage::configureButton (juce::TextButton& button, const juce::String& text, const juce::String& componentId)
{
    button.setButtonText (text);
    button.setComponentID (componentId);
    // The button does not own this look-and-feel; the destructor clears it on each button.
    button.setLookAndFeel (&solvaneButtonLookAndFeel());
}

void PresetsPage::installActions()
{
    // Choosing Favourites locks the category box on the Favourites text, since that source always
    // lists the Favourites category; leaving it unlocks the box and puts back All Sounds if the
    // lock text still shows. The list is then rebuilt keeping the current preset selected.
    sourceBox.onChange = [this]
    {
        if (sourceBox.getText() == favouritesSource)
        {
            browserCategoryBox.setText (favouritesCategory, juce::dontSendNotification);
            browserCategoryBox.setEnabled (false);
        }
        else
        {
            browserCategoryBox.setEnabled (true);
            if (browserCategoryBox.getText() == favouritesCategory)
                browserCategoryBox.setText (allSoundsCategory, juce::dontSendNotification);
        }
        rebuildPresetList (true);
    };
    browserCategoryBox.onChange = [this] { rebuildPresetList (true); };
    searchEditor.onTextChange = [this] { rebuildPresetList (true); };

    // Loads only when a row is selected; getSelectedRow returns -1 when none is.
    loadSelectedButton.onClick = [this]
    {
        if (const auto row = presetList.getSelectedRow (0); row >= 0)
            loadRow (row);
    };
    // Toggles the processor's current preset, refreshes the editor's preset controls, then
    // rebuilds this page so stars, the Favourites list and the panels show the new state.
    browserFavouriteButton.onClick = [this]
    {
        processorRef.toggleCurrentPresetFavourite();
        editorRef.refreshPresetControls();
        syncFromProcessor();
    };
    saveUserPresetButton.onClick = [this] { editorRef.saveCurrentPreset(); };
    loadFromFileButton.onClick = [this] { editorRef.loadPresetFromDisk(); };
    // createInspiredPreset takes (evolve, curated): Inspire makes a random preset, Evolve varies
    // the current one, Curated varies a factory preset picked by pickCuratedBase.
    browserInspireButton.onClick = [this] { createInspiredPreset (false, false); };
    browserEvolveButton.onClick = [this] { createInspiredPreset (true, false); };
    curatedVariationButton.onClick = [this] { createInspiredPreset (false, true); };
}

void PresetsPage::refreshCategories()
{
    // The previous category survives the refill only if getFactoryCategories still lists it;
    // otherwise the box shows All Sounds.
    const auto previous = textOr (browserCategoryBox, allSoundsCategory);
    browserCategoryBox.clear (juce::dontSendNotification);
    const auto categories = processorRef.getFactoryCategories();
    for (int i = 0; i < categories.size(); ++i)
        browserCategoryBox.addItem (categories[i], i + 1);
    browserCategoryBox.setText (categories.contains (previous) ? previous : allSoundsCategory, juce::dontSendNotification);
}

void PresetsPage::rebuildPresetList (bool keepSelection)
{
    // With keepSelection the current preset's name is kept to reselect its row after the rebuild;
    // without it `current` is empty and no row ends up selected.
    const auto current = keepSelection ? processorRef.getCurrentPresetName() : juce::String();
    const auto source = textOr (sourceBox, allSources);
    const auto category = textOr (browserCategoryBox, allSoundsCategory);
    // The Favourites source always lists the Favourites category, whatever the category box shows.
    const auto listCategory = source == favouritesSource ? favouritesCategory : category;
    // Trimmed and lowercased here because presetMatchesSearch lowercases only the preset's text.
    const auto needle = searchEditor.getText().trim().toLowerCase();
    const auto factoryCount = processorRef.getBuiltInFactoryPresetCount();

    // The category's list, and for each name its first preset in the combined order among
    // those the category shows: what findFactoryPresetIndex answers per name, found in one
    // pass so that a keystroke stays quick with thousands of user presets. Rows are found by
    // name, so a user preset named like a factory preset stands for the factory one.
    const auto indices = processorRef.getPresetIndicesForCategory (listCategory);
    std::vector<SolvaneOrvinXPresetData> records;
    records.reserve (indices.size());
    std::unordered_map<juce::String, size_t> firstOfName;
    for (size_t position = 0; position < indices.size(); ++position)
    {
        records.push_back (processorRef.getPresetData (indices[position]));
        // Example: if one name appears at positions 0 and 1 with indices 300 and 12, the entry
        // starts at position 0 and moves to position 1, since 12 is lower.
        auto [entry, added] = firstOfName.try_emplace (records.back().name, position);
        if (!added && indices[position] < indices[entry->second])
            entry->second = position;
    }

    rows.clear();
    for (size_t position = 0; position < indices.size(); ++position)
    {
        const auto& name = records[position].name;
        // Every position of a name resolves to that name's first entry, so its row carries that
        // entry's index, name and category, and the filters below judge that entry.
        const auto first = firstOfName[name];
        const auto index = indices[first];
        const auto& record = records[first];

        // Factory presets are the indices below the built-in factory count in the combined order.
        const auto isFactory = index < factoryCount;
        if ((source == factorySource && !isFactory) || (source == userSource && isFactory))
            continue;

        const auto favourite = processorRef.isPresetFavourite (name, isFactory);
        if (source == favouritesSource && !favourite)
            continue;

        if (!presetMatchesSearch (record.name, record.category, needle))
            continue;

        rows.push_back ({index, record.name, record.category, isFactory, favourite});
    }

    // updateContent and the reselection below change the selection themselves; the flag makes
    // selectedRowsChanged ignore those changes instead of loading a preset.
    suppressRowCallback = true;
    presetList.updateContent();
    const auto match = current.isEmpty() ? rows.end()
                                         : std::find_if (rows.begin(), rows.end(),
                                                         [&current] (const PresetRow& row) { return row.name == current; });
    // The first row with the current preset's name is selected; if the filters hide it, the list
    // is left with no selection.
    if (match != rows.end())
        presetList.selectRow (static_cast<int> (std::distance (rows.begin(), match)));
    else
        presetList.deselectAllRows();
    suppressRowCallback = false;
    presetList.repaint();
}

// Refreshes everything the processor's state feeds: the category choices, the rows with the
// current preset reselected, and the whole page including the sound panels.
void PresetsPage::syncFromProcessor()
{
    refreshCategories();
    rebuildPresetList (true);
    repaint();
}

int PresetsPage::getNumRows()
{
    return static_cast<int> (rows.size());
}

void PresetsPage::selectedRowsChanged (int lastRowSelected)
{
    // Only selections made by the user reach loadRow; the code's own selections happen while the
    // flag is raised.
    if (suppressRowCallback)
        return;
    loadRow (lastRowSelected);
}

void PresetsPage::loadRow (int row)
{
    if (!juce::isPositiveAndBelow (row, static_cast<int> (rows.size())))
        return;

    // The refresh below rebuilds `rows`: take the index out first.
    const auto presetIndex = rows[static_cast<size_t> (row)].presetIndex;
    // Load first, then update the editor's controls, then rebuild this page, so both read the
    // newly loaded preset.
    processorRef.loadFactoryPreset (presetIndex);
    editorRef.refreshPresetControls();
    syncFromProcessor();
}

void PresetsPage::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // The list can ask for rows past the end of `rows` to fill its height; those stay blank.
    if (!juce::isPositiveAndBelow (row, static_cast<int> (rows.size())))
        return;

    const auto& entry = rows[static_cast<size_t> (row)];
    const auto accent = entry.isFactory ? presetPalette::factoryAccent : presetPalette::userAccent;
    const auto columns = presetRowColumns (width, height);
    const auto card = columns.card.toFloat();

    // A selected row gets a diagonal gradient from the accent to near-black with a selectedRowStop
    // stop at 0.55, and an outline inset by half a unit so the 1.1-wide stroke stays on the card.
    if (rowIsSelected)
    {
        juce::ColourGradient fill (accent.withAlpha (0.24f), card.getTopLeft(), juce::Colours::black.withAlpha (0.1f),
                                   card.getBottomRight(), false);
        fill.addColour (0.55, presetPalette::selectedRowStop.withAlpha (0.68f));
        g.setGradientFill (fill);
        g.fillRoundedRectangle (card, 8.0f);
        g.setColour (accent.withAlpha (0.48f));
        g.drawRoundedRectangle (card.getX() + 0.5f, card.getY() + 0.5f, juce::jmax (0.0f, card.getWidth() - 1.0f),
                                juce::jmax (0.0f, card.getHeight() - 1.0f), 8.0f, 1.1f);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (row % 2 == 0 ? 0.03f : 0.05f));
        g.fillRoundedRectangle (card, 8.0f);
    }

    g.setFont (juce::Font (10.2f));
    g.setColour (accent.withAlpha (rowIsSelected ? 0.95f : 0.66f));
    g.drawFittedText (entry.isFactory ? "FACTORY" : "USER", columns.badge, juce::Justification::centredLeft, 1);

    g.setFont (juce::Font (13.2f));
    g.setColour (juce::Colours::white.withAlpha (rowIsSelected ? 0.94f : 0.78f));
    g.drawFittedText (entry.name, columns.name, juce::Justification::centredLeft, 1);

    g.setFont (juce::Font (11.4f));
    g.setColour (juce::Colours::white.withAlpha (rowIsSelected ? 0.68f : 0.45f));
    g.drawFittedText (entry.category, columns.category, juce::Justification::centredRight, 1);

    if (entry.isFavourite)
    {
        g.setFont (juce::Font (16.0f));
        g.setColour (presetPalette::rowStar.withAlpha (0.92f));
        g.drawFittedText (filledStar, columns.star, juce::Justification::centred, 1);
    }
}

void PresetsPage::afterIndicatorRefresh()
{
    // Repaints only the two sound panels, by the same margin paint uses for their cached area.
    for (auto area : {summaryBounds, snapshotBounds})
        repaint (area.expanded (summaryRepaintMargin));
}

void PresetsPage::resized()
{
    // Two columns: the left, 640 wide, holds the 470-high browser and the actions below it; the
    // rest, after a 14 gap, holds the 286-high summary and the snapshot below it. removeFromLeft
    // and removeFromTop take no more than is left, so a small page gets empty areas rather than
    // negative ones.
    auto area = getLocalBounds().reduced (pageMarginX, pageMarginY);
    auto left = takeLeft (area, leftColumnWidth, columnGap);
    auto right = area;

    browserBounds = left.removeFromTop (browserHeight);
    left.removeFromTop (columnGap);
    actionsBounds = left;
    summaryBounds = right.removeFromTop (summaryHeight);
    right.removeFromTop (columnGap);
    snapshotBounds = right;

    juce::Rectangle<int> browserInner (browserBounds.getX() + innerSide, browserBounds.getY() + innerTop,
                                       juce::jmax (0, browserBounds.getWidth() - 2 * innerSide),
                                       juce::jmax (0, browserBounds.getHeight() - innerTop - innerBottom));
    auto strip = browserInner.removeFromTop (controlStripHeight);
    strip.removeFromTop (captionLineHeight);
    sourceBox.setBounds (takeLeft (strip, sourceWidth, controlGap));
    browserCategoryBox.setBounds (takeLeft (strip, categoryWidth, controlGap));
    searchEditor.setBounds (strip);
    browserInner.removeFromTop (controlGap);
    browserInner.removeFromBottom (listBottomMargin);
    presetList.setBounds (browserInner);

    // The action buttons sit in two 32-high rows inside the same content area the preset panels
    // use, with fixed widths of 130, 130 and 160 above 142, 126, 144 and 132.
    auto actionsInner = presetPanelContent (actionsBounds);
    auto firstRow = actionsInner.removeFromTop (actionRowHeight);
    browserInspireButton.setBounds (takeLeft (firstRow, 130, controlGap));
    browserEvolveButton.setBounds (takeLeft (firstRow, 130, controlGap));
    curatedVariationButton.setBounds (takeLeft (firstRow, 160));
    actionsInner.removeFromTop (actionRowGap);
    auto secondRow = actionsInner.removeFromTop (actionRowHeight);
    loadSelectedButton.setBounds (takeLeft (secondRow, 142, controlGap));
    browserFavouriteButton.setBounds (takeLeft (secondRow, 126, controlGap));
    saveUserPresetButton.setBounds (takeLeft (secondRow, 144, controlGap));
    loadFromFileButton.setBounds (takeLeft (secondRow, 132));
}

void PresetsPage::paint (juce::Graphics& g)
{
    // The two panels of the current sound change with the sound: their area is kept in an image
    // of its own, with the page's static drawing under the values, per state of the sound.
    const auto record = processorRef.captureCurrentPresetData();
    const auto name = processorRef.getCurrentPresetName();
    const auto category = processorRef.getCurrentPresetCategory();
    const auto isFactory = processorRef.isCurrentPresetFactory();
    const auto soundArea = summaryBounds.getUnion (snapshotBounds).expanded (summaryRepaintMargin);
    drawStaticLayer (g, soundLayer, soundArea, soundKey (name, isFactory, category, record),
                     [&] (juce::Graphics& layer)
                     {
                         // The static drawing goes under the values inside this layer because the
                         // page-wide layer below is clipped out of this area.
                         paintStaticLayer (layer);
                         drawCurrentPresetSummaryValues (layer, summaryBounds, name, isFactory, category, record);
                         drawEngineSnapshotValues (layer, snapshotBounds, record);
                     });

    // Background, panels, captions and the list frame change only with the page's size.
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // The page-wide layer is drawn everywhere except the sound area, which the sound layer
        // already covers.
        g.excludeClipRegion (soundArea);
        drawStaticLayer (g, staticLayer, 0, [this] (juce::Graphics& layer) { paintStaticLayer (layer); });
    }

    // The footer's count changes with every filter, so it is drawn on each paint outside both
    // layers: up to 22 high, ending 12 above the browser's bottom.
    const auto footerHeight = juce::jmin (22, juce::jmax (0, browserBounds.getHeight() - 24));
    const juce::Rectangle<int> footer (browserBounds.getX() + innerSide, browserBounds.getBottom() - 12 - footerHeight,
                                       juce::jmax (0, browserBounds.getWidth() - 2 * innerSide), footerHeight);
    g.setFont (juce::Font (11.0f));
    g.setColour (juce::Colours::white.withAlpha (0.45f));
    g.drawFittedText (presetBrowserFooter (processorRef.getBuiltInFactoryPresetCount(), static_cast<int> (rows.size())), footer,
                      juce::Justification::centredLeft, 1);
}

void PresetsPage::paintStaticLayer (juce::Graphics& g) const
{
    const auto bounds = getLocalBounds().toFloat();
    juce::ColourGradient background (presetPalette::pageBackground, bounds.getTopLeft(), presetPalette::pageBackground,
                                     bounds.getBottomRight(), false);
    background.addColour (0.52, presetPalette::pageBackgroundStop);
    g.setGradientFill (background);
    g.fillRect (bounds);

    drawModule (g, browserBounds, "Preset browser",
                "280 professional factory sounds across 14 categories, user presets, favourites and search",
                presetPalette::factoryAccent);
    drawModule (g, actionsBounds, "Preset actions", "inspire, evolve and curated variations from authored alien instruments",
                presetPalette::userAccent);
    drawCurrentPresetSummaryPanel (g, summaryBounds);
    drawEngineSnapshotPanel (g, snapshotBounds);

    g.setFont (juce::Font (10.5f));
    g.setColour (juce::Colours::white.withAlpha (0.42f));
    // Captions start 50 below the browser's top, over the caption line of the control strip that
    // resized places from 52, and are at most 24 high.
    juce::Rectangle<int> captions (browserBounds.getX() + innerSide, browserBounds.getY() + 50,
                                   juce::jmax (0, browserBounds.getWidth() - 2 * innerSide),
                                   juce::jmin (24, juce::jmax (0, browserBounds.getHeight() - 100)));
    g.drawFittedText ("SOURCE", takeLeft (captions, sourceWidth, controlGap), juce::Justification::centredLeft, 1);
    g.drawFittedText ("CATEGORY", takeLeft (captions, categoryWidth, controlGap), juce::Justification::centredLeft, 1);
    g.drawFittedText ("SEARCH", captions, juce::Justification::centredLeft, 1);

    const auto frame = presetList.getBounds().expanded (1).toFloat();
    g.setColour (juce::Colours::black.withAlpha (0.28f));
    g.fillRoundedRectangle (frame, 10.0f);
    g.setColour (juce::Colours::white.withAlpha (0.11f));
    g.drawRoundedRectangle (frame, 10.0f, 1.0f);
}

void PresetsPage::drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title,
                              const juce::String& subtitle, juce::Colour accent) const
{
    drawPresetModule (g, bounds, title, subtitle, accent);
}

std::uint64_t PresetsPage::soundKey (const juce::String& name, bool isFactory, const juce::String& category,
                                     const SolvaneOrvinXPresetData& record)
{
    // Every text and level the two panels show.
    std::uint64_t key = 1469598103934665603ull;
    // Each value is folded in by xor then multiply, starting from a fixed seed; texts enter by
    // their 64-bit hash.
    const auto mix = [&key] (std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    const auto mixText = [&mix] (const juce::String& text) { mix (static_cast<std::uint64_t> (text.hashCode64())); };
    mixText (name);
    mixText (currentPresetSecondLine (isFactory, category, record.mainEnsembleCore));
    for (const auto& row : currentPresetSummaryRows (record))
    {
        mixText (row.label);
        mixText (row.value);
    }
    for (const auto& row : engineSnapshotRows (record))
    {
        mixText (row.label);
        mixText (row.value);
    }
    for (const auto& bar : engineSnapshotBars (record))
    {
        mixText (bar.label);
        mixText (formatPercent (bar.value));
        // The level also enters at 1/65536 resolution, so a change too small to alter its
        // percentage text still changes the key and redraws the bar.
        mix (static_cast<std::uint64_t> (std::llround (static_cast<double> (bar.value) * 65536.0)));
        mix (bar.colour.getARGB());
    }
    return key;
}

SolvaneOrvinXPresetData PresetsPage::pickCuratedBase()
{
    // A category in the box limits the pool, except All Sounds, User and Favourites, which use the
    // All Sounds pool.
    const auto text = browserCategoryBox.getText().trim();
    const auto useCategory = text.isNotEmpty() && text != allSoundsCategory && text != userCategory && text != favouritesCategory;
    const auto pool = useCategory ? text : allSoundsCategory;
    const auto factoryCount = processorRef.getBuiltInFactoryPresetCount();

    std::vector<int> candidates;
    // Only factory presets qualify, and with a category only those whose record has that category.
    for (const auto index : solvane::listPresets (processorRef, pool).firstOfName)
        if (index >= 0 && index < factoryCount && (!useCategory || processorRef.getPresetData (index).category == text))
            candidates.push_back (index);

    // No candidate: a random preset, given the chosen category so the variation lands in it.
    if (candidates.empty())
    {
        auto record = processorRef.createRandomSolvanePreset();
        if (useCategory)
            record.category = text;
        return record;
    }

    const auto count = static_cast<std::uint32_t> (candidates.size());
    // The seed mixes the millisecond counter, the page's salt and the candidate count; nextInt
    // then picks one candidate uniformly.
    const auto seed = juce::Time::getMillisecondCounter() ^ instanceSalt ^ (count * 7919u);
    juce::Random random (static_cast<juce::int64> (seed));
    return processorRef.getPresetData (candidates[static_cast<size_t> (random.nextInt (static_cast<int> (count)))]);
}

void PresetsPage::createInspiredPreset (bool evolve, bool curated)
{
    SolvaneOrvinXPresetData record;
    // A curated variation first makes the base the processor's current preset, then evolves it and
    // names it after the base; Inspire and Evolve call the processor's generators directly.
    if (curated)
    {
        const auto base = pickCuratedBase();
        processorRef.applyPresetData (base);
        record = processorRef.evolveCurrentSolvanePreset();
        // The variation stays in its base preset's category.
        record.name = "Variation - " + base.name;
        record.category = base.category;
    }
    else
        record = evolve ? processorRef.evolveCurrentSolvanePreset() : processorRef.createRandomSolvanePreset();

    // Clearing the selection with the flag raised keeps selectedRowsChanged from loading anything
    // before the generated record goes to the editor's applyGeneratedPreset.
    suppressRowCallback = true;
    presetList.deselectAllRows();
    suppressRowCallback = false;
    editorRef.applyGeneratedPreset (record);
}
} // namespace solvane
