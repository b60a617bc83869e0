/*
 * A round seven-mode selector whose whole state is a hidden rotary slider holding k/6 for mode k.
 * A press or drag turns the pointer's offset from the orb centre into an angle, and
 * `orbModeForAngle` picks the mode from it; the wheel steps one mode at a time. Both paths go
 * through `setMode`, which writes the slider synchronously, and the slider's change handler
 * repaints the orb. All geometry comes from the slider bounds set in `resized`, so paint, hit
 * testing and pointer mapping agree. The name "GESTURE" selects the gesture names and colours;
 * every other name selects the field ones.
 */
#include "MacroOrb.h"

#include <cmath>

namespace solvane
{
namespace
{
// Names in mode order, indexed by mode 0..6, both beside the dots and in the lower caption.
const ModeNames gestureNames{"Sustain", "Bow", "Pulse", "Tremolo", "Swell", "Strike", "Hybrid"};
const ModeNames fieldNames{"Narrow", "Section", "Wide", "Halo", "Orbit", "Void", "Infinite"};

// One colour per mode. The selected mode's colour tints the glow, body, core, rims and pointer.
const ModeColours gestureColours{rgb (202, 210, 232), rgb (172, 188, 220), rgb (190, 200, 224), rgb (120, 52, 76),
                                 rgb (216, 224, 238), rgb (142, 64, 88),   rgb (214, 220, 238)};
const ModeColours fieldColours{rgb (188, 198, 222), rgb (158, 174, 208), rgb (224, 230, 242), rgb (126, 56, 80),
                               rgb (96, 44, 64),    rgb (70, 38, 52),    rgb (220, 228, 240)};

const juce::Colour gestureBase = rgb (70, 34, 50);
const juce::Colour fieldBase = rgb (28, 42, 66);
const juce::Colour midBase = rgb (28, 34, 47);
const juce::Colour deepBase = rgb (11, 14, 20);
const juce::Colour bodyStop = rgb (12, 16, 24);
const juce::Colour captionColour = rgb (174, 186, 214).withAlpha (0.88f);

// Worked example for `orbSliderBounds`: a 300 x 250 orb takes min 250, which already lies in
// 188..366, minus the 48 inset, giving a side of 202 at (49, 24). A component smaller than 188
// still gets a 140 square, which then overhangs it.
constexpr int sliderMinimumSide = 188;
constexpr int sliderMaximumSide = 366;
constexpr int sliderInset = 48;
constexpr float sliderPadding = 8.0f;
constexpr float orbSquareInset = 6.0f;
constexpr int filamentCount = 18;

// Values follow `ModeDotStyle`'s field order, from the selected shadow diameter of 17 to a name
// box 72 wide.
constexpr ModeDotStyle orbDots{17.0f, 9.6f, 0.56f, 0.46f, 23.0f, 0.2f, 9.0f, 5.6f, 0.30f, 10.6f, 9.4f, 0.72f, 72};
constexpr PointerStyle orbPointer{1.5f, 0.42f, 4.0f, 2.5f};

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}

// The box is inset 16 on each side, with its width floored at 0, and has the full side as its
// height. Centred text therefore sits `yOffset` below the square's centre: -13 puts the orb name
// above the centre, 25 puts the mode name below it.
juce::Rectangle<int> textBox (juce::Point<float> topLeft, float yOffset, float side)
{
    return juce::Rectangle<float> (topLeft.x + 16.0f, topLeft.y + yOffset, std::max (side - 32.0f, 0.0f), side).toNearestInt();
}
} // namespace

juce::Rectangle<int> orbSliderBounds (int width, int height)
{
    const auto side = juce::jlimit (sliderMinimumSide, sliderMaximumSide, std::min (width, height)) - sliderInset;
    return {width / 2 - side / 2, height / 2 - side / 2, side, side};
}

OrbGeometry orbGeometry (juce::Rectangle<int> sliderBounds)
{
    const auto bounds = sliderBounds.toFloat();
    // The 8-unit padding comes off each side. The floor at 0 keeps a tiny slider from giving a
    // negative orb.
    const auto innerWidth = std::max (bounds.getWidth() - 2.0f * sliderPadding, 0.0f);
    const auto innerHeight = std::max (bounds.getHeight() - 2.0f * sliderPadding, 0.0f);
    OrbGeometry geometry;
    geometry.centre = {bounds.getX() + sliderPadding + innerWidth * 0.5f, bounds.getY() + sliderPadding + innerHeight * 0.5f};
    const auto m = std::min (innerWidth, innerHeight);
    // Centres a square inset 6 from the smaller inner side. A 202 slider gives an inner side of
    // 186, a square side of 174, and a top-left corner 87 up and left of the centre.
    geometry.squareTopLeft = geometry.centre - juce::Point<float> (m * 0.5f - orbSquareInset, m * 0.5f - orbSquareInset);
    geometry.side = std::max (m - 2.0f * orbSquareInset, 0.0f);
    return geometry;
}

int orbModeIndex (double value)
{
    // A value of 0.58 gives 3.48, which is mode 3; any value outside 0..1 is clamped to mode 0 or
    // 6.
    return clampedModeIndex (static_cast<double> (lastMode) * value);
}

MacroOrb::MacroOrb (const juce::String& nameToShow, juce::Colour accent) : name (nameToShow), colour (accent)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The interval of 1/6 keeps the slider on exact mode values.
    slider.setRange (0.0, 1.0, 1.0 / lastMode);
    // A start value only, until the attachment shows the parameter's: a change message would
    // reach the attachment as a user's move and write it.
    slider.setValue (0.0, juce::dontSendNotification);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    // The slider ignores the mouse, so presses reach this component's own handlers and its
    // circular `hitTest`.
    slider.setInterceptsMouseClicks (false, false);
    // Any change repaints, including one made through the slider from outside, so the buffered
    // image follows the mode.
    slider.onValueChange = [this] { repaint(); };

    addAndMakeVisible (slider);
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    // The orb changes only with its mode, while the editor repaints around it at 20 Hz.
    setBufferedToImage (true);
}

MacroOrb::~MacroOrb() = default;

bool MacroOrb::isGesture() const
{
    // An exact match is required; any other name, including "FIELD", uses the field tables.
    return name == "GESTURE";
}

bool MacroOrb::usesDiscreteMode() const
{
    return isGesture() || name == "FIELD";
}

int MacroOrb::getDiscreteModeIndex() const
{
    return orbModeIndex (slider.getValue());
}

juce::String MacroOrb::getDiscreteModeName() const
{
    return getDiscreteModeNameForIndex (getDiscreteModeIndex());
}

juce::String MacroOrb::getDiscreteModeNameForIndex (int index) const
{
    const auto& names = isGesture() ? gestureNames : fieldNames;
    // Clamping makes an out-of-range index such as -1 or 9 read the first or last entry.
    return names[static_cast<size_t> (juce::jlimit (0, lastMode, index))];
}

juce::Colour MacroOrb::getDiscreteModeColour() const
{
    return getDiscreteModeColourForIndex (getDiscreteModeIndex());
}

juce::Colour MacroOrb::getDiscreteModeColourForIndex (int index) const
{
    const auto& colours = isGesture() ? gestureColours : fieldColours;
    return colours[static_cast<size_t> (juce::jlimit (0, lastMode, index))];
}

void MacroOrb::setMode (int mode)
{
    // Synchronous notification means the slider's listeners and the repaint request run before
    // this returns. Clamping keeps a wheel step past either end on that end.
    slider.setValue (static_cast<double> (juce::jlimit (0, lastMode, mode)) / lastMode, juce::sendNotificationSync);
}

void MacroOrb::updateValueFromMouse (juce::Point<float> position)
{
    const auto offset = position - orbGeometry (slider.getBounds()).centre;
    // Within 12 units of the centre the angle swings wildly with tiny moves, so such points change
    // nothing.
    if (offset.getDistanceFromOrigin() < modeDeadZone)
        return;
    // Passing the current mode lets `orbModeForAngle` apply its hysteresis, so a pointer wobbling
    // between two modes does not flicker.
    setMode (orbModeForAngle (pointerAngleDegrees (offset), getDiscreteModeIndex()));
}

void MacroOrb::updateDiscreteValueFromDrag (const juce::MouseEvent& event)
{
    updateValueFromMouse (event.position);
}

void MacroOrb::stepDiscreteMode (int delta)
{
    // A zero step, which is what the wheel's dead zone returns, leaves the slider untouched.
    if (delta != 0)
        setMode (getDiscreteModeIndex() + delta);
}

void MacroOrb::mouseDown (const juce::MouseEvent& event)
{
    // A press applies the same rule as a drag, so clicking beside a dot moves the orb at once.
    updateValueFromMouse (event.position);
}

void MacroOrb::mouseDrag (const juce::MouseEvent& event)
{
    updateDiscreteValueFromDrag (event);
}

void MacroOrb::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    stepDiscreteMode (wheelStep (wheel.deltaX, wheel.deltaY));
}

bool MacroOrb::hitTest (int x, int y)
{
    const auto geometry = orbGeometry (slider.getBounds());
    // A circular hit area whose radius is 0.62 of the side. For a 174 side that is about 108,
    // beyond the orb's 87 radius, so the glow ring also takes clicks.
    return geometry.centre.getDistanceFrom (juce::Point<int> (x, y).toFloat()) <= geometry.hitRadius();
}

void MacroOrb::resized()
{
    // The slider bounds are the single source for paint, hit testing and pointer mapping.
    slider.setBounds (orbSliderBounds (getWidth(), getHeight()));
}

void MacroOrb::paint (juce::Graphics& g)
{
    const auto geometry = orbGeometry (slider.getBounds());
    const auto c = geometry.centre;
    const auto T = geometry.squareTopLeft;
    const auto D = geometry.side;
    const auto orbSquare = geometry.square();
    const auto mode = getDiscreteModeIndex();
    const auto M = getDiscreteModeColour();
    const auto& colours = isGesture() ? gestureColours : fieldColours;

    // Three tones are blended toward the mode colour: the warm or cool base by 36%, the mid tone
    // by 24%, and the deep tone toward a darkened mode colour by 16%.
    const auto c1 = (isGesture() ? gestureBase : fieldBase).interpolatedWith (M, 0.36f);
    const auto c2 = midBase.interpolatedWith (M, 0.24f);
    const auto c3 = deepBase.interpolatedWith (M.darker (0.62f), 0.16f);

    g.setColour (M.withAlpha (0.15f));
    // The glow disc is 28 units wider than the orb, so it shows a 14-unit ring beyond the edge.
    fillCircle (g, c, D + 28.0f);

    // A radial gradient centred 18% across and 12% down the square gives an upper-left highlight
    // that fades to the deep tone at the far corner.
    juce::ColourGradient body (c1.withAlpha (0.94f), T.x + 0.18f * D, T.y + 0.12f * D, c3.withAlpha (0.99f), T.x + D, T.y + D,
                               true);
    body.addColour (0.32, c2.withAlpha (0.78f));
    body.addColour (0.68, bodyStop.withAlpha (0.96f));
    g.setGradientFill (body);
    g.fillEllipse (orbSquare);

    // The phase shifts the field orb's filament lengths away from the gesture orb's pattern.
    const auto filamentPhase = isGesture() ? 0.0f : 1.2f;
    const auto filamentColour = M.interpolatedWith (juce::Colours::white, 0.08f);
    const juce::PathStrokeType filamentStroke (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    for (int j = 0; j < filamentCount; ++j)
    {
        // `t` runs 0..1 over the 18 filaments. The first has radius 0.12 D, starts at 120 degrees
        // and is the brightest at alpha 0.132; the last has radius 0.41 D, starts at 162 degrees
        // and has alpha 0.052.
        const auto t = static_cast<float> (j) / static_cast<float> (filamentCount - 1);
        const auto start = 120.0f + 42.0f * t;
        juce::Path filament;
        addScreenArc (filament, c, (0.24f + 0.58f * t) * D * 0.5f, start,
                      start + 58.0f + 14.0f * std::sin (8.0f * t + filamentPhase));
        g.setColour (filamentColour.withAlpha (0.052f + 0.08f * (1.0f - t)));
        g.strokePath (filament, filamentStroke);
    }

    // Insetting by 0.17 D on each side leaves a core 0.66 D across.
    const auto core = orbSquare.reduced (0.17f * D);
    juce::ColourGradient coreFill (M.withAlpha (0.36f), core.getTopLeft(), deepBase.withAlpha (0.96f), core.getBottomRight(),
                                   true);
    coreFill.addColour (0.48, c2.interpolatedWith (M, 0.18f).withAlpha (0.34f));
    g.setGradientFill (coreFill);
    g.fillEllipse (core);

    // Three rims: a dark 3-unit outline, a mode-coloured ring 2 in, and a faint white ring 15 in.
    g.setColour (juce::Colours::black.withAlpha (0.42f));
    g.drawEllipse (orbSquare, 3.0f);
    g.setColour (M.withAlpha (0.38f));
    g.drawEllipse (orbSquare.reduced (2.0f), 1.7f);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawEllipse (orbSquare.reduced (15.0f), 1.0f);

    // Dots sit at 0.33 D with names at 0.42 D, and the pointer runs from 0.10 D to 0.27 D, all on
    // the same mode angles.
    drawModeDots (g, c, 0.33f * D, 0.42f * D, mode, colours, isGesture() ? gestureNames : fieldNames, orbDots);
    drawPointer (g, c, modeAngleDegrees (mode), 0.10f * D, 0.27f * D, M.withAlpha (0.94f), orbPointer);

    g.setColour (captionColour);
    // The orb name is drawn at height 25 for the gesture orb and 28 for any other.
    g.setFont (juce::Font (isGesture() ? 25.0f : 28.0f));
    g.drawText (name, textBox (T, -13.0f, D), juce::Justification::centred, false);

    g.setColour (M.brighter (0.12f).withAlpha (0.94f));
    g.setFont (juce::Font (14.0f));
    g.drawText (getDiscreteModeName().toUpperCase(), textBox (T, 25.0f, D), juce::Justification::centred, false);
}
} // namespace solvane
