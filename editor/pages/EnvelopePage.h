#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Env" tab.
class EnvelopePage : public EditorPage
{
public:
    explicit EnvelopePage (SolvaneOrvinXAudioProcessor& processor);
    ~EnvelopePage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopePage)
};
} // namespace solvane
