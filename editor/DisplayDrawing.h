#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <utility>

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
constexpr int smokeStrandPointCount = 145;

// Paints a framed, captioned display and returns its inner plot rectangle (empty when the
// bounds are empty).
juce::Rectangle<float> drawPremiumDisplayFrame (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour colour,
                                                float activity, float level, const juce::String& caption);

// What a display keeps between paints so that its frame's large fills are drawn only when its
// size, scale, colour, activity or level change (the level in steps of 1/16, which moves the fills'
// alpha by less than one step of 8 bits).
class PremiumDisplayCache
{
public:
    static constexpr float levelSteps = 16.0f;

    // Forgets every kept image, so the next paint draws the frame's fills and what lies under
    // them again.
    void clear() { *this = {}; }

private:
    friend juce::Rectangle<float> drawPremiumDisplayFrame (juce::Graphics&, juce::Rectangle<float>, juce::Colour, float, float,
                                                           const juce::String&, PremiumDisplayCache&);
    friend void drawPremiumSmokeField (juce::Graphics&, juce::Rectangle<float>, const PremiumSmokeLayers&, float, float, int,
                                       PremiumDisplayCache&);
    friend struct PremiumDisplayComposer;
    juce::Image image;
    juce::Rectangle<float> bounds;
    float scale = 0.0f;
    juce::Colour colour;
    float activity = -1.0f;
    float levelStep = -1.0f;
    juce::Image glowCanvas;
    juce::Image coreCanvas;
    // drawPremiumDisplay's frame at silence and at full level, and the frame it composes from them.
    juce::Image silentFrame, loudFrame, composite;
    bool underneath = false;
};

// The same frame, with its fills kept in the cache between paints.
juce::Rectangle<float> drawPremiumDisplayFrame (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour colour,
                                                float activity, float level, const juce::String& caption,
                                                PremiumDisplayCache& cache);

// Everything a display shows in one frame: its frame and its smoke field.
struct PremiumDisplayContent
{
    juce::Rectangle<float> bounds;
    juce::Colour colour;
    float activity = 0.0f;
    float level = 0.0f;
    juce::String caption;
    PremiumSmokeLayers layers;
    float phase = 0.0f;
    int style = 0;
};

// The frame and the smoke field of drawPremiumDisplayFrame and drawPremiumSmokeField, composed in
// one image at the screen's pixel scale and drawn with one blend. The frame is kept at silence and
// at full level (drawn again when its size, scale, colour or activity changes) and mixed per paint
// for the level. When `paintUnderneath` is given, it paints what lies under the display's region
// into the kept frames, and the caller leaves that region out of its own drawing. Returns the plot
// rectangle (empty when the bounds are empty).
juce::Rectangle<float> drawPremiumDisplay (juce::Graphics& g, const PremiumDisplayContent& content, PremiumDisplayCache& cache,
                                           const std::function<void (juce::Graphics&)>& paintUnderneath = nullptr);

// The whole-unit area a display of these bounds covers, its shadow included (empty for empty
// bounds).
juce::Rectangle<int> premiumDisplayRegion (juce::Rectangle<float> bounds);

// The plot rectangle that drawPremiumDisplayFrame returns for these bounds.
juce::Rectangle<float> premiumDisplayPlotArea (juce::Rectangle<float> bounds);

// The level bar's track along the frame's bottom edge (its fill is level times as wide).
juce::Rectangle<float> premiumDisplayLevelTrack (juce::Rectangle<float> bounds);

// The box the frame's caption is fitted into.
juce::Rectangle<int> premiumDisplayCaptionBox (juce::Rectangle<float> bounds);

// Draws the six smoke layers into the plot rectangle; style 0..11 picks palette and wave variant
// (other values are clamped into that range).
void drawPremiumSmokeField (juce::Graphics& g, juce::Rectangle<float> plot, const PremiumSmokeLayers& layers, float phase,
                            float level, int style);

// The same smoke field, drawing through the display's cache so no image is allocated per paint.
void drawPremiumSmokeField (juce::Graphics& g, juce::Rectangle<float> plot, const PremiumSmokeLayers& layers, float phase,
                            float level, int style, PremiumDisplayCache& cache);

// Number of strands a layer draws for its motion value (4 to 8).
int smokeStrandCount (float motion);

// The palette pair of a display style (clamped to 0..11).
std::pair<juce::Colour, juce::Colour> smokePalette (int style);

// The tint a layer colour is drawn with: near-black colours get a dark violet instead.
juce::Colour smokeLayerTint (juce::Colour layerColour);

using SmokeStrandPoints = std::array<juce::Point<float>, smokeStrandPointCount>;

// The points of strand `strand` (0 .. smokeStrandCount - 1) of layer `layerIndex` in the plot
// rectangle, for this phase, level and style: the geometry the smoke field strokes.
SmokeStrandPoints smokeStrandPoints (juce::Rectangle<float> plot, const PremiumSmokeLayer& layer, int layerIndex, int strand,
                                     float phase, float level, int style);

// The colour and alpha of one strand's glow and core strokes, and their widths.
struct SmokeStrandStroke
{
    juce::Colour glow;
    float glowWidth = 0.0f;
    juce::Colour core;
    float coreWidth = 0.0f;
};
SmokeStrandStroke smokeStrandStroke (const PremiumSmokeLayer& layer, int layerIndex, int strand, float phase, float level,
                                     int style);
} // namespace solvane
