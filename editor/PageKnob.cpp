/*
 * A rotary knob component in which an invisible juce::Slider holds the value and takes the mouse
 * drags, and two invisible labels hold the caption text and bounds, while paint draws the whole
 * picture itself from the free geometry functions below. Most of that picture is drawn once into
 * valueLayer, under a key made from the read-out text, the quantised position and four layout
 * flags. Only the modulation arc, plus the cap, pointer or captions when the arc could reach them,
 * is drawn on every paint over that image. The slider's onValueChange refreshes the read-out text
 * before asking for a repaint, because the key depends on that text. formatKnobValue turns a value
 * into the read-out text for each value style.
 */
#include "PageKnob.h"

#include <array>
#include <cmath>

namespace solvane
{
namespace
{
constexpr float nameLabelAlpha = 0.96f;
constexpr float nameLabelFontHeight = 11.8f;
constexpr float valueLabelAlpha = 0.72f;
constexpr float valueLabelFontHeight = 10.6f;
// Caption heights in pixels, taken from the top and bottom of the component; pageKnobLayout gives
// less when the component is shorter than that.
constexpr int nameLabelHeight = 16;
constexpr int valueLabelHeight = 15;

constexpr float rotaryStartRadians = 2.30383f;
constexpr float rotaryEndRadians = 7.12094f;

// A new modulation amount is stored, and repaints, only when it moves by at least this much, so
// jitter below it costs no frame.
constexpr float modulationStoreThreshold = 0.0005f;
// Amounts whose magnitude is at or below this draw no modulation arc.
constexpr float modulationVisibleThreshold = 0.0035f;
// A modulated position within this distance of the pointer, in 0..1 units, also draws no arc, for
// example when the pointer already sits at the end the amount pushes towards.
constexpr double modulationMinimumSpan = 0.002;

// The number of line segments in each polyline: the full track, the value arc and the modulation
// arc.
constexpr int trackSteps = 80;
constexpr int valueSteps = 64;
constexpr int modulationSteps = 42;

const juce::Colour bodyMid{16, 20, 29};
const juce::Colour capBottom{9, 12, 18};
const juce::Colour modulationUpColour{92, 42, 62};
const juce::Colour modulationDownColour{230, 234, 244};

// Halves to the even neighbour; huge values saturate and NaN reads as 0.
long long roundHalfEven (double x)
{
    // std::nearbyint rounds in the current floating-point mode, which by default sends halves to
    // even: 2.5 gives 2 and 3.5 gives 4.
    const auto r = std::nearbyint (x);
    // Only NaN is unequal to itself.
    if (!(r == r))
        return 0;
    // 9e15 lies below 2^53, so every clamped value is a whole double that converts to long long
    // exactly.
    constexpr auto limit = 9.0e15;
    return static_cast<long long> (juce::jlimit (-limit, limit, r));
}

int clampedIndex (double x, int last)
{
    // Rounds first, then clamps to 0..last: x 7.2 with last 5 gives 5, and -0.4 gives 0.
    return static_cast<int> (juce::jlimit (0LL, static_cast<long long> (last), roundHalfEven (x)));
}

// Exactly n decimals with halves away from zero (juce::String rounds exact binary ties to even).
juce::String fixed (double value, int decimals)
{
    // Scaling first lets std::round, which takes halves away from zero, decide the last decimal:
    // 0.125 with 2 decimals becomes 12.5, rounds to 13 and shows as 0.13.
    const auto scale = std::pow (10.0, decimals);
    return juce::String (std::round (value * scale) / scale, decimals);
}

juce::String withPlus (long long r)
{
    // Zero gets no sign, and negatives keep their own minus: 3 gives +3, 0 gives 0 and -2 gives
    // -2.
    return (r > 0 ? "+" : "") + juce::String (r);
}

juce::Rectangle<float> circle (juce::Point<float> centre, float diameter)
{
    // A negative diameter, such as bodyDiameter - 3 on a tiny knob, flattens to an empty square
    // instead of an inverted one.
    diameter = juce::jmax (diameter, 0.0f);
    return {centre.x - diameter * 0.5f, centre.y - diameter * 0.5f, diameter, diameter};
}

juce::Path arcPolyline (juce::Point<float> centre, float radius, float fromDegrees, float toDegrees, int steps)
{
    juce::Path path;
    path.preallocateSpace (3 * (steps + 1));
    path.startNewSubPath (pageKnobPointAt (centre, radius, fromDegrees));
    // Points are spaced evenly in angle, so steps counts segments. A from angle past the to angle
    // still works and draws the arc backwards, as a negative modulation needs.
    for (int i = 1; i <= steps; ++i)
        path.lineTo (pageKnobPointAt (
            centre, radius, fromDegrees + (toDegrees - fromDegrees) * static_cast<float> (i) / static_cast<float> (steps)));
    return path;
}

void strokeArc (juce::Graphics& g, const juce::Path& arc, juce::Colour colour, float width)
{
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawKnobBase (juce::Graphics& g, const PageKnobGeometry& geometry)
{
    const auto c = geometry.centre;
    const auto white = juce::Colours::white;
    const auto black = juce::Colours::black;

    // The drop shadow is the body circle moved two pixels down and drawn first, so the body covers
    // all of it but the lower edge.
    g.setColour (black.withAlpha (0.38f));
    g.fillEllipse (circle (c.translated (0.0f, 2.0f), geometry.bodyDiameter));

    const auto body = circle (c, geometry.bodyDiameter);
    // Diagonal shading runs from a faint white at the top left to dark at the bottom right, with
    // the body tone 42% of the way along.
    juce::ColourGradient bodyFill (white.withAlpha (0.10f), body.getTopLeft(), black.withAlpha (0.70f), body.getBottomRight(),
                                   false);
    bodyFill.addColour (0.42, bodyMid.withAlpha (0.90f));
    g.setGradientFill (bodyFill);
    g.fillEllipse (body);

    // A faint rim drawn three pixels inside the body's edge.
    g.setColour (white.withAlpha (0.07f));
    g.drawEllipse (circle (c, geometry.bodyDiameter - 3.0f), 1.0f);

    // The track spans the whole sweep. A wide dark stroke followed by a narrow faint one gives a
    // groove that the value arc later covers.
    const auto track = arcPolyline (c, geometry.arcRadius, pageKnobStartAngle, pageKnobStartAngle + pageKnobSweep, trackSteps);
    strokeArc (g, track, black.withAlpha (0.58f), 6.8f);
    strokeArc (g, track, white.withAlpha (0.06f), 3.4f);
}

void drawKnobCap (juce::Graphics& g, const PageKnobGeometry& geometry)
{
    const auto c = geometry.centre;
    const auto cap = circle (c, geometry.capDiameter);
    // A vertical gradient through the cap's centre line: lighter at the top, darker at the bottom.
    juce::ColourGradient capFill (juce::Colours::white.withAlpha (0.22f), c.x, cap.getY(), capBottom.withAlpha (0.98f), c.x,
                                  cap.getBottom(), false);
    capFill.addColour (0.52, bodyMid.withAlpha (0.96f));
    g.setGradientFill (capFill);
    g.fillEllipse (cap);
    g.setColour (juce::Colours::black.withAlpha (0.48f));
    g.drawEllipse (cap, 1.6f);
}

void drawKnobCapAndPointer (juce::Graphics& g, const PageKnobGeometry& geometry, double position, bool enabled)
{
    // The cap is drawn first so the pointer line lies on top of it.
    drawKnobCap (g, geometry);
    const auto c = geometry.centre;
    const auto angle = pageKnobAngle (position);
    g.setColour (juce::Colours::white.withAlpha (enabled ? 0.88f : 0.28f));
    // The pointer runs along the value's angle from pointerInner to pointerOuter, both inside the
    // cap's radius. When disabled it is dimmed but still drawn.
    g.drawLine ({pageKnobPointAt (c, geometry.pointerInner, angle), pageKnobPointAt (c, geometry.pointerOuter, angle)}, 1.8f);
}
} // namespace

// Each style reads v its own way. Most take the value directly; the percent styles scale it by
// 100. The reverb and delay types take v as an index, and the exciter, variant, shape and
// string-mode styles scale a 0..1 fraction by 6.
juce::String formatKnobValue (PageKnob::ValueStyle style, double v)
{
    using Style = PageKnob::ValueStyle;
    static const std::array<const char*, 6> reverbTypeNames{"ROOM", "CHAMBER", "HALL", "PLATE", "CATHEDRAL", "CLOUD"};
    static const std::array<const char*, 6> delayTypeNames{"STEREO", "TAPE", "PING PONG", "DIFFUSE", "DUB", "CLOUD"};
    static const std::array<const char*, 7> exciterTypeNames{"SUSTAIN", "BOW", "PULSE", "TREMOLO", "SWELL", "STRIKE", "HYBRID"};
    static const std::array<const char*, 7> stringModeNames{"SOLO", "CHAMBER",  "SECTION",   "DIVISI",
                                                            "WIDE", "SPECTRAL", "OTHERWORLD"};

    switch (style)
    {
        case Style::Percent:
            // Halves go to even: 0.375 reads 38% and 0.125 reads 12%.
            return juce::String (roundHalfEven (v * 100.0)) + "%";
        case Style::Semitones:
            return withPlus (roundHalfEven (v)) + " st";
        case Style::Cents:
            // Only positive values get a plus, and negatives carry their minus from the number:
            // -3.25 becomes -3.3 ct, because the halfway -32.5 rounds away from zero.
            return (v > 0.0 ? "+" : "") + fixed (v, 1) + " ct";
        case Style::Frequency:
            // From 1 kHz up, two decimals below 10 kHz (1234 shows 1.23 kHz) and one decimal from
            // there on (12500 shows 12.5 kHz).
            if (v >= 1000.0)
                return fixed (v / 1000.0, v < 10000.0 ? 2 : 1) + " kHz";
            return juce::String (roundHalfEven (v)) + " Hz";
        case Style::Time:
            // Below one second the value shows in whole milliseconds (0.25 shows 250 ms);
            // otherwise in seconds with two decimals (1.5 shows 1.50 s).
            if (v < 1.0)
                return juce::String (roundHalfEven (v * 1000.0)) + " ms";
            return fixed (v, 2) + " s";
        case Style::Integer:
            return juce::String (roundHalfEven (v));
        case Style::RateHz:
            return fixed (v, 3) + " Hz";
        case Style::ReverbType:
            // The reverb and delay types take v as the index itself, clamped to 0..5: 2.4 reads
            // HALL.
            return reverbTypeNames[static_cast<size_t> (clampedIndex (v, 5))];
        case Style::DelayType:
            return delayTypeNames[static_cast<size_t> (clampedIndex (v, 5))];
        case Style::ExciterType:
            // These styles scale a 0..1 value by 6 onto seven entries: 0.5 gives index 3, which is
            // TREMOLO here and VAR 4 for the variant number.
            return exciterTypeNames[static_cast<size_t> (clampedIndex (v * 6.0, 6))];
        case Style::VariantNumber:
            return "VAR " + juce::String (clampedIndex (v * 6.0, 6) + 1);
        case Style::ShapeNumber:
            return "SHAPE " + juce::String (clampedIndex (v * 6.0, 6) + 1);
        case Style::StringMode:
            return stringModeNames[static_cast<size_t> (clampedIndex (v * 6.0, 6))];
        case Style::SignedPercent:
            return withPlus (roundHalfEven (v * 100.0)) + "%";
        case Style::BipolarPercent:
            // Centred at 0.5: 0.75 gives +50%, 0.5 gives 0% and 0 gives -100%.
            return withPlus (roundHalfEven ((v - 0.5) * 200.0)) + "%";
    }
    // Reached only by a style value outside the listed enumerators.
    return fixed (v, 2);
}

PageKnobLayout pageKnobLayout (juce::Rectangle<int> local, bool compact)
{
    PageKnobLayout layout;
    // Each caption takes its height from what is left. On a short component the name label gets
    // all of it first, and the value label and slider may be empty.
    layout.nameLabel = local.removeFromTop (juce::jmin (nameLabelHeight, local.getHeight()));
    layout.valueLabel = local.removeFromBottom (juce::jmin (valueLabelHeight, local.getHeight()));
    const auto& r = local;
    if (!compact)
    {
        // Full layout: the middle area inset by 2 on each side, not necessarily square.
        layout.slider = {r.getX() + 2, r.getY() + 2, juce::jmax (r.getWidth() - 4, 0), juce::jmax (r.getHeight() - 4, 0)};
        return layout;
    }
    // Compact layout: the largest centred square that leaves 2 pixels on each side horizontally
    // and 1 vertically. A 100 by 60 area gives side 58 at offsets 21 and 1.
    const int side = juce::jmax (juce::jmin (r.getWidth() - 4, r.getHeight() - 2), 0);
    layout.slider = {r.getX() + r.getWidth() / 2 - side / 2, r.getY() + r.getHeight() / 2 - side / 2, side, side};
    return layout;
}

PageKnobGeometry pageKnobGeometry (juce::Rectangle<int> sliderBounds)
{
    PageKnobGeometry geometry;
    geometry.centre = sliderBounds.toFloat().getCentre();
    // Eight pixels of the slider's width stay free. A slider 88 wide gives knobWidth 80, arc
    // radius 29.6, body 73.6, cap 40, pointer 3.6 to 15.6 and detent dots at 36.6. Only the width
    // counts, so a tall, narrow slider is sized by its width.
    geometry.knobWidth = static_cast<float> (juce::jmax (sliderBounds.getWidth() - 8, 0));
    geometry.arcRadius = 0.37f * geometry.knobWidth;
    geometry.bodyDiameter = 0.92f * geometry.knobWidth;
    geometry.capDiameter = 0.5f * geometry.knobWidth;
    geometry.pointerInner = 0.18f * (geometry.knobWidth / 4.0f);
    geometry.pointerOuter = 0.78f * (geometry.knobWidth / 4.0f);
    geometry.detentRadius = geometry.arcRadius + 7.0f;
    return geometry;
}

float pageKnobAngle (double position)
{
    // Not clamped here: paint passes pageKnobPosition's clamped value, and the modulation target
    // is clamped before it arrives.
    return pageKnobStartAngle + pageKnobSweep * static_cast<float> (position);
}

juce::Point<float> pageKnobPointAt (juce::Point<float> centre, float radius, float degrees)
{
    const auto radians = juce::degreesToRadians (degrees);
    return {centre.x + radius * std::cos (radians), centre.y + radius * std::sin (radians)};
}

double pageKnobPosition (juce::Slider& slider)
{
    const auto p = slider.valueToProportionOfLength (slider.getValue());
    // The positive test also turns a NaN proportion into 0.
    return p > 0.0 ? juce::jmin (p, 1.0) : 0.0;
}

int pageKnobDetentIndex (double value)
{
    // Rounds the raw value, not its 0..1 position, and clamps it to the six dots, the same way the
    // reverb and delay read-outs pick their names.
    return clampedIndex (value, pageKnobDetentCount - 1);
}

float pageKnobDetentAngle (int index)
{
    // The dots are spread evenly over the sweep from end to end: index 0 at 132, index 1 at 187.2
    // and index 5 at 408 degrees.
    return pageKnobStartAngle + pageKnobSweep * static_cast<float> (index) / static_cast<float> (pageKnobDetentCount - 1);
}

PageKnobModulationArc pageKnobModulationArc (double position, float amount)
{
    PageKnobModulationArc arc;
    const auto m = juce::jlimit (-1.0f, 1.0f, amount);
    // The tests are written negated so that a NaN, which fails every comparison, leaves the arc
    // hidden.
    if (!(std::abs (m) > modulationVisibleThreshold))
        return arc;
    // The arc stops at the sweep's ends. Position 0.9 with amount 0.3 reaches 1.0 and spans 380.4
    // to 408 degrees; position 1.0 with a positive amount has no span and stays hidden.
    const auto target = juce::jlimit (0.0, 1.0, position + static_cast<double> (m));
    if (!(std::abs (target - position) > modulationMinimumSpan))
        return arc;
    arc.visible = true;
    arc.positive = m >= 0.0f;
    arc.fromDegrees = pageKnobAngle (position);
    arc.toDegrees = pageKnobAngle (target);
    return arc;
}

PageKnob::PageKnob (const juce::String& nameToShow, juce::Colour accent, ValueStyle style)
    : name (nameToShow), colour (accent), valueStyle (style)
{
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (nameLabelAlpha));
    nameLabel.setFont (juce::Font (nameLabelFontHeight));
    // Both labels let mouse clicks pass through, so they never take drags meant for the knob.
    nameLabel.setInterceptsMouseClicks (false, false);

    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (valueLabelAlpha));
    valueLabel.setFont (juce::Font (valueLabelFontHeight));
    valueLabel.setInterceptsMouseClicks (false, false);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRotaryParameters (rotaryStartRadians, rotaryEndRadians, true);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 1.0, 0.001);
    // A start value only, until the attachment shows the parameter's: a change message would
    // reach the attachment as a user's move and write it.
    slider.setValue (0.5, juce::dontSendNotification);
    for (auto id :
         {juce::Slider::rotarySliderFillColourId, juce::Slider::rotarySliderOutlineColourId, juce::Slider::thumbColourId})
        slider.setColour (id, juce::Colours::transparentBlack);

    // The label text changes before the repaint because paint builds its image key from that text,
    // so the new read-out appears in the same frame.
    slider.onValueChange = [this]
    {
        updateValueLabel();
        repaint();
    };

    // The slider is only value holder and mouse surface: at alpha 0 it is skipped when painting,
    // where its transparent colours alone would still cost the stroking of its arcs.
    slider.setAlpha (0.0f);
    // The captions are drawn into the knob's kept image (paintCaptions); as children they only
    // hold text and bounds.
    nameLabel.setAlpha (0.0f);
    valueLabel.setAlpha (0.0f);
    addAndMakeVisible (slider);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (valueLabel);
    // Fills the read-out for the start value.
    updateValueLabel();
}

PageKnob::~PageKnob() = default;

void PageKnob::updateValueLabel()
{
    valueLabel.setText (formatValue (slider.getValue()), juce::dontSendNotification);
}

void PageKnob::setCompactLayout (bool compact)
{
    // The layout depends on this flag, so the bounds are recomputed at once instead of at the next
    // resize.
    compactLayout = compact;
    resized();
    repaint();
}

void PageKnob::setModulationAmount (float amount)
{
    // Kept within -1..1, the same range pageKnobModulationArc limits to.
    const auto clamped = juce::jlimit (-1.0f, 1.0f, amount);
    // A NaN on either side counts as a move.
    if (!(std::abs (clamped - modulationAmount) < modulationStoreThreshold))
    {
        modulationAmount = clamped;
        repaint();
    }
}

juce::String PageKnob::formatValue (double value) const
{
    return formatKnobValue (valueStyle, value);
}

void PageKnob::resized()
{
    // The labels keep these bounds even though they are invisible: paint reads them to place the
    // captions and to test whether the modulation arc overlaps them.
    const auto layout = pageKnobLayout (getLocalBounds(), compactLayout);
    nameLabel.setBounds (layout.nameLabel);
    valueLabel.setBounds (layout.valueLabel);
    slider.setBounds (layout.slider);
}

// Everything but the modulation arc changes only with the value, the enabled state and the
// layout, so one image keeps it: captions, shadow, body, rim, track, detents, value arc and,
// where the modulation arc cannot reach them, cap and pointer.
void PageKnob::paint (juce::Graphics& g)
{
    // All drawing sizes follow from the slider's bounds as resized set them.
    const auto geometry = pageKnobGeometry (slider.getBounds());
    const auto enabled = isEnabled();
    const auto p = pageKnobPosition (slider);
    // A knob narrower than 8 units has zero sizes: only the captions (and no degenerate gradients).
    const auto drawsBody = geometry.knobWidth > 0.0f;
    const auto capInLayer = !drawsBody || pageKnobCapClearOfModulation (geometry);
    // The captions lie over the knob's drawing: where the modulation arc can reach them they
    // are drawn after it, on every frame.
    const auto modulationReach = circle (geometry.centre, 2.0f * (geometry.arcRadius + 5.4f));
    const auto captionsInLayer = !drawsBody || !(modulationReach.intersects (nameLabel.getBounds().toFloat()) ||
                                                 modulationReach.intersects (valueLabel.getBounds().toFloat()));

    // The position at far finer steps than a pixel of the largest knob's sweep.
    const auto positionStep = static_cast<std::uint64_t> (std::llround (p * 1048576.0));
    const auto layerFlags = (enabled ? 1u : 0u) | (compactLayout ? 2u : 0u) | (capInLayer ? 4u : 0u) | (captionsInLayer ? 8u : 0u);
    const auto key =
        (static_cast<std::uint64_t> (valueLabel.getText().hashCode64()) * 0x9E3779B97F4A7C15ull) ^ (positionStep << 4) ^ layerFlags;
    valueLayer.draw (g, getLocalBounds(), key,
                     [this, &geometry, p, enabled, drawsBody, capInLayer, captionsInLayer] (juce::Graphics& layer)
                     {
                         if (drawsBody)
                         {
                             // Drawn in order, so the value arc lies on the track, and the cap and
                             // pointer lie on both.
                             drawKnobBase (layer, geometry);
                             paintValue (layer, geometry, p, enabled);
                             if (capInLayer)
                                 drawKnobCapAndPointer (layer, geometry, p, enabled);
                         }
                         if (captionsInLayer)
                             paintCaptions (layer);
                     });
    // A knob too small to draw has no modulation arc either, so only captions kept out of the
    // image are left to draw.
    if (!drawsBody)
    {
        if (!captionsInLayer)
            paintCaptions (g);
        return;
    }

    // Drawn on every paint over the kept image, since the amount is not part of the key.
    const auto modulation = pageKnobModulationArc (p, modulationAmount);
    if (modulation.visible)
    {
        const auto arc =
            arcPolyline (geometry.centre, geometry.arcRadius, modulation.fromDegrees, modulation.toDegrees, modulationSteps);
        const auto arcColour = modulation.positive ? modulationUpColour : modulationDownColour;
        // b dims all three strokes together when the knob is disabled.
        const auto b = enabled ? 0.92f : 0.28f;
        // Three strokes: a wide faint halo, a coloured body and a thin white core.
        strokeArc (g, arc, arcColour.withAlpha (0.18f * b), 8.8f);
        strokeArc (g, arc, arcColour.withAlpha (0.72f * b), 4.0f);
        strokeArc (g, arc, juce::Colours::white.withAlpha (0.22f * b), 1.2f);
    }

    // The cap and pointer are drawn over the arc when the arc can reach them, so the arc never
    // hides the pointer.
    if (!capInLayer)
        drawKnobCapAndPointer (g, geometry, p, enabled);
    // Captions the arc can reach are drawn last, so they stay on top of it.
    if (!captionsInLayer)
        paintCaptions (g);
}

void PageKnob::paintCaptions (juce::Graphics& g)
{
    // The labels keep their text, bounds and look, but draw here, once per value, instead of
    // on every frame.
    for (auto* label : {&nameLabel, &valueLabel})
    {
        // A label squeezed to nothing by the layout is skipped.
        if (label->getWidth() <= 0 || label->getHeight() <= 0)
            continue;
        // The saved state restores origin and clip after each label, so the first label's offset
        // and clip do not carry over to the second.
        const juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (label->getPosition());
        g.reduceClipRegion (label->getLocalBounds());
        // Drawing through the label's LookAndFeel keeps the font, colour and justification set in
        // the constructor.
        label->getLookAndFeel().drawLabel (g, *label);
    }
}

void PageKnob::paintValue (juce::Graphics& g, const PageKnobGeometry& geometry, double p, bool enabled) const
{
    const auto c = geometry.centre;
    // Only the two type styles show detent dots.
    if (valueStyle == ValueStyle::ReverbType || valueStyle == ValueStyle::DelayType)
    {
        const auto white = juce::Colours::white;
        // The selected dot uses the same rounding of the raw value as the read-out.
        const auto selected = pageKnobDetentIndex (slider.getValue());
        for (int i = 0; i < pageKnobDetentCount; ++i)
        {
            const auto dot = pageKnobPointAt (c, geometry.detentRadius, pageKnobDetentAngle (i));
            if (i == selected)
            {
                g.setColour (colour.withAlpha (enabled ? 0.96f : 0.34f));
                g.fillEllipse (circle (dot, 4.8f));
                g.setColour (colour.withAlpha (enabled ? 0.22f : 0.08f));
                g.drawEllipse (circle (dot, 9.2f), 1.0f);
            }
            else
            {
                g.setColour (white.withAlpha (enabled ? 0.18f : 0.08f));
                g.fillEllipse (circle (dot, 3.2f));
            }
        }
    }

    // At position 0 the arc would have no length, so none is drawn.
    if (p > 0.0)
    {
        const auto valueArc = arcPolyline (c, geometry.arcRadius, pageKnobStartAngle, pageKnobAngle (p), valueSteps);
        // A wide faint stroke lies under a narrow strong one; only the strong one dims when
        // disabled.
        strokeArc (g, valueArc, colour.withAlpha (0.18f), 7.8f);
        strokeArc (g, valueArc, colour.withAlpha (enabled ? 0.90f : 0.30f), 3.6f);
    }
}

bool pageKnobCapClearOfModulation (const PageKnobGeometry& geometry)
{
    // The modulation arc's widest stroke (8.8) against the cap's outline stroke (1.6), with a
    // pixel of antialiasing on each side at twice the scale.
    const auto modulationInner = geometry.arcRadius - 4.4f - 1.0f;
    const auto capOuter = 0.5f * geometry.capDiameter + 0.8f + 1.0f;
    // This reduces to 0.12 × knobWidth > 7.2, that is, knobWidth above 60 (a slider wider than
    // 68). A width of 80 gives 24.2 against 21.8.
    return modulationInner > capOuter;
}
} // namespace solvane
