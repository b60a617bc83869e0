/*
 * Draws a compact rotary macro knob: a caption label above a juce::Slider whose own colours are
 * all transparent, so the slider only takes the drag while this component paints the body, track,
 * value ring, modulation arc, cap and pointer. Free functions hold the layout, ring angle, colour,
 * segment and arc maths and take plain numbers. resized places the label and slider and then
 * buildStrokes caches the outlines that depend only on size. paint reads the slider's position on
 * each call, fills those cached outlines, and builds only a partial last ring step and the
 * modulation arc anew.
 */
#include "SmallMacroKnob.h"

#include "ModeScale.h"

#include <cmath>

namespace solvane
{
namespace
{
// Three separate cut-offs: a change smaller than the first is not stored, an amount whose size is
// at or below the second draws no arc, and an arc spanning no more than the third in ring position
// is dropped.
constexpr float modulationStoreThreshold = 0.0005f;
constexpr float modulationDrawThreshold = 0.0035f;
constexpr float modulationArcMinimum = 0.002f;
// buildStrokes caches one glow outline and one line outline for each whole ring step, indexed in
// step order.
constexpr int ringSegmentCount = 96;
constexpr int stepsPerSegment = 4;
constexpr int trackSteps = 120;
constexpr int modulationArcSteps = 42;
constexpr float trackWidth = 8.0f;
constexpr float trackHighlightWidth = 4.8f;
constexpr float ringGlowWidth = 9.2f;
constexpr float ringWidth = 4.6f;

const juce::Colour ringPale = rgb (198, 206, 228);
const juce::Colour ringEnd = rgb (172, 188, 220);
const juce::Colour raisingArc = rgb (92, 42, 62);
const juce::Colour loweringArc = rgb (230, 234, 244);
const juce::Colour bodyStop = rgb (17, 21, 30);
const juce::Colour capBottom = rgb (9, 12, 18);
const juce::Colour capStop = rgb (17, 20, 29);

constexpr PointerStyle knobPointer{1.0f, 0.34f, 2.9f, 2.0f};

// An arc as a polyline: its start point, then equal angular steps.
juce::Path polylineArc (juce::Point<float> centre, float radius, float fromDegrees, float toDegrees, int steps)
{
    juce::Path path;
    path.startNewSubPath (pointOnCircle (centre, radius, fromDegrees));
    // Example: 4 steps from 90 to 120 degrees add points at 97.5, 105, 112.5 and 120; with 0 steps
    // the path holds only its start point.
    for (int i = 1; i <= steps; ++i)
        path.lineTo (pointOnCircle (
            centre, radius, fromDegrees + (toDegrees - fromDegrees) * static_cast<float> (i) / static_cast<float> (steps)));
    return path;
}

juce::Path roundOutline (const juce::Path& path, float width)
{
    juce::Path outline;
    juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outline, path);
    return outline;
}

void fillOutline (juce::Graphics& g, const juce::Path& outline, juce::Colour colour)
{
    g.setColour (colour);
    g.fillPath (outline);
}

void strokeRound (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    fillOutline (g, roundOutline (path, width), colour);
}
} // namespace

SmallKnobLayout smallKnobLayout (int width, int height)
{
    // Example: 100 by 120 gives side min(92, 92) = 92, a label strip at 0,6 of 100x16 and a 92x92
    // slider at 4,24, set 10 px below centre to clear the caption.
    const auto side = std::min (width - 8, height - 28);
    return {{0, 6, width, 16}, {width / 2 - side / 2, height / 2 - side / 2 + 10, side, side}};
}

bool modulationAmountMoved (float stored, float clamped)
{
    // A NaN on either side counts as moved, so a stored NaN is replaced by the next clamped
    // amount.
    if (std::isnan (stored) || std::isnan (clamped))
        return true;
    return std::abs (clamped - stored) >= modulationStoreThreshold;
}

float smallKnobRingAngle (float position)
{
    // Position 0 gives 90 degrees, 0.5 gives 270 and 1 gives 450, one full turn past the start, so
    // the ring's end meets its start.
    return 90.0f + 360.0f * position;
}

juce::Colour valueRingColour (juce::Colour accent, float segmentStart)
{
    const auto pale = accent.interpolatedWith (ringPale, 0.34f);
    const auto bright = accent.brighter (0.22f);
    // Below the half, the colour runs from the paled accent to the brightened one; above it, from
    // the brightened one towards the ringEnd mix, so both halves meet at the bright colour.
    // Example: 0.25 sits halfway between pale and bright.
    if (segmentStart < 0.5f)
        return pale.interpolatedWith (bright, 2.0f * segmentStart);
    return bright.interpolatedWith (accent.interpolatedWith (ringEnd, 0.40f), 2.0f * (segmentStart - 0.5f));
}

std::vector<RingSegment> valueRingSegments (float position)
{
    std::vector<RingSegment> segments;
    for (int j = 1; j <= ringSegmentCount; ++j)
    {
        const auto s0 = static_cast<float> (j - 1) / ringSegmentCount;
        const auto s1 = static_cast<float> (j) / ringSegmentCount;
        // The negated test also stops on NaN. Example: position 0.1 keeps j = 1..10, the tenth
        // ending at 0.1 short of 10/96; j = 11 starts at 10/96, above 0.1, and ends the loop.
        // Position 0 gives no segments.
        if (!(s0 < position))
            break;
        segments.push_back ({s0, std::min (position, s1)});
    }
    return segments;
}

ModulationArc modulationArc (float position, float amount)
{
    const auto m = juce::jlimit (-1.0f, 1.0f, amount);
    // The negated comparisons make a NaN amount or position draw nothing.
    if (!(std::abs (m) > modulationDrawThreshold))
        return {};
    // Clamping the target keeps the arc on the ring. Example: position 0.9 with amount 0.5 runs
    // 0.9 to 1.0; position 1.0 with any positive amount has zero length and is dropped below.
    const auto target = juce::jlimit (0.0f, 1.0f, position + m);
    if (!(std::abs (target - position) > modulationArcMinimum))
        return {};
    return {true, position, target, m >= 0.0f ? raisingArc : loweringArc};
}

SmallMacroKnob::SmallMacroKnob (const juce::String& nameToShow, juce::Colour accent) : name (nameToShow), colour (accent)
{
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.78f));
    nameLabel.setFont (juce::Font (11.2f));
    nameLabel.setInterceptsMouseClicks (false, false);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // paint converts the value with valueToProportionOfLength and clamps it, so the ring position
    // stays in 0..1.
    slider.setRange (0.0, 1.0, 0.001);
    // A start value only, until the attachment shows the parameter's: a change message would
    // reach the attachment as a user's move and write it.
    slider.setValue (0.5, juce::dontSendNotification);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    // The component is buffered to an image; without this repaint the cached image would keep
    // showing the old value.
    slider.onValueChange = [this] { repaint(); };

    addAndMakeVisible (nameLabel);
    addAndMakeVisible (slider);
    // Only the knob itself takes presses: the margins and caption of a knob in the lower row
    // overlap the bodies of the knobs above it.
    setInterceptsMouseClicks (false, true);
    // The knob changes only with its value and modulation, while the editor repaints around it.
    setBufferedToImage (true);
}

SmallMacroKnob::~SmallMacroKnob() = default;

void SmallMacroKnob::setModulationAmount (float amount)
{
    const auto clamped = juce::jlimit (-1.0f, 1.0f, amount);
    if (!modulationAmountMoved (modulationAmount, clamped))
        return;
    modulationAmount = clamped;
    repaint();
}

void SmallMacroKnob::resized()
{
    // The slider's bounds must be set before buildStrokes, which reads them.
    const auto layout = smallKnobLayout (getWidth(), getHeight());
    nameLabel.setBounds (layout.label);
    slider.setBounds (layout.slider);
    buildStrokes();
}

// The track and the whole value-ring segments depend only on the knob's size: their stroke
// outlines are made once per size, so a frame only fills them.
void SmallMacroKnob::buildStrokes()
{
    const auto sliderBounds = slider.getBounds().toFloat();
    const auto c = sliderBounds.getCentre();
    // Track radius: 45% of the slider width less 8 px, floored at 0. Example: a 92 px slider gives
    // 0.45 * 84 = 37.8 px. paint uses the same formula, so cached and freshly built steps line up.
    const auto Rt = 0.45f * std::max (sliderBounds.getWidth() - 8.0f, 0.0f);
    const auto track = polylineArc (c, Rt, 90.0f, 450.0f, trackSteps);
    strokes.track = roundOutline (track, trackWidth);
    strokes.trackHighlight = roundOutline (track, trackHighlightWidth);
    strokes.segmentGlows.clear();
    strokes.segments.clear();
    // Position 1 yields all 96 whole steps, so strokes.segments[j] matches the j-th segment that
    // paint gets for any smaller position.
    for (const auto& segment : valueRingSegments (1.0f))
    {
        const auto path =
            polylineArc (c, Rt, smallKnobRingAngle (segment.from), smallKnobRingAngle (segment.to), stepsPerSegment);
        strokes.segmentGlows.push_back (roundOutline (path, ringGlowWidth));
        strokes.segments.push_back (roundOutline (path, ringWidth));
    }
}

void SmallMacroKnob::paint (juce::Graphics& g)
{
    const auto sliderBounds = slider.getBounds().toFloat();
    // Example with a 92 px slider: Wa 84, body diameter 94.08, ring radius 37.8, cap 50.4, pointer
    // scale 25.2.
    const auto Wa = std::max (sliderBounds.getWidth() - 8.0f, 0.0f);
    const auto c = sliderBounds.getCentre();
    const auto D = 1.12f * Wa;
    const auto body = juce::Rectangle<float> (D, D).withCentre (c);
    const auto Rt = 0.45f * Wa;
    const auto p = juce::jlimit (0.0f, 1.0f, static_cast<float> (slider.valueToProportionOfLength (slider.getValue())));

    g.setColour (juce::Colours::black.withAlpha (0.34f));
    g.fillEllipse (body.translated (0.0f, 3.0f));

    juce::ColourGradient bodyFill (juce::Colours::white.withAlpha (0.12f), body.getTopLeft(),
                                   juce::Colours::black.withAlpha (0.66f), body.getBottomRight(), false);
    bodyFill.addColour (0.42, bodyStop.withAlpha (0.78f));
    g.setGradientFill (bodyFill);
    g.fillEllipse (body);

    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawEllipse (body.reduced (2.0f), 1.1f);

    fillOutline (g, strokes.track, juce::Colours::black.withAlpha (0.54f));
    fillOutline (g, strokes.trackHighlight, juce::Colours::white.withAlpha (0.065f));

    const auto segments = valueRingSegments (p);
    for (size_t j = 0; j < segments.size(); ++j)
    {
        const auto& segment = segments[j];
        const auto segmentColour = valueRingColour (colour, segment.from);
        // Every segment but the last one ends on its whole step, whose outline is made already.
        const auto wholeStepEnd = static_cast<float> (j + 1) / ringSegmentCount;
        // The size check covers a paint before resized has built the cache; in that case every
        // step is stroked here.
        if (j < strokes.segments.size() && segment.to == wholeStepEnd)
        {
            fillOutline (g, strokes.segmentGlows[j], segmentColour.withAlpha (0.18f));
            fillOutline (g, strokes.segments[j], segmentColour.withAlpha (0.93f));
            continue;
        }
        // The partial last step, or any step without a cached outline, is built and stroked at the
        // same widths as the cached ones.
        const auto path =
            polylineArc (c, Rt, smallKnobRingAngle (segment.from), smallKnobRingAngle (segment.to), stepsPerSegment);
        strokeRound (g, path, segmentColour.withAlpha (0.18f), ringGlowWidth);
        strokeRound (g, path, segmentColour.withAlpha (0.93f), ringWidth);
    }

    // Drawn after the value ring so that it lies on top, from the value to the clamped target: a
    // glow, then the coloured line, then a thin white core.
    if (const auto arc = modulationArc (p, modulationAmount); arc.visible)
    {
        const auto path = polylineArc (c, Rt, smallKnobRingAngle (arc.from), smallKnobRingAngle (arc.to), modulationArcSteps);
        strokeRound (g, path, arc.colour.withAlpha (0.2f), ringGlowWidth);
        strokeRound (g, path, arc.colour.withAlpha (0.86f), ringWidth);
        strokeRound (g, path, juce::Colours::white.withAlpha (0.2f), 1.1f);
    }

    g.setColour (colour.withAlpha (0.26f));
    g.drawEllipse (body.reduced (8.0f), 1.1f);

    const auto capSide = 0.6f * Wa;
    const auto cap = juce::Rectangle<float> (capSide, capSide).withCentre (c);
    juce::ColourGradient capFill (juce::Colours::white.withAlpha (0.24f), c.x, cap.getY(), capBottom.withAlpha (0.98f), c.x,
                                  cap.getBottom(), false);
    capFill.addColour (0.52, capStop.withAlpha (0.95f));
    g.setGradientFill (capFill);
    g.fillEllipse (cap);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.drawEllipse (cap, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (cap.reduced (4.0f), 1.0f);

    const auto pointerScale = 0.3f * Wa;
    // The pointer uses the ring angle of the value, so it points at the end of the value ring.
    drawPointer (g, c, smallKnobRingAngle (p), 0.18f * pointerScale, 0.78f * pointerScale, juce::Colours::white.withAlpha (0.9f),
                 knobPointer);
}
} // namespace solvane
