/*
 * Checks that CachedLayer draws the same picture as direct drawing. It also checks that the layer
 * runs its render callback again only when the area or the device scale changes, or after
 * invalidate.
 */
#include "CachedLayer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Half-pixel edges and a translucent gradient make anti-aliasing and alpha both show up when the
// two pictures are compared.
void drawPanel (juce::Graphics& g)
{
    juce::ColourGradient body (juce::Colours::red.withAlpha (0.3f), 10.0f, 10.0f, juce::Colours::blue.withAlpha (0.9f), 90.0f,
                               50.0f, false);
    g.setGradientFill (body);
    g.fillRoundedRectangle (10.5f, 10.5f, 79.0f, 39.0f, 8.0f);
}

juce::Image paintAt (float scale, const std::function<void (juce::Graphics&)>& paint)
{
    // A cleared image sized by the scale, with the scale as its transform: scale 2 gives 200 by
    // 120 pixels for the same 100 by 60 drawing.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (100 * scale), juce::roundToInt (60 * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return image;
}
} // namespace

TEST (CachedLayer, DrawsWhatTheLayerDrawsAndRendersOnlyWhenAreaOrDensityChange)
{
    solvane::CachedLayer layer;
    int renders = 0;
    const auto cached = [&] (juce::Graphics& g)
    {
        layer.draw (g, {0, 0, 100, 60},
                    [&] (juce::Graphics& into)
                    {
                        ++renders;
                        drawPanel (into);
                    });
    };

    for (float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE (scale);
        const auto direct = paintAt (scale, drawPanel);
        const auto viaCache = paintAt (scale, cached);
        int worst = 0;
        for (int y = 0; y < direct.getHeight(); ++y)
            for (int x = 0; x < direct.getWidth(); ++x)
            {
                const auto a = direct.getPixelAt (x, y);
                const auto b = viaCache.getPixelAt (x, y);
                // Compares alpha, red and blue, allowing 2 levels of difference for rounding.
                worst = juce::jmax (worst, std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
                                    std::abs (a.getBlue() - b.getBlue()));
            }
        EXPECT_LE (worst, 2) << "the same picture, up to rounding";
    }
    // One render for each scale, 1 and then 2.
    EXPECT_EQ (renders, 2);

    paintAt (2.0f, cached);
    EXPECT_EQ (renders, 2) << "same area and density: copied";
    paintAt (1.5f, cached);
    EXPECT_EQ (renders, 3);
    // After invalidate the layer renders again, though the area and the scale are unchanged.
    layer.invalidate();
    paintAt (1.5f, cached);
    EXPECT_EQ (renders, 4);
}
