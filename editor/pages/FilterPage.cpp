#include "pages/FilterPage.h"

#include "PluginProcessor.h"

namespace solvane
{
FilterPage::FilterPage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

FilterPage::~FilterPage()
{
    releaseAttachments();
}

void FilterPage::paint (juce::Graphics&) {}

void FilterPage::resized() {}
} // namespace solvane
