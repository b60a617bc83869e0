#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Fx" tab.
class FxPage : public EditorPage
{
public:
    explicit FxPage (SolvaneOrvinXAudioProcessor& processor);
    ~FxPage() override;

    // Enables and dims the effect controls for the current performance mode.
    void updatePerformanceModeRestrictions();
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxPage)
};
} // namespace solvane
