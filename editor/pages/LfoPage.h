#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Motion" tab.
class LfoPage : public EditorPage
{
public:
    explicit LfoPage (SolvaneOrvinXAudioProcessor& processor);
    ~LfoPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPage)
};
} // namespace solvane
