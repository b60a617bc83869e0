#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Filter" tab.
class FilterPage : public EditorPage
{
public:
    explicit FilterPage (SolvaneOrvinXAudioProcessor& processor);
    ~FilterPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterPage)
};
} // namespace solvane
