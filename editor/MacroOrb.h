#pragma once

#include "ModeScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane
{
// The large seven-mode selector of the Main page ("GESTURE" or "FIELD"). The slider holds the
// value k/6 of mode k; pointing, dragging and the wheel choose the mode.
class MacroOrb : public juce::Component
{
public:
    MacroOrb (const juce::String& name, juce::Colour colour);
    ~MacroOrb() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Slider& getSlider() const noexcept { return slider; }

    bool usesDiscreteMode() const;
    int getDiscreteModeIndex() const;
    juce::String getDiscreteModeName() const;
    juce::String getDiscreteModeNameForIndex (int index) const;
    juce::Colour getDiscreteModeColour() const;
    juce::Colour getDiscreteModeColourForIndex (int index) const;

    void updateValueFromMouse (juce::Point<float> position);
    void updateDiscreteValueFromDrag (const juce::MouseEvent& event);
    void stepDiscreteMode (int delta);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    bool isGesture() const;
    void setMode (int mode);

    juce::String name;
    juce::Colour colour;
    juce::Slider slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroOrb)
};

// The slider's square inside an orb of w x h.
juce::Rectangle<int> orbSliderBounds (int width, int height);

// The orb's circle, from the slider's bounds: its centre, and the orb square (top-left, side).
struct OrbGeometry
{
    juce::Point<float> centre;
    juce::Point<float> squareTopLeft;
    float side = 0.0f;

    juce::Rectangle<float> square() const { return {squareTopLeft.x, squareTopLeft.y, side, side}; }
    // Clicks count within 0.62 of the orb square's side from the centre.
    float hitRadius() const { return 0.62f * side; }
};
OrbGeometry orbGeometry (juce::Rectangle<int> sliderBounds);

// The mode of a discrete orb's value v: 6 v rounded (halves to even), clamped to 0..6.
int orbModeIndex (double value);
} // namespace solvane
