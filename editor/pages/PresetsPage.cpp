#include "pages/PresetsPage.h"

#include "PluginEditor.h"
#include "PluginProcessor.h"

namespace solvane
{
PresetsPage::PresetsPage (SolvaneOrvinXAudioProcessorEditor& editor, SolvaneOrvinXAudioProcessor& processor)
    : EditorPage (processor), editorRef (editor)
{
    setOpaque (false);
}

PresetsPage::~PresetsPage()
{
    releaseAttachments();
}

void PresetsPage::refreshCategories() {}

void PresetsPage::rebuildPresetList (bool) {}

void PresetsPage::paint (juce::Graphics&) {}

void PresetsPage::resized() {}
} // namespace solvane
