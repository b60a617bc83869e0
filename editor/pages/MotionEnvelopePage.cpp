#include "pages/MotionEnvelopePage.h"

#include "PluginProcessor.h"

namespace solvane
{
MotionEnvelopePage::MotionEnvelopePage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

MotionEnvelopePage::~MotionEnvelopePage()
{
    releaseAttachments();
}

void MotionEnvelopePage::paint (juce::Graphics&) {}

void MotionEnvelopePage::resized() {}
} // namespace solvane
