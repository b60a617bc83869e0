#include "ReferenceSounds.h"
#include "SolvaneEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

// Pins the voice's sound: fixed scenarios rendered through the engine with a fixed seed,
// compared against a digest (every 97th sample and the energy of each channel) recorded
// from a reference build. Rewrites of the voice for speed must keep it passing; a deliberate
// change of the sound regenerates the digest by running this suite with
// SOLVANE_PRINT_VOICE_DIGEST=1 and pasting the printed tables over the ones below.
namespace
{
using testsupport::defaultSound;
using testsupport::heaviestSound;

constexpr int digestStride = 97;
constexpr int maxBlockSize = 512;
// Host-like block lengths that do not divide each other, so ranges start anywhere.
constexpr int blockPattern[]{256, 61, 512, 127};

struct MidiEvent
{
    int sample;
    std::uint8_t bytes[3];
};

MidiEvent noteOn (int sample, int note, int velocity = 100, int channel = 1)
{
    return {
        sample,
        {static_cast<std::uint8_t> (0x90 + channel - 1), static_cast<std::uint8_t> (note), static_cast<std::uint8_t> (velocity)}};
}

MidiEvent noteOff (int sample, int note, int channel = 1)
{
    return {sample, {static_cast<std::uint8_t> (0x80 + channel - 1), static_cast<std::uint8_t> (note), 0}};
}

MidiEvent sustainPedal (int sample, bool down)
{
    return {sample, {0xb0, 64, static_cast<std::uint8_t> (down ? 127 : 0)}};
}

MidiEvent pitchWheel (int sample, int value)
{
    return {sample, {0xe0, static_cast<std::uint8_t> (value & 0x7f), static_cast<std::uint8_t> ((value >> 7) & 0x7f)}};
}

struct Scenario
{
    std::string name;
    double sampleRate = 48000.0;
    int length = 9600;
    SolvaneEngineParameters parameters;
    std::vector<MidiEvent> events;
    // A second set of parameters taking over from this sample on (at the next block start).
    int changeAt = -1;
    SolvaneEngineParameters changed;
};

struct StoredDigest
{
    const float* samples; // left, right of every 97th sample
    size_t count;
    double energy[2];
};

struct Digest
{
    std::vector<float> samples;
    double energy[2]{};
};

Digest render (const Scenario& scenario, VoiceInstructionSet instructionSet)
{
    juce::ScopedNoDenormals noDenormals;
    SolvaneEngine engine;
    if (!engine.setVoiceInstructionSet (instructionSet))
        ADD_FAILURE() << "instruction set not available";
    engine.prepare (scenario.sampleRate, maxBlockSize, 2);
    engine.setRandomSeed (1);
    juce::AudioBuffer<float> buffer (2, maxBlockSize);

    Digest digest;
    size_t nextEvent = 0;
    int blockIndex = 0;
    for (int start = 0; start < scenario.length; ++blockIndex)
    {
        const auto length = std::min (blockPattern[blockIndex % 4], scenario.length - start);
        juce::MidiBuffer midi;
        while (nextEvent < scenario.events.size() && scenario.events[nextEvent].sample < start + length)
        {
            const auto& event = scenario.events[nextEvent++];
            midi.addEvent (event.bytes, 3, event.sample - start);
        }

        buffer.setSize (2, length, false, false, true);
        const auto changed = scenario.changeAt >= 0 && start >= scenario.changeAt;
        engine.process (buffer, midi, changed ? scenario.changed : scenario.parameters);

        for (int i = 0; i < length; ++i)
        {
            const float out[2]{buffer.getSample (0, i), buffer.getSample (1, i)};
            for (int ch = 0; ch < 2; ++ch)
                digest.energy[ch] += static_cast<double> (out[ch]) * static_cast<double> (out[ch]);
            if ((start + i) % digestStride == 0)
                digest.samples.insert (digest.samples.end(), {out[0], out[1]});
        }
        start += length;
    }
    return digest;
}

// The paths the heaviest sound leaves out: sub-octave, pan motion, tremolo with a shaped
// pulse, swell, curved envelopes, strike transient weights, split routing.
SolvaneEngineParameters movingSound()
{
    auto p = heaviestSound();
    p.mainField = 1.0f;
    p.mainGesture = 0.5f;
    p.ensembleOctaveDistribution = -0.6f;
    p.ensembleResonanceVariation = 0.8f;
    p.ensembleSeatRandomness = 0.6f;
    p.gestureSwellDepth = 0.7f;
    p.gesturePulseShape = 0.1f;
    p.gestureHumanize = 0.5f;
    p.envAmpCurve = 0.3f;
    p.envAmpDecay = 0.4f;
    p.envAmpSustain = 0.7f;
    p.envGestureAmount = 0.8f;
    p.envBodyAmount = -0.7f;
    p.envSpectralAmount = 0.9f;
    p.envGestureAttack = 0.2f;
    p.envSpectralDecay = 0.3f;
    p.envSpectralSustain = 0.4f;
    p.filterRouting = 2;
    p.filter1Model = 1;
    p.filter2Model = 2;
    p.filter1Resonance = 0.9f;
    p.filter2Resonance = 0.8f;
    p.filter1Drive = 0.8f;
    p.filter1EnvAmount = 0.7f;
    p.filterEnvCurve = 0.8f;
    p.filterLowFocus = 0.8f;
    p.filterAirDamping = 0.5f;
    return p;
}

std::vector<Scenario> scenarios()
{
    std::vector<Scenario> list;

    {
        Scenario s{"DefaultChord"};
        s.parameters = defaultSound();
        for (int i = 0; i < 8; ++i)
            s.events.push_back (noteOn (0, 36 + i * 7 % 48, 102));
        list.push_back (s);
    }
    {
        Scenario s{"HeaviestFullMode"};
        s.parameters = heaviestSound();
        for (int i = 0; i < 24; ++i)
            s.events.push_back (noteOn (0, 36 + i * 7 % 48, 102));
        list.push_back (s);
    }
    {
        Scenario s{"MovingSound"};
        s.sampleRate = 44100.0;
        s.length = 12000;
        s.parameters = movingSound();
        for (int i = 0; i < 6; ++i)
            s.events.push_back (noteOn (150 * i, 45 + 5 * i, 60 + 10 * i));
        s.events.push_back (noteOff (6000, 45));
        s.events.push_back (noteOff (6001, 55));
        list.push_back (s);
    }
    {
        // Pedal-held notes released together: the tail thins its players and ends.
        Scenario s{"ReleaseTail"};
        s.length = 24000;
        s.parameters = defaultSound();
        s.parameters.performanceMode = 0;
        s.parameters.mainDensity = 1.0f;
        s.parameters.mainRelease = 0.08f;
        s.parameters.mainGesture = 5.0f / 6.0f;
        s.parameters.filter1Enabled = true;
        s.events = {noteOn (0, 48),
                    noteOn (0, 52),
                    noteOn (10, 55),
                    noteOn (20, 60),
                    sustainPedal (2000, true),
                    noteOff (3000, 48),
                    noteOff (3000, 52),
                    noteOff (3100, 55),
                    sustainPedal (4000, false),
                    noteOff (9000, 60)};
        list.push_back (s);
    }
    {
        // More notes than the mode's twelve voices, while the wheel moves mid-block.
        Scenario s{"PitchBendAndSteal"};
        s.parameters = defaultSound();
        s.parameters.performanceMode = 3;
        s.parameters.mainGesture = 1.0f;
        s.parameters.filter2Enabled = true;
        s.parameters.filter2Drive = 0.6f;
        for (int i = 0; i < 15; ++i)
            s.events.push_back (noteOn (37 + 300 * i, 40 + 3 * i, 50 + 5 * i));
        s.events.push_back (pitchWheel (800, 12000));
        s.events.push_back (pitchWheel (2711, 2000));
        s.events.push_back (pitchWheel (6000, 8192));
        std::sort (s.events.begin(), s.events.end(), [] (const MidiEvent& a, const MidiEvent& b) { return a.sample < b.sample; });
        list.push_back (s);
    }

    // Every model in every mode, with routings, slopes, drives and enable fades varied across
    // them; halfway through the second filter fades out or the first one changes shape.
    for (int model = 0; model < 3; ++model)
    {
        for (int mode = 0; mode < 4; ++mode)
        {
            Scenario s{"Filter_Model" + std::to_string (model) + "_Mode" + std::to_string (mode)};
            s.length = 4800;
            auto& p = s.parameters;
            p = defaultSound();
            p.filter1Enabled = true;
            p.filter2Enabled = true;
            p.filter1Model = model;
            p.filter1Mode = mode;
            p.filter2Model = (model + 1) % 3;
            p.filter2Mode = (mode + 1) % 4;
            p.filterRouting = (model + mode) % 3;
            p.filter1Slope = mode % 2;
            p.filter2Slope = (model + mode + 1) % 2;
            p.filter1Cutoff = 700.0f + 900.0f * static_cast<float> (mode);
            p.filter2Cutoff = 3000.0f - 500.0f * static_cast<float> (model);
            p.filter1Resonance = 0.3f + 0.2f * static_cast<float> (mode);
            p.filter2Resonance = 0.9f - 0.2f * static_cast<float> (model);
            p.filter1Drive = 0.25f * static_cast<float> (model);
            p.filter2Drive = 0.2f * static_cast<float> (mode);
            p.filter1EnvAmount = 0.6f;
            p.filter2EnvAmount = -0.4f;
            p.filterEnvAttack = 0.02f;
            p.filterEnvDecay = 0.05f;
            p.filterEnvSustain = 0.3f;
            p.filterEnvCurve = 0.25f * static_cast<float> (mode);
            p.filterBalance = 0.6f;
            p.filterStereo = 0.4f;
            p.filterMotion = 0.5f;
            p.filterLowFocus = -0.5f + 0.5f * static_cast<float> (model);
            p.filterAirDamping = 0.3f;
            p.filterHarmonicTracking = 0.5f;
            p.filterFormantShift = 3.0f;
            s.events = {noteOn (0, 48), noteOn (0, 55, 70), noteOn (0, 64, 120)};
            s.changeAt = 2400;
            s.changed = p;
            if (mode % 2 == 1)
                s.changed.filter2Enabled = false;
            else
                s.changed.filter1Mode = (mode + 2) % 4;
            list.push_back (s);
        }
    }
    return list;
}

// Digests recorded from the reference build; one entry per scenario, in order.
const StoredDigest& storedDigest (size_t index);
size_t storedDigestCount();

// Each scenario on the baseline and on the AVX2 path. The baseline is the recorded sound bit
// for bit; the AVX2 path may round differently only within 1e-6 of each sample's size (an
// absolute 1e-9 near zero crossings) and of each channel's energy.
class VoiceRegression : public ::testing::TestWithParam<std::tuple<size_t, VoiceInstructionSet>>
{
};

TEST_P (VoiceRegression, MatchesTheRecordedDigest)
{
    const auto [index, instructionSet] = GetParam();
    if (!isVoiceInstructionSetAvailable (instructionSet))
        GTEST_SKIP() << "this processor lacks the instruction set";

    const auto all = scenarios();
    const auto& scenario = all[index];
    const auto digest = render (scenario, instructionSet);
    const auto exact = instructionSet == VoiceInstructionSet::baseline;

    if (std::getenv ("SOLVANE_PRINT_VOICE_DIGEST") != nullptr)
    {
        if (exact)
        {
            std::printf ("// %s\nconstexpr float digest%zu[]{", scenario.name.c_str(), index);
            for (size_t i = 0; i < digest.samples.size(); ++i)
                std::printf ("%s%.9g", i == 0 ? "" : i % 8 == 0 ? ",\n" : ", ", static_cast<double> (digest.samples[i]));
            std::printf ("};\nenergy %.17g, %.17g\n", digest.energy[0], digest.energy[1]);
        }
        GTEST_SKIP();
    }

    ASSERT_LT (index, storedDigestCount());
    const auto& stored = storedDigest (index);
    ASSERT_EQ (digest.samples.size(), stored.count);
    for (size_t i = 0; i < stored.count; ++i)
    {
        const auto expected = stored.samples[i];
        const auto tolerance = exact ? 0.0f : 1.0e-9f + 1.0e-6f * std::abs (expected);
        EXPECT_NEAR (digest.samples[i], expected, tolerance)
            << (i % 2 == 0 ? "left" : "right") << " sample " << (i / 2) * digestStride;
    }
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_NEAR (digest.energy[ch], stored.energy[ch], exact ? 0.0 : 1.0e-6 * stored.energy[ch]) << "channel " << ch;

    // A scenario that rendered silence would pin nothing.
    EXPECT_GT (stored.energy[0] + stored.energy[1], 1.0e-3);
}

TEST (VoiceInstructionSet, EngineStartsOnTheFastestAndTakesOnlyAvailableSets)
{
    SolvaneEngine engine;
    EXPECT_EQ (engine.getVoiceInstructionSet(), fastestVoiceInstructionSet());
    EXPECT_TRUE (isVoiceInstructionSetAvailable (fastestVoiceInstructionSet()));

    EXPECT_TRUE (engine.setVoiceInstructionSet (VoiceInstructionSet::baseline));
    EXPECT_EQ (engine.getVoiceInstructionSet(), VoiceInstructionSet::baseline);

    // A processor without AVX2 keeps the baseline when asked for it.
    const auto avx2 = isVoiceInstructionSetAvailable (VoiceInstructionSet::avx2);
    EXPECT_EQ (engine.setVoiceInstructionSet (VoiceInstructionSet::avx2), avx2);
    EXPECT_EQ (engine.getVoiceInstructionSet(), avx2 ? VoiceInstructionSet::avx2 : VoiceInstructionSet::baseline);
}

std::string scenarioName (const ::testing::TestParamInfo<std::tuple<size_t, VoiceInstructionSet>>& info)
{
    const auto [index, instructionSet] = info.param;
    return scenarios()[index].name + (instructionSet == VoiceInstructionSet::baseline ? "_Baseline" : "_Avx2");
}

INSTANTIATE_TEST_SUITE_P (Scenarios, VoiceRegression,
                          ::testing::Combine (::testing::Range (size_t{0}, scenarios().size()),
                                              ::testing::Values (VoiceInstructionSet::baseline, VoiceInstructionSet::avx2)),
                          scenarioName);

// Digests recorded from the reference build, in scenario order.
// DefaultChord
constexpr float digest0[]{
    -1.85416582e-06f, -4.03132299e-06f, 0.00207217713f, 0.000267016876f, -0.00141878019f, 0.000185009631f, 0.0150292693f,
    0.00663487474f,   -0.0429488085f,   -0.0456503741f, 0.0157279782f,   0.0217659101f,   -0.0393316485f,  -0.039116323f,
    0.00290655252f,   0.0124330064f,    0.0207420215f,  0.00559379952f,  -0.0107398415f,  -0.0249175169f,  -0.0347531885f,
    -0.0540141352f,   0.0352421962f,    0.0421021022f,  -0.0636541322f,  -0.0596229844f,  -0.039718587f,   -0.0370889828f,
    -0.00784118008f,  -0.0231397022f,   0.00691343518f, -0.0285414215f,  -0.0482558645f,  -0.033946082f,   0.0789695531f,
    0.0686893016f,    -0.0602508262f,   -0.0886432752f, -0.15346691f,    -0.148247972f,   0.0358748622f,   0.0476850048f,
    -0.0961904824f,   -0.128152773f,    -0.0184448175f, -0.0324627459f,  0.109003782f,    0.116716795f,    -0.0719495267f,
    -0.151593879f,    -0.150106937f,    -0.140972689f,  0.0826739892f,   0.0975533128f,   -0.156064153f,   -0.0973715931f,
    -0.0939410552f,   -0.154662624f,    0.0165860299f,  0.0126008783f,   0.036115732f,    -0.0373853892f,  -0.105214335f,
    -0.106071696f,    0.126051381f,     0.123111404f,   -0.10708759f,    -0.09672755f,    -0.105019554f,   -0.104914576f,
    -0.064362973f,    -0.069272697f,    0.00131213653f, -0.0267594364f,  -0.0217719395f,  -0.0396409035f,  0.192544371f,
    0.150395855f,     -0.159036621f,    -0.185268551f,  0.0563758686f,   0.0184753314f,   0.0244543478f,   0.068600975f,
    -0.0728828907f,   -0.090880923f,    -0.107438877f,  -0.0888689235f,  0.198003396f,    0.102142237f,    -0.106579989f,
    -0.127488405f,    0.0185345281f,    -0.0149980457f, 0.185349748f,    0.228198916f,    -0.0327443182f,  -0.0774139538f,
    -0.159157336f,    -0.147857457f,    0.112044163f,   0.0857662484f,   -0.0941119045f,  -0.142612219f,   0.0293585099f,
    0.0160893127f,    0.0506731905f,    0.0662949905f,  0.00397060625f,  -0.00717984512f, -0.0958489105f,  -0.120406382f,
    0.0832112879f,    0.119736649f,     -0.0803986639f, -0.0674180314f,  -0.0752928033f,  -0.123993933f,   0.0380815826f,
    0.0226270687f,    -0.170942023f,    -0.19407627f,   -0.0385851786f,  0.0027507334f,   0.0919194594f,   0.122932091f,
    -0.138652161f,    -0.0901628807f,   -0.0834432617f, -0.103407711f,   0.0569628291f,   0.0259994511f,   -0.200380802f,
    -0.21526736f,     0.0267639328f,    0.028638741f,   -0.0863577351f,  -0.0381115153f,  -0.0418747887f,  -0.0347963236f,
    -0.221800894f,    -0.185636878f,    0.129395038f,   0.135322303f,    -0.0945669934f,  -0.0884993374f,  -0.0562833063f,
    -0.0829311013f,   0.031610433f,     0.0273493603f,  -0.170628771f,   -0.198112279f,   -0.0547636822f,  -0.0117812417f,
    0.0801068097f,    0.147006527f,     -0.209467337f,  -0.205539942f,   0.088304773f,    0.0567985848f,   -0.0807772353f,
    -0.101210997f,    0.0211906396f,    0.00155145407f, -0.0967505723f,  -0.110964134f,   0.133864999f,    0.196639538f,
    -0.159372538f,    -0.133335784f,    -0.0697474852f, -0.0966459736f,  0.0443496965f,   0.0575582869f,   0.0119329961f,
    -0.00726910494f,  -0.0919173583f,   -0.102544434f,  0.0639513135f,   0.0412364565f,   -0.130256221f,   -0.107864015f,
    0.0596867427f,    0.0783230439f,    0.0191650353f,  0.0654684231f,   -0.069646962f,   -0.0688898787f,  0.0782132074f,
    0.027482843f,     -0.0632892549f,   -0.077756241f,  -0.0802993029f,  -0.113997974f,   0.0186688099f,   0.0551015176f,
    0.0781607181f,    0.110492103f};
// HeaviestFullMode
constexpr float digest1[]{
    -3.74224473e-05f, -1.63965015e-05f, -0.0025571126f,  -0.0058988845f,  0.00521639735f,   0.00755982799f,  0.0273329522f,
    0.0224502292f,    0.0207924321f,    0.0233982299f,   0.0264916141f,   0.0348024257f,    -0.0712551847f,  -0.0605004206f,
    -0.0527280532f,   -0.0768240616f,   0.0681487098f,   0.0321434438f,   -0.00171095633f,  0.0106075937f,   -0.0267789066f,
    -0.0372839831f,   0.093913056f,     0.0710518286f,   -0.0440902971f,  -0.00593419001f,  -0.0652541891f,  -0.0752643049f,
    0.0821229666f,    0.0465036258f,    -0.0881515965f,  -0.12443614f,    0.107698835f,     0.0715391263f,   0.0771309808f,
    0.0781574696f,    0.123644873f,     0.138956711f,    0.0292278305f,   0.0770921484f,    -0.0516957119f,  -0.0457007363f,
    -0.0795841739f,   -0.147397503f,    0.0403083302f,   0.0434701294f,   0.126730576f,     0.106033258f,    0.033696413f,
    -0.00468916493f,  0.0334684737f,    0.00605554972f,  -0.0667198375f,  0.0194791518f,    -0.110771246f,   -0.0691401139f,
    -0.00382003561f,  -0.0291940235f,   0.0264595561f,   0.001361973f,    -0.0384308994f,   -0.0947689116f,  0.0998384729f,
    0.0134092458f,    0.103791244f,     0.125722513f,    -0.00542144291f, 0.00642005121f,   0.0387754105f,   0.0831368491f,
    -0.0338868424f,   -0.0381195061f,   0.0211847872f,   0.0566716306f,   0.158343479f,     0.10122364f,     -0.11716222f,
    -0.126145646f,    -0.123249494f,    -0.158720881f,   0.134749115f,    0.127133816f,     -0.0533693731f,  -0.00149142125f,
    0.0646233931f,    0.0638450086f,    -0.0260794777f,  0.00618866878f,  0.0705283508f,    -0.00713353278f, -0.123467863f,
    -0.142204791f,    -0.0116937403f,   0.00777874887f,  0.0422649123f,   -0.0174143706f,   0.0187301487f,   0.0261427201f,
    0.103973515f,     0.0890574157f,    0.155088529f,    0.162491307f,    -0.0270871725f,   -0.0956283584f,  0.0561295412f,
    0.0390755124f,    0.0549293496f,    0.0461306162f,   -0.0503783748f,  -0.0767465383f,   -0.0352659076f,  -0.0139960432f,
    0.140235707f,     0.161967248f,     -0.0419029221f,  -0.0901294649f,  -0.11973577f,     -0.11285831f,    0.171716675f,
    0.147600755f,     -0.190494895f,    -0.188749298f,   -0.00971620716f, -0.0677700713f,   0.0631283149f,   0.0466704965f,
    -0.0497574396f,   -0.0117746582f,   -0.0347527638f,  0.00462822942f,  0.106120177f,     0.0957302749f,   -0.172641814f,
    -0.174248964f,    0.115218684f,     0.108622871f,    0.0582408793f,   0.0860358998f,    -0.0344601683f,  -0.105625644f,
    -0.056712307f,    -0.0159239098f,   0.0776729286f,   0.0362113826f,   0.0206911787f,    -0.0014270962f,  -0.0468106829f,
    0.0114314249f,    0.0573309064f,    0.0507115871f,   -0.0917381868f,  -0.0806655362f,   0.0345461257f,   -0.0139810042f,
    -0.0247519054f,   -0.0275628679f,   -0.109567314f,   -0.145524949f,   0.188826337f,     0.120490044f,    0.00908506662f,
    0.0821477473f,    -0.0189860035f,   -0.0165144093f,  0.0288650095f,   0.0615125485f,    0.0195272975f,   0.0157419574f,
    0.0119012706f,    0.0471107736f,    0.0344629176f,   0.00643293886f,  0.0870848671f,    0.0329596661f,   0.0264980495f,
    -0.00390524021f,  0.0735283196f,    0.0732578412f,   0.01822103f,     -0.000369302608f, -0.119443424f,   -0.0782272741f,
    0.136368826f,     0.114853755f,     -0.0852446035f,  -0.118421569f,   0.018056279f,     -0.00933598354f, 0.0972545967f,
    0.0780792981f,    -0.00501704263f,  -0.00127052597f, 0.0257709213f,   -0.0335266776f,   0.0402243398f,   0.0303364359f,
    0.0430408306f,    0.0311583485f};
// MovingSound
constexpr float digest2[]{
    2.27801866e-06f, 1.5101491e-06f,   0.00236351276f,   0.000643686682f, -0.00453257561f,  0.00324813696f,  -0.000578616338f,
    0.00661952607f,  0.0120854732f,    -0.00673565501f,  0.0475506224f,   -0.000107924963f, 0.0348436683f,   0.0840953141f,
    0.00583123742f,  0.00950443279f,   0.076004684f,     0.0324724577f,   0.119158417f,     0.0352084748f,   0.0503466353f,
    0.145483539f,    0.0752157643f,    0.0554435924f,    0.14365086f,     0.0389273912f,    0.0195611641f,   -0.0248733032f,
    0.110807315f,    0.169156864f,     0.0667137355f,    0.1451713f,      -0.0143396026f,   -0.150036976f,   0.163396925f,
    0.0842242166f,   0.037043646f,     0.0357606523f,    0.0778595656f,   0.175266489f,     -0.0663744584f,  -0.101903498f,
    0.0895036459f,   -0.00766933523f,  0.062425267f,     0.136745155f,    -0.0556014217f,   -0.00650454313f, 0.0654004291f,
    0.0304431543f,   -0.0245206337f,   -0.150154144f,    0.116243847f,    0.186482742f,     -0.0137379654f,  0.0430503823f,
    0.047903426f,    0.0314230807f,    0.00377427973f,   -0.0291057844f,  0.0394575447f,    0.0203890838f,   0.113771453f,
    0.20680435f,     -0.0501495861f,   -0.062082462f,    0.116420574f,    0.149367467f,     0.0125969294f,   0.0141287344f,
    0.0579746813f,   0.142541006f,     0.0321186557f,    0.0361323729f,   -0.0433946364f,   -0.0121802976f,  0.0717980787f,
    0.0980657786f,   -0.089010559f,    -0.0368697904f,   0.0438554063f,   0.160909384f,     -0.0666614026f,  -0.132442802f,
    -0.0753232837f,  0.125214964f,     0.0389626175f,    0.0387578681f,   -0.103284046f,    0.049834244f,    -0.0305100624f,
    0.11699526f,     0.00194277894f,   -0.000860345957f, 0.029519802f,    0.0929360613f,    -0.0945802554f,  -0.0631467178f,
    -0.0196259543f,  0.0838945508f,    0.0346967764f,    -0.0995248556f,  -0.161063433f,    -0.137996316f,   0.0767808035f,
    0.139314145f,    0.0400964282f,    0.0334398039f,    -0.0495093465f,  0.044323571f,     0.0114693465f,   -0.0584182516f,
    0.030813938f,    0.136166453f,     -0.0410747379f,   -0.0463588499f,  -0.0332376882f,   0.0366350487f,   0.135170251f,
    0.0684410632f,   -0.000929814181f, -0.0490896702f,   0.0833726525f,   0.109587356f,     0.0926349983f,   -0.034239728f,
    -0.0139025748f,  -0.00567812659f,  -0.0121178115f,   0.0562263988f,   -0.027572576f,    0.033372052f,    0.0148204211f,
    -0.0408938713f,  -0.0213597678f,   0.0355778858f,    0.0922216251f,   0.100717992f,     -0.065705955f,   -0.111283138f,
    -0.00479205092f, 0.00534771848f,   0.05779282f,      0.131680235f,    -0.0231042337f,   -0.0221014507f,  -0.00227401149f,
    0.0733985081f,   -0.0423825122f,   -0.0944261178f,   0.107462212f,    0.167283908f,     -0.102877662f,   -0.0408249609f,
    0.0343646295f,   0.0810150355f,    -0.0460343212f,   -0.0799556226f,  0.0140163824f,    0.0475503542f,   0.0606310926f,
    0.0875028744f,   -0.0540294088f,   -0.0967563093f,   -0.0094682537f,  -0.0263330676f,   -0.0428291038f,  -0.102098368f,
    0.0564980246f,   0.100272596f,     -0.0600204058f,   -0.103164464f,   -0.00354802888f,  -0.049660448f,   0.0469771512f,
    -0.0514339507f,  0.0147060696f,    -0.0448346473f,   0.0212375652f,   0.0225636754f,    -0.0834330544f,  -0.0920175388f,
    0.0128600141f,   0.0419589505f,    -0.0283399615f,   -0.0415744744f,  -0.0652887374f,   0.00333050685f,  -0.0950215459f,
    -0.128734916f,   -0.0408167243f,   -0.058629334f,    0.0210460033f,   0.0328307375f,    -0.084515959f,   -0.0761948898f,
    -0.0977442935f,  -0.0305420328f,   -0.0257153362f,   -0.0174763594f,  -0.0814393982f,   -0.0191928633f,  -0.108055383f,
    -0.01757982f,    0.014179728f,     0.111966409f,     -0.0311043859f,  0.0280861985f,    0.0228610914f,   0.0666995347f,
    0.0138010057f,   0.109576061f,     0.0577693284f,    0.0476750582f,   -0.0666363984f,   -0.00648873812f, 0.103468895f,
    0.0773758739f,   0.130628884f,     0.0976920724f,    -0.101378456f,   0.0564240217f,    0.120383143f,    0.163260043f,
    0.0346110798f,   -0.020873189f,    0.0291108955f,    -0.0789173767f,  -0.000749983883f, 0.139050558f,    0.0310436953f,
    0.00510413013f,  0.0474821702f,    -0.0829414874f,   0.0398994721f,   0.0600667f,       0.0280611459f,   0.080100514f,
    -0.114412561f,   -0.0156598315f,   0.0470502079f,    0.0269739423f,   0.105034918f,     0.126147673f,    -0.136954367f,
    -0.13727583f,    0.00202789716f,   0.0512565747f};
// ReleaseTail
constexpr float digest3[]{
    -0.000111992282f, -0.000332333875f, -0.00938825775f,  -0.0845182091f,   0.137714356f,     0.225551203f,     -0.0635087639f,
    -0.158730716f,    -0.00792059582f,  0.0227493215f,    0.136998057f,     0.127765343f,     -0.0797026008f,   -0.07811784f,
    -0.0229145959f,   0.00157117122f,   -0.0548269264f,   -0.0816092193f,   0.100228481f,     0.124310724f,     -0.0138165057f,
    0.0110575669f,    -0.049044922f,    -0.05644105f,     0.00688709645f,   0.0132687427f,    -0.0220454708f,   -0.0138545074f,
    0.0468831547f,    0.0609016046f,    0.0424057432f,    0.0229538698f,    -0.00150725129f,  -0.0349509865f,   0.0576443076f,
    0.131550834f,     -0.0449883342f,   -0.108865134f,    0.0167652387f,    0.0351423956f,    0.160818726f,     0.126114383f,
    -0.0220035017f,   -0.00764340721f,  -0.0515499599f,   -0.00856583379f,  -0.0427000709f,   -0.0570422858f,   0.138898626f,
    0.131292418f,     -0.0200189818f,   0.0161371883f,    -0.0116147641f,   -0.0230089799f,   -0.0591560118f,   -0.032105986f,
    0.0114067839f,    0.0136303725f,    0.0156496894f,    0.0377513804f,    0.0266294535f,    -0.00397314504f,  -0.0380499065f,
    -0.0362586789f,   0.0766697749f,    0.120128289f,     -0.0539883152f,   -0.101609044f,    0.0326429978f,    0.0397445522f,
    0.130610183f,     0.108306162f,     0.0152136274f,    0.0134724183f,    -0.00472788094f,  0.0178731997f,    0.0315623693f,
    -0.00156310201f,  0.13599363f,      0.116712362f,     0.0124394158f,    0.0574884377f,    6.00558633e-05f,  -0.0112876464f,
    -0.0254571773f,   -0.0218244307f,   0.0724051446f,    0.0630484819f,    -0.0180589985f,   -0.00424753362f,  -0.00640740572f,
    -0.0169966705f,   -0.0428735577f,   -0.0302212294f,   0.00537541322f,   -0.00217611971f,  -0.0411449634f,   -0.041624222f,
    0.00957006402f,   -0.00196919893f,  -0.0392493457f,   -0.0410702229f,   0.0261018276f,    0.0180565733f,    -0.0293412749f,
    -0.0319199301f,   0.0341590904f,    0.0242967624f,    0.0291858073f,    0.0261435341f,    0.017490074f,     0.00319765578f,
    0.050947018f,     0.048636131f,     0.00360807683f,   -0.005163603f,    0.0520771593f,    0.0485852435f,    -0.00483545242f,
    0.000518790679f,  0.0348863229f,    0.023326315f,     -0.0218194854f,   -0.00369757181f,  -0.0023979086f,   -0.0205731206f,
    -0.0424551368f,   -0.0293344539f,   -0.00924164709f,  -0.0247600488f,   -0.0535321571f,   -0.0492544211f,   0.00924381334f,
    -0.00509067671f,  -0.0548796877f,   -0.0504090041f,   0.0290737934f,    0.013687483f,     -0.0459088869f,   -0.0292441659f,
    0.0299741477f,    0.00748151867f,   0.000338912418f,  0.0270751808f,    0.0264959112f,    0.00179121154f,   0.0446910262f,
    0.0509938002f,    0.0248539448f,    0.0109922597f,    0.0513635091f,    0.0491089821f,    0.0218804646f,    0.0242558997f,
    0.0390528105f,    0.0211272873f,    -0.00238014502f,  0.011899963f,     0.0101982933f,    -0.0178031847f,   -0.040907342f,
    -0.0244966503f,   0.000255619845f,  -0.0229671784f,   -0.0587724224f,   -0.0467037149f,   0.0116280066f,    -0.0101775741f,
    -0.0619063862f,   -0.0463180803f,   0.0221064091f,    -0.00556545099f,  -0.0573062003f,   -0.0247227475f,   0.0253913999f,
    -0.00936613698f,  -0.0341085494f,   0.0158557594f,    0.0329205431f,    0.00138549402f,   0.00603720127f,   0.0357652009f,
    0.0413675532f,    0.0261671077f,    0.0245966166f,    0.029215863f,     0.0396863148f,    0.0365559869f,    0.0162581019f,
    0.00395470997f,   0.0121509358f,    0.0160014648f,    0.00393661298f,   -0.00604509143f,  -0.00616820995f,  0.000782926276f,
    0.00078836811f,   -0.00395612f,     -0.008572625f,    -0.00238625659f,  -0.000444758625f, -0.0019234356f,   -0.00597389461f,
    -0.00241669663f,  -0.00110352749f,  -0.00100247783f,  -0.00374980038f,  -0.00154083723f,  -0.000967520231f, 0.000156677925f,
    -0.00259513361f,  -0.000944049447f, -0.00107105158f,  0.000308911811f,  -0.00176608621f,  -0.000314283301f, -0.00132419646f,
    1.75645164e-05f,  -0.00135062577f,  -3.40837505e-05f, -0.00132325548f,  -8.33277809e-05f, -0.00124662346f,  -4.0227842e-05f,
    -0.00122700771f,  -7.41903859e-05f, -0.00113439688f,  -2.24320702e-05f, -0.00113930309f,  -6.94561531e-05f, -0.00105001952f,
    -2.01572748e-05f, -0.00105549721f,  -6.4125612e-05f,  -0.000982637051f, -2.83173795e-05f, -0.000974531227f, -5.58790853e-05f,
    -0.000919303857f, -3.49859874e-05f, -0.000900335668f, -4.90690218e-05f, -0.000856676197f, -3.72261129e-05f, -0.000832638296f,
    -4.38147836e-05f, -0.000796216133f, -3.68748952e-05f, -0.00077061652f,  -3.96553696e-05f, -0.000738854054f, -3.52124152e-05f,
    -0.00071331748f,  -3.59745391e-05f, -0.000685509993f, -3.34827018e-05f, -0.000659888959f, -3.22312808e-05f, -0.000635225675f,
    -3.10266441e-05f, -0.000611484167f, -2.98670238e-05f, -0.000588630093f, -2.87507391e-05f, -0.000566630217f, -2.76761821e-05f,
    -0.000545452582f, -2.66417792e-05f, -0.000525065523f, -2.5646048e-05f,  -0.000505441334f, -2.46875097e-05f, -0.000486550416f,
    -2.37648183e-05f, -0.000468365644f, -2.28766112e-05f, -0.000450860447f, -2.20215952e-05f, -0.000434009446f, -2.11985425e-05f,
    -0.000417788426f, -2.04062508e-05f, -0.000402173639f, -1.96435703e-05f, -0.000387142558f, -1.89093953e-05f, -0.00037267321f,
    -1.82026579e-05f, -0.000358744612f, -1.7522334e-05f,  -0.000345336623f, -1.68674414e-05f, -0.000332429743f, -1.62370306e-05f,
    -0.00032000526f,  -1.56301758e-05f, -0.00030804507f,  -1.5046e-05f,     -0.000296531973f, -1.44836522e-05f, -0.000285449147f,
    -1.39423282e-05f, -0.000274780556f, -1.34212387e-05f, -0.000264510571f, -1.29196233e-05f, -0.000254624494f, -1.24367552e-05f,
    -0.000245107978f, -1.19719325e-05f, -0.000235947067f, -1.15244811e-05f, -0.000227128636f, -1.10937572e-05f, -0.000218639791f,
    -1.06791304e-05f, -0.000210468148f, -1.0279995e-05f,  -0.000202601906f, -9.89578166e-06f, -0.00019502973f,  -9.52592745e-06f,
    -0.000187740545f, -9.16989666e-06f, -0.000180723757f, -8.8271745e-06f,  -0.000173969165f, -8.49725984e-06f, -0.000167467108f,
    -8.17968248e-06f, -0.000161208023f, -7.87396766e-06f, -0.00015518289f,  -7.57967928e-06f, -0.000149382933f, -7.2963885e-06f,
    -0.000143799756f, -7.02368743e-06f, -0.000138425254f, -6.76117588e-06f, -0.000133251669f, -6.50847869e-06f, -0.000128271407f,
    -6.26522433e-06f, -0.000123477279f, -6.03106491e-06f, -0.000118862343f, -5.80565438e-06f, -0.000114419898f, -5.58866896e-06f,
    -0.000110143461f, -5.37979213e-06f, -0.000106026862f, -5.17872331e-06f, -0.000102064114f, -4.98516965e-06f, -9.8249453e-05f,
    -4.79884875e-06f, -9.45774009e-05f, -4.61949276e-06f, -9.10425952e-05f, -4.44683928e-06f, -8.7639899e-05f,  -4.28063913e-06f,
    -8.43643575e-05f, -4.12064537e-06f, -8.12112557e-05f, -3.96663609e-06f, -7.81759954e-05f, -3.81838345e-06f, -7.52541819e-05f,
    -3.67567168e-06f, -7.24415659e-05f, -3.5382941e-06f,  -6.97340729e-05f, -3.40605129e-06f, -6.71277667e-05f, -3.27875091e-06f,
    -6.46189292e-05f, -3.15620764e-06f, -6.22038133e-05f, -3.03824231e-06f, -5.9878952e-05f,  -2.92468826e-06f, -5.76409875e-05f,
    -2.81537837e-06f, -5.54866638e-05f, -2.71015438e-06f, -5.34128667e-05f, -2.60886327e-06f, -5.14165658e-05f, -2.51135612e-06f,
    -4.94948872e-05f, -2.4174949e-06f,  -4.76450223e-05f, -2.32714137e-06f, -4.58643117e-05f, -2.24016458e-06f, -4.41501397e-05f,
    -2.15643854e-06f, -4.25000289e-05f, -2.07584185e-06f, -4.09116001e-05f, -1.99825672e-06f, -3.93825394e-05f, -1.92357197e-06f,
    -3.79106241e-05f, -1.85167869e-06f, -3.64937223e-05f, -1.7824724e-06f,  -3.51297786e-05f, -1.71585259e-06f, -3.38168065e-05f,
    -1.65172276e-06f, -3.25529109e-05f, -1.58998967e-06f, -3.13362507e-05f, -1.53056419e-06f, -3.01650562e-05f, -1.47335959e-06f,
    -2.90376429e-05f, -1.41829321e-06f, -2.79523665e-05f, -1.36528388e-06f, -2.690765e-05f,   -1.31425656e-06f, -2.59019798e-05f,
    -1.26513658e-06f, -2.49338937e-05f, -1.21785229e-06f, -2.40019945e-05f, -1.17233549e-06f, -2.31049253e-05f, -1.12851956e-06f,
    -2.22413855e-05f, -1.08634117e-06f, -2.14101165e-05f, -1.04573951e-06f, -2.06099176e-05f, -1.00665522e-06f, -1.98396247e-05f,
    -9.69031703e-07f, -1.90981209e-05f, -9.32814146e-07f, -1.83843295e-05f, -8.97950144e-07f, -1.76972226e-05f, -8.64389449e-07f,
    -1.70357889e-05f, -8.32083117e-07f, -1.63990644e-05f, -8.00984196e-07f, -1.57861541e-05f, -7.71047894e-07f, -1.51961494e-05f,
    -7.42229872e-07f, -1.46281964e-05f, -7.14489147e-07f, -1.40814673e-05f, -6.87785246e-07f, -1.35551682e-05f, -6.62079572e-07f,
    -1.3048545e-05f,  -6.37334438e-07f, -1.25608585e-05f, -6.13514089e-07f, -1.20913919e-05f, -5.90583966e-07f, -1.16394776e-05f,
    -5.68511041e-07f, -1.12044527e-05f, -5.47263028e-07f, -1.07856904e-05f, -5.26809117e-07f, -1.03825778e-05f, -5.07120092e-07f,
    -9.99453096e-06f, -4.88166506e-07f, -9.6209842e-06f,  -4.69921304e-07f, -9.26140183e-06f, -4.52358023e-07f, -8.91525815e-06f,
    -4.35451113e-07f, -8.58205112e-06f, -4.19176189e-07f, -8.26129781e-06f, -4.03509517e-07f, -7.95253345e-06f, -3.88428276e-07f,
    -7.65530785e-06f, -3.73910666e-07f, -7.36919264e-06f, -3.5993574e-07f,  -7.09377036e-06f, -3.46483148e-07f};
// PitchBendAndSteal
constexpr float digest4[]{0.0f,
                          0.0f,
                          -0.000488979567f,
                          -0.000411369256f,
                          0.00325653236f,
                          0.00272354414f,
                          -0.00247145561f,
                          -0.00344449491f,
                          -0.00203893194f,
                          -0.00244053663f,
                          0.00758544356f,
                          0.00976073556f,
                          -0.0123666767f,
                          -0.0100899246f,
                          -0.00949989352f,
                          -0.0100306692f,
                          0.0301976372f,
                          0.0265153125f,
                          -0.00247923192f,
                          -0.00574003113f,
                          -0.0226151329f,
                          -0.0199621245f,
                          0.028229123f,
                          0.0315669775f,
                          -0.0247677863f,
                          -0.0279082134f,
                          0.00198265375f,
                          0.000268544565f,
                          0.08809416f,
                          0.0887332261f,
                          -0.0842015892f,
                          -0.0808040872f,
                          0.0512570292f,
                          0.0440719537f,
                          -0.0667709932f,
                          -0.0671153069f,
                          0.0335100703f,
                          0.0453792065f,
                          0.0771558061f,
                          0.0852252394f,
                          -0.0515760928f,
                          -0.0678311437f,
                          -0.0413363725f,
                          -0.0522178225f,
                          0.100336656f,
                          0.104962893f,
                          -0.0647368059f,
                          -0.0443264656f,
                          -0.013322711f,
                          0.0133890808f,
                          0.00601277687f,
                          -0.00385742029f,
                          -0.0166637562f,
                          -0.030808663f,
                          -0.10097976f,
                          -0.0990228951f,
                          0.199126825f,
                          0.198937431f,
                          -0.0830119103f,
                          -0.0651647002f,
                          -0.156252727f,
                          -0.150298238f,
                          0.110363215f,
                          0.111916527f,
                          -0.0143329976f,
                          -0.0256698206f,
                          0.0814274102f,
                          0.0675871447f,
                          -0.0512439422f,
                          -0.0377389975f,
                          0.0110159181f,
                          0.020784108f,
                          -0.138428971f,
                          -0.12967366f,
                          0.215144441f,
                          0.218681902f,
                          -0.0500799753f,
                          -0.0663202778f,
                          -0.0764497221f,
                          -0.0796378255f,
                          0.100431629f,
                          0.120337754f,
                          0.0901240259f,
                          0.09149836f,
                          -0.119685419f,
                          -0.108364783f,
                          -0.0705894306f,
                          -0.0583322234f,
                          0.16072692f,
                          0.150155514f,
                          0.0985673815f,
                          0.104116611f,
                          -0.0769825876f,
                          -0.0943058133f,
                          0.150006279f,
                          0.160884008f,
                          -0.117685929f,
                          -0.105361946f,
                          0.0783750191f,
                          0.0666567832f,
                          -0.0737493932f,
                          -0.0756645352f,
                          0.28120032f,
                          0.270663649f,
                          -0.0125814239f,
                          -0.00713305222f,
                          -0.118809111f,
                          -0.123448096f,
                          0.021639958f,
                          -0.000341124512f,
                          0.0338885747f,
                          0.02872926f,
                          -0.0363253951f,
                          -0.0417105705f,
                          -0.161576301f,
                          -0.161980078f,
                          0.0223334841f,
                          -0.00580932153f,
                          0.08529374f,
                          0.0896189362f,
                          0.00511904713f,
                          0.00854387041f,
                          -0.0246471521f,
                          -0.0369347408f,
                          -0.288892478f,
                          -0.278769433f,
                          0.128957123f,
                          0.128321126f,
                          0.109261997f,
                          0.109184466f,
                          -0.266470432f,
                          -0.243446276f,
                          -0.001966279f,
                          0.000895214034f,
                          0.0606992394f,
                          0.0716872513f,
                          -0.0518122278f,
                          -0.0533869378f,
                          -0.0144477021f,
                          -0.0333757959f,
                          0.237103194f,
                          0.22389251f,
                          0.0160024241f,
                          0.00425027777f,
                          0.0746450126f,
                          0.106852017f,
                          0.180787489f,
                          0.189132601f,
                          -0.206125289f,
                          -0.199763179f,
                          0.100266956f,
                          0.0974680334f,
                          0.0254982226f,
                          0.00199831626f,
                          -0.0509104393f,
                          -0.0390247218f,
                          0.103688486f,
                          0.0918482691f,
                          -0.012198233f,
                          -0.0337237865f,
                          -0.179078549f,
                          -0.161354855f,
                          -0.00346209086f,
                          0.0183758345f,
                          0.16435574f,
                          0.172029495f,
                          -0.356730253f,
                          -0.34501186f,
                          0.0105114672f,
                          0.0171594582f,
                          0.247619405f,
                          0.237370804f,
                          0.0897116214f,
                          0.0982443467f,
                          -0.012385983f,
                          -0.00904026069f,
                          0.102298938f,
                          0.0971239805f,
                          0.0367194228f,
                          0.0524441712f,
                          -0.109701827f,
                          -0.0911844f,
                          0.136978686f,
                          0.145910189f,
                          -0.180555001f,
                          -0.173398942f,
                          -0.0789565742f,
                          -0.0822678581f,
                          0.10328576f,
                          0.0893640742f,
                          0.0263719764f,
                          0.0546775535f,
                          -0.152983785f,
                          -0.143575847f,
                          0.0429638289f,
                          0.037044201f,
                          -0.247158289f,
                          -0.237496465f};
// Filter_Model0_Mode0
constexpr float digest5[]{
    9.9880881e-06f,   1.33550848e-05f, -0.00066468399f,  -7.59368195e-05f, -0.00595185906f,  -0.00717065716f,  0.000683696882f,
    0.00138793443f,   -0.00146017596f, -0.000438282528f, -0.000497387315f, -0.00406740233f,  -0.000141902652f, 0.00232302048f,
    -0.0149519788f,   -0.0147890197f,  0.00319906254f,   0.00354535761f,   0.0102696326f,    0.00780594908f,   -0.0161085166f,
    -0.0169331152f,   -0.00177256879f, 0.00048902561f,   0.00711612776f,   0.00743208034f,   -0.00703229848f,  -0.00158457656f,
    -0.00956804026f,  -0.0151739744f,  0.00645665964f,   0.00956078991f,   -0.000711776258f, 0.00455116434f,   -0.0168129709f,
    -0.0231340677f,   0.00712522911f,  0.00679065101f,   -0.00822609849f,  -0.00138852547f,  -0.00423850818f,  -0.0149971331f,
    0.00732967164f,   0.00912492163f,  -0.02573427f,     -0.0304260496f,   0.0112927184f,    0.00971994363f,   0.0248823687f,
    0.0209206324f,    -0.0438191853f,  -0.042521663f,    -0.00106844073f,  -0.00144128734f,  0.0314486213f,    0.0236315522f,
    0.00398117164f,   0.00537708914f,  -0.0507698581f,   -0.0652960762f,   0.00753079448f,   0.00137468462f,   0.00483578444f,
    0.0163796134f,    0.000215534325f, -0.0149035379f,   0.0140994526f,    0.011770648f,     -0.00746579096f,  0.000881593907f,
    -0.00401630066f,  -0.0155610684f,  0.00885137729f,   0.0117344754f,    -0.0093505932f,   -0.0128439581f,   0.00541407149f,
    0.00739632547f,   0.00555024529f,  0.00718474761f,   -0.00544634974f,  -0.00916211028f,  0.0063050054f,    0.00472681411f,
    0.000511901453f,  0.00200194609f,  0.000967206201f,  0.00199107919f,   0.00284060813f,   0.0011610142f,    -0.00235495623f,
    -0.00187389238f,  0.00336200558f,  0.00426130975f,   0.00731652603f,   0.00361104752f,   -0.0020060949f,   -0.00459944597f,
    -0.000874651305f, 0.00190108118f};
// Filter_Model0_Mode1
constexpr float digest6[]{
    9.98867108e-06f,  1.33546455e-05f,  -0.000639649341f, -8.71261509e-05f, -0.00484621385f,  -0.00602804124f,  0.000354739808f,
    0.000868871575f,  -0.00135247072f,  -0.000441742013f, -0.000217102555f, -0.00229234179f,  -0.000166502636f, 0.00109859859f,
    -0.00712830527f,  -0.00716811232f,  0.00131991436f,   0.00138819695f,   0.00341708958f,   0.00256421859f,   -0.0051815249f,
    -0.0051435614f,   -0.000696654723f, -0.000752690074f, 0.00235652737f,   0.00116708688f,   -0.00227157935f,  -0.000740758609f,
    -0.00221668929f,  -0.00315954047f,  0.00175489741f,   0.00117342139f,   -0.000818721775f, 0.00064739841f,   -0.00175635226f,
    -0.00296951248f,  0.00174956385f,   -0.00107475382f,  -0.00140782911f,  -0.000294693775f, -0.000360846432f, -0.00211350527f,
    0.0019529151f,    0.000846291776f,  -0.00526124379f,  -0.00516947545f,  0.00335049187f,   -0.000295583013f, 0.00580676133f,
    0.00475792494f,   -0.00701228529f,  -0.00905582774f,  0.00142480957f,   -0.000459871982f, 0.00456232019f,   0.00540399691f,
    0.00153800892f,   -0.00467943028f,  -0.00256181136f,  -0.00372989965f,  0.00204761396f,   0.00337411999f,   0.00118859776f,
    0.000442614837f,  -5.58022148e-05f, -0.00191800867f,  0.00180610479f,   0.000928919937f,  -0.000848211639f, -0.000383845647f,
    0.000210616636f,  -0.00107895362f,  0.00156584894f,   0.00201131986f,   -0.00266286894f,  -0.00407105498f,  0.000534978462f,
    0.00362531864f,   0.00241926732f,   0.0027299847f,    -0.00198638672f,  -0.00314388284f,  0.00264211395f,   0.0016214269f,
    0.000263811467f,  0.000579395739f,  -0.00197501061f,  -0.00056048407f,  0.000691645721f,  3.72071299e-05f,  -0.000438521762f,
    -0.000711749715f, 0.00127418013f,   0.00133340526f,   0.00279373792f,   0.000950309215f,  -0.00222025835f,  -0.00362142874f,
    -0.00107312761f,  0.000339983613f};
// Filter_Model0_Mode2
constexpr float digest7[]{
    9.99044914e-06f, 1.33546719e-05f,  -0.000658617646f, -6.71697344e-05f, -0.00591886323f,  -0.00714619877f, 0.00091967918f,
    0.00167539739f,  -0.00102188601f,  -1.27372496e-05f, -0.000977247022f, -0.00449172221f,  0.000837870582f, 0.00340945832f,
    -0.0153042125f,  -0.0160370525f,   0.00324344658f,   0.0035290902f,    0.0143507915f,    0.0117556192f,   -0.0196069833f,
    -0.0200928934f,  -0.00266599655f,  -7.8390869e-05f,  0.00929600839f,   0.00780998776f,   -0.00446783332f, -0.00356754754f,
    -0.0130753508f,  -0.0136204455f,   0.0104320543f,    0.0127418013f,    0.00128218066f,   0.00230919593f,  -0.0300427489f,
    -0.0265726671f,  0.0123962872f,    0.0104566123f,    -0.00267487927f,  -0.000291251694f, -0.0124821551f,  -0.0124173891f,
    0.00999763608f,  0.00937358476f,   -0.0396020859f,   -0.0406359136f,   0.012397795f,     0.00732959528f,  0.0370806903f,
    0.029379433f,    -0.0571328215f,   -0.0450531691f,   -0.000517300155f, -0.00323540531f,  0.0451919548f,   0.0182868298f,
    0.00847021397f,  -0.000437910378f, -0.0618512779f,   -0.0767371058f,   0.0205010362f,    0.0161610767f,   0.00842585973f,
    0.0244386867f,   -0.00133393856f,  -0.0460664853f,   0.0492309332f,    0.0445004851f,    -0.0305824839f,  0.00536167575f,
    -0.0265185144f,  -0.0540082492f,   0.0487772785f,    0.0611972883f,    -0.0721066967f,   -0.0991677418f,  0.0384806953f,
    0.0424663797f,   0.0884106979f,    0.0992911384f,    -0.138978034f,    -0.133097887f,    -0.0187254827f,  -0.026613092f,
    0.0931249335f,   0.0726065487f,    0.0347562544f,    0.0383630544f,    -0.0782308728f,   -0.0719975531f,  0.0449339561f,
    0.0443868078f,   0.0182810165f,    0.0354878269f,    -0.0137906624f,   -0.0412455238f,   0.0497633666f,   0.0389803685f,
    0.0134971598f,   0.04038563f};
// Filter_Model0_Mode3
constexpr float digest8[]{
    9.99038639e-06f, 1.33554704e-05f,  -0.000680345343f, -5.08784069e-05f, -0.0072073834f,   -0.00839496218f, 0.00134441233f,
    0.00226355833f,  -0.000835713232f, 0.000161845281f,  -0.00094966247f,  -0.00626515551f,  0.00115426513f,  0.00479627633f,
    -0.0243083257f,  -0.0245461743f,   0.00553046959f,   0.00601003133f,   0.0236232225f,    0.0195727516f,   -0.0327888653f,
    -0.0357947201f,  -0.00104738167f,  0.00487342151f,   0.0141194863f,    0.0142228324f,    -0.00704136537f, -0.00914784893f,
    -0.0227102842f,  -0.0298268441f,   0.0212170258f,    0.0210492052f,    0.0065410994f,    0.00249958131f,  -0.0648385361f,
    -0.0659749806f,  0.0265231058f,    0.0188352223f,    0.00013505471f,   -0.000452460168f, -0.0200970434f,  -0.0330179967f,
    0.0235264525f,   0.0246288162f,    -0.0627384111f,   -0.0933221206f,   0.027874995f,     0.00997160748f,  0.0673038736f,
    0.0707404464f,   -0.0906713083f,   -0.102198698f,    0.000350933289f,  -0.0138359051f,   0.0853553787f,   0.0426760986f,
    0.0287122559f,   -0.00427047722f,  -0.0688894838f,   -0.0672697276f,   0.0421232618f,    0.0460109748f,   0.0173860174f,
    0.0155054592f,   0.0015563108f,    -0.0554950237f,   0.0495755561f,    0.0393121205f,    -0.0290775802f,  0.00649528531f,
    -0.0279718246f,  -0.0458146147f,   0.0430038348f,    0.0525017716f,    -0.0688975081f,   -0.0953435078f,  0.0348568745f,
    0.041115161f,    0.0872351378f,    0.0914121941f,    -0.132888511f,    -0.126351967f,    -0.0117510529f,  -0.0185552854f,
    0.086521402f,    0.0700124577f,    0.0361788645f,    0.0391596369f,    -0.0728343502f,   -0.0715797171f,  0.0343559049f,
    0.0361922123f,   0.0157355741f,    0.0369781069f,    -0.00779479276f,  -0.0352974497f,   0.0410799459f,   0.0362005234f,
    0.00927147642f,  0.0396927595f};
// Filter_Model1_Mode0
constexpr float digest9[]{
    9.9908284e-06f,  1.33593467e-05f,  -0.000635613222f, -3.62560932e-05f, -0.00605816813f, -0.00725951651f, 0.000751151703f,
    0.00146212534f,  -0.000884489855f, 0.0001411673f,    -0.000165940917f, -0.00374555937f, 6.34864482e-05f, 0.00261268741f,
    -0.0159268305f,  -0.0161093306f,   0.00412786426f,   0.00460155262f,   0.0127579411f,   0.00947443303f,  -0.0181598254f,
    -0.0202736072f,  -0.00217670086f,  0.00274880952f,   0.00612646621f,   0.00366611732f,  -0.00694700191f, -0.00604021735f,
    -0.0115026999f,  -0.0156385396f,   0.00791297294f,   0.010955208f,     0.000996240531f, 0.00397403119f,  -0.0276056454f,
    -0.0302553605f,  0.0064876196f,    0.00574752828f,   -0.00422037113f,  0.000795519038f, -0.00525968894f, -0.00892176945f,
    0.00471384637f,  0.00701945135f,   -0.0342593454f,   -0.0422973745f,   0.0115975533f,   0.0119770318f,   0.0270196106f,
    0.0273927506f,   -0.0470542312f,   -0.0462382101f,   -0.00250313315f,  0.000399599172f, 0.0350630134f,   0.019666981f,
    0.00441645924f,  0.00188189128f,   -0.052052062f,    -0.067402266f,    0.00750703691f,  0.00135455001f,  0.00425420189f,
    0.0161715057f,   -0.000264573988f, -0.0177531522f,   0.0158580858f,    0.0139379324f,   -0.00898901932f, 0.000331500021f,
    -0.00386890187f, -0.0167734921f,   0.0113127623f,    0.0131834587f,    -0.0136611685f,  -0.0181404371f,  0.0097030811f,
    0.0111049302f,   0.0104289725f,    0.0107968543f,    -0.0127027761f,   -0.0184602607f,  0.00972968899f,  0.00778243784f,
    0.0058363569f,   0.00541690597f,   0.00241910224f,   0.00189686718f,   -0.00180709374f, -0.00385109568f, -0.00291434349f,
    -0.00303685176f, 0.00509709353f,   0.00438080356f,   0.00987423956f,   0.00455855299f,  0.000670699461f, 0.00257687038f,
    -0.0021258276f,  0.00178051158f};
// Filter_Model1_Mode1
constexpr float digest10[]{
    9.98640007e-06f,  1.33518824e-05f,  -0.000636420213f, -8.88876821e-05f, -0.00470378343f,  -0.00588230137f,  0.000304006448f,
    0.000792303996f,  -0.00137112848f,  -0.000466556521f, -0.000168740211f, -0.00212909956f,  -0.000175136229f, 0.00093340379f,
    -0.00612773327f,  -0.00617910037f,  0.00101809157f,   0.00110952102f,   0.00247557252f,   0.00178005395f,   -0.00419295207f,
    -0.00469036493f,  -0.000518300221f, -0.000379285426f, 0.000755877467f,  -0.000676327094f, -0.00177697837f,  -0.0031556075f,
    -0.00150899205f,  -0.00157213968f,  0.00051119196f,   -0.000853304169f, -0.000856131024f, -0.00244245934f,  -0.000513935287f,
    -0.000978575437f, 0.000643446518f,  -0.00263443706f,  -0.000747079437f, -0.00243644579f,  1.45803706e-05f,  -0.000256432337f,
    0.000922229898f,  -0.000487818848f, 3.6924419e-05f,   -0.00236124103f,  0.000725063495f,  -0.00190883887f,  0.00158550823f,
    0.000373259827f,  0.000169000836f,  -0.00233442499f,  0.000599129475f,  -0.000465497491f, 0.000551734352f,  0.00108481501f,
    0.00104626932f,   -0.00404416863f,  0.000900956278f,  -0.000269590411f, 0.000458940427f,  0.000507182209f,  0.0006176405f,
    -0.000300922402f, -1.17752015e-05f, -0.000372750597f, 0.00133042713f,   -0.000778142421f, 0.000150798893f,  -0.000569628726f,
    0.00178371626f,   -0.000125221937f, 0.000382079656f,  0.000398900651f,  -0.00104862382f,  -0.00193638448f,  -0.000461702322f,
    0.00322888209f,   0.000786162156f,  0.000502976764f,  0.00026007212f,   -0.000872255478f, 0.00484260684f,   0.00256238901f,
    0.00131224736f,   2.2083148e-05f,   -0.00629344536f,  -0.00319772237f,  0.000449991901f,  8.61337103e-05f,  -0.000928756897f,
    -0.00123243732f,  0.00116765406f,   0.00113971124f,   0.00375474244f,   0.000926286273f,  0.00273403618f,   -0.00516556529f,
    -0.00122875546f,  0.000409917731f};
// Filter_Model1_Mode2
constexpr float digest11[]{
    9.99416534e-06f, 1.33605072e-05f, -0.00065087853f,  -5.51547964e-05f, -0.00584839936f, -0.00709142257f, 0.000674282084f,
    0.00139652775f,  -0.00134811294f, -0.000236881999f, -0.000422748795f, -0.00400647474f, 0.000385396852f, 0.00293553481f,
    -0.0141027113f,  -0.0143594351f,  0.0031482419f,    0.00336631713f,   0.0111181159f,   0.00940280035f,  -0.0163968466f,
    -0.0171345081f,  -0.00192900724f, -0.000594083453f, 0.00885041244f,   0.00774353324f,  -0.00456619263f, -0.00186235015f,
    -0.00918359589f, -0.0129861198f,  0.00612994237f,   0.00750229415f,   0.000931794173f, 0.00469284225f,  -0.0130738327f,
    -0.0171909165f,  0.0067286659f,   0.00730189309f,   -0.00418607239f,  0.000903235748f, -0.00467036199f, -0.0104852291f,
    0.00651964126f,  0.00979750324f,  -0.0201709755f,   -0.0235505588f,   0.00758923264f,  0.00692666508f,  0.0190625042f,
    0.0195255224f,   -0.0298558269f,  -0.0299773607f,   -3.16313854e-05f, -0.0017475792f,  0.0204357933f,   0.0151869236f,
    0.00338106183f,  0.00270510931f,  -0.0614820383f,   -0.0758415386f,   0.0217345003f,   0.0175362863f,   0.0143143022f,
    0.029221449f,    0.00377181894f,  -0.0452290773f,   0.0439553969f,    0.0422947258f,   -0.0241017565f,  0.0138965566f,
    -0.0279742107f,  -0.0516210124f,  0.0519555025f,    0.0630497858f,    -0.0738151595f,  -0.11357151f,    0.0374109708f,
    0.0387504548f,   0.0970848128f,   0.120220058f,     -0.141741529f,    -0.142093241f,   -0.0381253846f,  -0.0476241745f,
    0.101437926f,    0.0732154101f,   0.0337413959f,    0.0282116607f,    -0.0804839656f,  -0.0694721788f,  0.0448676459f,
    0.0470137894f,   0.0271993373f,   0.0354993343f,    -0.0222780723f,   -0.0455194116f,  0.0304510705f,   0.0237416252f,
    0.0229395907f,   0.038600903f};
// Filter_Model1_Mode3
constexpr float digest12[]{
    9.98862652e-06f, 1.33542626e-05f, -0.000642909494f, 3.05308822e-06f, -0.00712455204f, -0.0083457306f, 0.00134754402f,
    0.00229524821f,  -0.00056838314f, 0.000676402007f,  -0.00102926197f, -0.00620625587f, 0.00167483208f, 0.00582761457f,
    -0.024855895f,   -0.0258269645f,  0.00645061769f,   0.00692788418f,  0.0268957354f,   0.0229279827f,  -0.0357648954f,
    -0.0385700613f,  -0.00516149448f, -9.91556299e-05f, 0.0197296813f,   0.0176297706f,   -0.0064445748f, -0.00498758582f,
    -0.0240208376f,  -0.0283186734f,  0.0167983174f,    0.0250723399f,   0.00346445432f,  0.0124741951f,  -0.0436834171f,
    -0.0517905764f,  0.0179117229f,   0.0237806588f,    -0.0104552843f,  0.00484043639f,  -0.0189970322f, -0.0269040484f,
    0.0162298754f,   0.0256286655f,   -0.0699856505f,   -0.0873673335f,  0.020407768f,    0.0291652326f,  0.0621542633f,
    0.07409738f,     -0.109385133f,   -0.111064948f,    -0.0121706789f,  -0.0151342731f,  0.078987129f,   0.0539987199f,
    0.00625765091f,  0.00895004347f,  -0.0760473683f,   -0.0594862998f,  0.0374468416f,   0.0474100336f,  0.0142297987f,
    0.0187772997f,   0.00161950954f,  -0.0479520261f,   0.0374276713f,   0.043084342f,    -0.0293424148f, 0.00962018128f,
    -0.0270212274f,  -0.0471008159f,  0.048978921f,     0.0609376766f,   -0.0854125395f,  -0.11982695f,   0.0377760194f,
    0.0382043608f,   0.0962950885f,   0.119025223f,     -0.150287345f,   -0.147867426f,   -0.0292216558f, -0.0447777584f,
    0.0974015296f,   0.0794510543f,   0.0348176248f,    0.0307244193f,   -0.0852047056f,  -0.0751706138f, 0.0412375443f,
    0.0466832332f,   0.0282983612f,   0.0428207479f,    -0.0112170484f,  -0.0450661629f,  0.0388408527f,  0.0352238081f,
    0.0179926567f,   0.0473041683f};
// Filter_Model2_Mode0
constexpr float digest13[]{
    9.98849009e-06f, 1.33547592e-05f,  -0.000624395791f, -2.40458194e-05f, -0.00590747874f, -0.00707615633f,  0.000757091038f,
    0.00143484946f,  -0.000831194862f, 0.000279356871f,  -0.000116675517f, -0.00370340841f, 0.000713392161f,  0.00332446047f,
    -0.0153228445f,  -0.0153791998f,   0.00438018516f,   0.00472807279f,   0.0146362465f,   0.0123240259f,    -0.0184510387f,
    -0.0209996235f,  -0.00204093754f,  0.00217751577f,   0.00939418469f,   0.00850017928f,  -0.00281878025f,  -0.00325818895f,
    -0.0115759727f,  -0.0154446112f,   0.00690166559f,   0.0106159979f,    0.00490149017f,  0.00918736868f,   -0.0235934835f,
    -0.0305990092f,  0.00725538656f,   0.0084724687f,    3.5881887e-05f,   0.00712760305f,  -0.00734443124f,  -0.0135318544f,
    0.00859012082f,  0.0145818945f,    -0.0303952694f,   -0.0491194502f,   0.00974437781f,  0.0125227347f,    0.0299750436f,
    0.045681376f,    -0.0425972529f,   -0.0578338318f,   -0.00629555155f,  -0.00726631796f, 0.0362289734f,    0.0320852362f,
    0.00901226979f,  0.00795325916f,   -0.0516068414f,   -0.0676586479f,   0.00661617657f,  -0.000382237893f, 0.0040429323f,
    0.0155974431f,   -0.00156306778f,  -0.0186997484f,   0.0136781661f,    0.0109088067f,   -0.00802059285f,  0.000628833543f,
    -0.0024899561f,  -0.017120501f,    0.00718145911f,   0.00980880205f,   -0.00990514085f, -0.0141141359f,   0.00686008111f,
    0.00256603258f,  0.00335269934f,   0.00534066511f,   -0.00304754009f,  -0.00692317914f, 0.0104905134f,    0.00575654022f,
    0.00214722916f,  0.000933063915f,  0.00102424854f,   -0.00262833666f,  0.000365559623f, -0.00173024775f,  -0.00144805911f,
    -0.00392758008f, 0.00270953309f,   0.00356846466f,   0.0102423998f,    0.0030043493f,   -6.42704326e-05f, -0.00113939098f,
    -0.00550290337f, 1.71889242e-05f};
// Filter_Model2_Mode1
constexpr float digest14[]{
    9.98864289e-06f,  1.33548929e-05f,  -0.00063616829f,  -8.83177199e-05f, -0.00470153848f,  -0.00588004524f,  0.000307923183f,
    0.0007936068f,    -0.00136591913f,  -0.000449818297f, -0.000162655226f, -0.00207224069f,  -0.000180763673f, 0.000911641226f,
    -0.00602017296f,  -0.00593167124f,  0.00113254704f,   0.00127449411f,   0.00228937925f,   0.00172959676f,   -0.00364251831f,
    -0.00315757701f,  -0.000225518364f, 6.23027809e-05f,  0.000882516615f,  0.000296551705f,  -0.000733175839f, 6.40163998e-05f,
    -0.000771695108f, -0.00113622961f,  0.000463418837f,  0.000457689312f,  0.000148843406f,  0.000682841404f,  -0.00062697957f,
    -0.000806981989f, 3.38376849e-05f,  -0.000117902586f, -2.64466307e-05f, 0.000363940169f,  0.000254764571f,  0.00024731367f,
    -3.89662709e-05f, -2.56935255e-05f, 0.000297430262f,  -0.000318034436f, 0.000304688991f,  0.00026328236f,   0.000244240538f,
    8.32640726e-05f,  -3.06322727e-05f, -8.76451963e-07f, 0.000186311867f,  -0.000221020149f, -0.000647352659f, 0.000131396329f,
    0.000353311829f,  -0.000205476113f, 0.000898506085f,  -0.000149091968f, -2.70158616e-05f, -8.58345302e-05f, 0.000496293418f,
    0.000465303223f,  0.000177789741f,  3.49945403e-05f,  0.000414708222f,  -0.000707213709f, -0.000978881842f, -0.000279479631f,
    0.00204928149f,   -0.000470891042f, 0.00136599969f,   0.000999020878f,  -0.00240049697f,  -0.00192187948f,  0.00296558416f,
    0.00404380169f,   0.000872771256f,  0.000639066158f,  0.000497239991f,  -0.000993879512f, 0.0044709025f,    0.00195684913f,
    -0.000281581451f, -0.0002058791f,   -0.0083970828f,   -0.00271687261f,  8.49865246e-05f,  -0.000128903208f, -0.00315541215f,
    -0.00237633707f,  0.002576506f,     0.00142478757f,   0.00328352163f,   0.000594673213f,  -0.00149450323f,  -0.010044286f,
    0.000527573517f,  0.000979071134f};
// Filter_Model2_Mode2
constexpr float digest15[]{
    9.99098665e-06f, 1.33550629e-05f, -0.000635359494f, -2.25609365e-05f, -0.00597062893f, -0.00724038435f, 0.000862234621f,
    0.00161300879f,  -0.00120650092f, 0.000198676702f,  -0.000849558506f, -0.0047354144f,  0.00132953783f,  0.00446429662f,
    -0.0166650712f,  -0.0167113394f,  0.00509826001f,   0.00511462288f,   0.0171969477f,   0.0160676073f,   -0.0226203483f,
    -0.0205615256f,  -0.00368290395f, -0.00395279517f,  0.0186728109f,    0.0167330671f,   0.00282476982f,  0.00535803987f,
    -0.0156155359f,  -0.01719377f,    0.00798164774f,   0.00767129799f,   0.0110913729f,   0.0196583308f,   -0.0107913967f,
    -0.0187839456f,  0.0129722925f,   0.00981731527f,   -0.000124746352f, 0.0180182513f,   -0.0104363924f,  -0.0169521328f,
    0.0197596867f,   0.0271058679f,   -0.0294929538f,   -0.0315380618f,   0.011721001f,    0.00953442045f,  0.0490380041f,
    0.0559531935f,   -0.0601576641f,  -0.0508573428f,   -0.0165744349f,   -0.0216265116f,  0.057387121f,    0.0496198758f,
    0.021134261f,    0.0197316408f,   -0.0640968755f,   -0.0778181925f,   0.0184344519f,   0.0127388071f,   0.0201997031f,
    0.039673958f,    0.00451216148f,  -0.0417634957f,   0.0404617637f,    0.0339278132f,   -0.0151213435f,  0.0293574035f,
    -0.0306718275f,  -0.0547532439f,  0.0707942694f,    0.0836215988f,    -0.0817971826f,  -0.104131714f,   0.0260492209f,
    0.023050433f,    0.115399785f,    0.136836261f,     -0.135828584f,    -0.126885563f,   -0.045528803f,   -0.0571413264f,
    0.0920502469f,   0.0879473463f,   0.0375074148f,    0.031474743f,     -0.0844070613f,  -0.0743459538f,  0.0203999504f,
    0.0189536978f,   0.0497673079f,   0.0678351521f,    -0.0183288716f,   -0.0402447544f,  0.00101402402f,  -0.00555365114f,
    0.04176002f,     0.0663219839f};
// Filter_Model2_Mode3
constexpr float digest16[]{
    9.99017175e-06f, 1.33548729e-05f,  -0.000622164225f, 4.11584879e-05f,  -0.00721566519f, -0.00852089468f, 0.00126649672f,
    0.00227631559f,  -0.000467355596f, 0.00101428758f,   -0.000511575432f, -0.00639513275f, 0.0019976336f,   0.00668641413f,
    -0.0265142359f,  -0.0276614763f,   0.00785110798f,   0.00828227215f,   0.0303987656f,   0.026634289f,    -0.0397225544f,
    -0.0423774756f,  -0.00515994569f,  0.00100912212f,   0.0243662968f,    0.022662662f,    -0.00348929456f, -0.00309334416f,
    -0.0270656422f,  -0.0309381075f,   0.0166242961f,    0.0233483538f,    0.0107402764f,   0.0189394411f,   -0.0459212326f,
    -0.0543846935f,  0.0209308937f,    0.0218629148f,    -0.00484883692f,  0.0134393359f,   -0.0202226751f,  -0.0292493869f,
    0.0247309618f,   0.0332574435f,    -0.0737760067f,   -0.0889012665f,   0.0241712071f,   0.0237813853f,   0.0784694552f,
    0.0876975656f,   -0.114175811f,    -0.110678025f,    -0.014668663f,    -0.0164222624f,  0.0944218785f,   0.0638680235f,
    0.0219781846f,   0.0155202383f,    -0.0826427042f,   -0.0689063892f,   0.0373994522f,   0.0434956476f,   0.0283636842f,
    0.0347005948f,   0.00692016445f,   -0.0518057123f,   0.0338765681f,    0.033689443f,    -0.0194070432f,  0.0221367609f,
    -0.0284308661f,  -0.0470203459f,   0.056596864f,     0.0656596497f,    -0.0850870088f,  -0.120397568f,   0.0307945758f,
    0.0293953046f,   0.102150664f,     0.128722653f,     -0.144344196f,    -0.142934769f,   -0.0405294076f,  -0.054627236f,
    0.0976493061f,   0.0798385814f,    0.0340849347f,    0.0300873518f,    -0.0840427876f,  -0.0720904842f,  0.0324044004f,
    0.0383600034f,   0.0359535553f,    0.0457136482f,    -0.0130213713f,   -0.0414749756f,  0.0246371813f,   0.0243869126f,
    0.0250988789f,   0.0470860526f};

const StoredDigest storedDigests[]{
    {digest0, std::size (digest0), {76.708603951792838, 82.591283497371137}},
    {digest1, std::size (digest1), {55.55632639378036, 54.787770373967305}},
    {digest2, std::size (digest2), {55.230902946594085, 81.907633135191602}},
    {digest3, std::size (digest3), {23.794206093971695, 28.561459749857033}},
    {digest4, std::size (digest4), {93.598995839761898, 92.857847900993107}},
    {digest5, std::size (digest5), {0.96155295535829144, 1.2832427184751469}},
    {digest6, std::size (digest6), {0.033013821324688018, 0.047702181023645901}},
    {digest7, std::size (digest7), {8.5353319062055419, 8.9557774191947193}},
    {digest8, std::size (digest8), {9.7725259560633493, 11.147065271752782}},
    {digest9, std::size (digest9), {1.2868156615601023, 1.6965192128083646}},
    {digest10, std::size (digest10), {0.031391309648902604, 0.026268248915664649}},
    {digest11, std::size (digest11), {9.0932420050607821, 9.9469965150255266}},
    {digest12, std::size (digest12), {11.978465900744624, 13.109832094157269}},
    {digest13, std::size (digest13), {1.1609164070698095, 1.8056725939027287}},
    {digest14, std::size (digest14), {0.038750213730573448, 0.022732462830140503}},
    {digest15, std::size (digest15), {9.5101316961201352, 10.554298190506385}},
    {digest16, std::size (digest16), {12.581757561061556, 13.539517816482732}},
};

const StoredDigest& storedDigest (size_t index)
{
    return storedDigests[index];
}

size_t storedDigestCount()
{
    return std::size (storedDigests);
}
} // namespace
