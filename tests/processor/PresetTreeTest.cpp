/*
 * Checks how the processor turns a Preset into a flat ValueTree and back again. One processor is
 * built once for the whole suite and serves every test. readXml wraps attribute text in a root
 * element and reads it through presetFromValueTree, the same way a saved file would be read. The
 * writing test checks each property against expectedKeys for name, position and value type. The
 * round-trip test sends records through XML text, and the reading tests list per-key fallbacks,
 * legacy keys and clamping rules as table rows checked through fieldValue.
 */
#include "PresetTestSupport.h"

using namespace presettest;

namespace
{
// Value type each written property must carry; hasKind maps each kind to one exact juce::var type
// check.
enum class K
{
    text,
    integer,
    real,
    flag,
    // A 64-bit integer, checked with isInt64, so a small value stored as a plain int fails this
    // kind.
    wide
};

// One row of the writing contract: the property name and the type its value must have in the tree.
struct ExpectedKey
{
    const char* key;
    K kind;
};

// The written properties in order, as the preset file format fixes them.
const ExpectedKey expectedKeys[] = {
    {"name", K::text},
    {"category", K::text},
    {"presetSchemaVersion", K::integer},
    {"matrixTargetSchemaVersion", K::integer},
    {"output", K::real},
    {"waveType", K::integer},
    {"osc2WaveType", K::integer},
    {"osc1Coarse", K::integer},
    {"osc2Coarse", K::integer},
    {"oscMix", K::real},
    {"cutoff", K::real},
    {"resonance", K::real},
    {"filterDrive", K::real},
    {"glideTime", K::real},
    {"unisonVoices", K::integer},
    {"unisonSpread", K::real},
    {"engine1Mode", K::integer},
    {"engine2Mode", K::integer},
    {"engine3Mode", K::integer},
    {"seed", K::wide},
    {"mainGesture", K::real},
    {"mainField", K::real},
    {"mainDynamics", K::real},
    {"mainDensity", K::real},
    {"mainSpread", K::real},
    {"mainTension", K::real},
    {"mainBrightness", K::real},
    {"mainAir", K::real},
    {"mainAttack", K::real},
    {"mainRelease", K::real},
    {"mainEnsembleCore", K::integer},
    {"ensembleSectionSize", K::real},
    {"ensembleLowSection", K::real},
    {"ensembleMidSection", K::real},
    {"ensembleHighSection", K::real},
    {"ensembleRegisterSpread", K::real},
    {"ensembleOctaveDistribution", K::real},
    {"ensembleTimingDivergence", K::real},
    {"ensembleBowVariation", K::real},
    {"ensembleToneVariation", K::real},
    {"ensemblePhaseDivergence", K::real},
    {"ensembleResonanceVariation", K::real},
    {"ensembleControlledDetune", K::real},
    {"ensembleSectionWidth", K::real},
    {"ensemblePlayerSpread", K::real},
    {"ensembleCenterWeight", K::real},
    {"ensembleNearFarBalance", K::real},
    {"ensembleStereoDepth", K::real},
    {"ensembleSeatRandomness", K::real},
    {"ensembleCohesion", K::real},
    {"ensembleLayer1Mix", K::real},
    {"ensembleLayer2Mix", K::real},
    {"ensembleLayer3Mix", K::real},
    {"ensembleSectionMotion", K::real},
    {"ensembleSectionWeight", K::real},
    {"gestureBowPressure", K::real},
    {"gestureBowSpeed", K::real},
    {"gestureContactPosition", K::real},
    {"gestureRosin", K::real},
    {"gestureFriction", K::real},
    {"gestureBowNoise", K::real},
    {"gestureAttackTransient", K::real},
    {"gestureBloomTime", K::real},
    {"gestureSwellDepth", K::real},
    {"gestureTremoloRate", K::real},
    {"gestureTremoloDepth", K::real},
    {"gesturePulseShape", K::real},
    {"gestureScrape", K::real},
    {"gestureHarmonicExcitation", K::real},
    {"gestureEdge", K::real},
    {"gestureGrain", K::real},
    {"gestureBodySend", K::real},
    {"gestureDamping", K::real},
    {"gestureRetrigger", K::real},
    {"gestureHumanize", K::real},
    {"gestureWeight", K::real},
    {"gestureWidth", K::real},
    {"gestureMotion", K::real},
    {"gestureVelocity", K::real},
    {"shapeFundamental", K::real},
    {"shapeEvenHarmonics", K::real},
    {"shapeOddHarmonics", K::real},
    {"shapeSpectralTilt", K::real},
    {"shapeInharmonicity", K::real},
    {"shapeHarmonicFocus", K::real},
    {"shapeLowBody", K::real},
    {"shapeMidBody", K::real},
    {"shapeHighBody", K::real},
    {"shapeBodyWeight", K::real},
    {"shapeCavity", K::real},
    {"shapeBodyDensity", K::real},
    {"shapeWood", K::real},
    {"shapeGlass", K::real},
    {"shapeMetal", K::real},
    {"shapeCrystal", K::real},
    {"shapeGrain", K::real},
    {"shapeEdge", K::real},
    {"shapeAirLayer", K::real},
    {"shapeShimmer", K::real},
    {"shapeBreath", K::real},
    {"shapeFrost", K::real},
    {"shapeDamping", K::real},
    {"shapeDrive", K::real},
    {"envAmpDecay", K::real},
    {"envAmpSustain", K::real},
    {"envAmpCurve", K::real},
    {"envAmpVelocity", K::real},
    {"envGestureAttack", K::real},
    {"envGestureDecay", K::real},
    {"envGestureSustain", K::real},
    {"envGestureRelease", K::real},
    {"envGestureAmount", K::real},
    {"envGestureVelocity", K::real},
    {"envBodyAttack", K::real},
    {"envBodyDecay", K::real},
    {"envBodySustain", K::real},
    {"envBodyRelease", K::real},
    {"envBodyAmount", K::real},
    {"envBodyVelocity", K::real},
    {"envSpectralAttack", K::real},
    {"envSpectralDecay", K::real},
    {"envSpectralSustain", K::real},
    {"envSpectralRelease", K::real},
    {"envSpectralAmount", K::real},
    {"envSpectralVelocity", K::real},
    {"filter1Enabled", K::flag},
    {"filter2Enabled", K::flag},
    {"filterRouting", K::integer},
    {"filter1Model", K::integer},
    {"filter1Mode", K::integer},
    {"filter1Slope", K::integer},
    {"filter1Cutoff", K::real},
    {"filter1Resonance", K::real},
    {"filter1Drive", K::real},
    {"filter1KeyTrack", K::real},
    {"filter1EnvAmount", K::real},
    {"filter1Velocity", K::real},
    {"filter2Model", K::integer},
    {"filter2Mode", K::integer},
    {"filter2Slope", K::integer},
    {"filter2Cutoff", K::real},
    {"filter2Resonance", K::real},
    {"filter2Drive", K::real},
    {"filter2KeyTrack", K::real},
    {"filter2EnvAmount", K::real},
    {"filterBalance", K::real},
    {"filterEnvAttack", K::real},
    {"filterEnvDecay", K::real},
    {"filterEnvSustain", K::real},
    {"filterEnvRelease", K::real},
    {"filterEnvCurve", K::real},
    {"filterEnvVelocity", K::real},
    {"filterFormantShift", K::real},
    {"filterAirDamping", K::real},
    {"filterLowFocus", K::real},
    {"filterHarmonicTracking", K::real},
    {"filterStereo", K::real},
    {"filterMotion", K::real},
    {"lfo1Enabled", K::flag},
    {"lfo1Rate", K::real},
    {"lfo1Depth", K::real},
    {"lfo1Phase", K::real},
    {"lfo1Smooth", K::real},
    {"lfo1Bend", K::real},
    {"lfo1Bias", K::real},
    {"lfo1Shape", K::integer},
    {"lfo2Enabled", K::flag},
    {"lfo2Rate", K::real},
    {"lfo2Depth", K::real},
    {"lfo2Phase", K::real},
    {"lfo2Smooth", K::real},
    {"lfo2Bend", K::real},
    {"lfo2Bias", K::real},
    {"lfo2Shape", K::integer},
    {"lfo3Enabled", K::flag},
    {"lfo3Rate", K::real},
    {"lfo3Depth", K::real},
    {"lfo3Phase", K::real},
    {"lfo3Smooth", K::real},
    {"lfo3Bend", K::real},
    {"lfo3Bias", K::real},
    {"lfo3Shape", K::integer},
    {"rnd1Enabled", K::flag},
    {"rnd1Rate", K::real},
    {"rnd1Depth", K::real},
    {"rnd1Smooth", K::real},
    {"rnd1Bias", K::real},
    {"rnd2Enabled", K::flag},
    {"rnd2Rate", K::real},
    {"rnd2Depth", K::real},
    {"rnd2Smooth", K::real},
    {"rnd2Bias", K::real},
    {"modEnv1Enabled", K::flag},
    {"modEnv1Attack", K::real},
    {"modEnv1Decay", K::real},
    {"modEnv1Sustain", K::real},
    {"modEnv1Release", K::real},
    {"modEnv1Curve", K::real},
    {"modEnv1Velocity", K::real},
    {"modEnv2Enabled", K::flag},
    {"modEnv2Attack", K::real},
    {"modEnv2Decay", K::real},
    {"modEnv2Sustain", K::real},
    {"modEnv2Release", K::real},
    {"modEnv2Curve", K::real},
    {"modEnv2Velocity", K::real},
    {"modEnv3Enabled", K::flag},
    {"modEnv3Attack", K::real},
    {"modEnv3Decay", K::real},
    {"modEnv3Sustain", K::real},
    {"modEnv3Release", K::real},
    {"modEnv3Curve", K::real},
    {"modEnv3Velocity", K::real},
    {"modEnv4Enabled", K::flag},
    {"modEnv4Attack", K::real},
    {"modEnv4Decay", K::real},
    {"modEnv4Sustain", K::real},
    {"modEnv4Release", K::real},
    {"modEnv4Curve", K::real},
    {"modEnv4Velocity", K::real},
    {"modulationBypass", K::flag},
    {"filterBypass", K::flag},
    {"softClipEnabled", K::flag},
    {"chorusEnabled", K::flag},
    {"chorusAmount", K::real},
    {"chorusRate", K::real},
    {"chorusDepth", K::real},
    {"chorusMix", K::real},
    {"ensembleFxEnabled", K::flag},
    {"ensembleFxAmount", K::real},
    {"ensembleFxRate", K::real},
    {"ensembleFxDepth", K::real},
    {"ensembleFxSpread", K::real},
    {"ensembleFxMix", K::real},
    {"dimensionEnabled", K::flag},
    {"dimensionAmount", K::real},
    {"dimensionRate", K::real},
    {"dimensionDepth", K::real},
    {"dimensionSpread", K::real},
    {"dimensionTone", K::real},
    {"dimensionMix", K::real},
    {"delayEnabled", K::flag},
    {"delayType", K::integer},
    {"delayTime", K::real},
    {"delayFeedback", K::real},
    {"delayMix", K::real},
    {"reverbEnabled", K::flag},
    {"reverbType", K::integer},
    {"reverbAmount", K::real},
    {"reverbSize", K::real},
    {"reverbDamp", K::real},
    {"reverbMix", K::real},
    {"atmosphereEnabled", K::flag},
    {"glassAmount", K::real},
    {"glassColor", K::real},
    {"glassMotion", K::real},
    {"glassMix", K::real},
    {"sparkleMix", K::real},
    {"glowAmount", K::real},
    {"glowWarmth", K::real},
    {"glowBloom", K::real},
    {"glowMix", K::real},
    {"matrix1Enabled", K::flag},
    {"matrix1Source", K::integer},
    {"matrix1Target", K::integer},
    {"matrix1Amount", K::real},
    {"matrix2Enabled", K::flag},
    {"matrix2Source", K::integer},
    {"matrix2Target", K::integer},
    {"matrix2Amount", K::real},
    {"matrix3Enabled", K::flag},
    {"matrix3Source", K::integer},
    {"matrix3Target", K::integer},
    {"matrix3Amount", K::real},
    {"matrix4Enabled", K::flag},
    {"matrix4Source", K::integer},
    {"matrix4Target", K::integer},
    {"matrix4Amount", K::real},
    {"matrix5Enabled", K::flag},
    {"matrix5Source", K::integer},
    {"matrix5Target", K::integer},
    {"matrix5Amount", K::real},
    {"matrix6Enabled", K::flag},
    {"matrix6Source", K::integer},
    {"matrix6Target", K::integer},
    {"matrix6Amount", K::real},
    {"matrix7Enabled", K::flag},
    {"matrix7Source", K::integer},
    {"matrix7Target", K::integer},
    {"matrix7Amount", K::real},
    {"matrix8Enabled", K::flag},
    {"matrix8Source", K::integer},
    {"matrix8Target", K::integer},
    {"matrix8Amount", K::real},
    {"matrix9Enabled", K::flag},
    {"matrix9Source", K::integer},
    {"matrix9Target", K::integer},
    {"matrix9Amount", K::real},
    {"matrix10Enabled", K::flag},
    {"matrix10Source", K::integer},
    {"matrix10Target", K::integer},
    {"matrix10Amount", K::real},
    {"matrix11Enabled", K::flag},
    {"matrix11Source", K::integer},
    {"matrix11Target", K::integer},
    {"matrix11Amount", K::real},
    {"matrix12Enabled", K::flag},
    {"matrix12Source", K::integer},
    {"matrix12Target", K::integer},
    {"matrix12Amount", K::real},
};

// Returns true only when the var holds exactly the listed type, so an int where a double is
// expected fails; a real property written as a whole number would be caught here.
bool hasKind (const juce::var& value, K kind)
{
    switch (kind)
    {
        case K::text:
            return value.isString();
        case K::integer:
            return value.isInt();
        case K::real:
            return value.isDouble();
        case K::flag:
            return value.isBool();
        case K::wide:
            return value.isInt64();
    }
    // Reached only for a value outside the enumerators, since every case above returns.
    return false;
}

// Fixture sharing one processor across the suite; the tests here only call presetToValueTree and
// presetFromValueTree on it.
class PresetTree : public ::testing::Test
{
protected:
    // Created once before the suite's first test and deleted after its last, so every test reuses
    // the same object.
    static void SetUpTestSuite() { processor = new SolvaneOrvinXAudioProcessor(); }
    static void TearDownTestSuite()
    {
        delete processor;
        // Reset to null so the static pointer does not point at a deleted object once the suite
        // ends.
        processor = nullptr;
    }

    // Builds one empty element of the preset type whose attributes are the given text, e.g.
    // gain="0.5", and reads it as a loaded file would be read; the text must be well-formed XML
    // attribute text, since the parsed element is used as is.
    static Preset readXml (const juce::String& attributes)
    {
        const auto xml = juce::parseXML ("<SolvaneOrvinXPreset " + attributes + "/>");
        return processor->presetFromValueTree (juce::ValueTree::fromXml (*xml));
    }

    // Set by SetUpTestSuite and cleared by TearDownTestSuite; null outside the suite.
    static SolvaneOrvinXAudioProcessor* processor;
};

SolvaneOrvinXAudioProcessor* PresetTree::processor = nullptr;
} // namespace

// Writes a default record and checks that the tree is a childless node of the preset type holding
// exactly one property per expectedKeys row.
TEST_F (PresetTree, WritesEveryKeyInOrderWithItsKind)
{
    Preset preset;
    // This seed would fit an int, but the tree must still store it as int64, which the wide row
    // checks.
    preset.seed = 5;
    const auto tree = processor->presetToValueTree (preset);
    EXPECT_EQ (tree.getType().toString(), "SolvaneOrvinXPreset");
    EXPECT_EQ (tree.getNumChildren(), 0);
    ASSERT_EQ (tree.getNumProperties(), (int)std::size (expectedKeys));

    // XML attributes follow the tree's property order, so the text form keeps the same key order
    // as the tree.
    const auto xml = tree.createXml();
    ASSERT_EQ (xml->getNumAttributes(), (int)std::size (expectedKeys));
    // Indexing expectedKeys by the tree's property count is within bounds because both counts were
    // asserted equal above.
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        SCOPED_TRACE (expectedKeys[i].key);
        EXPECT_EQ (tree.getPropertyName (i).toString(), juce::String (expectedKeys[i].key));
        EXPECT_EQ (xml->getAttributeName (i), juce::String (expectedKeys[i].key));
        EXPECT_TRUE (hasKind (tree.getProperty (tree.getPropertyName (i)), expectedKeys[i].kind));
    }

    // The written schema versions are 3 and 2; the reading rows below show how an absent or older
    // version changes the handling of output and matrix targets.
    EXPECT_EQ ((int)tree["presetSchemaVersion"], 3);
    EXPECT_EQ ((int)tree["matrixTargetSchemaVersion"], 2);
    // sparkleMix is written as a copy of glassMix, and the atmosphere and ensemble FX keys come
    // from record fields with other names.
    EXPECT_EQ ((double)tree["sparkleMix"], (double)tree["glassMix"]);
    EXPECT_EQ ((bool)tree["atmosphereEnabled"], preset.sparkleGlowEnabled);
    EXPECT_EQ ((double)tree["ensembleFxDepth"], (double)preset.ensembleDepth);
}

// Sends default and scattered records through XML text and back, expecting every field to be
// unchanged.
TEST_F (PresetTree, RecordSurvivesXmlTextUnchanged)
{
    // A fixed seed makes the scattered records the same on every run.
    juce::Random random (20240611);
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE (round);
        // Round 0 is the default record; rounds 1 to 3 each draw a new scattered record from the
        // same generator.
        auto preset = round == 0 ? Preset() : makeScatteredPreset (random);
        if (round == 3)
        {
            // Non-ASCII UTF-8 plus a quote, an ampersand and angle brackets, which XML text must
            // escape and then restore.
            preset.name = juce::String::fromUTF8 ("Gl\xc3\xa4sern \"&<Bogen>\"");
            preset.category = {};
            // The most negative 64-bit value is far beyond what a double holds exactly, so it only
            // survives if it is read back as a 64-bit integer.
            preset.seed = std::numeric_limits<std::int64_t>::min();
            preset.filter1Cutoff = 50000.0f; // out of range values are the applier's concern
            preset.output = 1.0f;
        }

        // Goes through the full text form, not only the XML element, so both escaping and number
        // formatting are exercised.
        const auto text = processor->presetToValueTree (preset).createXml()->toString();
        const auto reread = processor->presetFromValueTree (juce::ValueTree::fromXml (*juce::parseXML (text)));
        expectSameRecord (preset, reread);
    }
}

// Each row reads one tree from attribute text and checks a single field of the result through
// fieldValue, to within 1e-6.
TEST_F (PresetTree, ReadsOlderAndIncompleteTrees)
{
    // An empty tree gives the defaults. The legacy gain key and output values from trees below
    // presetSchemaVersion 3 are remapped: gain 0.5 with no version gives 28.5/39, and output -0.2
    // at version 2 gives 12/39. At version 3, gain is read as is, output wins over gain, and
    // output 7 clamps to 1.
    struct Row
    {
        const char* attributes;
        const char* field;
        double expected;
    };

    // One row per reading rule; each tree is read from XML text as a file would be.
    const Row rows[] = {
        {"", "output", 0.8461538553237915},
        {"", "matrix1Enabled", 0},
        {"", "mainGesture", 0.42},
        {"gain=\"0.5\"", "output", 28.5 / 39.0},
        {"gain=\"0.5\" presetSchemaVersion=\"3\"", "output", 0.5},
        {"gain=\"0.2\" output=\"0.6\" presetSchemaVersion=\"3\"", "output", 0.6},
        {"output=\"1.0\" presetSchemaVersion=\"2\"", "output", 1.0},
        {"output=\"-0.2\" presetSchemaVersion=\"2\"", "output", 12.0 / 39.0},
        {"output=\"0.72727272\"", "output", 36.0 / 39.0},
        {"output=\"7\" presetSchemaVersion=\"3\"", "output", 1.0},
        {"matrix3Target=\"127\" matrix3Enabled=\"1\"", "matrix3Target", 0},
        {"matrix3Target=\"127\" matrix3Enabled=\"1\"", "matrix3Enabled", 0},
        {"matrix4Target=\"128\"", "matrix4Target", 127},
        {"matrix4Target=\"207\"", "matrix4Target", 206},
        {"matrix4Target=\"300\"", "matrix4Target", 206},
        {"matrix4Target=\"126\"", "matrix4Target", 126},
        {"matrixTargetSchemaVersion=\"2\" matrix1Target=\"127\" matrix1Enabled=\"1\"", "matrix1Target", 127},
        {"matrixTargetSchemaVersion=\"2\" matrix1Target=\"127\" matrix1Enabled=\"1\"", "matrix1Enabled", 1},
        {"matrixTargetSchemaVersion=\"2\" matrix1Target=\"300\"", "matrix1Target", 206},
        {"matrix5Source=\"10\" matrix5Target=\"5\" matrix5Amount=\"0.5\"", "matrix5Enabled", 1},
        {"matrix5Source=\"10\" matrix5Target=\"5\" matrix5Amount=\"0.0000005\"", "matrix5Enabled", 0},
        {"matrix5Source=\"0\" matrix5Target=\"5\" matrix5Amount=\"0.5\"", "matrix5Enabled", 0},
        {"matrix5Source=\"10\" matrix5Target=\"5\" matrix5Amount=\"0.5\" matrix5Enabled=\"0\"", "matrix5Enabled", 0},
        {"matrix2Source=\"15\"", "matrix2Source", 11},
        {"matrix2Source=\"-3\"", "matrix2Source", 0},
        {"matrix2Amount=\"2.5\"", "matrix2Amount", 1},
        {"matrix2Amount=\"-4\"", "matrix2Amount", -1},
        {"filterEnabled=\"1\"", "filter1Enabled", 1},
        {"filterEnabled=\"1\"", "filter2Enabled", 1},
        {"filterEnabled=\"1\" filter2Enabled=\"0\"", "filter1Enabled", 1},
        {"filterEnabled=\"1\" filter2Enabled=\"0\"", "filter2Enabled", 0},
        {"sparkleMix=\"0.7\"", "sparkleMix", 0.7},
        {"sparkleMix=\"0.7\" glassMix=\"0.1\"", "sparkleMix", 0.1},
        {"chorusEnabled=\"0\" reverbType=\"4\"", "chorus", 0},
        {"chorusEnabled=\"0\" reverbType=\"4\"", "reverbType", 4},
        {"filter1Cutoff=\"50000\"", "filter1Cutoff", 50000},
        {"mainDynamics=\"loud\"", "mainDynamics", 0},
    };

    // Matrix rows: without matrixTargetSchemaVersion 2, targets above 127 move down one (128 to
    // 127, 207 to 206), and 127 itself becomes target 0 with its slot disabled. At version 2, 127
    // stays as it is. Both cases cap targets at 206. A missing Enabled key is inferred from a
    // nonzero source and an amount above a tiny threshold, while an explicit 0 wins. Sources clamp
    // to 0..11 and amounts to -1..1.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (std::string (row.attributes) + " -> " + row.field);
        // Other rows: legacy filterEnabled turns on both filters unless filter2Enabled says
        // otherwise, glassMix wins over sparkleMix, cutoff is kept even out of range, and a
        // non-numeric value reads as 0.
        EXPECT_NEAR (fieldValue (readXml (row.attributes), row.field), row.expected, 1.0e-6);
    }
}

// Absent identity keys take their defaults one by one, but a present empty string is kept empty
// rather than replaced by the default.
TEST_F (PresetTree, IdentityFallsBackPerKey)
{
    const auto empty = readXml ("");
    EXPECT_EQ (empty.name, "Aurelium Thread");
    EXPECT_EQ (empty.category, "User");
    EXPECT_EQ (empty.seed, 1);

    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so an exact result shows the seed
    // is parsed as a 64-bit integer.
    const auto named = readXml ("name=\"\" category=\"\" seed=\"9007199254740993\"");
    EXPECT_TRUE (named.name.isEmpty());
    EXPECT_TRUE (named.category.isEmpty());
    EXPECT_EQ (named.seed, 9007199254740993LL);

    // The reader does not look at the type: callers choose which trees they pass.
    juce::ValueTree older{"SolvaneOrvinPreset"};
    // Properties set directly as a string and a double, so this path covers values that never went
    // through XML text.
    older.setProperty ("name", "Old Bow", nullptr);
    older.setProperty ("mainAir", 0.25, nullptr);
    const auto fromOlder = processor->presetFromValueTree (older);
    EXPECT_EQ (fromOlder.name, "Old Bow");
    EXPECT_FLOAT_EQ (fromOlder.mainAir, 0.25f);
}
