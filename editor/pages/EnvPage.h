/*
 * Declares EnvPage, a non-copyable MappingPage whose changes are two private overrides: the phase
 * step per tick and the drawing of module panels.
 */
#pragma once

#include "pages/MappingPage.h"

namespace solvane
{
// The page behind the "Ensemble" tab.
class EnvPage : public MappingPage
{
public:
    explicit EnvPage (SolvaneOrvinXAudioProcessor& processor);
    ~EnvPage() override;

private:
    float phaseAfterTick (float phase, float level) const override;
    void drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                     juce::Colour colour) const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvPage)
};
} // namespace solvane
