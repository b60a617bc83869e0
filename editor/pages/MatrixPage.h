#pragma once

#include "EditorPage.h"

namespace solvane
{
// The page behind the "Matrix" tab.
class MatrixPage : public EditorPage
{
public:
    explicit MatrixPage (SolvaneOrvinXAudioProcessor& processor);
    ~MatrixPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixPage)
};
} // namespace solvane
