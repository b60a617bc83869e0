/*
 * Checks the premium display drawing: the frame's plot, level bar and caption rectangles, the
 * smoke strands' shapes and strokes, and the cached and composed paths against plain drawing. Most
 * tests render into cleared software images and compare them, exactly with editortest::sameImage
 * or within bounds with imageDifference. Strand geometry is held to referenceStrandY, which
 * evaluates each style's wave in double. strokedSmoke redraws the field as plain stroked paths, so
 * the field's own rasteriser can be compared with it. The cache tests reuse one
 * PremiumDisplayCache while the inputs change and compare with a fresh or uncached drawing, so any
 * stale kept content shows up as a difference.
 */
#include "DisplayDrawing.h"

#include "EditorTestKit.h"

#include <cmath>

namespace
{
using solvane::PremiumSmokeLayer;
using solvane::PremiumSmokeLayers;

constexpr juce::uint32 accent = 0xffa45268;

// Cleared, so every pixel starts fully transparent; isBlank compares against an image made here.
juce::Image blankImage (int w = 320, int h = 160)
{
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    return image;
}

// Six busy layers: wide swings, every strand count, one near-black colour.
PremiumSmokeLayers busyLayers()
{
    // Layer i takes f = i / 5, running from 0 to 1 over the six layers, as its motion, so strand
    // counts run from four to eight. Breadth and amplitude sit at the top of the ranges that
    // referenceStrandY clamps them to (1.15 and 1.25).
    PremiumSmokeLayers layers;
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const auto f = static_cast<float> (i) / 5.0f;
        layers[i] = {1.0f - 0.1f * f, f, 0.1f + 0.8f * f, 1.15f, 1.25f, f, juce::Colour (200, 120, 160)};
    }
    layers[4].colour = juce::Colours::black;
    return layers;
}

// Each call uses a fresh image and context, so nothing from one render carries into the next.
juce::Image renderSmoke (juce::Rectangle<float> plot, float phase, float level, int style, int w = 320, int h = 160)
{
    auto image = blankImage (w, h);
    juce::Graphics g (image);
    solvane::drawPremiumSmokeField (g, plot, busyLayers(), phase, level, style);
    return image;
}

juce::Image renderFrame (juce::Rectangle<float> bounds, float activity, float level)
{
    auto image = blankImage();
    juce::Graphics g (image);
    solvane::drawPremiumDisplayFrame (g, bounds, juce::Colour (accent), activity, level, "BOW EXCITATION CLOUD");
    return image;
}

bool isBlank (const juce::Image& image)
{
    return editortest::sameImage (image, blankImage (image.getWidth(), image.getHeight()));
}

TEST (DisplayFrame, PlotLevelBarAndCaptionRectangles)
{
    const struct
    {
        const char* name;
        juce::Rectangle<float> bounds, plot, track;
        juce::Rectangle<int> caption;
    } cases[] = {
        {"normal", {32, 60, 538, 92}, {44, 69, 514, 63}, {43, 142.5f, 516, 2.5f}, {42, 134, 518, 11}},
        {"20 high", {10, 10, 200, 20}, {22, 19, 176, 0}, {21, 20.5f, 178, 2.5f}, {20, 15, 180, 8}},
        {"14 high", {10, 10, 200, 14}, {22, 19, 176, 0}, {21, 17, 178, 0}, {20, 15, 180, 2}},
        {"narrow", {10, 10, 16, 40}, {22, 19, 0, 11}, {21, 40.5f, 0, 2.5f}, {20, 32, 0, 11}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // In the normal row the plot is the bounds inset 12 at each side and 9 from the top: 32 +
        // 12 = 44, 538 - 24 = 514, 60 + 9 = 69. Rows that are too small keep the inset origin and
        // clamp the size to zero rather than negative: 16 wide less 24 gives a plot width of 0.
        EXPECT_EQ (solvane::premiumDisplayPlotArea (c.bounds), c.plot);
        EXPECT_EQ (solvane::premiumDisplayLevelTrack (c.bounds), c.track);
        EXPECT_EQ (solvane::premiumDisplayCaptionBox (c.bounds), c.caption);
        auto image = blankImage();
        juce::Graphics g (image);
        // Drawing the frame returns the same plot rectangle that premiumDisplayPlotArea gives.
        EXPECT_EQ (solvane::drawPremiumDisplayFrame (g, c.bounds, juce::Colour (accent), 0.5f, 0.5f, "CAPTION"), c.plot);
    }
}

TEST (DisplayFrame, EmptyOrNegativeBoundsDrawNothing)
{
    // Zero, negative and default-constructed rectangles.
    const juce::Rectangle<float> cases[] = {{10, 10, 0, 50}, {10, 10, 50, 0}, {10, 10, -20, 50}, {10, 10, 50, -5}, {}};
    for (const auto& bounds : cases)
    {
        SCOPED_TRACE (bounds.toString());
        auto image = blankImage();
        {
            juce::Graphics g (image);
            EXPECT_TRUE (solvane::drawPremiumDisplayFrame (g, bounds, juce::Colour (accent), 1.0f, 1.0f, "X").isEmpty());
            // The smoke goes into the plot area of those same bounds, which must be empty too, so
            // neither call may draw.
            solvane::drawPremiumSmokeField (g, solvane::premiumDisplayPlotArea (bounds), busyLayers(), 3.0f, 1.0f, 2);
        }
        EXPECT_TRUE (isBlank (image));
    }
}

TEST (DisplayFrame, LevelBarFillsWithLevelAndClampsAboveOne)
{
    const juce::Rectangle<float> bounds (10, 10, 300, 92);
    const auto track = solvane::premiumDisplayLevelTrack (bounds);
    // The probe sits three quarters along the track on the pixel row holding its centre;
    // subtracting 0.5 before rounding picks the row the centre falls in.
    const auto probeX = juce::roundToInt (track.getX() + 0.75f * track.getWidth());
    const auto probeY = juce::roundToInt (track.getCentreY() - 0.5f);
    const auto silent = renderFrame (bounds, 0.5f, 0.0f).getPixelAt (probeX, probeY);
    const auto full = renderFrame (bounds, 0.5f, 1.0f).getPixelAt (probeX, probeY);
    const auto over = renderFrame (bounds, 0.5f, 4.0f).getPixelAt (probeX, probeY);
    EXPECT_GT (full.getPerceivedBrightness(), silent.getPerceivedBrightness() + 0.05f);
    // Level 4 draws exactly as level 1 does, so the level is clamped at one.
    EXPECT_EQ (over, full);
}

TEST (SmokeField, StrandCountsFollowMotion)
{
    const std::pair<float, int> cases[] = {{0.0f, 4},   {0.5f, 6},   {1.0f, 8},  {0.375f, 6},
                                           {0.125f, 4}, {0.625f, 6}, {-1.0f, 4}, {3.0f, 8}};
    // Motion outside 0 to 1 clamps to the ends: -1 gives four strands and 3 gives eight. The
    // values 0.125, 0.375 and 0.625 fix where the count steps between the end values.
    for (const auto& [motion, strands] : cases)
        EXPECT_EQ (solvane::smokeStrandCount (motion), strands) << motion;
}

TEST (SmokeField, DrawsOnlyInsideThePlotRectangle)
{
    const juce::Rectangle<float> plot (40, 30, 200, 60);
    // Styles -2 to 13 run past the table at both ends, so clamped styles are covered too.
    for (int style = -2; style <= 13; ++style)
    {
        SCOPED_TRACE (style);
        const auto image = renderSmoke (plot, 57.3f, 1.0f, style);
        bool inside = false;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto drawn = image.getPixelAt (x, y).getAlpha() != 0;
                // A pixel is judged by its top-left corner: x 40 to 239 and y 30 to 89 for this
                // plot. A drawn pixel anywhere else fails at once.
                if (plot.contains (static_cast<float> (x), static_cast<float> (y)))
                    inside = inside || drawn;
                else if (drawn)
                    FAIL() << "pixel drawn at " << x << ", " << y;
            }
        // Something must also be drawn inside, so an empty drawing cannot pass.
        EXPECT_TRUE (inside);
    }
}

TEST (SmokeField, RepeatRendersAreByteIdenticalAndThePhaseMovesThem)
{
    const juce::Rectangle<float> plot (12, 9, 290, 120);
    for (int style = 0; style < solvane::smokeStyleCount; ++style)
    {
        SCOPED_TRACE (style);
        const auto first = renderSmoke (plot, 12.5f, 0.6f, style);
        // Two renders with the same inputs must match byte for byte, while one unit of phase must
        // change the picture.
        EXPECT_TRUE (editortest::sameImage (first, renderSmoke (plot, 12.5f, 0.6f, style)));
        EXPECT_FALSE (editortest::sameImage (first, renderSmoke (plot, 13.5f, 0.6f, style)));
    }
}

TEST (SmokeField, StyleOutsideTheTableIsClamped)
{
    const juce::Rectangle<float> plot (12, 9, 290, 120);
    // -7 draws as style 0 and 40 as style 11, so 11 is the last style in the table.
    EXPECT_TRUE (editortest::sameImage (renderSmoke (plot, 4.0f, 0.5f, -7), renderSmoke (plot, 4.0f, 0.5f, 0)));
    EXPECT_TRUE (editortest::sameImage (renderSmoke (plot, 4.0f, 0.5f, 40), renderSmoke (plot, 4.0f, 0.5f, 11)));
    EXPECT_EQ (solvane::smokePalette (99).first, juce::Colour (184, 218, 255));
}

TEST (SmokeField, NearBlackLayersGetTheVioletTint)
{
    // Black and (8, 8, 8) become the tint, while (12, 12, 12) and an ordinary colour pass
    // unchanged, so for greys the cut-off lies above 8 and at or below 12.
    EXPECT_EQ (solvane::smokeLayerTint (juce::Colours::black), juce::Colour (48, 28, 62));
    EXPECT_EQ (solvane::smokeLayerTint (juce::Colour (8, 8, 8)), juce::Colour (48, 28, 62));
    EXPECT_EQ (solvane::smokeLayerTint (juce::Colour (12, 12, 12)), juce::Colour (12, 12, 12));
    EXPECT_EQ (solvane::smokeLayerTint (juce::Colour (164, 82, 104)), juce::Colour (164, 82, 104));
}

TEST (SmokeField, StrandsSpanTheWidthAndFanOut)
{
    const juce::Rectangle<float> plot (100, 50, 400, 100);
    PremiumSmokeLayer wide{0.5f, 0.5f, 0.5f, 1.15f, 0.6f, 0.0f, juce::Colours::white};
    PremiumSmokeLayer narrow = wide;
    narrow.breadth = 0.0f;
    const auto full = solvane::smokeStrandPoints (plot, wide, 2, 0, 0.0f, 0.0f, 0);
    // A breadth of 1.15 spans the plot's full width, from 100 to 500.
    EXPECT_FLOAT_EQ (full.front().x, 100.0f);
    EXPECT_FLOAT_EQ (full.back().x, 500.0f);
    // A narrow layer spans 0.88 of the width, centred.
    const auto spanned = solvane::smokeStrandPoints (plot, narrow, 2, 0, 0.0f, 0.0f, 0);
    // 0.88 of 400 is 352, which leaves 24 at each side: 100 + 24 and 500 - 24.
    EXPECT_NEAR (spanned.front().x, 124.0f, 1.0e-3);
    EXPECT_NEAR (spanned.back().x, 476.0f, 1.0e-3);
    // The seating style is narrower still.
    const auto seating = solvane::smokeStrandPoints (plot, narrow, 2, 0, 0.0f, 0.0f, 10);
    // The seating style's first point lies 48 in from the left, twice the margin of the narrow
    // layer.
    EXPECT_NEAR (seating.front().x, 148.0f, 1.0e-3);
}

TEST (SmokeField, FirstStrandPointOfTheArchStyle)
{
    // Style 0, layer 0, strand 0, phase 0, level 0, worked through by hand at x = 0.5.
    const PremiumSmokeLayer layer{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, juce::Colours::white};
    // Layer 0 and style 0 give sigma = 2.913 * 0 + 1.71 + 1.927 * 0. Phase 0 removes the speed
    // term from the drift, and level 0 removes the loudness term from the amplitude.
    const double sigma = 1.71, e = 0.5, a = 0.5, c = 0.5, b = 0.5;
    const double drift = 0.17 * sigma, wobble = std::sin (0.37 * drift + 0.83 * sigma), psi = (0.01 + 0.068 * e) * drift;
    // du = 0 / 5 - 0.5 = -0.5 gives the 0.032 * -0.5 term.
    const double yc = 0.1 + 0.8 * 0.5 + 0.032 * -0.5 + (0.006 + 0.01 * e) * wobble;
    const double amp = (0.035 + 0.14 * a) * (0.7 + 0.46 * c);
    const double rho = 0.13 * 0.5 + 0.019 * sigma;
    const double g1 = 0.88 + 2.3 * e, g2 = 2.25 + 1.75 * e, g3 = 4.8 + 3.1 * e;
    const double twoPi = 2.0 * juce::MathConstants<double>::pi, x = 0.5;
    const double v = std::sin (twoPi * (g1 * x + psi + rho)) + 0.44 * std::sin (twoPi * (g2 * x - 0.72 * psi + 0.031 * sigma)) +
                     0.16 * std::sin (twoPi * (g3 * x + 1.18 * psi + 0.41 * rho));
    // Style 0's offset is multiplied by sin(pi * 0.5) = 1.
    const double offset = -(0.01 + 0.025 * a);
    // Strand 0 has t = 0, so the fan term is fan * (0 - 0.5).
    const double fan = (0.012 + 0.01 * c) * -0.5;
    const double y = yc + 1.0 * v * amp + offset + fan; // swell 1 at the focus
    juce::ignoreUnused (b);
    const auto points = solvane::smokeStrandPoints ({0, 0, 1000, 1000}, layer, 0, 0, 0.0f, 0.0f, 0);
    // Point 72 lies at x = 72 / 144 = 0.5 of the 1000-wide plot, and 0.05 is a twentieth of a
    // pixel.
    EXPECT_NEAR (points[72].x, 500.0f, 1.0e-3);
    EXPECT_NEAR (points[72].y, 1000.0 * y, 0.05);
}

TEST (SmokeField, StrokeWidthsAndAlphasGrowWithIntensityAndLevel)
{
    // Motion 0.25 gives five strands; strand 2 is the middle one (t = 0.5), which is not faded.
    const PremiumSmokeLayer quiet{0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.25f, juce::Colours::white};
    PremiumSmokeLayer bright = quiet;
    bright.intensity = 1.0f;
    // Strand 2 of five has t = 2 / 4 = 0.5.
    const auto dim = solvane::smokeStrandStroke (quiet, 0, 2, 0.0f, 0.0f, 3);
    const auto lit = solvane::smokeStrandStroke (bright, 0, 2, 0.0f, 0.0f, 3);
    EXPECT_FLOAT_EQ (dim.glowWidth, 4.6f);
    EXPECT_FLOAT_EQ (dim.coreWidth, 0.72f);
    // Raising intensity from 0 to 1 widens the core from 0.72 to 1.48.
    EXPECT_FLOAT_EQ (lit.coreWidth, 1.48f);
    EXPECT_NEAR (dim.core.getFloatAlpha(), 0.085f + 0.235f * 0.045f, 4.0e-3);
    EXPECT_NEAR (lit.core.getFloatAlpha(), 0.32f, 4.0e-3);
    // At full level the glow is more opaque than at level 0.
    EXPECT_GT (solvane::smokeStrandStroke (bright, 0, 2, 0.0f, 1.0f, 3).glow.getFloatAlpha(), lit.glow.getFloatAlpha());
}
} // namespace

namespace
{
// The largest difference of any channel between two images, and the mean over all channels; with
// `premultiplied`, of the channels as stored (so faint pixels weigh as little as they show).
std::pair<int, double> imageDifference (const juce::Image& a, const juce::Image& b, bool premultiplied = false)
{
    // b must be at least as large as a, since both are read over a's width and height.
    int largest = 0;
    double total = 0.0;
    const auto pixel = [premultiplied] (const juce::Image& image, int x, int y)
    {
        const auto colour = image.getPixelAt (x, y);
        // The stored, premultiplied ARGB word is read back as a colour, so the channels compare as
        // stored.
        return premultiplied ? juce::Colour (colour.getPixelARGB().getInARGBMaskOrder()) : colour;
    };
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = pixel (a, x, y);
            const auto q = pixel (b, x, y);
            for (const auto d :
                 {p.getAlpha() - q.getAlpha(), p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue()})
            {
                largest = std::max (largest, std::abs (d));
                total += std::abs (d);
            }
        }
    // The mean is over four differences for every pixel of a.
    return {largest, total / (4.0 * a.getWidth() * a.getHeight())};
}

TEST (DisplayFrame, CachedFrameDrawsTheSamePicture)
{
    const juce::Rectangle<float> bounds (20, 20, 280, 92);
    for (float scale : {1.0f, 2.0f})
    {
        // A new cache for each scale, kept across the levels, so the picture must follow the small
        // step from 0.5 to 0.52 and the return to 0.3.
        solvane::PremiumDisplayCache cache;
        for (float level : {0.0f, 0.5f, 0.52f, 1.0f, 0.3f})
        {
            SCOPED_TRACE (testing::Message() << "scale " << scale << " level " << level);
            const auto render = [&] (bool cached)
            {
                auto image = blankImage (juce::roundToInt (320 * scale), juce::roundToInt (140 * scale));
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                if (cached)
                    solvane::drawPremiumDisplayFrame (g, bounds, juce::Colour (accent), 0.4f, level, "CAPTION", cache);
                else
                    solvane::drawPremiumDisplayFrame (g, bounds, juce::Colour (accent), 0.4f, level, "CAPTION");
                return image;
            };
            const auto [largest, mean] = imageDifference (render (true), render (false));
            // At most 2 levels in any channel, and a mean under 0.05.
            EXPECT_LE (largest, 2);
            EXPECT_LT (mean, 0.05);
        }
    }
}

// The sum of every pixel's alpha from 0 to 1: how much ink the image holds.
double totalAlpha (const juce::Image& image)
{
    double total = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            total += image.getPixelAt (x, y).getFloatAlpha();
    return total;
}

// The smoke field as 96 stroked paths, for comparison with the column rasteriser.
juce::Image strokedSmoke (juce::Rectangle<float> plot, const PremiumSmokeLayers& layers, float phase, float level, int style,
                          float scale = 1.0f)
{
    auto image = blankImage (juce::roundToInt (320 * scale), juce::roundToInt (160 * scale));
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // Clipped to the plot rounded to whole pixels, as the field itself stays inside its plot.
    g.reduceClipRegion (plot.toNearestInt());
    for (int i = 0; i < 6; ++i)
    {
        const auto& layer = layers[static_cast<size_t> (i)];
        for (int j = 0; j < solvane::smokeStrandCount (layer.motion); ++j)
        {
            const auto points = solvane::smokeStrandPoints (plot, layer, i, j, phase, level, style);
            juce::Path path;
            path.startNewSubPath (points[0]);
            for (size_t k = 1; k < points.size(); ++k)
                path.lineTo (points[k]);
            const auto stroke = solvane::smokeStrandStroke (layer, i, j, phase, level, style);
            // Glow under core, strand by strand, with each strand's widths and colours from
            // smokeStrandStroke.
            g.setColour (stroke.glow);
            g.strokePath (path,
                          juce::PathStrokeType (stroke.glowWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (stroke.core);
            g.strokePath (path,
                          juce::PathStrokeType (stroke.coreWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }
    return image;
}

TEST (SmokeField, LooksLikeTheStrokedStrands)
{
    const juce::Rectangle<float> plot (12, 9, 290, 120);
    // At scale 2 the glows are rasterised four times coarser than the device.
    for (float scale : {1.0f, 2.0f})
        for (int style : {0, 3, 7, 10})
        {
            SCOPED_TRACE (testing::Message() << "scale " << scale << " style " << style);
            auto ours = blankImage (juce::roundToInt (320 * scale), juce::roundToInt (160 * scale));
            {
                juce::Graphics g (ours);
                g.addTransform (juce::AffineTransform::scale (scale));
                solvane::drawPremiumSmokeField (g, plot, busyLayers(), 21.0f, 0.7f, style);
            }
            const auto stroked = strokedSmoke (plot, busyLayers(), 21.0f, 0.7f, style, scale);
            // Anti-aliasing and the glows' softer edges differ pixel by pixel; the ink and where it
            // lies are the same.
            EXPECT_LT (imageDifference (ours, stroked).second, 8.0);
            // The mean difference must stay under 8 levels, and the total ink within 12 percent
            // either way.
            EXPECT_NEAR (totalAlpha (ours) / totalAlpha (stroked), 1.0, 0.12);
        }
}

TEST (SmokeField, CachedCanvasesDrawTheSamePicture)
{
    const juce::Rectangle<float> plot (12, 9, 290, 120);
    solvane::PremiumDisplayCache cache;
    // One cache across two phases, each compared exactly with an uncached render, so the second
    // picture must not show the first phase.
    for (float phase : {1.0f, 2.0f})
    {
        auto image = blankImage();
        {
            juce::Graphics g (image);
            solvane::drawPremiumSmokeField (g, plot, busyLayers(), phase, 0.5f, 4, cache);
        }
        EXPECT_TRUE (editortest::sameImage (image, renderSmoke (plot, phase, 0.5f, 4))) << phase;
    }
}
} // namespace

namespace
{
// What lies under a display: a panel-like translucent gradient over part of the image.
void paintUnderlay (juce::Graphics& g)
{
    // Translucent, so the test can see how the display mixes over a partly transparent background.
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0x9a203040), 0.0f, 0.0f, juce::Colour (0x40a0b0c0), 320.0f, 140.0f, false));
    g.fillRoundedRectangle ({8.0f, 6.0f, 300.0f, 126.0f}, 12.0f);
}

juce::Image renderAtScale (float scale, const std::function<void (juce::Graphics&)>& paint)
{
    auto image = blankImage (juce::roundToInt (320 * scale), juce::roundToInt (140 * scale));
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return image;
}

// An opaque underneath: a window's backdrop with a panel over it.
void paintOpaqueUnderlay (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff101622));
    paintUnderlay (g);
}

TEST (ComposedDisplay, DrawsTheFrameAndSmokeFieldPicture)
{
    const juce::Rectangle<float> bounds (20, 20, 280, 92);
    using Painter = void (*) (juce::Graphics&);
    const std::pair<Painter, const char*> underneaths[] = {
        {nullptr, "nothing"}, {paintUnderlay, "a translucent panel"}, {paintOpaqueUnderlay, "an opaque backdrop"}};
    for (const auto& [underneath, name] : underneaths)
        for (float scale : {1.0f, 2.0f})
        {
            // One cache across the levels: the kept frames are mixed for each level.
            solvane::PremiumDisplayCache cache;
            for (float level : {0.0f, 0.3f, 0.52f, 1.0f, 2.0f})
            {
                SCOPED_TRACE (testing::Message() << "over " << name << " scale " << scale << " level " << level);
                // The phase is 7 + level, so each level also moves the smoke.
                const solvane::PremiumDisplayContent content{bounds,    juce::Colour (accent), 0.4f,         level,
                                                             "CAPTION", busyLayers(),          7.0f + level, 5};
                const auto composed = renderAtScale (scale,
                                                     [&, paint = underneath] (juce::Graphics& g)
                                                     {
                                                         std::function<void (juce::Graphics&)> under;
                                                         if (paint != nullptr)
                                                         {
                                                             // The caller leaves the display's region out of its own drawing.
                                                             const juce::Graphics::ScopedSaveState saved (g);
                                                             // The clip leaves out the display's region only for
                                                             // the underneath. ScopedSaveState restores it before
                                                             // the display draws, and the painter is handed over
                                                             // as under. With nothing underneath, under stays
                                                             // empty.
                                                             g.excludeClipRegion (solvane::premiumDisplayRegion (bounds));
                                                             paint (g);
                                                             under = paint;
                                                         }
                                                         EXPECT_EQ (solvane::drawPremiumDisplay (g, content, cache, under),
                                                                    solvane::premiumDisplayPlotArea (bounds));
                                                     });
                const auto separate =
                    renderAtScale (scale,
                                   [&, paint = underneath] (juce::Graphics& g)
                                   {
                                       if (paint != nullptr)
                                           paint (g);
                                       // The reference paints the whole underneath, then the
                                       // frame, then the smoke into the plot the frame returns.
                                       const auto plot = solvane::drawPremiumDisplayFrame (g, bounds, juce::Colour (accent), 0.4f,
                                                                                           level, "CAPTION");
                                       solvane::drawPremiumSmokeField (g, plot, busyLayers(), 7.0f + level, level, 5);
                                   });
                // Compared premultiplied, so faint pixels weigh little: at most 6 levels per
                // channel and a mean under 0.5, with level 2 lying above the clamp.
                const auto [largest, mean] = imageDifference (composed, separate, true);
                EXPECT_LE (largest, 6);
                EXPECT_LT (mean, 0.5);
            }
        }
}

TEST (ComposedDisplay, EmptyBoundsDrawNothing)
{
    solvane::PremiumDisplayCache cache;
    auto image = blankImage();
    {
        juce::Graphics g (image);
        const solvane::PremiumDisplayContent content{
            {10, 10, 0, 50}, juce::Colour (accent), 1.0f, 1.0f, "X", busyLayers(), 3.0f, 2};
        EXPECT_TRUE (solvane::drawPremiumDisplay (g, content, cache, paintUnderlay).isEmpty());
        EXPECT_TRUE (solvane::premiumDisplayRegion (content.bounds).isEmpty());
    }
    EXPECT_TRUE (isBlank (image));
    // The region reaches one pixel past the bounds on the left, top and right, and four below: 59
    // + 97 = 156 against a bottom of 60 + 92 = 152.
    EXPECT_EQ (solvane::premiumDisplayRegion ({32.0f, 60.0f, 538.0f, 92.0f}), juce::Rectangle<int> (31, 59, 540, 97));
}

TEST (ComposedDisplay, ActivityAndColourChangesRedrawTheKeptFrame)
{
    const juce::Rectangle<float> bounds (20, 20, 280, 92);
    solvane::PremiumDisplayCache cache;
    const auto render = [&] (float activity, juce::Colour colour, solvane::PremiumDisplayCache& c)
    {
        return renderAtScale (
            1.0f,
            [&] (juce::Graphics& g) {
                solvane::drawPremiumDisplay (g, {bounds, colour, activity, 0.5f, "CAPTION", busyLayers(), 2.0f, 1}, c);
            });
    };
    // First activity changes and then colour changes, on the same cache; each result must match a
    // fresh cache exactly.
    for (const auto& [activity, colour] : {std::pair (0.2f, juce::Colour (accent)), std::pair (0.9f, juce::Colour (accent)),
                                           std::pair (0.9f, juce::Colour (0xff3080c0))})
    {
        solvane::PremiumDisplayCache fresh;
        EXPECT_TRUE (editortest::sameImage (render (activity, colour, cache), render (activity, colour, fresh)));
    }
}

// Images are drawn at the opacity of the graphics context's current colour; the displays must
// not take it from whatever was drawn before them.
TEST (ComposedDisplay, DrawsAtFullOpacityWhateverColourIsCurrent)
{
    const juce::Rectangle<float> bounds (20, 20, 280, 92);
    const auto plot = solvane::premiumDisplayPlotArea (bounds);
    const std::function<void (juce::Graphics&, solvane::PremiumDisplayCache&)> draws[] = {
        [&] (juce::Graphics& g, solvane::PremiumDisplayCache& cache) {
            solvane::drawPremiumDisplay (g, {bounds, juce::Colour (accent), 0.4f, 0.6f, "CAPTION", busyLayers(), 2.0f, 3}, cache);
        },
        [&] (juce::Graphics& g, solvane::PremiumDisplayCache& cache)
        { solvane::drawPremiumDisplayFrame (g, bounds, juce::Colour (accent), 0.4f, 0.6f, "CAPTION", cache); },
        [&] (juce::Graphics& g, solvane::PremiumDisplayCache& cache)
        { solvane::drawPremiumSmokeField (g, plot, busyLayers(), 2.0f, 0.6f, 3, cache); },
        [&] (juce::Graphics& g, solvane::PremiumDisplayCache&)
        { solvane::drawPremiumSmokeField (g, plot, busyLayers(), 2.0f, 0.6f, 3); },
    };
    // The composed display, the cached frame, the cached smoke field and the uncached smoke field,
    // each with its own fresh cache.
    for (size_t i = 0; i < std::size (draws); ++i)
    {
        SCOPED_TRACE (i);
        const auto render = [&] (juce::Colour current)
        {
            solvane::PremiumDisplayCache cache;
            return renderAtScale (1.0f,
                                  [&] (juce::Graphics& g)
                                  {
                                      g.setColour (current);
                                      draws[i](g, cache);
                                  });
        };
        // A current colour of white at 40% alpha and one of opaque black must give identical
        // images.
        EXPECT_TRUE (editortest::sameImage (render (juce::Colours::white.withAlpha (0.4f)), render (juce::Colours::black)));
    }
}
} // namespace

namespace
{
// The y of point x of a strand, evaluated directly from the wave formulas of every style, in
// double: the reference the strand geometry (which turns its sines step by step) must match.
double referenceStrandY (const PremiumSmokeLayer& layer, int i, int j, double phase, double level, int s, double x)
{
    const double pi = juce::MathConstants<double>::pi;
    // sin(2 pi v): the argument is counted in turns.
    const auto turns = [pi] (double v) { return std::sin (2.0 * pi * v); };
    // Odd styles run the phase backwards.
    const double signedPhase = s % 2 == 1 ? -phase : phase;
    const double speed = (0.72 + 0.028 * s) * signedPhase;
    // The level is clamped to 0 to 1, then scaled by a phase-dependent factor between 0.52 and 1.
    const double loudness = juce::jlimit (0.0, 1.0, level) * (0.76 + 0.24 * std::sin (1.31 * phase + 0.73 * s));
    const double a = juce::jlimit (0.0, 1.0, (double)layer.intensity), F = layer.focus, B = layer.baseline;
    // The layer's fields are clamped to the ranges the strands use: breadth to 0.12 to 1.15,
    // amplitude to 0.18 to 1.25.
    const double b = juce::jlimit (0.12, 1.15, (double)layer.breadth), c = juce::jlimit (0.18, 1.25, (double)layer.amplitude);
    const double e = juce::jlimit (0.0, 1.0, (double)layer.motion), du = i / 5.0 - 0.5;
    const double sigma = 2.913 * i + 1.71 + 1.927 * s, drift = 0.17 * sigma + (0.42 + 0.72 * e) * speed;
    const double psi = (0.01 + 0.068 * e) * drift;
    const double yc =
        juce::jlimit (0.08, 0.92, 0.1 + 0.8 * B + 0.032 * du + (0.006 + 0.01 * e) * std::sin (0.37 * drift + 0.83 * sigma));
    const double amplitude = (0.035 + 0.14 * a + (0.03 + 0.028 * a) * loudness) * (0.7 + 0.46 * c);
    const double swellWidth = std::max ((0.16 + 0.3 * b) * (0.16 + 0.3 * b), 0.001), fan = 0.012 + 0.01 * c;
    // t runs from 0 for the first strand to 1 for the last.
    const double t = (double)j / (solvane::smokeStrandCount (layer.motion) - 1);
    const double rho = 0.13 * F + 0.019 * sigma + 0.102 * t;
    const double g1 = 0.88 + 2.3 * e + 0.11 * (s % 3), g2 = 2.25 + 1.75 * e + 1.35 * t, g3 = 4.8 + 3.1 * e + 2.3 * t;
    // The distance from the middle, which styles 3 and 10 and the default branch build on.
    const double ax = std::abs (x - 0.5);
    const double p2 = 0.44 * turns (g2 * x - 0.72 * psi + 0.031 * sigma);
    const double partials = turns (g1 * x + psi + rho) + p2 + 0.16 * turns (g3 * x + 1.18 * psi + 0.41 * rho);
    double v = partials, gain = 1.0, offset = 0.0;
    // The default branch covers style 11.
    switch (s)
    {
        case 0:
            offset = -(0.01 + 0.025 * a) * std::sin (pi * x);
            break;
        case 1:
            gain = 0.42 + 0.58 * std::pow (std::max (std::sin (pi * x), 0.0), 0.62);
            offset = -0.075 * (B - 0.5) * (x - 0.5);
            break;
        case 2:
            v += 0.22 * turns ((7 + 5 * e) * x - 1.5 * psi + rho);
            break;
        case 3:
            v = turns (2 * ax * g1 - psi + rho) + 0.38 * turns (2 * ax * (2.4 + 1.5 * e) + 0.66 * psi + 0.18 * t);
            break;
        case 4:
            offset = -(0.02 + 0.055 * a) * std::pow (std::max (turns ((3.2 + 4.8 * e) * x + 1.7 * rho), 0.0), 7);
            break;
        case 5:
            v = 0.88 * turns ((0.62 + 0.72 * e) * x + psi + rho) + 0.31 * turns (2.15 * x - 0.55 * psi + 0.14 * t);
            offset = 0.055 * du * std::sin (pi * x);
            break;
        case 6:
            offset = (i % 2 == 1 ? 1.0 : -1.0) * (0.014 + 0.034 * a) * (x - 0.5);
            break;
        case 7:
            gain = 0.78;
            offset = -(0.01 + 0.03 * a) * std::pow (std::max (turns ((4.2 + 3.5 * e) * x - psi + rho), 0.0), 8);
            break;
        case 8:
            gain = 0.68;
            offset = 0.03 * du;
            break;
        case 9:
            v += 0.3 * turns ((1 + 0.2 * i) * x + 0.48 * psi + 0.07 * sigma);
            break;
        case 10:
            v = turns (2 * ax * (0.9 + 2.2 * e) + psi + rho) + 0.52 * p2;
            offset = 0.05 * ax * du;
            break;
        default:
            gain = 0.58 + 0.62 * ax * (1 - 0.35 * a);
            offset = -0.03 * a * du * (1 - 2 * ax);
            break;
    }
    // A Gaussian swell peaking at the clamped focus. At x equal to the focus the wave is scaled by
    // 0.66 + 0.34 = 1, and far from it the scale falls toward 0.66.
    const double swell = std::exp (-(x - juce::jlimit (0.0, 1.0, F)) * (x - juce::jlimit (0.0, 1.0, F)) / swellWidth);
    // y as a fraction of the plot height, with strands fanned apart by t - 0.5.
    return yc + (0.66 + 0.34 * swell) * v * amplitude * gain + offset + fan * (t - 0.5);
}

TEST (SmokeField, StrandsFollowTheWaveOfEveryStyle)
{
    const juce::Rectangle<float> plot (0, 0, 1000, 1000);
    const auto layers = busyLayers();
    // Every style, three phases up to 380 so a large phase is covered, layers 0, 3 and 5, and the
    // first and last strand of each.
    for (int style = 0; style < solvane::smokeStyleCount; ++style)
        for (float phase : {0.0f, 37.5f, 380.0f})
            for (int i : {0, 3, 5})
            {
                SCOPED_TRACE (testing::Message() << "style " << style << " phase " << phase << " layer " << i);
                const auto& layer = layers[static_cast<size_t> (i)];
                const auto strands = solvane::smokeStrandCount (layer.motion);
                for (int j : {0, strands - 1})
                {
                    const auto points = solvane::smokeStrandPoints (plot, layer, i, j, phase, 0.8f, style);
                    double worst = 0.0;
                    // Point k is compared at x = k / 144, scaled by the 1000-unit plot height.
                    for (int k = 0; k < solvane::smokeStrandPointCount; ++k)
                        worst =
                            std::max (worst, std::abs (points[static_cast<size_t> (k)].y -
                                                       1000.0 * referenceStrandY (layer, i, j, phase, 0.8, style, k / 144.0)));
                    // Float rounding of the phase terms alone: far below a pixel of a 1000-unit plot.
                    EXPECT_LT (worst, 0.05);
                }
            }
}
} // namespace
