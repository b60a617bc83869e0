#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Ensemble" tab.
class EnvPage : public EditorPage
{
public:
    explicit EnvPage (SolvaneOrvinXAudioProcessor& processor);
    ~EnvPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvPage)
};
} // namespace solvane
