#pragma once

#include "LayerCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane
{
struct PageKnobGeometry;

// The rotary control of the sound-shaping pages: caption, custom-drawn knob, value read-out.
// The slider is the invisible value holder that a page attaches to a parameter.
class PageKnob : public juce::Component
{
public:
    enum class ValueStyle
    {
        Percent,
        Semitones,
        Cents,
        Frequency,
        Time,
        Integer,
        RateHz,
        ReverbType,
        DelayType,
        ExciterType,
        VariantNumber,
        ShapeNumber,
        StringMode,
        SignedPercent,
        BipolarPercent
    };

    PageKnob (const juce::String& name, juce::Colour colour, ValueStyle valueStyle);
    ~PageKnob() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Slider& getSlider() const noexcept { return slider; }

    void updateValueLabel();
    void setCompactLayout (bool compact);
    void setModulationAmount (float amount);
    float getModulationAmount() const noexcept { return modulationAmount; }
    bool isCompactLayout() const noexcept { return compactLayout; }
    const juce::Label& getNameLabel() const noexcept { return nameLabel; }
    const juce::Label& getValueLabel() const noexcept { return valueLabel; }
    juce::Colour getColour() const noexcept { return colour; }
    ValueStyle getValueStyle() const noexcept { return valueStyle; }

    juce::String formatValue (double value) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void paintCaptions (juce::Graphics& g);
    void paintValue (juce::Graphics& g, const PageKnobGeometry& geometry, double position, bool enabled) const;

    juce::String name;
    juce::Colour colour;
    ValueStyle valueStyle;
    juce::Slider slider;
    juce::Label nameLabel;
    juce::Label valueLabel;
    bool compactLayout = false;
    float modulationAmount = 0.0f;
    LayerCache valueLayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageKnob)
};

// The read-out text of a value in one of the knob styles.
juce::String formatKnobValue (PageKnob::ValueStyle style, double value);

// The knob's three areas in its own integer coordinates.
struct PageKnobLayout
{
    juce::Rectangle<int> nameLabel;
    juce::Rectangle<int> valueLabel;
    juce::Rectangle<int> slider;
};
PageKnobLayout pageKnobLayout (juce::Rectangle<int> local, bool compact);

// The drawing sizes that follow from the slider's bounds.
struct PageKnobGeometry
{
    juce::Point<float> centre;
    float knobWidth = 0.0f;    // the slider's width less 8, floored at 0
    float arcRadius = 0.0f;    // track, value and modulation arcs
    float bodyDiameter = 0.0f; // shadow and body
    float capDiameter = 0.0f;  // centre cap
    float pointerInner = 0.0f; // pointer start radius
    float pointerOuter = 0.0f; // pointer end radius
    float detentRadius = 0.0f; // the six detent dots
};
PageKnobGeometry pageKnobGeometry (juce::Rectangle<int> sliderBounds);

// True when the modulation arc, at its widest, stays clear of the centre cap, so the cap and
// pointer can be kept with the value drawing under the arc.
bool pageKnobCapClearOfModulation (const PageKnobGeometry& geometry);

// Angles are degrees from +x, clockwise on screen: 132 lower left, 270 straight up, 408 lower right.
constexpr float pageKnobStartAngle = 132.0f;
constexpr float pageKnobSweep = 276.0f;
float pageKnobAngle (double position);

// The point at `degrees` and `radius` around `centre` (y grows downwards).
juce::Point<float> pageKnobPointAt (juce::Point<float> centre, float radius, float degrees);

// The slider value's position in its range through the range's own 0..1 conversion, clamped.
double pageKnobPosition (juce::Slider& slider);

// The selected detent dot of the reverb-type and delay-type knobs.
int pageKnobDetentIndex (double value);
constexpr int pageKnobDetentCount = 6;
float pageKnobDetentAngle (int index);

// The modulation arc for position p and amount m: from the pointer's angle to the modulated one.
struct PageKnobModulationArc
{
    bool visible = false;
    bool positive = true;
    float fromDegrees = 0.0f;
    float toDegrees = 0.0f;
};
PageKnobModulationArc pageKnobModulationArc (double position, float amount);
} // namespace solvane
