#include "pages/GesturePage.h"

#include "PluginProcessor.h"

namespace solvane
{
GesturePage::GesturePage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

GesturePage::~GesturePage()
{
    releaseAttachments();
}

void GesturePage::paint (juce::Graphics&) {}

void GesturePage::resized() {}
} // namespace solvane
