#include "pages/MorphPage.h"

#include "PluginProcessor.h"

namespace solvane
{
MorphPage::MorphPage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

MorphPage::~MorphPage()
{
    releaseAttachments();
}

void MorphPage::paint (juce::Graphics&) {}

void MorphPage::resized() {}
} // namespace solvane
