#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SolvaneOrvinXAudioProcessorEditor;

namespace solvane
{
// The About panel: covers the whole window while it shows.
class AboutOverlay : public juce::Component
{
public:
    explicit AboutOverlay (SolvaneOrvinXAudioProcessorEditor& editor);
    ~AboutOverlay() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    SolvaneOrvinXAudioProcessorEditor& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
} // namespace solvane
