#pragma once

#include "EditorPage.h"

class SolvaneOrvinXAudioProcessorEditor;

namespace solvane
{
// The preset browser behind the "Presets" tab.
class PresetsPage : public EditorPage
{
public:
    PresetsPage (SolvaneOrvinXAudioProcessorEditor& editor, SolvaneOrvinXAudioProcessor& processor);
    ~PresetsPage() override;

    void refreshCategories();
    void rebuildPresetList (bool keepSelection);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    SolvaneOrvinXAudioProcessorEditor& editorRef;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsPage)
};
} // namespace solvane
