#include "pages/FxPage.h"

#include "PluginProcessor.h"

namespace solvane
{
FxPage::FxPage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

FxPage::~FxPage()
{
    releaseAttachments();
}

void FxPage::updatePerformanceModeRestrictions() {}

void FxPage::paint (juce::Graphics&) {}

void FxPage::resized() {}
} // namespace solvane
