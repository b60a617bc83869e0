#include "pages/EnvPage.h"

#include "PluginProcessor.h"

namespace solvane
{
EnvPage::EnvPage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

EnvPage::~EnvPage()
{
    releaseAttachments();
}

void EnvPage::paint (juce::Graphics&) {}

void EnvPage::resized() {}
} // namespace solvane
