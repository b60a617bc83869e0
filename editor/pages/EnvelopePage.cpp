#include "pages/EnvelopePage.h"

#include "PluginProcessor.h"

namespace solvane
{
EnvelopePage::EnvelopePage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

EnvelopePage::~EnvelopePage()
{
    releaseAttachments();
}

void EnvelopePage::paint (juce::Graphics&) {}

void EnvelopePage::resized() {}
} // namespace solvane
