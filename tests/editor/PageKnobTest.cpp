/*
 * Checks the page knob from its pure helpers up to the painted component. Table-driven cases pin
 * down formatKnobValue for every value style. Further tables cover pageKnobLayout for normal and
 * compact rectangles, pageKnobGeometry, the angle and detent helpers, pageKnobPosition and
 * pageKnobModulationArc. Matching tests then confirm that a constructed PageKnob uses the same
 * results for its text, child bounds and modulation state. The PaintedKnob fixture renders knobs
 * through editortest::PixelProbe and samples pixels at points computed with pageKnobPointAt, so
 * the painting tests lean on the geometry helpers checked earlier. The kept-image tests compare a
 * knob whose size, layout or state changed with a freshly built knob in the final state.
 */
#include "PageKnob.h"
#include "EditorTestKit.h"

#include <cmath>
#include <limits>

namespace
{
using solvane::PageKnob;
using Style = PageKnob::ValueStyle;

// One row of the table below: the style, the value given to formatKnobValue and the exact text
// expected. The rows also fix the unit switches. Frequency stays in Hz below 1000 even when
// rounding reaches 1000, so 999.6 gives "1000 Hz". From 1000 it shows two decimals until 10000, so
// 9999 gives "10.00 kHz" rather than "10.0 kHz". Time switches from ms to s at 1.0 in the same
// way, so 0.9996 gives "1000 ms".
struct FormatCase
{
    Style style;
    double value;
    const char* text;
};

// Exact binary ties (0.125, 1.125, 0.0625, 2.5) show which way halves go: to the even neighbour
// where the read-out is an integer, away from zero where it has fixed decimals.
const FormatCase formatCases[] = {
    {Style::Percent, 0.5, "50%"},
    {Style::Percent, 0.125, "12%"},
    {Style::Percent, 0.375, "38%"},
    {Style::Percent, 0.0, "0%"},
    {Style::Percent, 1.0, "100%"},
    {Style::Percent, -0.005, "0%"},
    {Style::Semitones, 3.0, "+3 st"},
    {Style::Semitones, 0.0, "0 st"},
    {Style::Semitones, -12.0, "-12 st"},
    {Style::Semitones, 2.5, "+2 st"},
    {Style::Semitones, 3.5, "+4 st"},
    {Style::Semitones, -0.4, "0 st"},
    {Style::Cents, 12.34, "+12.3 ct"},
    {Style::Cents, -5.0, "-5.0 ct"},
    {Style::Cents, 0.0, "0.0 ct"},
    {Style::Cents, 0.25, "+0.3 ct"},
    {Style::Cents, -0.25, "-0.3 ct"},
    {Style::Frequency, 2500.0, "2.50 kHz"},
    {Style::Frequency, 12000.0, "12.0 kHz"},
    {Style::Frequency, 440.0, "440 Hz"},
    {Style::Frequency, 999.4, "999 Hz"},
    {Style::Frequency, 999.6, "1000 Hz"},
    {Style::Frequency, 1000.0, "1.00 kHz"},
    {Style::Frequency, 1125.0, "1.13 kHz"},
    {Style::Frequency, 9999.0, "10.00 kHz"},
    {Style::Frequency, 10000.0, "10.0 kHz"},
    {Style::Frequency, 10250.0, "10.3 kHz"},
    {Style::Frequency, 20.5, "20 Hz"},
    {Style::Frequency, 21.5, "22 Hz"},
    {Style::Time, 0.25, "250 ms"},
    {Style::Time, 0.0625, "62 ms"},
    {Style::Time, 0.9996, "1000 ms"},
    {Style::Time, 1.0, "1.00 s"},
    {Style::Time, 1.5, "1.50 s"},
    {Style::Time, 1.125, "1.13 s"},
    {Style::Integer, 7.4, "7"},
    {Style::Integer, 2.5, "2"},
    {Style::Integer, 3.5, "4"},
    {Style::Integer, -2.5, "-2"},
    {Style::RateHz, 0.25, "0.250 Hz"},
    {Style::RateHz, 0.125, "0.125 Hz"},
    {Style::RateHz, 0.0625, "0.063 Hz"},
    {Style::RateHz, 1.0625, "1.063 Hz"},
    {Style::ReverbType, 2.0, "HALL"},
    {Style::ReverbType, 2.5, "HALL"},
    {Style::ReverbType, 0.5, "ROOM"},
    {Style::ReverbType, 5.4, "CLOUD"},
    {Style::ReverbType, 7.0, "CLOUD"},
    {Style::ReverbType, -1.0, "ROOM"},
    {Style::DelayType, 2.0, "PING PONG"},
    {Style::DelayType, 3.0, "DIFFUSE"},
    {Style::DelayType, 6.0, "CLOUD"},
    {Style::DelayType, -3.0, "STEREO"},
    {Style::ExciterType, 0.5, "TREMOLO"},
    {Style::ExciterType, 0.25, "PULSE"},
    {Style::ExciterType, 0.0625, "SUSTAIN"},
    {Style::ExciterType, 1.0, "HYBRID"},
    {Style::ExciterType, 2.0, "HYBRID"},
    {Style::ExciterType, -1.0, "SUSTAIN"},
    {Style::VariantNumber, 0.0, "VAR 1"},
    {Style::VariantNumber, 0.25, "VAR 3"},
    {Style::VariantNumber, 1.0, "VAR 7"},
    {Style::VariantNumber, 5.0, "VAR 7"},
    {Style::VariantNumber, -0.5, "VAR 1"},
    {Style::ShapeNumber, 0.5, "SHAPE 4"},
    {Style::ShapeNumber, 0.75, "SHAPE 5"},
    {Style::ShapeNumber, 2.0, "SHAPE 7"},
    {Style::ShapeNumber, -2.0, "SHAPE 1"},
    {Style::StringMode, 1.0, "OTHERWORLD"},
    {Style::StringMode, 0.0, "SOLO"},
    {Style::StringMode, 0.5, "DIVISI"},
    {Style::StringMode, 9.0, "OTHERWORLD"},
    {Style::StringMode, -1.0, "SOLO"},
    {Style::SignedPercent, 0.3, "+30%"},
    {Style::SignedPercent, -0.25, "-25%"},
    {Style::SignedPercent, 0.0, "0%"},
    {Style::SignedPercent, 0.125, "+12%"},
    {Style::SignedPercent, -0.125, "-12%"},
    {Style::SignedPercent, 0.004, "0%"},
    {Style::BipolarPercent, 0.75, "+50%"},
    {Style::BipolarPercent, 0.5, "0%"},
    {Style::BipolarPercent, 0.0, "-100%"},
    {Style::BipolarPercent, 1.0, "+100%"},
    {Style::BipolarPercent, 0.5625, "+12%"},
    {static_cast<Style> (15), 1.125, "1.13"},
    {static_cast<Style> (15), 0.125, "0.13"},
    {static_cast<Style> (-1), -1.125, "-1.13"},
};

TEST (PageKnobFormat, EveryStyleAgainstItsTable)
{
    for (const auto& c : formatCases)
    {
        // The failure message is built from the row's style number and value, since the table rows
        // carry no name of their own.
        SCOPED_TRACE (juce::String (static_cast<int> (c.style)) + " at " + juce::String (c.value, 6));
        EXPECT_EQ (solvane::formatKnobValue (c.style, c.value), juce::String (c.text));
    }
}

// The component's formatValue must give the same text as formatKnobValue for the style passed to
// its constructor.
TEST (PageKnobFormat, TheKnobFormatsInItsOwnStyle)
{
    // Reverb type 4 reads CATHEDRAL, between the table's HALL at 2 and CLOUD for values that round
    // to 5 or more.
    PageKnob reverb ("TYPE", juce::Colours::red, Style::ReverbType);
    EXPECT_EQ (reverb.formatValue (4.0), "CATHEDRAL");
    PageKnob cutoff ("CUTOFF", juce::Colours::red, Style::Frequency);
    EXPECT_EQ (cutoff.formatValue (1125.0), "1.13 kHz");
}

// NaN and infinity must still give some text for a sample of numeric and choice styles; the exact
// text is fixed only for the two checks below.
TEST (PageKnobFormat, NonFiniteValuesStillGiveText)
{
    for (auto style : {Style::Percent, Style::Integer, Style::ReverbType, Style::VariantNumber, Style::BipolarPercent})
    {
        SCOPED_TRACE (static_cast<int> (style));
        EXPECT_FALSE (solvane::formatKnobValue (style, std::numeric_limits<double>::quiet_NaN()).isEmpty());
        EXPECT_FALSE (solvane::formatKnobValue (style, std::numeric_limits<double>::infinity()).isEmpty());
    }
    // Minus infinity clamps to the first reverb type, just as -1.0 does in the table.
    EXPECT_EQ (solvane::formatKnobValue (Style::ReverbType, -std::numeric_limits<double>::infinity()), "ROOM");
    // A finite value far above 1 still clamps to the last variant.
    EXPECT_EQ (solvane::formatKnobValue (Style::VariantNumber, 1.0e30), "VAR 7");
}

// Expected rectangles of the name label, value label and slider for one local bounds rectangle and
// one layout choice.
struct LayoutCase
{
    juce::Rectangle<int> local;
    bool compact;
    juce::Rectangle<int> name, value, slider;
};

TEST (PageKnobLayout, NormalAndCompactRectangles)
{
    // Take 80 x 100 in the normal layout. The name takes the top 16 rows and the value the bottom
    // 15 (from y 85). The slider gets the rest, inset by 2 on every side: (2, 18, 76, 65). Compact
    // instead takes the smaller of the width less 4 and the height between the labels less 2. Here
    // that is min (76, 67) = 67, and the square is centred: x = (80 - 67) / 2, rounded to 7, and y
    // = 16 + (69 - 67) / 2 = 17.
    const LayoutCase cases[] = {
        {{0, 0, 80, 100}, false, {0, 0, 80, 16}, {0, 85, 80, 15}, {2, 18, 76, 65}},
        {{0, 0, 80, 100}, true, {0, 0, 80, 16}, {0, 85, 80, 15}, {7, 17, 67, 67}},
        // Wide and short: compact gives a square centred between the labels, normal the full width less 4.
        {{0, 0, 120, 60}, false, {0, 0, 120, 16}, {0, 45, 120, 15}, {2, 18, 116, 25}},
        {{0, 0, 120, 60}, true, {0, 0, 120, 16}, {0, 45, 120, 15}, {47, 17, 27, 27}},
        {{5, 7, 120, 60}, true, {5, 7, 120, 16}, {5, 52, 120, 15}, {52, 24, 27, 27}},
        // Too short for both labels: the value label gets what is left, the slider nothing.
        {{0, 0, 50, 20}, false, {0, 0, 50, 16}, {0, 16, 50, 4}, {2, 18, 46, 0}},
        {{0, 0, 50, 20}, true, {0, 0, 50, 16}, {0, 16, 50, 4}, {25, 16, 0, 0}},
        {{0, 0, 50, 10}, false, {0, 0, 50, 10}, {0, 10, 50, 0}, {2, 12, 46, 0}},
        {{0, 0, 3, 40}, false, {0, 0, 3, 16}, {0, 25, 3, 15}, {2, 18, 0, 5}},
        {{0, 0, 3, 40}, true, {0, 0, 3, 16}, {0, 25, 3, 15}, {1, 20, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.local.toString() + (c.compact ? " compact" : " normal"));
        // pageKnobLayout works in the coordinates of the rectangle it is given: the row at (5, 7)
        // shifts every expected rectangle by that origin.
        const auto layout = solvane::pageKnobLayout (c.local, c.compact);
        EXPECT_EQ (layout.nameLabel, c.name);
        EXPECT_EQ (layout.valueLabel, c.value);
        EXPECT_EQ (layout.slider, c.slider);
    }
}

TEST (PageKnobLayout, TheKnobPlacesItsChildrenAndSwitchesLayout)
{
    // This is the same 120 x 60 case as the layout table, now checked through the component, so
    // that setBounds and setCompactLayout must both reposition the children.
    PageKnob knob ("AIR", juce::Colours::orange, Style::Percent);
    knob.setBounds (0, 0, 120, 60);
    EXPECT_EQ (knob.getSlider().getBounds(), juce::Rectangle<int> (2, 18, 116, 25));
    // Switching the layout alone must re-place the slider, with no new setBounds call.
    knob.setCompactLayout (true);
    EXPECT_TRUE (knob.isCompactLayout());
    EXPECT_EQ (knob.getSlider().getBounds(), juce::Rectangle<int> (47, 17, 27, 27));
    EXPECT_EQ (knob.getNameLabel().getBounds(), juce::Rectangle<int> (0, 0, 120, 16));
    EXPECT_EQ (knob.getValueLabel().getBounds(), juce::Rectangle<int> (0, 45, 120, 15));
    // Switching back must restore the normal rectangle in the child bounds.
    knob.setCompactLayout (false);
    EXPECT_EQ (knob.getSlider().getBounds(), juce::Rectangle<int> (2, 18, 116, 25));
}

// Pins the child order, label styling and slider setup a new knob gets, and checks that moving the
// slider updates the value label.
TEST (PageKnob, ConstructionConfiguresLabelsAndSlider)
{
    PageKnob knob ("SPREAD", juce::Colours::cyan, Style::Percent);
    auto& slider = knob.getSlider();

    // ASSERT rather than EXPECT, because the child lookups below would index wrongly with a
    // different child count.
    ASSERT_EQ (knob.getNumChildComponents(), 3);
    EXPECT_EQ (knob.getChildComponent (0), &slider);
    EXPECT_EQ (knob.getChildComponent (1), &knob.getNameLabel());
    EXPECT_EQ (knob.getChildComponent (2), &knob.getValueLabel());

    const auto& name = knob.getNameLabel();
    EXPECT_EQ (name.getText(), "SPREAD");
    EXPECT_EQ (name.getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (name.findColour (juce::Label::textColourId), juce::Colours::white.withAlpha (0.96f));
    EXPECT_FLOAT_EQ (name.getFont().getHeight(), 11.8f);
    // Both flags start true, so a false result proves getInterceptsMouseClicks wrote them; the
    // labels must take clicks neither for themselves nor for their children.
    bool childClicks = true, ownClicks = true;
    name.getInterceptsMouseClicks (ownClicks, childClicks);
    EXPECT_FALSE (ownClicks || childClicks);

    const auto& value = knob.getValueLabel();
    // The slider starts at 0.5, so the Percent label already reads "50%" before any value change.
    EXPECT_EQ (value.getText(), "50%");
    EXPECT_EQ (value.findColour (juce::Label::textColourId), juce::Colours::white.withAlpha (0.72f));
    EXPECT_FLOAT_EQ (value.getFont().getHeight(), 10.6f);
    value.getInterceptsMouseClicks (ownClicks, childClicks);
    EXPECT_FALSE (ownClicks || childClicks);

    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_DOUBLE_EQ (slider.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (slider.getMaximum(), 1.0);
    // A new knob's slider runs from 0 to 1 in steps of 0.001; the attachment test at the end gives
    // the slider the parameter's own range instead.
    EXPECT_DOUBLE_EQ (slider.getInterval(), 0.001);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5);
    const auto rotary = slider.getRotaryParameters();
    // The rotary sweep runs from 132 to 408 degrees, 276 degrees in all, matching pageKnobAngle
    // below; the fill and thumb colours are set fully transparent.
    EXPECT_NEAR (rotary.startAngleRadians, juce::degreesToRadians (132.0f), 1.0e-4f);
    EXPECT_NEAR (rotary.endAngleRadians, juce::degreesToRadians (408.0f), 1.0e-4f);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_EQ (slider.findColour (juce::Slider::rotarySliderFillColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (slider.findColour (juce::Slider::thumbColourId), juce::Colours::transparentBlack);

    // A synchronous notification makes the label update happen before the next check.
    slider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (value.getText(), "25%");
}

TEST (PageKnobGeometry, SizesFollowTheSliderWidth)
{
    // For slider bounds (2, 18, 108, 60) the centre is (2 + 54, 18 + 30). The knob width is the
    // slider width less 8, which is 100 here. The other sizes scale from it: arc radius 0.37, body
    // 0.92, cap 0.50, and a pointer from 0.045 to 0.195 of it. The detent radius lies 7 beyond the
    // arc.
    const auto g = solvane::pageKnobGeometry ({2, 18, 108, 60});
    EXPECT_EQ (g.centre, juce::Point<float> (56.0f, 48.0f));
    EXPECT_FLOAT_EQ (g.knobWidth, 100.0f);
    EXPECT_FLOAT_EQ (g.arcRadius, 37.0f);
    EXPECT_FLOAT_EQ (g.bodyDiameter, 92.0f);
    EXPECT_FLOAT_EQ (g.capDiameter, 50.0f);
    EXPECT_FLOAT_EQ (g.pointerInner, 4.5f);
    EXPECT_FLOAT_EQ (g.pointerOuter, 19.5f);
    EXPECT_FLOAT_EQ (g.detentRadius, 44.0f);

    // A slider 7 wide is narrower than the 8 taken off, so the knob width clamps to 0 and every
    // size derived from it is 0.
    const auto narrow = solvane::pageKnobGeometry ({0, 0, 7, 40});
    EXPECT_FLOAT_EQ (narrow.knobWidth, 0.0f);
    EXPECT_FLOAT_EQ (narrow.arcRadius, 0.0f);
    EXPECT_FLOAT_EQ (narrow.bodyDiameter, 0.0f);
}

TEST (PageKnobGeometry, AnglesRunClockwiseFromLowerLeft)
{
    // A position maps linearly onto 132 + 276 x position degrees, so 0.5 gives 270.
    EXPECT_FLOAT_EQ (solvane::pageKnobAngle (0.0), 132.0f);
    EXPECT_FLOAT_EQ (solvane::pageKnobAngle (0.5), 270.0f);
    EXPECT_FLOAT_EQ (solvane::pageKnobAngle (1.0), 408.0f);

    const juce::Point<float> c (50.0f, 50.0f);
    // Angles are in screen coordinates with y growing downwards, so 270 degrees points straight
    // up, to (50, 50 - 10).
    const auto up = solvane::pageKnobPointAt (c, 10.0f, 270.0f);
    EXPECT_NEAR (up.x, 50.0f, 1.0e-4f);
    EXPECT_NEAR (up.y, 40.0f, 1.0e-4f);
    // 132 degrees lies below and left of the centre, and 408 (48 past a full turn) below and
    // right, so the gap in the sweep is at the bottom.
    const auto start = solvane::pageKnobPointAt (c, 10.0f, 132.0f);
    EXPECT_LT (start.x, 50.0f);
    EXPECT_GT (start.y, 50.0f);
    const auto end = solvane::pageKnobPointAt (c, 10.0f, 408.0f);
    EXPECT_GT (end.x, 50.0f);
    EXPECT_GT (end.y, 50.0f);

    // Six detents split the 276-degree sweep into five steps of 55.2 degrees.
    const float detents[] = {132.0f, 187.2f, 242.4f, 297.6f, 352.8f, 408.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR (solvane::pageKnobDetentAngle (i), detents[i], 1.0e-4f) << i;
    // Detent indices clamp to 0..5, and 2.5 resolves to 2.
    EXPECT_EQ (solvane::pageKnobDetentIndex (7.0), 5);
    EXPECT_EQ (solvane::pageKnobDetentIndex (-1.0), 0);
    EXPECT_EQ (solvane::pageKnobDetentIndex (2.5), 2);
}

// pageKnobPosition uses the slider's own normalisable range, skew included, not a linear map of
// its value.
TEST (PageKnobGeometry, PositionClampsAndHonoursTheSliderRange)
{
    juce::Slider slider;
    slider.setNormalisableRange ({20.0, 20000.0, 0.0, 0.3});
    slider.setValue (20.0);
    EXPECT_DOUBLE_EQ (solvane::pageKnobPosition (slider), 0.0);
    slider.setValue (20000.0);
    EXPECT_DOUBLE_EQ (solvane::pageKnobPosition (slider), 1.0);
    slider.setValue (1000.0);
    // With skew 0.3, 1000 on 20..20000 sits at (980 / 19980)^0.3, about 0.40, far above the linear
    // 0.049.
    EXPECT_NEAR (solvane::pageKnobPosition (slider), std::pow ((1000.0 - 20.0) / 19980.0, 0.3), 1.0e-9);
}

// One arc case: the slider position, the modulation amount, whether an arc is expected, and the
// position where it should end.
struct ModulationCase
{
    double position;
    float amount;
    bool visible;
    double target;
};

TEST (PageKnobModulation, ArcRules)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // The rows show the rules. An amount of magnitude 0.0035 or less draws nothing, while 0.0036
    // does. The target is the position plus the amount, clamped to 0..1, so 0.2 + 3.0 ends at 1.0.
    // After clamping, a span of 0.001 or of nothing draws no arc: see 0.999 and 1.0 pushed up, and
    // 0.0 pulled down. A span of 0.003, from 0.997, still shows. NaN never shows.
    const ModulationCase cases[] = {
        {0.5, 0.0f, false, 0.0},  {0.5, 0.0035f, false, 0.0}, {0.5, 0.0036f, true, 0.5036}, {0.5, -0.2f, true, 0.3},
        {0.2, 3.0f, true, 1.0},   {0.2, -3.0f, true, 0.0},    {1.0, 0.5f, false, 0.0},      {0.999, 0.5f, false, 0.0},
        {0.997, 0.5f, true, 1.0}, {0.0, -1.0f, false, 0.0},   {0.5, nan, false, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.position) + " + " + juce::String (c.amount));
        const auto arc = solvane::pageKnobModulationArc (c.position, c.amount);
        EXPECT_EQ (arc.visible, c.visible);
        // Direction and angles are compared only for arcs that should be visible.
        if (!c.visible)
            continue;
        EXPECT_EQ (arc.positive, c.amount >= 0.0f);
        // The arc starts at the knob's current angle and ends at the target's, each within a
        // thousandth of a degree.
        EXPECT_NEAR (arc.fromDegrees, solvane::pageKnobAngle (c.position), 1.0e-3f);
        EXPECT_NEAR (arc.toDegrees, solvane::pageKnobAngle (c.target), 1.0e-3f);
    }
}

// setModulationAmount ignores amounts inside a small dead zone, clamps to -1..1 and repaints only
// when the stored value changes.
TEST (PageKnobModulation, StoresAndRepaintsOnlyOnARealMove)
{
    PageKnob knob ("DEPTH", juce::Colours::green, Style::Percent);
    knob.setBounds (0, 0, 80, 100);
    knob.setVisible (true);
    // Under JUCE's ownership rule the knob takes over the cached image, so the raw new counter is
    // not deleted here; the test reads its count as the number of repaints.
    auto* counter = new editortest::RepaintCounter();
    knob.setCachedComponentImage (counter);
    // The count is reset after attaching, so that only repaints from the calls below are counted.
    counter->count = 0;

    // 0.0004 falls in the dead zone. It is stored as 0, equal to the old value, so nothing
    // repaints.
    knob.setModulationAmount (0.0004f);
    EXPECT_EQ (knob.getModulationAmount(), 0.0f);
    EXPECT_EQ (counter->count, 0);

    // 0.0006 is just past the dead zone and is kept exactly.
    knob.setModulationAmount (0.0006f);
    EXPECT_EQ (knob.getModulationAmount(), 0.0006f);
    EXPECT_EQ (counter->count, 1);

    // 3.0 clamps to 1.0, which is a change from 0.0006, so it costs one repaint.
    knob.setModulationAmount (3.0f);
    EXPECT_EQ (knob.getModulationAmount(), 1.0f);
    EXPECT_EQ (counter->count, 2);

    // 1.7 clamps to the same 1.0 already stored, so nothing repaints.
    knob.setModulationAmount (1.7f);
    EXPECT_EQ (counter->count, 2);

    knob.setModulationAmount (-5.0f);
    EXPECT_EQ (knob.getModulationAmount(), -1.0f);
    EXPECT_EQ (counter->count, 3);

    // NaN counts as a change from -1, and the 0.0 after it as another change, so each costs a
    // repaint.
    knob.setModulationAmount (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (counter->count, 4);
    knob.setModulationAmount (0.0f);
    EXPECT_EQ (knob.getModulationAmount(), 0.0f);
    EXPECT_EQ (counter->count, 5);
}

// A knob laid out so that its slider is a 96-unit square: knob width 88, centre (50, 66).
class PaintedKnob : public ::testing::Test
{
protected:
    // The 100 x 131 bounds leave a 96 x 96 slider at (2, 18), after the 16 and 15 label rows and a
    // 2-unit inset on each side. That gives the centre (2 + 48, 18 + 48).
    static constexpr float cx = 50.0f, cy = 66.0f, knobWidth = 88.0f;

    void layOut (PageKnob& knob) { knob.setBounds (0, 0, 100, 131); }

    // Turns a radius and an angle into an image position around the knob centre, using the helper
    // the geometry tests fixed.
    static juce::Point<float> at (float radius, float degrees) { return solvane::pageKnobPointAt ({cx, cy}, radius, degrees); }

    static juce::Colour pixel (const juce::Image& image, juce::Point<float> p)
    {
        // Rounds to the nearest pixel, since the probe points are rarely whole numbers.
        return image.getPixelAt (juce::roundToInt (p.x), juce::roundToInt (p.y));
    }

    const juce::Colour accent{230, 40, 40};
    // The arc radius is 0.37 x 88 = 32.56, as pageKnobGeometry gives for this knob width.
    const float arcRadius = 0.37f * knobWidth;
};

TEST_F (PaintedKnob, ValueArcFollowsTheValueAndDimsWhenDisabled)
{
    PageKnob knob ("LEVEL", accent, Style::Percent);
    layOut (knob);
    // 400 degrees is just short of the 408-degree end, so this point is covered by the value arc
    // only when the value is near 1.
    const auto arcEnd = at (arcRadius, 400.0f);

    knob.getSlider().setValue (0.0, juce::sendNotificationSync);
    const auto empty = pixel (editortest::PixelProbe (knob).getImage(), arcEnd);
    knob.getSlider().setValue (1.0, juce::sendNotificationSync);
    const auto full = pixel (editortest::PixelProbe (knob).getImage(), arcEnd);
    knob.setEnabled (false);
    const auto dimmed = pixel (editortest::PixelProbe (knob).getImage(), arcEnd);

    EXPECT_GT (full.getRed(), 180);
    EXPECT_LT (full.getGreen(), 90);
    EXPECT_LT (empty.getRed(), 60);
    // When disabled, the full arc keeps more red than the empty track but loses at least 60 of its
    // red.
    EXPECT_LT (dimmed.getRed(), full.getRed() - 60);
    EXPECT_GT (dimmed.getRed(), empty.getRed());
}

TEST_F (PaintedKnob, ModulationArcShowsOnlyAboveItsThresholds)
{
    PageKnob knob ("DEPTH", accent, Style::Percent);
    layOut (knob);
    knob.getSlider().setValue (0.2, juce::sendNotificationSync);
    const auto still = editortest::PixelProbe (knob).getImage();

    // 0.003 is below the 0.0035 threshold, so the image must not change at all.
    knob.setModulationAmount (0.003f);
    EXPECT_TRUE (editortest::sameImage (editortest::PixelProbe (knob).getImage(), still));

    knob.setModulationAmount (0.5f);
    const auto pushed = editortest::PixelProbe (knob).getImage();
    // Position 0.2 pushed by 0.5 reaches 0.7, and 0.45 samples the middle of that arc.
    const auto mid = at (arcRadius, solvane::pageKnobAngle (0.45));
    const auto up = pixel (pushed, mid);
    EXPECT_NE (up, pixel (still, mid));
    EXPECT_GT (up.getRed(), up.getGreen());

    knob.setModulationAmount (-0.5f);
    // A pull of 0.5 from 0.2 clamps at 0; position 0.1 lies inside that arc and must have a
    // perceived brightness above 0.5.
    const auto pulled = pixel (editortest::PixelProbe (knob).getImage(), at (arcRadius, solvane::pageKnobAngle (0.1)));
    EXPECT_GT (pulled.getPerceivedBrightness(), 0.5f);

    // At the top of the range a push past the end has nowhere to go.
    knob.getSlider().setValue (1.0, juce::sendNotificationSync);
    // Zero modulation first gives a baseline image at the end of the range, so the comparison
    // after the 0.5 push isolates the modulation arc.
    knob.setModulationAmount (0.0f);
    const auto atEnd = editortest::PixelProbe (knob).getImage();
    knob.setModulationAmount (0.5f);
    EXPECT_TRUE (editortest::sameImage (editortest::PixelProbe (knob).getImage(), atEnd));
}

TEST_F (PaintedKnob, DetentDotsMarkTheSelectedType)
{
    // Detent dots sit 7 units outside the value arc. Detent 3 is the selected one at value 3, and
    // detent 1 is an unselected one.
    const auto selectedDot = at (arcRadius + 7.0f, solvane::pageKnobDetentAngle (3));
    const auto otherDot = at (arcRadius + 7.0f, solvane::pageKnobDetentAngle (1));

    PageKnob reverb ("TYPE", accent, Style::ReverbType);
    layOut (reverb);
    // With a range of 0..5 in steps of 1, each slider value lands on one of the six detents.
    reverb.getSlider().setRange (0.0, 5.0, 1.0);
    reverb.getSlider().setValue (3.0, juce::sendNotificationSync);
    const auto image = editortest::PixelProbe (reverb).getImage();
    EXPECT_EQ (reverb.getValueLabel().getText(), "PLATE");

    const auto selected = pixel (image, selectedDot);
    const auto other = pixel (image, otherDot);
    EXPECT_GT (selected.getRed(), 180);
    EXPECT_LT (selected.getGreen(), 90);
    // An unselected dot is greyish: its red and blue differ by less than 30.
    EXPECT_LT (std::abs (other.getRed() - other.getBlue()), 30);

    PageKnob plain ("LEVEL", accent, Style::Percent);
    layOut (plain);
    plain.getSlider().setValue (0.0, juce::sendNotificationSync);
    // A Percent knob at value 0 must keep that spot's red below 80, so it has no red dot there.
    EXPECT_LT (pixel (editortest::PixelProbe (plain).getImage(), selectedDot).getRed(), 80);
}

TEST_F (PaintedKnob, TooNarrowAKnobDrawsNoBody)
{
    PageKnob knob ("X", accent, Style::Percent);
    // Width 10 leaves a slider 6 wide, which is less than the 8 the knob width subtracts, so the
    // geometry collapses to 0.
    knob.setBounds (0, 0, 10, 60);
    const auto image = editortest::PixelProbe (knob).getImage();
    const auto s = knob.getSlider().getBounds();
    // Every pixel inside the slider's bounds must stay fully transparent.
    for (int y = s.getY(); y < s.getBottom(); ++y)
        for (int x = s.getX(); x < s.getRight(); ++x)
            EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
}

// The static layers are kept in an image: a new size or layout must draw them afresh, the same
// picture as a knob that never had another size.
TEST_F (PaintedKnob, KeptLayersFollowSizeAndLayout)
{
    PageKnob fresh ("DEPTH", accent, Style::Percent);
    layOut (fresh);
    const auto expected = editortest::PixelProbe (fresh).getImage();

    PageKnob knob ("DEPTH", accent, Style::Percent);
    // A first render at another size fills the kept image, so the later comparison checks that it
    // was redrawn for 100 x 131.
    knob.setBounds (0, 0, 60, 80);
    (void)editortest::PixelProbe (knob).getImage();
    layOut (knob);
    EXPECT_TRUE (editortest::sameImage (editortest::PixelProbe (knob).getImage(), expected));

    // A tall knob: the compact layout squares and centres its slider.
    knob.setBounds (0, 0, 100, 170);
    // At 100 x 170 the normal slider is 96 x 135, while compact makes it a 96 square. The test
    // expects compact to change the image and normal to restore it exactly.
    const auto tall = editortest::PixelProbe (knob).getImage();
    knob.setCompactLayout (true);
    EXPECT_FALSE (editortest::sameImage (editortest::PixelProbe (knob).getImage(), tall));
    knob.setCompactLayout (false);
    EXPECT_TRUE (editortest::sameImage (editortest::PixelProbe (knob).getImage(), tall));
}

// The value drawing, cap, pointer and captions are kept in one image per value and state: every
// change of them draws afresh, the same picture as a knob that only ever had the new state.
TEST_F (PaintedKnob, KeptValueDrawingFollowsValueStateAndCaption)
{
    // Builds a knob that only ever had the given value, enabled state and modulation, as the
    // reference picture for that state.
    const auto snapshotOf = [this] (double value, bool enabled, float modulation)
    {
        PageKnob knob ("DEPTH", accent, Style::Percent);
        layOut (knob);
        knob.getSlider().setValue (value, juce::sendNotificationSync);
        knob.setEnabled (enabled);
        knob.setModulationAmount (modulation);
        return editortest::PixelProbe (knob).getImage();
    };

    PageKnob knob ("DEPTH", accent, Style::Percent);
    layOut (knob);
    (void)editortest::PixelProbe (knob).getImage();
    const struct
    {
        double value;
        bool enabled;
        float modulation;
    } states[] = {{0.25, true, 0.0f}, {0.7, true, 0.2f}, {0.7, false, 0.2f}, {0.0, true, -0.3f}, {0.25, true, 0.0f}};
    for (const auto& state : states)
    {
        SCOPED_TRACE (state.value);
        knob.getSlider().setValue (state.value, juce::sendNotificationSync);
        knob.setEnabled (state.enabled);
        knob.setModulationAmount (state.modulation);
        EXPECT_TRUE (editortest::sameImage (editortest::PixelProbe (knob).getImage(),
                                            snapshotOf (state.value, state.enabled, state.modulation)));
    }

    // The captions are the knob's own drawing now: text shows in the name and value boxes.
    const auto image = editortest::PixelProbe (knob).getImage();
    // Finds the brightest perceived pixel inside a box, to tell whether caption text was drawn
    // there.
    const auto brightestIn = [&image] (juce::Rectangle<int> box)
    {
        float brightest = 0.0f;
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                brightest = juce::jmax (brightest, image.getPixelAt (x, y).getPerceivedBrightness());
        return brightest;
    };
    EXPECT_GT (brightestIn (knob.getNameLabel().getBounds()), 0.5f);
    EXPECT_GT (brightestIn (knob.getValueLabel().getBounds()), 0.4f);
}

// Bound to the real cutoff parameter through the attachment a page uses, 1000 Hz sits in the
// middle of the skewed range, so the pointer stands straight up.
class AttachedKnob : public editortest::EditorFixture
{
};

// filter1Cutoff at 1000 must give the "1.00 kHz" label and a position equal to the parameter's own
// normalised value.
TEST_F (AttachedKnob, CutoffAtOneKilohertzPointsStraightUp)
{
    PageKnob knob ("CUTOFF", juce::Colour (120, 160, 255), Style::Frequency);
    knob.setBounds (0, 0, 100, 131);
    // The attachment gives the slider the parameter's range, so the default 0..1 range no longer
    // applies.
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor->getValueTreeState(), "filter1Cutoff",
                                                                     knob.getSlider());
    setParameter ("filter1Cutoff", 1000.0f);

    EXPECT_NEAR (knob.getSlider().getValue(), 1000.0, 0.5);
    EXPECT_EQ (knob.getValueLabel().getText(), "1.00 kHz");
    auto* parameter = processor->getValueTreeState().getParameter ("filter1Cutoff");
    const auto p = solvane::pageKnobPosition (knob.getSlider());
    // pageKnobPosition must agree with the parameter's convertTo0to1, and that is what puts 1000
    // Hz at 270 degrees, within 0.05.
    EXPECT_NEAR (p, parameter->convertTo0to1 (1000.0f), 1.0e-6);
    EXPECT_NEAR (solvane::pageKnobAngle (p), 270.0f, 0.05f);

    // The pointer runs from 4 to 17 units above the centre (50, 66).
    const editortest::PixelProbe probe (knob);
    // The pointer spans 0.045 to 0.195 of the knob width of 88, about 4 to 17 units. (50, 55) lies
    // 11 units above the centre, inside that span.
    const auto above = probe.brightness (50.0f, 55.0f);
    EXPECT_GT (above, 0.6f);
    // Points 11 units right of, left of and below the centre must be at least 0.3 darker, so no
    // pointer is drawn in those directions.
    EXPECT_LT (probe.brightness (61.0f, 66.0f), above - 0.3f);
    EXPECT_LT (probe.brightness (39.0f, 66.0f), above - 0.3f);
    EXPECT_LT (probe.brightness (50.0f, 77.0f), above - 0.3f);
}
} // namespace
