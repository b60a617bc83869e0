#pragma once

#include "EditorPage.h"
#include "LayerCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <vector>

class SolvaneOrvinXAudioProcessorEditor;
struct SolvaneOrvinXPresetData;

namespace solvane
{
// The preset browser behind the "Presets" tab: the catalogue filtered by source, category and
// search text, one-click loading, favourites, preset files and generated sounds, beside two
// read-only panels of the current sound.
class PresetsPage : public EditorPage, public juce::ListBoxModel
{
public:
    struct PresetRow
    {
        std::int32_t presetIndex = -1;
        juce::String name;
        juce::String category;
        bool isFactory = false;
        bool isFavourite = false;
    };

    PresetsPage (SolvaneOrvinXAudioProcessorEditor& editor, SolvaneOrvinXAudioProcessor& processor);
    ~PresetsPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void refreshCategories();
    void rebuildPresetList (bool keepSelection);
    void syncFromProcessor();

    // The generated sounds: a random one, a varied copy of the current one, or a varied copy of
    // a factory preset of the chosen category.
    void createInspiredPreset (bool evolve, bool curated);

    const std::vector<PresetRow>& getRows() const noexcept { return rows; }

private:
    void afterIndicatorRefresh() override;

    void configureComboBox (juce::ComboBox& box, const juce::StringArray& items);
    void configureTextEditor (juce::TextEditor& editor, const juce::String& hint);
    void configureButton (juce::TextButton& button, const juce::String& text, const juce::String& componentId);
    void installActions();
    void loadRow (int row);
    SolvaneOrvinXPresetData pickCuratedBase();

    void drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                     juce::Colour accent) const;
    // What the current-sound panels show, as the key of their kept image.
    static std::uint64_t soundKey (const juce::String& name, bool isFactory, const juce::String& category,
                                   const SolvaneOrvinXPresetData& record);
    void paintStaticLayer (juce::Graphics& g) const;

    std::array<juce::TextButton*, 7> buttons() noexcept;

    SolvaneOrvinXAudioProcessorEditor& editorRef;

    juce::ComboBox sourceBox;
    juce::ComboBox browserCategoryBox;
    juce::TextEditor searchEditor;
    juce::ListBox presetList{"Preset Browser"};
    juce::TextButton loadSelectedButton;
    juce::TextButton browserFavouriteButton;
    juce::TextButton saveUserPresetButton;
    juce::TextButton loadFromFileButton;
    juce::TextButton browserInspireButton;
    juce::TextButton browserEvolveButton;
    juce::TextButton curatedVariationButton;

    std::vector<PresetRow> rows;
    bool suppressRowCallback = false;

    juce::Rectangle<int> browserBounds;
    juce::Rectangle<int> actionsBounds;
    juce::Rectangle<int> summaryBounds;
    juce::Rectangle<int> snapshotBounds;
    LayerCache staticLayer;
    // The current-sound panels with their values.
    LayerCache soundLayer;

    // Varies the curated pick between pages made in the same millisecond.
    const std::uint32_t instanceSalt;

    friend struct PresetsPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsPage)
};

// Where a list row's texts go: 18 in, badge at the left, star column at the right with the
// category beside it, the name between.
struct PresetRowColumns
{
    juce::Rectangle<int> card;
    juce::Rectangle<int> badge;
    juce::Rectangle<int> name;
    juce::Rectangle<int> category;
    juce::Rectangle<int> star;
};
PresetRowColumns presetRowColumns (int width, int height);

// The footer under the list: the factory count and the number of rows shown.
juce::String presetBrowserFooter (int factoryCount, int visibleRows);

// Whether a row passes the search: the needle (already trimmed and lower case) inside
// "name category" in lower case; an empty needle passes everything.
bool presetMatchesSearch (const juce::String& name, const juce::String& category, const juce::String& needle);
} // namespace solvane
