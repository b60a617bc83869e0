#pragma once

#include "pages/EnvelopePage.h"

#include <array>
#include <atomic>

struct MotionEnvelopePageTestAccess;

namespace solvane
{
// The page behind the "Motion Env" tab: the four motion envelopes, each a module with a
// draggable graph over six knobs and an on/off switch in its header; a module whose envelope
// is off is drawn dimmed but stays editable.
class MotionEnvelopePage : public EditorPage
{
public:
    static constexpr int envelopeCount = 4;
    static constexpr int knobCount = envelopeCount * envelopeModuleKnobCount;
    static constexpr float dimmedAlpha = 0.48f;

    explicit MotionEnvelopePage (SolvaneOrvinXAudioProcessor& processor);
    ~MotionEnvelopePage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, const juce::String& subtitle,
                     juce::Colour colour) const;

    static void configureToggleButton (juce::TextButton& button);

private:
    void afterIndicatorRefresh() override;
    void paintModules (juce::Graphics& g) const;
    std::array<EnvelopeGraph*, envelopeCount> graphs() noexcept;
    std::array<juce::TextButton*, envelopeCount> enableButtons() noexcept;
    std::array<juce::Rectangle<int>, envelopeCount> motionAreas() const noexcept;

    EnvelopeGraph motionGraph1;
    EnvelopeGraph motionGraph2;
    EnvelopeGraph motionGraph3;
    EnvelopeGraph motionGraph4;
    juce::TextButton enableButton1;
    juce::TextButton enableButton2;
    juce::TextButton enableButton3;
    juce::TextButton enableButton4;
    std::array<PageKnob, knobCount> knobs;
    juce::Rectangle<int> motionArea1, motionArea2, motionArea3, motionArea4;
    // The switches' parameters, read on every tick so a host change dims within one tick.
    std::array<std::atomic<float>*, envelopeCount> enabledValues{};

    // The module panels depend only on the page's size.
    LayerCache panelLayer;

    friend struct ::MotionEnvelopePageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MotionEnvelopePage)
};

// A module title's width in the header's 11.6 font, rounded to whole units.
int moduleTitleWidth (const juce::String& title);

// Where a motion module's switch sits: right after its title, inside the header.
juce::Rectangle<int> motionToggleBounds (juce::Rectangle<int> area, const juce::String& title);

// The header boxes of a motion module: the title as wide as its text, the subtitle after the
// 90 units the switch needs.
ModuleHeader motionModuleHeader (juce::Rectangle<int> area, const juce::String& title);
} // namespace solvane
