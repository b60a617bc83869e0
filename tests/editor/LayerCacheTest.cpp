#include "LayerCache.h"

#include <gtest/gtest.h>

TEST (LayerCache, DrawsAgainOnlyWhenAreaScaleOrKeyChange)
{
    solvane::LayerCache cache;
    juce::Colour fill = juce::Colours::red;
    const auto paintLayer = [&fill] (juce::Graphics& g) { g.fillAll (fill); };

    const auto frame = [&] (juce::Rectangle<int> area, std::uint64_t key, float scale)
    {
        juce::Image image (juce::Image::ARGB, 80, 80, true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        cache.draw (g, area, key, paintLayer);
        return image;
    };

    auto image = frame ({10, 10, 20, 20}, 1, 1.0f);
    EXPECT_EQ (cache.getRenderCount(), 1);
    EXPECT_EQ (image.getPixelAt (15, 15), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (31, 31).getAlpha(), 0);

    // Same area, scale and key: the cached picture, even though the painter would now differ.
    fill = juce::Colours::blue;
    image = frame ({10, 10, 20, 20}, 1, 1.0f);
    EXPECT_EQ (cache.getRenderCount(), 1);
    EXPECT_EQ (image.getPixelAt (15, 15), juce::Colours::red);

    image = frame ({10, 10, 20, 20}, 2, 1.0f);
    EXPECT_EQ (cache.getRenderCount(), 2);
    EXPECT_EQ (image.getPixelAt (15, 15), juce::Colours::blue);

    // At twice the scale the layer covers twice the pixels, drawn at full resolution.
    image = frame ({10, 10, 20, 20}, 2, 2.0f);
    EXPECT_EQ (cache.getRenderCount(), 3);
    EXPECT_EQ (image.getPixelAt (21, 21), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (58, 58), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (61, 61).getAlpha(), 0);

    image = frame ({0, 0, 10, 10}, 2, 2.0f);
    EXPECT_EQ (cache.getRenderCount(), 4);

    // An empty area draws and caches nothing.
    image = frame ({0, 0, 0, 10}, 2, 1.0f);
    EXPECT_EQ (cache.getRenderCount(), 4);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
}

TEST (LayerCache, AnOpaqueLayerCopiesItsPixelsAndDrawsAgainWhenItsOpacityChanges)
{
    solvane::LayerCache cache;
    const auto translucentRed = juce::Colours::red.withAlpha (0.5f);
    const auto paintLayer = [&translucentRed] (juce::Graphics& g)
    {
        g.fillAll (juce::Colours::darkblue);
        g.setColour (translucentRed);
        g.fillRect (0, 0, 10, 20);
    };
    const auto frame = [&]
    {
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::white);
        cache.draw (g, {10, 10, 20, 20}, 1, paintLayer);
        return image;
    };

    const auto transparent = frame();
    cache.setOpaque (true);
    const auto opaque = frame();
    EXPECT_EQ (cache.getRenderCount(), 2);

    // What the layer covers is the same either way (the painter covers its whole area); the
    // window outside the area keeps its own pixels.
    for (auto [x, y] : {std::pair{12, 12}, {25, 25}, {5, 5}, {35, 35}})
        EXPECT_EQ (opaque.getPixelAt (x, y), transparent.getPixelAt (x, y)) << x << "," << y;
    EXPECT_EQ (opaque.getPixelAt (25, 25), juce::Colours::darkblue);

    frame();
    EXPECT_EQ (cache.getRenderCount(), 2);
    cache.setOpaque (false);
    frame();
    EXPECT_EQ (cache.getRenderCount(), 3);
}
