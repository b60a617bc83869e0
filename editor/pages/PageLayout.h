#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace solvane
{
// Integer carving for page layouts: each takes at most what the rectangle still holds and never
// a negative amount, so a page squeezed below its design size gets empty rectangles, not
// negative ones.
inline juce::Rectangle<int> carveLeft (juce::Rectangle<int>& area, int amount)
{
    return area.removeFromLeft (juce::jlimit (0, area.getWidth(), amount));
}

inline juce::Rectangle<int> carveRight (juce::Rectangle<int>& area, int amount)
{
    return area.removeFromRight (juce::jlimit (0, area.getWidth(), amount));
}

inline juce::Rectangle<int> carveTop (juce::Rectangle<int>& area, int amount)
{
    return area.removeFromTop (juce::jlimit (0, area.getHeight(), amount));
}

// A rectangle whose negative sizes read as 0.
inline juce::Rectangle<int> sizedRectangle (int x, int y, int width, int height)
{
    return {x, y, juce::jmax (width, 0), juce::jmax (height, 0)};
}

// The width of a text in the plain default font of the given height, rounded half to even.
inline int roundedTextWidth (const juce::String& text, float fontHeight)
{
    return static_cast<int> (std::nearbyint (juce::Font (fontHeight).getStringWidthFloat (text)));
}
} // namespace solvane
