/*
 * Gives tests and benchmarks static forwarders to the preset browser's private members. Controls
 * come back by reference, so a test types into and clicks the page's live widgets. The layout
 * rectangles come back by value.
 */
#pragma once

#include "pages/PresetsPage.h"

namespace solvane
{
// Reaches the preset browser's private controls for tests and benchmarks.
struct PresetsPageTestAccess
{
    static juce::ComboBox& sourceBox (PresetsPage& p) { return p.sourceBox; }
    // Accessor names drop the member's browser prefix here and for the favourite, inspire and
    // evolve buttons.
    static juce::ComboBox& categoryBox (PresetsPage& p) { return p.browserCategoryBox; }
    static juce::TextEditor& searchEditor (PresetsPage& p) { return p.searchEditor; }
    static juce::ListBox& presetList (PresetsPage& p) { return p.presetList; }
    static juce::TextButton& loadSelectedButton (PresetsPage& p) { return p.loadSelectedButton; }
    static juce::TextButton& favouriteButton (PresetsPage& p) { return p.browserFavouriteButton; }
    static juce::TextButton& saveUserPresetButton (PresetsPage& p) { return p.saveUserPresetButton; }
    static juce::TextButton& loadFromFileButton (PresetsPage& p) { return p.loadFromFileButton; }
    static juce::TextButton& inspireButton (PresetsPage& p) { return p.browserInspireButton; }
    static juce::TextButton& evolveButton (PresetsPage& p) { return p.browserEvolveButton; }
    static juce::TextButton& curatedVariationButton (PresetsPage& p) { return p.curatedVariationButton; }
    // Returns a copy, so a value held across a later layout change keeps the old bounds.
    static juce::Rectangle<int> browserBounds (PresetsPage& p) { return p.browserBounds; }
    static juce::Rectangle<int> actionsBounds (PresetsPage& p) { return p.actionsBounds; }
    static juce::Rectangle<int> summaryBounds (PresetsPage& p) { return p.summaryBounds; }
    static juce::Rectangle<int> snapshotBounds (PresetsPage& p) { return p.snapshotBounds; }
};
} // namespace solvane
