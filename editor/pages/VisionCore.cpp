/*
 * Draws and drives the ensemble-mode dial. An invisible rotary slider holds the mode index;
 * presses, drags and wheel steps set it through setMode, and each change refreshes the mode label
 * and repaints. The constructor looks up raw parameter pointers once, and each paint reads them,
 * builds a three-colour palette with corePalette and draws a layered disc whose hues drift with
 * animationPhase. tick advances that phase and repaints only while showing. The free geometry
 * functions are shared by hit testing, layout and painting: the body sits inside the overhangs,
 * and the disc is 24 px smaller than the body's shorter side.
 */
#include "pages/VisionCore.h"

#include "ModeScale.h"
#include "PluginProcessor.h"

#include <cmath>

namespace solvane
{
namespace
{
const ModeNames coreNames{"Solo Seed", "Chamber", "Section", "Grand", "Divisi", "Spectral", "Otherworld"};
const ModeColours coreColours{rgb (116, 54, 78), rgb (206, 220, 238), rgb (156, 174, 208), rgb (178, 190, 218),
                              rgb (96, 46, 66),  rgb (70, 38, 52),    rgb (220, 228, 240)};

// Returned by weightedColourMean when the weights add up to nothing, so an empty or all-zero list
// still gives a visible colour.
const juce::Colour emptyPaletteColour = rgb (136, 58, 82);
const juce::Colour deepBase = rgb (11, 14, 20);

// The slider's value before the parameter is shown; index 3 is "Grand" in coreNames.
constexpr int defaultMode = 3;
constexpr int timerHz = 30;
// Added on each showing tick; once the phase passes phaseWrap it restarts at 0 rather than keeping
// the excess, after about 2235 steps.
constexpr float phaseStep = 0.045f;
constexpr float phaseWrap = 100.53097f;
constexpr float switchOnThreshold = 0.5f;
// Pixels beyond the disc's radius that still count as a hit, so a press just outside the rim still
// selects.
constexpr float hitMargin = 8.0f;
constexpr int swirlArcCount = 26;
// 124 and 416 degrees, as the slider's rotary angles.
constexpr float rotaryStart = 2.16421f;
constexpr float rotaryEnd = 7.26057f;

constexpr ModeDotStyle coreDots{18.0f, 10.0f, 0.52f, 0.52f, 24.0f, 0.24f, 10.0f, 6.0f, 0.32f, 10.6f, 9.6f, 0.74f, 68};
constexpr PointerStyle corePointer{1.5f, 0.42f, 4.2f, 2.6f};

// M1 towards M2, then towards M3, each proportion clamped to 0..1.
juce::Colour paletteMix (const CorePalette& palette, float towardsM2, float towardsM3)
{
    // Mixes M1 towards M2 first, then mixes that result towards M3. For example, 0.5 and 0 give
    // the midpoint of M1 and M2 with no M3 at all.
    return palette.m1.interpolatedWith (palette.m2, juce::jlimit (0.0f, 1.0f, towardsM2))
        .interpolatedWith (palette.m3, juce::jlimit (0.0f, 1.0f, towardsM3));
}

juce::Rectangle<float> centredSquare (juce::Point<float> centre, float side)
{
    return juce::Rectangle<float> (side, side).withCentre (centre);
}

juce::PathStrokeType roundStroke (float width)
{
    return {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}
} // namespace

// Weighted average of the RGB channels; alpha is always opaque. Weights 1 and 3 give red = (r1 +
// 3·r2) / 4.
juce::Colour weightedColourMean (std::initializer_list<WeightedColour> colours)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f, total = 0.0f;
    for (const auto& entry : colours)
    {
        // Negative weights count as zero, so one low input cannot pull the mean past its colours.
        const auto weight = std::max (entry.weight, 0.0f);
        red += weight * entry.colour.getFloatRed();
        green += weight * entry.colour.getFloatGreen();
        blue += weight * entry.colour.getFloatBlue();
        total += weight;
    }
    // Written as a negated comparison so that a NaN total also falls back, rather than dividing by
    // it.
    if (!(total > 0.0001f))
        return emptyPaletteColour;
    return juce::Colour::fromFloatRGBA (red / total, green / total, blue / total, 1.0f);
}

CorePalette corePalette (const CoreInputs& in)
{
    CorePalette palette;
    // Each weight is an input scaled plus a floor, so a colour keeps some share when its input is
    // 0. With all inputs 0 the M1 weights are 0.9, 0.72, 0.45, 0.3 and 0.2.
    palette.m1 = weightedColourMean ({{rgb (216, 222, 236), in.release * 1.8f + 0.9f},
                                      {rgb (140, 64, 88), in.brightness * 1.55f + 0.72f},
                                      {rgb (226, 230, 242), in.sparkle * 1.4f + 0.45f},
                                      {rgb (156, 176, 210), in.field * 0.9f + 0.3f},
                                      {rgb (222, 151, 81), in.reverb * 0.85f + 0.2f}});
    palette.m2 = weightedColourMean ({{rgb (156, 176, 210), in.density * 1.75f + 0.85f},
                                      {rgb (172, 188, 220), in.spread * 1.55f + 0.8f},
                                      {rgb (144, 68, 92), in.tension * 1.4f + 0.72f},
                                      {rgb (172, 188, 220), in.air * 1.25f + 0.5f},
                                      {rgb (194, 202, 224), in.glow * 1.55f + 0.42f},
                                      {rgb (160, 78, 102), in.gesture * 1.05f + 0.3f},
                                      {rgb (172, 188, 220), in.dimension * 0.9f + 0.16f}});
    // M3 blends in M1 and M2 at weight 0.6 each, so it must be computed after them.
    palette.m3 = weightedColourMean ({{rgb (160, 78, 102), in.dynamics * 1.4f + 0.9f},
                                      {rgb (233, 159, 85), in.chorus * 1.05f + 0.35f},
                                      {rgb (232, 192, 123), in.ensemble * 0.95f + 0.22f},
                                      {rgb (194, 202, 224), in.glow * 1.15f + 0.28f},
                                      {palette.m1, 0.6f},
                                      {palette.m2, 0.6f}});
    return palette;
}

juce::Colour coreBlend (const CorePalette& palette, float phase, float f1, float o1, float b, float f2, float o2)
{
    // The first proportion swings across 0..1. The second swings only ±0.25 around b and is then
    // clamped; b = 0.16 gives -0.09..0.41, held at 0 for part of the cycle.
    return paletteMix (palette, 0.5f + 0.5f * std::sin (f1 * phase + o1), b + 0.25f * std::sin (f2 * phase + o2));
}

float advanceCorePhase (float phase)
{
    phase += phaseStep;
    return phase > phaseWrap ? 0.0f : phase;
}

juce::Rectangle<int> visionCoreBoundsAround (juce::Rectangle<int> body)
{
    return body.expanded (visionCoreOverhangX, visionCoreOverhangY);
}

juce::Rectangle<int> visionCoreBody (int width, int height)
{
    return juce::Rectangle<int> (width, height).reduced (visionCoreOverhangX, visionCoreOverhangY);
}

juce::Rectangle<float> visionCoreDisc (int width, int height)
{
    const auto body = visionCoreBody (width, height);
    // A body of 200×180 gives a disc 156 px across, centred on the body.
    const auto m = static_cast<float> (std::min (body.getWidth(), body.getHeight()) - 24);
    return centredSquare (body.toFloat().getCentre(), m);
}

bool visionCoreContains (int width, int height, juce::Point<float> position)
{
    const auto disc = visionCoreDisc (width, height);
    // The hit area is a circle, not the component's rectangle. With a 156 px disc, a point counts
    // when it lies within 78 + 8 = 86 px of the centre.
    return disc.getCentre().getDistanceFrom (position) <= disc.getWidth() * 0.5f + hitMargin;
}

VisionCore::VisionCore (SolvaneOrvinXAudioProcessor& processor) : processorRef (processor)
{
    captionLabel.setText ("ENSEMBLE CORE", juce::dontSendNotification);
    captionLabel.setJustificationType (juce::Justification::centred);
    captionLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.76f));
    captionLabel.setFont (juce::Font (15.0f));
    // The caption ignores the mouse so presses over it reach this component's own handlers.
    captionLabel.setInterceptsMouseClicks (false, false);

    modeLabel.setJustificationType (juce::Justification::centred);
    modeLabel.setFont (juce::Font (19.0f));
    modeLabel.setInterceptsMouseClicks (false, false);

    // The slider is only the value holder: its colours are transparent below and paint draws the
    // dial instead.
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRotaryParameters (rotaryStart, rotaryEnd, true);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // A step of 1 snaps any set value to a whole mode index.
    slider.setRange (0.0, static_cast<double> (lastMode), 1.0);
    // A start value only, until the attachment shows the parameter's: a change message would
    // reach the attachment as a user's move and write it.
    slider.setValue (defaultMode, juce::dontSendNotification);
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    // The slider ignores the mouse; presses are turned into modes by updateValueFromMouse from the
    // pointer's angle.
    slider.setInterceptsMouseClicks (false, false);
    // Runs for both user changes and setMode's synchronous notification, so the label and picture
    // follow every value change.
    slider.onValueChange = [this]
    {
        updateModeLabel();
        repaint();
    };

    // Pointers are fetched once here, so paint does not look parameters up by ID on each frame.
    // Each is paired with a fallback value; the effect amounts and switches use fallbacks of their
    // own.
    const CoreInputs fallbacks;
    gesture = resolve ("mainGesture", fallbacks.gesture);
    field = resolve ("mainField", fallbacks.field);
    dynamics = resolve ("mainDynamics", fallbacks.dynamics);
    density = resolve ("mainDensity", fallbacks.density);
    spread = resolve ("mainSpread", fallbacks.spread);
    tension = resolve ("mainTension", fallbacks.tension);
    brightness = resolve ("mainBrightness", fallbacks.brightness);
    air = resolve ("mainAir", fallbacks.air);
    release = resolve ("mainRelease", fallbacks.release);
    glow = resolve ("glowAmount", fallbacks.glow);
    sparkle = resolve ("sparkleAmount", fallbacks.sparkle);
    chorusAmount = resolve ("chorusAmount", fallbacks.chorus);
    ensembleAmount = resolve ("ensembleAmount", 0.0f);
    dimensionAmount = resolve ("dimensionAmount", 0.0f);
    reverbAmount = resolve ("reverbAmount", fallbacks.reverb);
    chorusOn = resolve ("chorus", 1.0f);
    ensembleOn = resolve ("ensemble", 0.0f);
    dimensionOn = resolve ("dimension", 0.0f);
    reverbOn = resolve ("reverb", 1.0f);

    addAndMakeVisible (slider);
    addAndMakeVisible (captionLabel);
    addAndMakeVisible (modeLabel);
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    updateModeLabel();
    startTimerHz (timerHz);
}

VisionCore::~VisionCore()
{
    // Stops the timer before members are destroyed, so no callback reaches a half-destroyed dial.
    stopTimer();
}

VisionCore::ParameterRead VisionCore::resolve (const char* parameterId, float fallback) const
{
    return {processorRef.getValueTreeState().getRawParameterValue (parameterId), fallback};
}

CoreInputs VisionCore::readInputs() const
{
    // An effect contributes its amount only while its switch is at 0.5 or above. Chorus amount 0.7
    // with the switch at 0 gives 0.
    const auto switched = [] (const ParameterRead& amount, const ParameterRead& on)
    { return amount.get() * (on.get() >= switchOnThreshold ? 1.0f : 0.0f); };

    CoreInputs in;
    in.gesture = gesture.get();
    in.field = field.get();
    in.dynamics = dynamics.get();
    in.density = density.get();
    in.spread = spread.get();
    in.tension = tension.get();
    in.brightness = brightness.get();
    in.air = air.get();
    in.release = release.get();
    in.glow = glow.get();
    in.sparkle = sparkle.get();
    in.chorus = switched (chorusAmount, chorusOn);
    in.ensemble = switched (ensembleAmount, ensembleOn);
    in.dimension = switched (dimensionAmount, dimensionOn);
    in.reverb = switched (reverbAmount, reverbOn);
    return in;
}

juce::String VisionCore::getModeName (int index)
{
    // Out-of-range indices are clamped rather than rejected: 9 gives the last name and -2 the
    // first.
    return coreNames[static_cast<size_t> (juce::jlimit (0, lastMode, index))];
}

juce::Colour VisionCore::getModeColour (int index)
{
    return coreColours[static_cast<size_t> (juce::jlimit (0, lastMode, index))];
}

int VisionCore::getModeIndex() const
{
    return clampedModeIndex (slider.getValue());
}

void VisionCore::updateModeLabel()
{
    const auto mode = getModeIndex();
    modeLabel.setText (getModeName (mode), juce::dontSendNotification);
    modeLabel.setColour (juce::Label::textColourId, getModeColour (mode).withAlpha (0.94f));
}

void VisionCore::setMode (int mode)
{
    // Sends the change synchronously, so the label and repaint happen before this returns.
    slider.setValue (static_cast<double> (mode), juce::sendNotificationSync);
}

void VisionCore::updateValueFromMouse (juce::Point<float> position)
{
    const auto offset = position - visionCoreBody (getWidth(), getHeight()).toFloat().getCentre();
    // Points near the body's centre are ignored, because their angle jumps wildly with tiny moves.
    if (offset.getDistanceFromOrigin() < modeDeadZone)
        return;
    // The current mode is passed along with the angle to choose the new one.
    setMode (coreModeForAngle (pointerAngleDegrees (offset), getModeIndex()));
}

void VisionCore::tick (bool showing)
{
    if (!showing)
        return;
    animationPhase = advanceCorePhase (animationPhase);
    repaint();
}

void VisionCore::mouseDown (const juce::MouseEvent& event)
{
    updateValueFromMouse (event.position);
}

void VisionCore::mouseDrag (const juce::MouseEvent& event)
{
    updateValueFromMouse (event.position);
}

void VisionCore::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const auto step = wheelStep (wheel.deltaX, wheel.deltaY);
    const auto mode = getModeIndex();
    // The wheel stops at either end instead of wrapping, and setMode is skipped when the mode
    // would not change, so no notification is sent for it.
    const auto next = juce::jlimit (0, lastMode, mode + step);
    if (next != mode)
        setMode (next);
}

bool VisionCore::hitTest (int x, int y)
{
    // Presses outside the disc plus margin, including the overhang corners, fall through to
    // whatever lies beneath.
    return visionCoreContains (getWidth(), getHeight(), juce::Point<int> (x, y).toFloat());
}

void VisionCore::resized()
{
    const auto body = visionCoreBody (getWidth(), getHeight());
    slider.setBounds (body);
    // The caption is placed in the overhang above the body, at the component's top edge.
    captionLabel.setBounds (body.getX(), body.getY() - visionCoreOverhangY, body.getWidth(), 24);
    // The 36 px label is centred vertically on the body, over the middle of the dial.
    modeLabel.setBounds (body.getX(), body.getY() + body.getHeight() / 2 - 18, body.getWidth(), 36);
}

void VisionCore::paint (juce::Graphics& g)
{
    const auto phi = animationPhase;
    // The palette is rebuilt on every paint from the current parameter values, so colour changes
    // appear on the next repaint without any listener.
    const auto palette = corePalette (readInputs());
    const auto blend = [&palette, phi] (float f1, float o1, float b, float f2, float o2)
    { return coreBlend (palette, phi, f1, o1, b, f2, o2); };

    const auto core = visionCoreDisc (getWidth(), getHeight());
    const auto m = core.getWidth();
    const auto R = m * 0.5f;
    const auto c = core.getCentre();
    // Separate x and y scales make a point move on an ellipse; the gradient centres below use it
    // to drift as the phase grows.
    const auto polar = [c, R] (float rx, float ry, float angle)
    { return c + juce::Point<float> (rx * R * std::cos (angle), ry * R * std::sin (angle)); };

    g.setColour (blend (0.63f, 0.0f, 0.22f, 0.47f, 0.0f).withAlpha (0.18f));
    // A faint halo 32 px wider than the disc, drawn first so everything else covers its middle.
    g.fillEllipse (centredSquare (c, m + 32.0f));

    const auto alpha1 = 0.34f * phi + 1.15f;
    const auto alpha2 = 0.28f * phi + 4.05f;
    // A radial gradient whose focus and edge points drift with the phase, so the core's light
    // moves around the disc.
    juce::ColourGradient coreFill (blend (0.52f, 0.6f, 0.34f, 0.41f, 1.8f).darker (0.8f).withAlpha (0.94f),
                                   polar (0.46f, 0.42f, alpha1), deepBase.withAlpha (0.985f), polar (0.52f, 0.48f, alpha2), true);
    coreFill.addColour (0.27, blend (0.71f, 2.2f, 0.28f, 0.57f, 0.9f).withAlpha (0.34f));
    coreFill.addColour (0.58, blend (0.49f, 4.1f, 0.38f, 0.66f, 1.7f).darker (0.82f).withAlpha (0.86f));
    g.setGradientFill (coreFill);
    g.fillEllipse (core);

    g.setColour (juce::Colours::black.withAlpha (0.36f));
    g.drawEllipse (core, 3.2f);

    // Each of the 26 arcs gets t from 0 to 1, with the divisor swirlArcCount - 1 so the last arc
    // reaches exactly 1. The first sits at about 0.3R, alpha 0.35 and width 2.6; the last at about
    // 0.8R, alpha 0.11 and width 1.5.
    for (int j = 0; j < swirlArcCount; ++j)
    {
        const auto t = static_cast<float> (j) / static_cast<float> (swirlArcCount - 1);
        const auto radius = (0.3f + 0.5f * t + 0.025f * std::sin (1.4f * phi + 11.0f * t)) * R;
        // Start angles are in degrees and run from 126 to 458 across the arcs, so the swirl wraps
        // more than once around the disc.
        const auto start = 126.0f + 332.0f * t + 18.0f * std::sin (7.0f * t + phi);
        const auto sweep = 70.0f + 48.0f * std::sin (0.7f * phi + 8.7f * t);
        const auto colour =
            paletteMix (palette, 0.5f + 0.5f * std::sin (0.82f * phi + 10.0f * t),
                        0.22f + 0.14f * std::sin (0.31f * phi + 9.0f * t) + 0.25f * std::sin (0.57f * phi + 6.6f * t));
        juce::Path arc;
        addScreenArc (arc, c, radius, start, start + sweep);
        g.setColour (colour.withAlpha (0.11f + 0.24f * (1.0f - t)));
        g.strokePath (arc, roundStroke (2.6f - 1.1f * t));
    }

    juce::Path outerSweep;
    addScreenArc (outerSweep, c, 0.43f * R, 128.0f + 16.0f * std::sin (0.8f * phi), 298.0f + 20.0f * std::cos (0.6f * phi));
    g.setColour (blend (1.14f, 0.2f, 0.16f, 0.63f, 1.6f).withAlpha (0.54f));
    g.strokePath (outerSweep, roundStroke (5.8f));

    juce::Path innerSweep;
    addScreenArc (innerSweep, c, 0.33f * R, 292.0f + 20.0f * std::cos (0.9f * phi), 466.0f + 14.0f * std::sin (0.7f * phi));
    g.setColour (blend (0.93f, 2.7f, 0.18f, 0.74f, 0.5f).withAlpha (0.56f));
    g.strokePath (innerSweep, roundStroke (5.2f));

    // With m = 2R this is 1.28R, about two thirds of the disc; the centre glow below is a third of
    // that.
    const auto sphereDiameter = m - 0.72f * R;
    const auto beta1 = 0.58f * phi + 2.1f;
    const auto beta2 = 0.51f * phi + 5.0f;
    juce::ColourGradient sphereFill (
        blend (0.77f, 1.0f, 0.24f, 0.48f, 2.2f).brighter (0.12f).withAlpha (0.48f), polar (0.21f, 0.19f, beta1),
        blend (0.68f, 3.9f, 0.2f, 0.58f, 4.8f).brighter (0.06f).withAlpha (0.46f), polar (0.23f, 0.21f, beta2), true);
    sphereFill.addColour (0.35, blend (0.59f, 5.4f, 0.3f, 0.43f, 1.4f).withAlpha (0.26f));
    sphereFill.addColour (0.52, blend (0.86f, 2.9f, 0.42f, 0.69f, 3.5f).darker (1.04f).withAlpha (0.84f));
    g.setGradientFill (sphereFill);
    g.fillEllipse (centredSquare (c, sphereDiameter));

    g.setColour (blend (1.02f, 0.9f, 0.26f, 0.88f, 2.6f).withAlpha (0.2f));
    g.fillEllipse (centredSquare (c, 0.32f * sphereDiameter));

    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawEllipse (core.reduced (16.0f), 1.0f);

    g.setColour (blend (0.94f, 4.4f, 0.24f, 0.67f, 0.8f).withAlpha (0.44f));
    g.drawEllipse (core.reduced (2.0f), 2.0f);

    // The mode dots and pointer are drawn last, so they sit above the sphere and rings.
    const auto mode = getModeIndex();
    drawModeDots (g, c, 0.66f * R, 0.84f * R, mode, coreColours, coreNames, coreDots);
    drawPointer (g, c, modeAngleDegrees (mode), 0.18f * R, 0.54f * R, getModeColour (mode).withAlpha (0.94f), corePointer);
}
} // namespace solvane
