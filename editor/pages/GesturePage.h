#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Gesture" tab.
class GesturePage : public EditorPage
{
public:
    explicit GesturePage (SolvaneOrvinXAudioProcessor& processor);
    ~GesturePage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GesturePage)
};
} // namespace solvane
