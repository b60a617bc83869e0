#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <initializer_list>

class SolvaneOrvinXAudioProcessor;

namespace solvane
{
// The parameter values the sphere's colours are drawn from; effect amounts already multiplied
// by their switches. The defaults are the values used for parameters the state lacks.
struct CoreInputs
{
    float gesture = 0.35f;
    float field = 0.25f;
    float dynamics = 0.5f;
    float density = 0.5f;
    float spread = 0.5f;
    float tension = 0.5f;
    float brightness = 0.5f;
    float air = 0.5f;
    float release = 0.5f;
    float glow = 0.28f;
    float sparkle = 0.22f;
    float chorus = 0.64f;
    float ensemble = 0.0f;
    float dimension = 0.0f;
    float reverb = 0.68f;
};

// The Main page's centre control: chooses one of the seven ensemble cores, drawn as a swirling
// sphere whose colours follow the Main page's macro and effect parameters.
class VisionCore : public juce::Component, private juce::Timer
{
public:
    explicit VisionCore (SolvaneOrvinXAudioProcessor& processor);
    ~VisionCore() override;

    juce::Slider& getSlider() noexcept { return slider; }
    const juce::Slider& getSlider() const noexcept { return slider; }

    static juce::String getModeName (int index);
    static juce::Colour getModeColour (int index);

    int getModeIndex() const;
    void updateModeLabel();
    void updateValueFromMouse (juce::Point<float> position);

    // One timer tick; `showing` stands for isShowing(), so tests can tick without a window. The
    // animation advances only while showing.
    void tick (bool showing);
    float getAnimationPhase() const noexcept { return animationPhase; }

    const juce::Label& getCaptionLabel() const noexcept { return captionLabel; }
    const juce::Label& getModeLabel() const noexcept { return modeLabel; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override { tick (isShowing()); }
    void setMode (int mode);

    // A raw parameter value resolved once, with the value to use when the state lacks it.
    struct ParameterRead
    {
        const std::atomic<float>* value = nullptr;
        float fallback = 0.0f;

        float get() const { return value != nullptr ? value->load (std::memory_order_relaxed) : fallback; }
    };
    ParameterRead resolve (const char* parameterId, float fallback) const;
    CoreInputs readInputs() const;

    SolvaneOrvinXAudioProcessor& processorRef;
    float animationPhase = 0.0f;
    juce::Slider slider;
    juce::Label captionLabel;
    juce::Label modeLabel;

    ParameterRead gesture, field, dynamics, density, spread, tension, brightness, air, release, glow, sparkle;
    ParameterRead chorusAmount, ensembleAmount, dimensionAmount, reverbAmount;
    ParameterRead chorusOn, ensembleOn, dimensionOn, reverbOn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisionCore)
};

struct WeightedColour
{
    juce::Colour colour;
    float weight;
};

// The weighted mean of opaque colours, weights floored at 0; RGB 136, 58, 82 when the weights
// sum to 0.0001 or less.
juce::Colour weightedColourMean (std::initializer_list<WeightedColour> colours);

struct CorePalette
{
    juce::Colour m1, m2, m3;
};
CorePalette corePalette (const CoreInputs& inputs);

// M1 towards M2 by 0.5 + 0.5 sin(f1 phase + o1), then towards M3 by b + 0.25 sin(f2 phase + o2).
juce::Colour coreBlend (const CorePalette& palette, float phase, float f1, float o1, float b, float f2, float o2);

// One 30 Hz step of the animation phase, back to 0 once past 32 pi.
float advanceCorePhase (float phase);

// The glow reaches 4 past the sides of the selector's body and the caption rises 8 above it: the
// component is its body grown by these on every side, so that neither is cut.
constexpr int visionCoreOverhangX = 4;
constexpr int visionCoreOverhangY = 8;
juce::Rectangle<int> visionCoreBoundsAround (juce::Rectangle<int> body);

// The body inside a w x h selector component.
juce::Rectangle<int> visionCoreBody (int width, int height);

// The disc of a w x h selector component: min(body w, body h) - 24 wide, centred in the body.
juce::Rectangle<float> visionCoreDisc (int width, int height);

// Whether a point of a w x h selector component lies within its circle.
bool visionCoreContains (int width, int height, juce::Point<float> position);
} // namespace solvane
