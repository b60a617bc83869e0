#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Motion Env" tab.
class MotionEnvelopePage : public EditorPage
{
public:
    explicit MotionEnvelopePage (SolvaneOrvinXAudioProcessor& processor);
    ~MotionEnvelopePage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MotionEnvelopePage)
};
} // namespace solvane
