#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Shape" tab.
class MorphPage : public EditorPage
{
public:
    explicit MorphPage (SolvaneOrvinXAudioProcessor& processor);
    ~MorphPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphPage)
};
} // namespace solvane
