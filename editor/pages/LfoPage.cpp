#include "pages/LfoPage.h"

#include "PluginProcessor.h"

namespace solvane
{
LfoPage::LfoPage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

LfoPage::~LfoPage()
{
    releaseAttachments();
}

void LfoPage::paint (juce::Graphics&) {}

void LfoPage::resized() {}
} // namespace solvane
