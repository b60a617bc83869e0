/*
 * Checks every knob on every page against a hand-written table: the parameter it edits, its
 * caption and the style of its read-out, all in position order. goldenBindings holds the table,
 * and liveKnobs walks the live editor's component tree to list the knobs in the order the page
 * holds them. The test pairs the two lists by position and drives each pair both ways. A host
 * write must move the knob, and a knob change must move that same parameter. It then compares the
 * caption and, where a style is given, the style and the read-out text. A list of the wrong length
 * stops that page's checks before any pairing, so a missing or extra knob never shifts the pairs.
 */
#include "EditorTestKit.h"
#include "PageKnob.h"
#include "SmallMacroKnob.h"

#include <functional>
#include <optional>
#include <vector>

using namespace editortest;

namespace
{
using Style = solvane::PageKnob::ValueStyle;

// One knob as the design gives it: the parameter it edits, its caption and the format of its
// read-out (the Main page's small knobs have none).
struct KnobRow
{
    // Looked up in the processor's value tree state. An unknown ID fails the assertion for that
    // knob.
    const char* parameterId;
    // Compared to the live caption's text exactly, case included.
    const char* caption;
    // Left empty for the Main page's small knobs, which have no read-out. The test then skips the
    // style and read-out checks for that row.
    std::optional<Style> style;
};

// Every page's knobs in position order: the order the page builds, lays out and binds them.
struct PageKnobs
{
    // Picks which page liveKnobs collects and which page component it walks.
    Page page;
    // Used only in failure messages and scoped traces.
    const char* name;
    // Listed in the exact order liveKnobs returns the live knobs. Position n here is paired with
    // position n there.
    std::vector<KnobRow> knobs;
};

// A function-local static, built on the first call and returned by reference to every later
// caller.
const std::vector<PageKnobs>& goldenBindings()
{
    // Per page: Main 13, Gesture 24, Shape 24, Ensemble 24, Env 24, Filter 24, Motion 26 (three
    // six-knob LFOs and two four-knob random sources), Motion Env 24, Fx 32 and Matrix 12. The
    // Presets page has no row. Some parameters sit on two pages: mainAttack and mainRelease on
    // Main and Env, and chorusAmount, ensembleAmount, dimensionAmount, reverbAmount and
    // sparkleAmount on Main and Fx, with sparkleAmount captioned SHIMMER on one and Glass on the
    // other. Each of these is checked once for each page. Main's mainAttack comes last because the
    // table follows position order.
    static const std::vector<PageKnobs> pages{
        {Page::main,
         "Main",
         {
             {"mainDynamics", "DYNAMICS", {}},
             {"mainDensity", "DENSITY", {}},
             {"mainSpread", "SPREAD", {}},
             {"mainTension", "TENSION", {}},
             {"mainBrightness", "BRIGHTNESS", {}},
             {"mainAir", "AIR", {}},
             {"mainRelease", "RELEASE", {}},
             {"chorusAmount", "CHORUS", {}},
             {"ensembleAmount", "ENSEMBLE", {}},
             {"dimensionAmount", "DIMENSION", {}},
             {"reverbAmount", "REVERB", {}},
             {"sparkleAmount", "SHIMMER", {}},
             {"mainAttack", "ATTACK", {}},
         }},
        {Page::gesture,
         "Gesture",
         {
             {"gestureBowPressure", "Bow Pressure", Style::Percent},
             {"gestureBowSpeed", "Bow Speed", Style::Percent},
             {"gestureContactPosition", "Contact Pos", Style::Percent},
             {"gestureRosin", "Rosin", Style::Percent},
             {"gestureFriction", "Friction", Style::Percent},
             {"gestureBowNoise", "Bow Noise", Style::Percent},
             {"gestureAttackTransient", "Attack Trans", Style::Percent},
             {"gestureBloomTime", "Bloom Time", Style::Percent},
             {"gestureSwellDepth", "Swell Depth", Style::Percent},
             {"gestureTremoloRate", "Tremolo Rate", Style::Percent},
             {"gestureTremoloDepth", "Tremolo Depth", Style::Percent},
             {"gesturePulseShape", "Pulse Shape", Style::Percent},
             {"gestureScrape", "Scrape", Style::Percent},
             {"gestureHarmonicExcitation", "Harmonic Exc", Style::Percent},
             {"gestureEdge", "Edge", Style::Percent},
             {"gestureGrain", "Grain", Style::Percent},
             {"gestureBodySend", "Body Send", Style::Percent},
             {"gestureDamping", "Damping", Style::Percent},
             {"gestureRetrigger", "Retrigger", Style::Percent},
             {"gestureHumanize", "Humanize", Style::Percent},
             {"gestureWeight", "Weight", Style::Percent},
             {"gestureWidth", "Width", Style::Percent},
             {"gestureMotion", "Motion", Style::Percent},
             {"gestureVelocity", "Velocity", Style::Percent},
         }},
        {Page::shape,
         "Shape",
         {
             {"shapeFundamental", "Fundamental", Style::Percent},
             {"shapeEvenHarmonics", "Even Harm", Style::Percent},
             {"shapeOddHarmonics", "Odd Harm", Style::Percent},
             {"shapeSpectralTilt", "Spectral Tilt", Style::BipolarPercent},
             {"shapeInharmonicity", "Inharmonic", Style::Percent},
             {"shapeHarmonicFocus", "Harm Focus", Style::Percent},
             {"shapeLowBody", "Low Body", Style::Percent},
             {"shapeMidBody", "Mid Body", Style::Percent},
             {"shapeHighBody", "High Body", Style::Percent},
             {"shapeBodyWeight", "Body Weight", Style::Percent},
             {"shapeCavity", "Cavity", Style::Percent},
             {"shapeBodyDensity", "Density", Style::Percent},
             {"shapeWood", "Wood", Style::Percent},
             {"shapeGlass", "Glass", Style::Percent},
             {"shapeMetal", "Metal", Style::Percent},
             {"shapeCrystal", "Crystal", Style::Percent},
             {"shapeGrain", "Grain", Style::Percent},
             {"shapeEdge", "Edge", Style::Percent},
             {"shapeAirLayer", "Air Layer", Style::Percent},
             {"shapeShimmer", "Shimmer", Style::Percent},
             {"shapeBreath", "Breath", Style::Percent},
             {"shapeFrost", "Frost", Style::Percent},
             {"shapeDamping", "Damping", Style::Percent},
             {"shapeDrive", "Drive", Style::Percent},
         }},
        {Page::ensemble,
         "Ensemble",
         {
             {"ensembleSectionSize", "Section Size", Style::Percent},
             {"ensembleLowSection", "Low Section", Style::Percent},
             {"ensembleMidSection", "Mid Section", Style::Percent},
             {"ensembleHighSection", "High Section", Style::Percent},
             {"ensembleRegisterSpread", "Register", Style::Percent},
             {"ensembleOctaveDistribution", "Octave", Style::SignedPercent},
             {"ensembleTimingDivergence", "Timing", Style::Percent},
             {"ensembleBowVariation", "Bow Var", Style::Percent},
             {"ensembleToneVariation", "Tone Var", Style::Percent},
             {"ensemblePhaseDivergence", "Phase", Style::Percent},
             {"ensembleResonanceVariation", "Res Var", Style::Percent},
             {"ensembleControlledDetune", "Detune", Style::Percent},
             {"ensembleSectionWidth", "Section Width", Style::Percent},
             {"ensemblePlayerSpread", "Player Spread", Style::Percent},
             {"ensembleCenterWeight", "Center Weight", Style::Percent},
             {"ensembleNearFarBalance", "Near / Far", Style::Percent},
             {"ensembleStereoDepth", "Stereo Depth", Style::Percent},
             {"ensembleSeatRandomness", "Seat Random", Style::Percent},
             {"ensembleCohesion", "Cohesion", Style::Percent},
             {"ensembleLayer1Mix", "Foundation", Style::Percent},
             {"ensembleLayer2Mix", "Resonance", Style::Percent},
             {"ensembleLayer3Mix", "Air Layer", Style::Percent},
             {"ensembleSectionMotion", "Motion", Style::Percent},
             {"ensembleSectionWeight", "Weight", Style::Percent},
         }},
        {Page::env,
         "Env",
         {
             {"mainAttack", "Attack", Style::Percent},
             {"envAmpDecay", "Decay", Style::Percent},
             {"envAmpSustain", "Sustain", Style::Percent},
             {"mainRelease", "Release", Style::Percent},
             {"envAmpCurve", "Curve", Style::BipolarPercent},
             {"envAmpVelocity", "Velocity", Style::Percent},
             {"envGestureAttack", "Attack", Style::Percent},
             {"envGestureDecay", "Decay", Style::Percent},
             {"envGestureSustain", "Sustain", Style::Percent},
             {"envGestureRelease", "Release", Style::Percent},
             {"envGestureAmount", "Amount", Style::SignedPercent},
             {"envGestureVelocity", "Velocity", Style::Percent},
             {"envBodyAttack", "Attack", Style::Percent},
             {"envBodyDecay", "Decay", Style::Percent},
             {"envBodySustain", "Sustain", Style::Percent},
             {"envBodyRelease", "Release", Style::Percent},
             {"envBodyAmount", "Amount", Style::SignedPercent},
             {"envBodyVelocity", "Velocity", Style::Percent},
             {"envSpectralAttack", "Attack", Style::Percent},
             {"envSpectralDecay", "Decay", Style::Percent},
             {"envSpectralSustain", "Sustain", Style::Percent},
             {"envSpectralRelease", "Release", Style::Percent},
             {"envSpectralAmount", "Amount", Style::SignedPercent},
             {"envSpectralVelocity", "Velocity", Style::Percent},
         }},
        {Page::filter,
         "Filter",
         {
             {"filter1Cutoff", "Cutoff", Style::Frequency},
             {"filter1Resonance", "Resonance", Style::Percent},
             {"filter1Drive", "Drive", Style::Percent},
             {"filter1KeyTrack", "Key Track", Style::Percent},
             {"filter1EnvAmount", "Env Depth", Style::SignedPercent},
             {"filter1Velocity", "Velocity", Style::Percent},
             {"filter2Cutoff", "Cutoff", Style::Frequency},
             {"filter2Resonance", "Resonance", Style::Percent},
             {"filter2Drive", "Drive", Style::Percent},
             {"filter2KeyTrack", "Key Track", Style::Percent},
             {"filter2EnvAmount", "Env Depth", Style::SignedPercent},
             {"filterBalance", "Balance", Style::Percent},
             {"filterEnvAttack", "Attack", Style::Time},
             {"filterEnvDecay", "Decay", Style::Time},
             {"filterEnvSustain", "Sustain", Style::Percent},
             {"filterEnvRelease", "Release", Style::Time},
             {"filterEnvCurve", "Curve", Style::BipolarPercent},
             {"filterEnvVelocity", "Velocity", Style::Percent},
             {"filterFormantShift", "Formant", Style::Semitones},
             {"filterAirDamping", "Air Damping", Style::Percent},
             {"filterLowFocus", "Low Focus", Style::SignedPercent},
             {"filterHarmonicTracking", "Harmonic", Style::SignedPercent},
             {"filterStereo", "Stereo", Style::Percent},
             {"filterMotion", "Motion", Style::Percent},
         }},
        {Page::motion,
         "Motion",
         {
             {"lfo1Rate", "Rate", Style::RateHz},      {"lfo1Depth", "Depth", Style::Percent},
             {"lfo1Phase", "Phase", Style::Percent},   {"lfo1Smooth", "Smooth", Style::Percent},
             {"lfo1Bend", "Bend", Style::Percent},     {"lfo1Bias", "Bias", Style::Percent},
             {"lfo2Rate", "Rate", Style::RateHz},      {"lfo2Depth", "Depth", Style::Percent},
             {"lfo2Phase", "Phase", Style::Percent},   {"lfo2Smooth", "Smooth", Style::Percent},
             {"lfo2Bend", "Bend", Style::Percent},     {"lfo2Bias", "Bias", Style::Percent},
             {"lfo3Rate", "Rate", Style::RateHz},      {"lfo3Depth", "Depth", Style::Percent},
             {"lfo3Phase", "Phase", Style::Percent},   {"lfo3Smooth", "Smooth", Style::Percent},
             {"lfo3Bend", "Bend", Style::Percent},     {"lfo3Bias", "Bias", Style::Percent},
             {"rnd1Rate", "Rate", Style::RateHz},      {"rnd1Depth", "Depth", Style::Percent},
             {"rnd1Smooth", "Smooth", Style::Percent}, {"rnd1Bias", "Bias", Style::Percent},
             {"rnd2Rate", "Rate", Style::RateHz},      {"rnd2Depth", "Depth", Style::Percent},
             {"rnd2Smooth", "Smooth", Style::Percent}, {"rnd2Bias", "Bias", Style::Percent},
         }},
        {Page::motionEnv,
         "Motion Env",
         {
             {"modEnv1Attack", "Attack", Style::Time},         {"modEnv1Decay", "Decay", Style::Time},
             {"modEnv1Sustain", "Sustain", Style::Percent},    {"modEnv1Release", "Release", Style::Time},
             {"modEnv1Curve", "Curve", Style::BipolarPercent}, {"modEnv1Velocity", "Velocity", Style::Percent},
             {"modEnv2Attack", "Attack", Style::Time},         {"modEnv2Decay", "Decay", Style::Time},
             {"modEnv2Sustain", "Sustain", Style::Percent},    {"modEnv2Release", "Release", Style::Time},
             {"modEnv2Curve", "Curve", Style::BipolarPercent}, {"modEnv2Velocity", "Velocity", Style::Percent},
             {"modEnv3Attack", "Attack", Style::Time},         {"modEnv3Decay", "Decay", Style::Time},
             {"modEnv3Sustain", "Sustain", Style::Percent},    {"modEnv3Release", "Release", Style::Time},
             {"modEnv3Curve", "Curve", Style::BipolarPercent}, {"modEnv3Velocity", "Velocity", Style::Percent},
             {"modEnv4Attack", "Attack", Style::Time},         {"modEnv4Decay", "Decay", Style::Time},
             {"modEnv4Sustain", "Sustain", Style::Percent},    {"modEnv4Release", "Release", Style::Time},
             {"modEnv4Curve", "Curve", Style::BipolarPercent}, {"modEnv4Velocity", "Velocity", Style::Percent},
         }},
        {Page::fx,
         "Fx",
         {
             {"chorusAmount", "Amount", Style::Percent},
             {"chorusRate", "Rate", Style::RateHz},
             {"chorusDepth", "Depth", Style::Percent},
             {"chorusMix", "Mix", Style::Percent},
             {"ensembleAmount", "Amount", Style::Percent},
             {"ensembleRate", "Rate", Style::RateHz},
             {"ensembleDepth", "Depth", Style::Percent},
             {"ensembleSpread", "Spread", Style::Percent},
             {"ensembleMix", "Mix", Style::Percent},
             {"dimensionAmount", "Amount", Style::Percent},
             {"dimensionRate", "Rate", Style::RateHz},
             {"dimensionDepth", "Depth", Style::Percent},
             {"dimensionSpread", "Spread", Style::Percent},
             {"dimensionTone", "Tone", Style::Percent},
             {"dimensionMix", "Mix", Style::Percent},
             {"delayType", "Type", Style::DelayType},
             {"delayTime", "Time", Style::Time},
             {"delayFeedback", "Feedback", Style::Percent},
             {"delayMix", "Mix", Style::Percent},
             {"reverbType", "Type", Style::ReverbType},
             {"reverbAmount", "Amount", Style::Percent},
             {"reverbSize", "Size", Style::Percent},
             {"reverbDamp", "Damp", Style::Percent},
             {"reverbMix", "Mix", Style::Percent},
             {"sparkleAmount", "Glass", Style::Percent},
             {"sparkleColor", "Color", Style::Percent},
             {"sparkleMotion", "Motion", Style::Percent},
             {"sparkleMix", "S Mix", Style::Percent},
             {"glowAmount", "Glow", Style::Percent},
             {"glowWarmth", "Warmth", Style::Percent},
             {"glowBloom", "Bloom", Style::Percent},
             {"glowMix", "G Mix", Style::Percent},
         }},
        {Page::matrix,
         "Matrix",
         {
             {"matrix1Amount", "Amount", Style::SignedPercent},
             {"matrix2Amount", "Amount", Style::SignedPercent},
             {"matrix3Amount", "Amount", Style::SignedPercent},
             {"matrix4Amount", "Amount", Style::SignedPercent},
             {"matrix5Amount", "Amount", Style::SignedPercent},
             {"matrix6Amount", "Amount", Style::SignedPercent},
             {"matrix7Amount", "Amount", Style::SignedPercent},
             {"matrix8Amount", "Amount", Style::SignedPercent},
             {"matrix9Amount", "Amount", Style::SignedPercent},
             {"matrix10Amount", "Amount", Style::SignedPercent},
             {"matrix11Amount", "Amount", Style::SignedPercent},
             {"matrix12Amount", "Amount", Style::SignedPercent},
         }},
    };
    // The same vector is returned on every call, so the table is built only once per test run.
    return pages;
}

// A knob of the live editor, whichever of the two kinds it is.
struct LiveKnob
{
    // A reference into the live editor. It is only valid while that editor stays open.
    juce::Slider& slider;
    // The knob's name label, whose text is compared against the row's caption.
    const juce::Label& caption;
    // Null for the Main page's small knobs. The test asserts it is non-null only when the row
    // gives a style.
    const solvane::PageKnob* pageKnob;
};

// The page's knobs in position order: the Main page's small knobs as the editor stacks them, a
// page's knobs in the order it adds them, its own or those of its rows.
std::vector<LiveKnob> liveKnobs (Editor& editor, Page page)
{
    // Filled in child order, which is the order the test pairs against the table.
    std::vector<LiveKnob> found;
    // The Main page's knobs are direct children of the editor, not of a page component, so they
    // are gathered separately.
    if (page == Page::main)
    {
        // Only the editor's own children are scanned, not deeper levels. Any child that is not a
        // small macro knob is skipped.
        for (auto* child : editor.getChildren())
            if (auto* knob = dynamic_cast<Editor::SmallMacroKnob*> (child))
                found.push_back ({knob->getSlider(), knob->getNameLabel(), nullptr});
        // Returns early, so the page-component walk below never runs for Main.
        return found;
    }
    // A std::function rather than a plain lambda, so the lambda can call itself through the
    // captured name.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& parent)
    {
        // Depth first in child order. A row's knobs are therefore listed where the row sits among
        // the page's own children.
        for (auto* child : parent.getChildren())
        {
            // The walk stops at a page knob and does not descend into it, so a knob's own slider
            // and labels are never listed as separate entries.
            if (auto* knob = dynamic_cast<solvane::PageKnob*> (child))
                found.push_back ({knob->getSlider(), knob->getNameLabel(), knob});
            else
                collect (*child);
        }
    };
    // The page component is dereferenced without a check, so every page in the table must have
    // one.
    collect (*EditorTestAccess::pageComponent (editor, page));
    // Empty when the page holds no page knobs, which then fails the size assertion against a
    // non-empty row list.
    return found;
}

using PageBindings = EditorFixture;
} // namespace

// Each knob follows its own parameter both ways (a host write moves it, a drag writes it), shows
// its caption and reads out in its format. A pair of swapped IDs fails at both positions.
TEST_F (PageBindings, EveryKnobOfEveryPageAgainstTheDesignTables)
{
    // The editor is opened once, and all the pages are checked on it without switching the active
    // page.
    auto& e = openEditor();
    auto& state = processor->getValueTreeState();
    for (const auto& page : goldenBindings())
    {
        const auto knobs = liveKnobs (e, page.page);
        // ASSERT stops this page's checks if the counts differ, since pairing by position would
        // then compare the wrong knobs.
        ASSERT_EQ (knobs.size(), page.knobs.size()) << page.name;
        for (size_t position = 0; position < knobs.size(); ++position)
        {
            const auto& row = page.knobs[position];
            const auto& knob = knobs[position];
            // Names the page, the position and the parameter ID in every failure inside this
            // iteration.
            SCOPED_TRACE (testing::Message() << page.name << " knob " << position << " (" << row.parameterId << ")");
            auto* parameter = state.getParameter (row.parameterId);
            // A failure here ends the whole test, because every later step uses the parameter.
            ASSERT_NE (parameter, nullptr);
            const auto range = parameter->getNormalisableRange();
            // A thousandth of the plain range, in plain units. A cutoff range from 20 to 20000
            // gives 19.98, and a range from 0 to 1 gives 0.001.
            const auto tolerance = 1.0e-3 * (range.end - range.start);
            // Converts the parameter's normalised value back to plain units, the same units the
            // slider holds.
            const auto plainValue = [parameter]
            { return static_cast<double> (parameter->convertFrom0to1 (parameter->getValue())); };

            // Two host writes far apart. A knob that does not follow this parameter is caught at
            // least once, even if it happens to sit near one of the two values.
            for (const auto normalised : {0.2f, 0.8f})
            {
                parameter->setValueNotifyingHost (normalised);
                // No message-loop pump sits between the host write and the read, so the knob must
                // follow synchronously.
                EXPECT_NEAR (knob.slider.getValue(), plainValue(), tolerance) << "host wrote " << normalised;
            }
            // The slider is given the plain value at 0.45 normalised, and a synchronous
            // notification writes it through at once.
            knob.slider.setValue (parameter->convertFrom0to1 (0.45f), juce::sendNotificationSync);
            // Round-trips the knob's value back through the parameter in plain units.
            EXPECT_NEAR (plainValue(), knob.slider.getValue(), tolerance);
            // The last host write left 0.8. A knob bound to some other parameter leaves this one
            // there, 0.35 off, well outside the 0.11 allowed.
            EXPECT_NEAR (parameter->getValue(), 0.45f, 0.11f) << "the knob wrote another parameter";

            // An exact text match, so spelling and case must agree with the table.
            EXPECT_EQ (knob.caption.getText(), juce::String (row.caption));
            if (row.style.has_value())
            {
                ASSERT_NE (knob.pageKnob, nullptr);
                // The style must match the table, not just produce the same text for this value.
                EXPECT_EQ (knob.pageKnob->getValueStyle(), *row.style);
                // The label must already show the slider's current value, as formatKnobValue
                // renders it for that style.
                EXPECT_EQ (knob.pageKnob->getValueLabel().getText(),
                           solvane::formatKnobValue (*row.style, knob.slider.getValue()));
            }
        }
    }
}
