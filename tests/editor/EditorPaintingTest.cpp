/*
 * Checks the editor's drawing helpers, first as plain geometry and then as pixels. The emblem,
 * output meter, knob, preset bar and whole-pixel helpers are called directly with fixed inputs,
 * and their results are compared with expected shapes, rectangles and angles. The fixture tests
 * paint the open editor's own layer into a cleared ARGB image. Each image is compared pixel by
 * pixel with one painted by the background helper alone, so any difference shows where the editor
 * draws over the background for each page, size and pixel scale.
 */
#include "EditorPainting.h"
#include "EditorTestKit.h"

#include <cmath>
#include <limits>

using namespace editortest;

namespace
{
// The editor's own paint, without its children.
juce::Image paintEditorOnly (Editor& editor)
{
    // The image starts cleared to transparent, so pixels the editor doesn't paint stay zero and
    // can be compared with an untouched image. Calling paint rather than paintEntireComponent
    // keeps the children out.
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paint (g);
    return image;
}

juce::Image paintBackgroundOnly (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    // The reference image holds the editor background over the whole area and nothing else. It is
    // drawn at the image's own size, so a 2360 x 1544 image gives the background at double scale.
    solvane::paintEditorBackground (g, {0, 0, width, height});
    return image;
}

// Rows from `top` down equal in both images.
bool sameRowsFrom (const juce::Image& a, const juce::Image& b, int top)
{
    // The loop walks the size of a and compares exact ARGB values, so b must be at least as large.
    // The first differing pixel ends the scan.
    for (int y = top; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

void expectPointNear (juce::Point<float> actual, juce::Point<float> expected, float tolerance)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance);
    EXPECT_NEAR (actual.y, expected.y, tolerance);
}
} // namespace

TEST (Emblem, IsOneClosedOutlineOverTheThreeCircles)
{
    const auto& path = solvane::emblemPath();
    int subPaths = 0, cubics = 0, lines = 0;
    bool closed = false;
    // Element kinds are counted over the whole path. The closed flag keeps only the last element's
    // kind, so it ends true only if the path ends with closePath.
    for (juce::Path::Iterator it (path); it.next();)
    {
        subPaths += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
        cubics += it.elementType == juce::Path::Iterator::cubicTo ? 1 : 0;
        lines += it.elementType == juce::Path::Iterator::lineTo ? 1 : 0;
        closed = it.elementType == juce::Path::Iterator::closePath;
    }
    EXPECT_EQ (subPaths, 1);
    EXPECT_EQ (cubics, 4);
    EXPECT_EQ (lines, 96 + 56 + 96 + 64);
    EXPECT_TRUE (closed);

    // The bounds must match fixed values within 0.01, so any change to an arc centre, radius or
    // cubic that moves the outline's extremes fails here.
    const auto bounds = path.getBounds();
    EXPECT_NEAR (bounds.getX(), 63.0f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 10.0f, 0.01f);
    EXPECT_NEAR (bounds.getRight(), 1117.0f, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), 430.0f, 0.01f);
}

TEST (Emblem, EveryCubicEndsWhereTheNextArcStarts)
{
    const auto& arcs = solvane::emblemArcs();
    const auto& cubics = solvane::emblemCubics();

    // The outline starts on arc 0's circle at that arc's start angle. The same pointOnCircle and
    // emblemRadius place every later join, within 0.002.
    expectPointNear (solvane::emblemStart(), solvane::pointOnCircle (arcs[0].centre, solvane::emblemRadius, arcs[0].startDegrees),
                     2.0e-3f);
    for (size_t i = 0; i < cubics.size(); ++i)
    {
        SCOPED_TRACE (i);
        // Cubic i bridges into arc i + 1. The modulo sends the last cubic back to arc 0, which
        // closes the ring.
        const auto& next = arcs[(i + 1) % arcs.size()];
        expectPointNear (cubics[i].end, solvane::pointOnCircle (next.centre, solvane::emblemRadius, next.startDegrees), 2.0e-3f);
    }
    // This uses exact equality, not a tolerance: the last cubic must end on the very point the
    // path starts from, so closePath adds no gap.
    EXPECT_EQ (cubics.back().end, solvane::emblemStart());

    // The arcs end where their cubics begin: the outline's last arc points.
    const float endAngles[] = {-302.0f, 50.0f, -138.0f, -140.0f};
    // Start plus sweep gives the angle where each arc ends, compared in arc order with the four
    // fixed angles.
    for (size_t i = 0; i < arcs.size(); ++i)
        EXPECT_FLOAT_EQ (arcs[i].startDegrees + arcs[i].sweepDegrees, endAngles[i]) << i;
}

TEST (OutputMeter, LevelBarWidthsFollowThePeak)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    // Each row pairs a peak with its expected bar width. The rows fit width = 78 × (60 + dB) / 60,
    // held within 0 to 78. For example, 0.1 gives −20 dB and 78 × 40 / 60 = 52. A peak of 4.0
    // (about +12 dB) and infinity stop at 78, while 1e-4 (−80 dB) stops at 0.
    const std::pair<float, float> rows[] = {
        {0.0f, 0.0f},  {0.1f, 52.0f},   {0.5f, 78.0f * (60.0f + 20.0f * std::log10 (0.5f)) / 60.0f},
        {1.0f, 78.0f}, {nan, 0.0f},     {-0.5f, 0.0f},
        {4.0f, 78.0f}, {1.0e-4f, 0.0f}, {std::numeric_limits<float>::infinity(), 78.0f},
    };
    for (auto& [peak, width] : rows)
    {
        SCOPED_TRACE (peak);
        // Every input, NaN and negatives included, must come back at or above the −60 dB floor, so
        // the width function never sees a value below it.
        const auto decibels = solvane::outputMeterDecibels (peak);
        EXPECT_GE (decibels, -60.0f);
        EXPECT_NEAR (solvane::outputLevelBarWidth (decibels), width, 1.0e-3f);
    }
    // EXPECT_EQ is used rather than a tolerance: NaN must map to exactly the floor.
    EXPECT_EQ (solvane::outputMeterDecibels (nan), -60.0f);
    EXPECT_NEAR (solvane::outputMeterDecibels (0.1f), -20.0f, 1.0e-4f);
}

TEST (OutputMeter, KnobAndReadOutStandBesideTheSlider)
{
    const juce::Rectangle<int> slider (784, 642, 52, 52);
    // The knob's radius is 0.42 of the 52-pixel slider side, which is 21.84. The knob is centred
    // on the slider's centre, (784 + 26, 642 + 26).
    const auto radius = 0.42f * 52.0f;

    const auto up = solvane::outputKnobLayout (slider, 0.5);
    expectPointNear (up.centre, {810.0f, 668.0f}, 1.0e-4f);
    EXPECT_FLOAT_EQ (up.radius, radius);
    EXPECT_EQ (up.face, juce::Rectangle<float> (810.0f - radius, 668.0f - radius, 2 * radius, 2 * radius));
    // The shadow is the face shifted 3 pixels down. The rim is inset, so its width is 37.68, which
    // is 6 less than the face's.
    EXPECT_EQ (up.shadow, up.face.translated (0.0f, 3.0f));
    EXPECT_FLOAT_EQ (up.rim.getWidth(), 2 * radius - 6.0f);
    // At 0.5 the pointer stands straight up, running from 0.18 to 0.78 of the radius above the
    // centre.
    expectPointNear (up.pointer.getStart(), {810.0f, 668.0f - 0.18f * radius}, 1.0e-3f);
    expectPointNear (up.pointer.getEnd(), {810.0f, 668.0f - 0.78f * radius}, 1.0e-3f);

    // At 0 the pointer leans down-left (132 degrees), at 1 down-right (48 degrees).
    const auto muted = solvane::outputKnobLayout (slider, 0.0);
    EXPECT_LT (muted.pointer.getEnd().x, 810.0f);
    EXPECT_GT (muted.pointer.getEnd().y, 668.0f);
    expectPointNear (muted.pointer.getEnd(), solvane::pointOnCircle ({810.0f, 668.0f}, 0.78f * radius, 132.0f), 1.0e-4f);
    const auto full = solvane::outputKnobLayout (slider, 1.0);
    expectPointNear (full.pointer.getEnd(), solvane::pointOnCircle ({810.0f, 668.0f}, 0.78f * radius, 48.0f), 1.0e-3f);

    // The read-out sits 10 pixels right of the slider's right edge at 836. Its caption and value
    // share one 14-pixel row above it, and the value box overlaps the right part of the caption
    // box.
    EXPECT_EQ (up.readoutBox, juce::Rectangle<float> (846.0f, 653.0f, 88.0f, 22.0f));
    EXPECT_EQ (up.captionBox, juce::Rectangle<int> (846, 635, 70, 14));
    EXPECT_EQ (up.valueBox, juce::Rectangle<int> (876, 635, 58, 14));
    // At −20 dB the bar is 52 wide, matching the meter rows. It is inset 5 from the read-out's
    // left edge and 7 from its top, and it is 8 high.
    EXPECT_EQ (solvane::outputLevelBar (up.readoutBox, -20.0f), juce::Rectangle<float> (851.0f, 660.0f, 52.0f, 8.0f));
}

TEST (PresetBarPanel, HangsBelowTheSubtitle)
{
    // With 634 as the input, the panel's top lands at 645, which is 11 below it. The inner shadow
    // is the panel inset by 2 on every side.
    const auto layout = solvane::presetBarLayout (634);
    EXPECT_EQ (layout.panel, juce::Rectangle<float> (177.0f, 645.0f, 570.0f, 46.0f));
    EXPECT_EQ (layout.innerShadow, juce::Rectangle<float> (179.0f, 647.0f, 566.0f, 42.0f));
    // Each pair gives a slot's x and width. All slots share y 653, which is 8 below the panel top,
    // and a height of 30.
    const std::pair<float, float> slots[] = {{185.0f, 70.0f}, {268.0f, 108.0f}, {386.0f, 200.0f},
                                             {595.0f, 26.0f}, {629.0f, 48.0f},  {685.0f, 48.0f}};
    for (size_t i = 0; i < layout.slots.size(); ++i)
        EXPECT_EQ (layout.slots[i], juce::Rectangle<float> (slots[i].first, 653.0f, slots[i].second, 30.0f)) << i;
    // The captions take the top 11 pixels of the category and preset slots, at the same x and
    // width.
    EXPECT_EQ (layout.categoryCaption, juce::Rectangle<int> (268, 653, 108, 11));
    EXPECT_EQ (layout.presetCaption, juce::Rectangle<int> (386, 653, 200, 11));
}

class EditorPainting : public EditorFixture
{
};

TEST_F (EditorPainting, TheEmblemShowsOnMainAndOtherPagesPaintOnlyTheBackground)
{
    auto& e = openEditor();
    const auto background = paintBackgroundOnly (e.getWidth(), e.getHeight());

    // The Main page is checked against the background in three ways: brighter inside the emblem,
    // different on the output knob face, and identical where no panel lies.
    const auto main = paintEditorOnly (e);
    // Inside the emblem (the selector's centre) and on the output knob's face.
    const juce::Point<int> insideEmblem (590, 52 + 190);
    // Canvas points are shifted down 52 into editor pixels at scale 1, so canvas y 190 becomes
    // 242.
    EXPECT_GT (main.getPixelAt (insideEmblem.x, insideEmblem.y).getPerceivedBrightness(),
               background.getPixelAt (insideEmblem.x, insideEmblem.y).getPerceivedBrightness() + 0.1f);
    EXPECT_NE (main.getPixelAt (800, 52 + 660), background.getPixelAt (800, 52 + 660));
    // Outside every panel below the header, Main paints the background too.
    EXPECT_EQ (main.getPixelAt (20, 52 + 500), background.getPixelAt (20, 52 + 500));

    // The header panel ends at canvas y 54 (its shadow); below, only the background, which a
    // page that draws the backdrop under itself paints in the editor's place.
    const juce::Image untouched (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
    for (auto page : {Page::filter, Page::presets, Page::gesture})
    {
        SCOPED_TRACE (static_cast<int> (page));
        e.setActivePage (page);
        const auto other = paintEditorOnly (e);
        // An opaque page paints its own backdrop, so the editor must leave every row from 52 down
        // fully transparent. A see-through page relies on the editor's background from row 56,
        // after the header shadow.
        if (EditorTestAccess::pageComponent (e, page)->isOpaque())
            EXPECT_TRUE (sameRowsFrom (other, untouched, 52));
        else
            EXPECT_TRUE (sameRowsFrom (other, background, 56));
        // The image from row 0 down must still differ from the background on every page, so the
        // header is drawn whichever page shows.
        EXPECT_FALSE (sameRowsFrom (other, background, 0));
    }
}

TEST_F (EditorPainting, TheKeptBackdropFollowsPageSizeAndPixelScale)
{
    auto& e = openEditor();
    const auto emblemBrighter = [] (const juce::Image& image, const juce::Image& background, float scale)
    {
        // The probe sits at canvas (590, 190) below the 52-pixel header, scaled and rounded to
        // image pixels. At scale 2 this is (1180, 484).
        const auto x = juce::roundToInt (scale * 590.0f), y = juce::roundToInt (scale * (52.0f + 190.0f));
        return image.getPixelAt (x, y).getPerceivedBrightness() > background.getPixelAt (x, y).getPerceivedBrightness() + 0.1f;
    };
    const auto background = paintBackgroundOnly (1180, 772);
    EXPECT_TRUE (emblemBrighter (paintEditorOnly (e), background, 1.0f));
    // The Fx page drawn transparent, so that the editor paints the whole window: no emblem.
    e.setActivePage (Page::fx);
    auto& fx = EditorTestAccess::fxPage (e);
    // The Fx page's backdrop is saved and then restored, so the later Main and scale checks see
    // the page as it was opened.
    const auto pageBackdrop = fx.getBackdrop();
    fx.setBackdrop ({});
    EXPECT_TRUE (sameRowsFrom (paintEditorOnly (e), background, 56));
    fx.setBackdrop (pageBackdrop);
    e.setActivePage (Page::main);
    EXPECT_TRUE (emblemBrighter (paintEditorOnly (e), background, 1.0f));

    // A snapshot at twice the pixel scale draws the backdrop at that resolution. The probe
    // sits inside the emblem's top, above the selector, where no child paints.
    const PixelProbe doubled (e, 2.0f);
    // This background is painted at twice the design size, for comparison with the doubled probe
    // and the enlarged editor. The probe at canvas y 20 maps to background pixel (1180, 144).
    const auto background2x = paintBackgroundOnly (2360, 1544);
    EXPECT_GT (doubled.brightness (590.0f, 52.0f + 20.0f),
               background2x.getPixelAt (2 * 590, 2 * 72).getPerceivedBrightness() + 0.05f);

    // 2360 x 1544 is the largest size the constrainer allows, at scale 2, so the plain paint must
    // also draw the emblem at doubled coordinates.
    e.setSize (2360, 1544);
    const auto large = paintEditorOnly (e);
    EXPECT_TRUE (emblemBrighter (large, background2x, 2.0f));
    // Left of the left orb's circle, outside the emblem.
    EXPECT_EQ (large.getPixelAt (2 * 40, 2 * (52 + 250)), background2x.getPixelAt (2 * 40, 2 * (52 + 250)));
}

TEST (WholePixelsInside, KeepsOnlyPixelsTheAreaCoversWhole)
{
    // Each case pairs a float area with the largest integer rectangle it covers whole: left and
    // top round up, right and bottom round down. For example, x from 0.5 to 999.9 gives 1 to 999,
    // a width of 998, and y from 44.04 to 654.24 gives 45 to 654, a height of 609.
    const struct
    {
        juce::Rectangle<float> area;
        juce::Rectangle<int> expected;
    } cases[] = {
        {{0.0f, 52.0f, 1180.0f, 720.0f}, {0, 52, 1180, 720}},
        {{0.0f, 104.0f, 2360.0f, 1440.0f}, {0, 104, 2360, 1440}},
        // A transform's rounding error loses no row.
        {{0.0f, 51.9999f, 1180.0002f, 720.0001f}, {0, 52, 1180, 720}},
        // A scaled window: the part-covered edge pixels stay the editor's.
        {{0.5f, 44.04f, 999.4f, 610.2f}, {1, 45, 998, 609}},
        {{10.2f, 10.2f, 0.5f, 0.5f}, {11, 11, 0, 0}},
    };
    // The last case covers no whole pixel, since 11 lies past its right edge at 10.7, so the width
    // and height come back as 0 rather than negative.
    for (const auto& c : cases)
        EXPECT_EQ (solvane::wholePixelsInside (c.area), c.expected) << c.area.toString();
}
