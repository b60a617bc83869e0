/*
 * Builds the gesture page on MappingPage from its table and display settings, and hands the
 * per-tick phase and module drawing to shared free functions.
 */
#include "pages/GesturePage.h"

namespace solvane
{
GesturePage::GesturePage (SolvaneOrvinXAudioProcessor& processor)
    : MappingPage (processor, gesturePageTable(), {132, gestureDisplayRectangle, false}, 24)
{
}

GesturePage::~GesturePage()
{
    // Attachments are released here, before the member controls are destroyed.
    releaseAttachments();
}

float GesturePage::phaseAfterTick (float phase, float level) const
{
    return gesturePhaseAfterTick (phase, level);
}

void GesturePage::drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title,
                              const juce::String& subtitle, juce::Colour colour) const
{
    drawModulePanel (g, bounds, title, subtitle, colour);
}
} // namespace solvane
