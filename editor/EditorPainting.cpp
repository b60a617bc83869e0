/*
 * Paints the editor window and computes the geometry that painting uses. The backdrop is a
 * background fill and the header panel, plus, on the main page, the emblem, a divider line and the
 * preset bar panel. The output knob is painted with its level readout. Layout functions return
 * plain rectangles and points, and the painters draw from them. The editor's paint draws the
 * backdrop through a cached layer keyed by backdropKey, leaving out the whole pixels of an opaque
 * active page, and then paints the output knob on the main page. handBackdropToPages gives each
 * EditorPage a painter for the same backdrop without its main-page parts, keyed by window size
 * alone.
 */
#include "EditorPainting.h"

#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <cmath>

namespace solvane
{
namespace
{
juce::Colour rgba (int r, int g, int b, float alpha)
{
    return solvane::rgb (r, g, b).withAlpha (alpha);
}

juce::Colour white (float alpha)
{
    return juce::Colours::white.withAlpha (alpha);
}

juce::Colour black (float alpha)
{
    return juce::Colours::black.withAlpha (alpha);
}

// The palette of the editor's own painting.
const juce::Colour windowColour = rgb (9, 12, 18);
const juce::Colour rimBlue = rgb (156, 176, 210);

// The meter's floor: silence and anything quieter read as -60 dB, where the level bar has zero
// width.
constexpr float silenceDecibels = -60.0f;
// The level bar's width at 0 dB and above.
constexpr float levelBarFullWidth = 78.0f;
// Pointer angle is start plus sweep times the slider value: 0 gives 132 degrees, 0.5 gives 270,
// and 1 gives 408.
constexpr float pointerStartDegrees = 132.0f;
constexpr float pointerSweepDegrees = 276.0f;
constexpr float readoutWidth = 88.0f;
constexpr float readoutHeight = 22.0f;

// Shared by the header's body fill and its rim; the header's shadow is the same size, 2 units
// lower.
const juce::Rectangle<float> headerPanel{24.0f, 8.0f, 1132.0f, 44.0f};

void fillGradientRoundedRectangle (juce::Graphics& g, juce::ColourGradient gradient, juce::Rectangle<float> area, float corner)
{
    g.setGradientFill (std::move (gradient));
    g.fillRoundedRectangle (area, corner);
}

void paintEmblem (juce::Graphics& g)
{
    const auto& path = emblemPath();
    g.setColour (black (0.34f));
    // A dark copy of the emblem, 7 units lower, drawn first as its shadow.
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 7.0f));

    // A vertical gradient running from y 10 to y 430 of the emblem's coordinates.
    juce::ColourGradient body (white (0.13f), 0.0f, 10.0f, black (0.3f), 0.0f, 430.0f, false);
    body.addColour (0.43, rgba (66, 86, 120, 0.52f));
    g.setGradientFill (body);
    g.fillPath (path);

    // The strokes are drawn in this order, so the thin white and blue lines lie over the wide dark
    // one.
    const std::array<std::pair<juce::Colour, float>, 3> strokes{
        {{black (0.34f), 6.0f}, {white (0.18f), 1.3f}, {rimBlue.withAlpha (0.13f), 2.8f}}};
    for (auto& [colour, width] : strokes)
    {
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void paintPresetBarPanel (juce::Graphics& g, const PresetBarLayout& layout)
{
    const auto& panel = layout.panel;
    juce::ColourGradient body (white (0.055f), panel.getX(), panel.getY(), black (0.58f), panel.getRight(), panel.getBottom(),
                               false);
    body.addColour (0.45, rgba (22, 15, 12, 0.94f));
    fillGradientRoundedRectangle (g, body, panel, 12.0f);

    g.setColour (black (0.36f));
    g.drawRoundedRectangle (layout.innerShadow, 10.0f, 1.0f);
    g.setColour (white (0.15f));
    g.drawRoundedRectangle (panel, 12.0f, 1.1f);

    g.setColour (white (0.1f));
    // Outlines all six slots of the layout the same way.
    for (auto& slot : layout.slots)
        g.drawRoundedRectangle (slot, 7.0f, 1.0f);

    g.setColour (white (0.46f));
    g.setFont (juce::Font (10.0f));
    // The captions sit in the top 11 units of the category and preset slots, sharing their x and
    // width.
    g.drawText ("CATEGORY", layout.categoryCaption, juce::Justification::centredLeft, false);
    g.drawText ("PRESET", layout.presetCaption, juce::Justification::centredLeft, false);
}

void paintOutputKnob (juce::Graphics& g, const OutputKnobLayout& knob, double value, float decibels)
{
    g.setColour (black (0.35f));
    g.fillEllipse (knob.shadow);

    juce::ColourGradient face (white (0.22f), knob.face.getTopLeft(), rgba (9, 12, 18, 0.98f), knob.face.getBottomRight(), false);
    face.addColour (0.48, rgba (17, 20, 29, 0.92f));
    g.setGradientFill (face);
    g.fillEllipse (knob.face);

    g.setColour (white (0.13f));
    g.drawEllipse (knob.rim, 1.0f);

    g.setColour (white (0.88f));
    g.drawLine (knob.pointer, 2.0f);

    const auto& box = knob.readoutBox;
    g.setColour (black (0.34f));
    g.fillRoundedRectangle (box, 6.0f);

    const auto barY = box.getY() + 11.0f;
    juce::ColourGradient bar (rgb (164, 180, 214), box.getX() + 5.0f, barY, rgb (198, 206, 228), box.getRight(), barY, false);
    // The bar's length follows the decibels, while its gradient spans the readout box's full
    // width.
    fillGradientRoundedRectangle (g, bar, outputLevelBar (box, decibels), 2.0f);

    g.setColour (white (0.12f));
    g.drawRoundedRectangle (box, 6.0f, 1.0f);

    g.setFont (juce::Font (11.0f));
    g.setColour (white (0.78f));
    g.drawText ("OUTPUT", knob.captionBox, juce::Justification::centredLeft, false);
    g.setColour (white (0.54f));
    g.drawText (outputLevelText (value), knob.valueBox, juce::Justification::centredRight, false);
}
} // namespace

juce::Point<float> emblemStart() noexcept
{
    // Also the end point of the last cubic, so the outline returns to where it began.
    return {376.7661f, 129.5565f};
}

const std::array<EmblemArc, 4>& emblemArcs() noexcept
{
    // The path takes each arc and then the cubic of the same index, so the two arrays pair up by
    // position.
    static const std::array<EmblemArc, 4> arcs{{
        {{243.0f, 250.0f}, -42.0f, -260.0f, 96}, // left orb
        {{590.0f, 190.0f}, 130.0f, -80.0f, 56},  // selector, below
        {{937.0f, 250.0f}, 122.0f, -260.0f, 96}, // right orb
        {{590.0f, 190.0f}, -40.0f, -100.0f, 64}, // selector, above
    }};
    return arcs;
}

const std::array<EmblemCubic, 4>& emblemCubics() noexcept
{
    static const std::array<EmblemCubic, 4> cubics{{
        {{369.6117f, 383.9497f}, {445.0401f, 318.4419f}, {474.2982f, 327.888f}},
        {{734.9599f, 318.442f}, {810.3883f, 383.9497f}, {841.6145f, 402.6487f}},
        {{783.9923f, 142.5902f}, {746.5501f, 94.4667f}, {727.888f, 74.29823f}},
        {{433.4499f, 94.46673f}, {396.0077f, 142.5902f}, emblemStart()},
    }};
    return cubics;
}

const juce::Path& emblemPath()
{
    // Built on the first call and kept, since the static's initializer runs only once.
    static const juce::Path path = []
    {
        juce::Path p;
        p.startNewSubPath (emblemStart());
        for (size_t i = 0; i < emblemArcs().size(); ++i)
        {
            const auto& arc = emblemArcs()[i];
            // Steps start at 1, so an arc's own start point is not added; the path reaches it by a
            // straight line from its current end.
            for (int step = 1; step <= arc.segments; ++step)
                p.lineTo (pointOnCircle (arc.centre, emblemRadius,
                                         arc.startDegrees +
                                             arc.sweepDegrees * static_cast<float> (step) / static_cast<float> (arc.segments)));
            const auto& cubic = emblemCubics()[i];
            p.cubicTo (cubic.control1, cubic.control2, cubic.end);
        }
        p.closeSubPath();
        return p;
    }();
    return path;
}

PresetBarLayout presetBarLayout (int subtitleBottom) noexcept
{
    // For example, subtitleBottom 60 puts the panel at y 71 (46 high, ending at 117) and the
    // 30-high slots at y 79.
    const auto y0 = static_cast<float> (subtitleBottom + 11);
    const auto y1 = subtitleBottom + 19;
    const auto slot = [y1] (float x, float width) { return juce::Rectangle<float> (x, static_cast<float> (y1), width, 30.0f); };

    PresetBarLayout layout;
    layout.panel = {177.0f, y0, 570.0f, 46.0f};
    layout.innerShadow = {179.0f, y0 + 2.0f, 566.0f, 42.0f};
    layout.slots = {slot (185.0f, 70.0f), slot (268.0f, 108.0f), slot (386.0f, 200.0f),
                    slot (595.0f, 26.0f), slot (629.0f, 48.0f),  slot (685.0f, 48.0f)};
    layout.categoryCaption = {268, y1, 108, 11};
    layout.presetCaption = {386, y1, 200, 11};
    return layout;
}

float outputMeterDecibels (float peak) noexcept
{
    // The negated test sends zero, negative and NaN peaks to the floor.
    if (!(peak > 0.0f))
        return silenceDecibels;
    // For example, peak 0.5 gives about -6.02 dB, and peak 0.0001 would give -80 but is raised to
    // -60.
    return std::max (silenceDecibels, 20.0f * std::log10 (peak));
}

float outputLevelBarWidth (float decibels) noexcept
{
    // Levels above 0 dB count as 0. For example, -6 dB gives 78 × 54 / 60 = 70.2, and -60 dB gives
    // 0. The lower bound comes from outputMeterDecibels.
    return levelBarFullWidth * (std::min (decibels, 0.0f) - silenceDecibels) / -silenceDecibels;
}

OutputKnobLayout outputKnobLayout (juce::Rectangle<int> sliderBounds, double value) noexcept
{
    const auto bounds = sliderBounds.toFloat();
    OutputKnobLayout knob;
    knob.centre = bounds.getCentre();
    // For example, a 100-wide slider gives radius 42, a face 84 across and a rim 78 across.
    knob.radius = 0.42f * bounds.getWidth();
    const auto diameter = 2.0f * knob.radius;
    knob.face = juce::Rectangle<float> (diameter, diameter).withCentre (knob.centre);
    knob.shadow = knob.face.translated (0.0f, 3.0f);
    knob.rim = juce::Rectangle<float> (diameter - 6.0f, diameter - 6.0f).withCentre (knob.centre);

    const auto angle = pointerStartDegrees + pointerSweepDegrees * static_cast<float> (value);
    // The pointer runs from 18% to 78% of the radius along the value's angle.
    knob.pointer = {pointOnCircle (knob.centre, 0.18f * knob.radius, angle),
                    pointOnCircle (knob.centre, 0.78f * knob.radius, angle)};

    // The readout sits 10 right of the slider and 11 below its top, and the caption and value
    // boxes sit 18 above it.
    const auto bx = sliderBounds.getRight() + 10;
    const auto by = sliderBounds.getY() + 11;
    knob.readoutBox = {static_cast<float> (bx), static_cast<float> (by), readoutWidth, readoutHeight};
    knob.captionBox = {bx, by - 18, 70, 14};
    // The value box ends at bx + 88, so its right edge lines up with that of the 88-wide readout
    // box.
    knob.valueBox = {bx + 30, by - 18, 58, 14};
    return knob;
}

juce::Rectangle<float> outputLevelBar (const juce::Rectangle<float>& readoutBox, float decibels) noexcept
{
    // Inside the 22-high readout: 5 in from the left, 7 down, 8 high.
    return {readoutBox.getX() + 5.0f, readoutBox.getY() + 7.0f, outputLevelBarWidth (decibels), 8.0f};
}

void paintEditorBackground (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    g.fillAll (windowColour);
    const auto area = bounds.toFloat();
    juce::ColourGradient gradient (rgb (11, 14, 21), 0.0f, 0.0f, rgb (12, 15, 22), area.getRight(), area.getBottom(), false);
    gradient.addColour (0.5, rgb (10, 13, 19));
    g.setGradientFill (gradient);
    g.fillRect (bounds);
}

void paintHeaderPanel (juce::Graphics& g)
{
    g.setColour (black (0.3f));
    g.fillRoundedRectangle ({24.0f, 10.0f, 1132.0f, 44.0f}, 12.0f);

    juce::ColourGradient body (rgba (14, 18, 26, 0.82f), 24.0f, 8.0f, rgba (9, 12, 18, 0.94f), 1156.0f, 52.0f, false);
    body.addColour (0.5, rgba (12, 15, 22, 0.92f));
    fillGradientRoundedRectangle (g, body, headerPanel, 12.0f);

    g.setColour (rimBlue.withAlpha (0.12f));
    g.drawRoundedRectangle (headerPanel, 12.0f, 1.0f);
    g.setColour (white (0.06f));
    g.drawRoundedRectangle ({27.0f, 11.0f, 1126.0f, 38.0f}, 9.0f, 1.0f);
}

void paintEditorBackdrop (juce::Graphics& g, const BackdropLayout& layout)
{
    paintEditorBackground (g, layout.bounds);
    {
        const juce::Graphics::ScopedSaveState canvas (g);
        g.addTransform (layout.canvas);
        // Only the header panel is drawn under the canvas transform; the saved state drops that
        // transform afterwards.
        paintHeaderPanel (g);
    }
    // Non-main layouts, including the one the pages draw, stop after the background and the
    // header.
    if (!layout.mainPage)
        return;

    const juce::Graphics::ScopedSaveState pageArea (g);
    g.addTransform (layout.pageArea);
    paintEmblem (g);
    g.setColour (white (0.06f));
    // The divider lies in page-area coordinates, under the main transform added above.
    g.drawLine (24.0f, 608.0f, 1156.0f, 608.0f, 1.0f);
    paintPresetBarPanel (g, presetBarLayout (layout.subtitleBottom));
}

juce::Rectangle<int> wholePixelsInside (juce::Rectangle<float> area) noexcept
{
    // A small tolerance, so that a transform's rounding error does not lose a whole row.
    constexpr float slack = 1.0e-3f;
    // For example, a left edge of 10.0004 rounds up to 10 rather than 11, and a right edge of
    // 109.9996 rounds down to 110 rather than 109.
    const auto left = static_cast<int> (std::ceil (area.getX() - slack));
    const auto top = static_cast<int> (std::ceil (area.getY() - slack));
    const auto right = static_cast<int> (std::floor (area.getRight() + slack));
    const auto bottom = static_cast<int> (std::floor (area.getBottom() + slack));
    return {left, top, juce::jmax (right - left, 0), juce::jmax (bottom - top, 0)};
}

std::uint64_t backdropKey (const BackdropLayout& layout) noexcept
{
    // subtitleBottom sits in the bits above bit 0, and the main-page flag in bit 0: subtitleBottom
    // 60 on the main page gives 121.
    return (static_cast<std::uint64_t> (static_cast<std::uint32_t> (layout.subtitleBottom)) << 1) | (layout.mainPage ? 1u : 0u);
}
} // namespace solvane

void SolvaneOrvinXAudioProcessorEditor::handBackdropToPages()
{
    // The window's picture never has holes: every pixel of the backdrop is set.
    backdrop.setOpaque (true);
    // Pages that are not EditorPages fail the cast and get no backdrop.
    for (auto* page : pageComponents())
        if (auto* editorPage = dynamic_cast<solvane::EditorPage*> (page))
            editorPage->setBackdrop ({[this] (juce::Graphics& g, const juce::Component& under)
                                      { paintBackdropUnderPage (g, under); },
                                      [this] { return pageBackdropKey(); }});
}

void SolvaneOrvinXAudioProcessorEditor::paintBackdropUnderPage (juce::Graphics& g, const juce::Component& page) const
{
    // From the window's coordinates into the page's.
    g.addTransform (
        page.getTransform().inverted().translated (static_cast<float> (-page.getX()), static_cast<float> (-page.getY())));
    // mainPage is false here, so the pages' picture is the background and the header only; this is
    // why its key depends on the window size alone.
    solvane::paintEditorBackdrop (g, {getLocalBounds(), getGuiTransform(), getMainGuiTransform(), false, 0});
}

std::uint64_t SolvaneOrvinXAudioProcessorEditor::pageBackdropKey() const noexcept
{
    // The pages' backdrop follows the window's size alone.
    return (static_cast<std::uint64_t> (static_cast<std::uint32_t> (getWidth())) << 32) |
           static_cast<std::uint32_t> (getHeight());
}

void SolvaneOrvinXAudioProcessorEditor::paint (juce::Graphics& g)
{
    // A window of no area shows nothing, and its transforms would shrink every stroke to a point.
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto onMain = activePage == Page::main;
    const solvane::BackdropLayout layout{getLocalBounds(), getGuiTransform(), getMainGuiTransform(), onMain,
                                         subtitleLabel.getBottom()};

    // An opaque page draws the backdrop under itself: leave it the pixels it covers whole.
    const juce::Graphics::ScopedSaveState saved (g);
    // Only the active page counts, and only while it is visible and opaque.
    if (auto* page = pageComponent (activePage); page != nullptr && page->isVisible() && page->isOpaque())
        g.excludeClipRegion (solvane::wholePixelsInside (page->getLocalBounds().toFloat().transformedBy (
            juce::AffineTransform::translation (page->getPosition().toFloat()).followedBy (page->getTransform()))));

    // The cached backdrop is redrawn when backdropKey changes, that is, when the main-page flag or
    // the subtitle's bottom changes.
    backdrop.draw (g, layout.bounds, solvane::backdropKey (layout),
                   [&layout] (juce::Graphics& layer) { solvane::paintEditorBackdrop (layer, layout); });
    if (!onMain)
        return;

    const auto sliderBounds = outputSlider.getBounds();
    // A slider with no area gets no knob or readout.
    if (sliderBounds.getWidth() <= 0 || sliderBounds.getHeight() <= 0)
        return;
    const auto meters = processorRef.getOutputMeterLevels();
    // The louder of the two channels drives the readout.
    const auto decibels = solvane::outputMeterDecibels (std::max (meters.left, meters.right));
    const auto value = outputSlider.getValue();

    const juce::Graphics::ScopedSaveState pageArea (g);
    // This is the same transform the main-page backdrop parts draw under, so the knob lines up
    // with the emblem and the preset bar.
    g.addTransform (getMainGuiTransform());
    solvane::paintOutputKnob (g, solvane::outputKnobLayout (sliderBounds, value), value, decibels);
}
