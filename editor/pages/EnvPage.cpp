/*
 * Ensemble page built on MappingPage: the constructor passes the ensemble table and settings,
 * phase stepping defers to ensemblePhaseAfterTick, and module panels get a 10.2 px subtitle at
 * alpha 0.66 plus a module rule.
 */
#include "pages/EnvPage.h"

namespace solvane
{
EnvPage::EnvPage (SolvaneOrvinXAudioProcessor& processor)
    : MappingPage (processor, ensemblePageTable(), {132, ensembleDisplayRectangle, true}, 20)
{
}

EnvPage::~EnvPage()
{
    // Runs in the page's own destructor, before the MappingPage base is destroyed.
    releaseAttachments();
}

float EnvPage::phaseAfterTick (float phase, float level) const
{
    return ensemblePhaseAfterTick (phase, level);
}

void EnvPage::drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                          juce::Colour colour) const
{
    ModulePanelStyle style;
    style.subtitleFontHeight = 10.2f;
    style.subtitleAlpha = 0.66f;
    drawModulePanel (g, bounds, title, subtitle, colour, style);
    drawModuleRule (g, bounds, colour, 25.0f);
}
} // namespace solvane
