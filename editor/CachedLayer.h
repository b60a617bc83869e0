#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace solvane
{
// A layer that looks the same every frame (panels, frames, grids), drawn once into an image at
// the screen's pixel density and copied from then on. It is drawn again only when its area or
// the density changes, or after invalidate().
class CachedLayer
{
public:
    template <typename Render> void draw (juce::Graphics& g, juce::Rectangle<int> area, Render&& render)
    {
        if (area.isEmpty())
            return;

        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (!image.isValid() || area != cachedArea || std::abs (scale - cachedScale) > 1.0e-4f)
        {
            image = juce::Image (juce::Image::ARGB,
                                 juce::jmax (1, juce::roundToInt (std::ceil (static_cast<float> (area.getWidth()) * scale))),
                                 juce::jmax (1, juce::roundToInt (std::ceil (static_cast<float> (area.getHeight()) * scale))),
                                 true, juce::SoftwareImageType());
            juce::Graphics layer (image);
            layer.addTransform (
                juce::AffineTransform::translation (static_cast<float> (-area.getX()), static_cast<float> (-area.getY()))
                    .scaled (scale));
            render (layer);
            cachedArea = area;
            cachedScale = scale;
        }

        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / cachedScale)
                                           .translated (static_cast<float> (area.getX()), static_cast<float> (area.getY())));
    }

    void invalidate() { image = {}; }

private:
    juce::Image image;
    juce::Rectangle<int> cachedArea;
    float cachedScale = 0.0f;
};
} // namespace solvane
