#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace solvane
{
// One animated layer of a smoke display.
struct PremiumSmokeLayer
{
    float intensity = 0.0f;
    float focus = 0.0f;
    float baseline = 0.0f;
    float breadth = 0.0f;
    float amplitude = 0.0f;
    float motion = 0.0f;
    juce::Colour colour;
};

using PremiumSmokeLayers = std::array<PremiumSmokeLayer, 6>;

constexpr int smokeStyleCount = 12;

// Paints a framed, captioned display and returns its inner plot rectangle (empty when the
// bounds are empty).
juce::Rectangle<float> drawPremiumDisplayFrame (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour colour,
                                                float activity, float level, const juce::String& caption);

// The plot rectangle that drawPremiumDisplayFrame returns for these bounds.
juce::Rectangle<float> premiumDisplayPlotArea (juce::Rectangle<float> bounds);

// Draws the six smoke layers into the plot rectangle; style 0..11 picks palette and wave variant.
void drawPremiumSmokeField (juce::Graphics& g, juce::Rectangle<float> plot, const PremiumSmokeLayers& layers, float phase,
                            float level, int style);

// Number of strands a layer draws for its motion value (4 to 8).
int smokeStrandCount (float motion);
} // namespace solvane
