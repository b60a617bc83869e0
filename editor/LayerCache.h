#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

namespace solvane
{
// A page's static drawing kept in an image at the screen's pixel scale, so that a page that
// repaints at its timer rate blends one image instead of redrawing its panels. The layer is
// drawn again only when the area, the pixel scale, the opacity or the caller's key (the state
// the layer shows) changes.
class LayerCache
{
public:
    // An opaque layer is kept without alpha: its painter covers every pixel of the area (what it
    // leaves untouched shows black), and drawing it copies pixels instead of blending them.
    void setOpaque (bool shouldBeOpaque) noexcept;
    bool isOpaque() const noexcept { return opaque; }

    void draw (juce::Graphics& g, juce::Rectangle<int> area, std::uint64_t key,
               const std::function<void (juce::Graphics&)>& paintLayer);
    void invalidate() noexcept { image = {}; }
    int getRenderCount() const noexcept { return renderCount; }

private:
    juce::Image image;
    juce::Rectangle<int> cachedArea;
    float cachedScale = 0.0f;
    std::uint64_t cachedKey = 0;
    int renderCount = 0;
    bool opaque = false;
};
} // namespace solvane
