#include "DisplayDrawing.h"

#include <cmath>

namespace solvane
{
juce::Rectangle<float> premiumDisplayPlotArea (juce::Rectangle<float> bounds)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return {};
    const auto height = juce::jmax (juce::jmax (bounds.getHeight() - 18.0f, 0.0f) - 11.0f, 0.0f);
    return {bounds.getX() + 12.0f, bounds.getY() + 9.0f, juce::jmax (bounds.getWidth() - 24.0f, 0.0f), height};
}

juce::Rectangle<float> drawPremiumDisplayFrame (juce::Graphics&, juce::Rectangle<float> bounds, juce::Colour, float, float,
                                                const juce::String&)
{
    return premiumDisplayPlotArea (bounds);
}

void drawPremiumSmokeField (juce::Graphics&, juce::Rectangle<float>, const PremiumSmokeLayers&, float, float, int) {}

int smokeStrandCount (float motion)
{
    const auto e = juce::jlimit (0.0f, 1.0f, motion);
    return static_cast<int> (std::nearbyint (4.0f * e)) + 4;
}
} // namespace solvane
