/*
 * Keeps a layer's drawing in one image and repaints that image only when the area, the pixel
 * scale, the key or the opacity changes. Otherwise `draw` just draws the stored image. The image
 * is painted through a transform that turns area coordinates into physical pixels, and it is drawn
 * back through the inverse of that transform.
 */
#include "LayerCache.h"

#include <cmath>

namespace solvane
{
void LayerCache::setOpaque (bool shouldBeOpaque) noexcept
{
    // The image format depends on opacity, but `draw` does not compare formats. Emptying the image
    // makes the next draw rebuild it in the new format.
    if (opaque != shouldBeOpaque)
        invalidate();
    opaque = shouldBeOpaque;
}

void LayerCache::draw (juce::Graphics& g, juce::Rectangle<int> area, std::uint64_t key,
                       const std::function<void (juce::Graphics&)>& paintLayer)
{
    if (area.isEmpty())
        return;

    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The `!(scale > 0)` test also rejects NaN, and skipping here keeps `1 / scale` below finite.
    if (!(scale > 0.0f))
        return;

    if (!image.isValid() || area != cachedArea || scale != cachedScale || key != cachedKey)
    {
        // An area 101 wide at scale 1.5 needs ceil(151.5) = 152 pixels. `jmax` keeps at least one
        // pixel.
        const auto width = juce::jmax (1, static_cast<int> (std::ceil (static_cast<float> (area.getWidth()) * scale)));
        const auto height = juce::jmax (1, static_cast<int> (std::ceil (static_cast<float> (area.getHeight()) * scale)));
        const auto format = opaque ? juce::Image::RGB : juce::Image::ARGB;
        // A reused image is cleared so that the previous drawing cannot show through the parts the
        // painter leaves untouched.
        if (image.getWidth() == width && image.getHeight() == height && image.getFormat() == format)
            image.clear (image.getBounds());
        else
            image = juce::Image (format, width, height, true, juce::SoftwareImageType());

        juce::Graphics layer (image);
        // Moves the area's top-left corner to the image origin, then scales it to physical pixels,
        // so the painter draws in the same coordinates as `g`.
        layer.addTransform (
            juce::AffineTransform::translation (static_cast<float> (-area.getX()), static_cast<float> (-area.getY()))
                .scaled (scale));
        paintLayer (layer);

        cachedArea = area;
        cachedScale = scale;
        cachedKey = key;
        ++renderCount;
    }

    // This is the inverse of the layer transform, so each image pixel lands on one physical pixel
    // of the area.
    g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale)
                                       .translated (static_cast<float> (area.getX()), static_cast<float> (area.getY())));
}
} // namespace solvane
