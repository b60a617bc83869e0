#include "pages/MatrixPage.h"

#include "PluginProcessor.h"

namespace solvane
{
MatrixPage::MatrixPage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    setOpaque (false);
}

MatrixPage::~MatrixPage()
{
    releaseAttachments();
}

void MatrixPage::paint (juce::Graphics&) {}

void MatrixPage::resized() {}
} // namespace solvane
