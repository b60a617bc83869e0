#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace solvane
{
// The compact macro knob of the Main page: a caption over a dark knob whose value ring starts at
// the bottom and runs clockwise, with the live modulation drawn as an arc from the value.
class SmallMacroKnob : public juce::Component
{
public:
    SmallMacroKnob (const juce::String& name, juce::Colour colour);
    ~SmallMacroKnob() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Slider& getSlider() const noexcept { return slider; }

    // Clamps to -1..1; stores and repaints only when the amount really moved.
    void setModulationAmount (float amount);
    float getModulationAmount() const noexcept { return modulationAmount; }

    const juce::Label& getNameLabel() const noexcept { return nameLabel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void buildStrokes();

    juce::String name;
    juce::Colour colour;
    juce::Slider slider;
    juce::Label nameLabel;
    float modulationAmount = 0.0f;

    struct Strokes
    {
        juce::Path track, trackHighlight;
        std::vector<juce::Path> segmentGlows, segments;
    };
    Strokes strokes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SmallMacroKnob)
};

struct SmallKnobLayout
{
    juce::Rectangle<int> label;
    juce::Rectangle<int> slider;
};
SmallKnobLayout smallKnobLayout (int width, int height);

// Whether a clamped modulation amount differs enough from the stored one to be stored: by
// 0.0005 or more, or when either is not a number.
bool modulationAmountMoved (float stored, float clamped);

// The ring angle of a position q in 0..1: 90 + 360 q (from the bottom, clockwise).
float smallKnobRingAngle (float position);

// The value ring's colour at segment start s0 along the ring.
juce::Colour valueRingColour (juce::Colour accent, float segmentStart);

// The value ring's segments: up to 96, each ending at min(p, j/96).
struct RingSegment
{
    float from;
    float to;
};
std::vector<RingSegment> valueRingSegments (float position);

// The modulation arc from the value position p towards p + m, or nothing when it is too short.
struct ModulationArc
{
    bool visible = false;
    float from = 0.0f;
    float to = 0.0f;
    juce::Colour colour;
};
ModulationArc modulationArc (float position, float amount);
} // namespace solvane
