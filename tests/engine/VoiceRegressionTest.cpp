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
    -1.85416582e-06f, -4.03132299e-06f, 0.00215961575f,  0.000341756095f, -0.00118979579f, 0.000355795375f, 0.0152900117f,
    0.006858001f,     -0.0427402221f,   -0.0456067473f,  0.015333782f,    0.0212324467f,   -0.0404965468f,  -0.0401573405f,
    0.00211351248f,   0.0121719949f,    0.0210850853f,   0.00612514792f,  -0.0105542699f,  -0.0248373486f,  -0.0336383991f,
    -0.0533980206f,   0.0360275805f,    0.0420837402f,   -0.0634599328f,  -0.0592730381f,  -0.0404923446f,  -0.0371729396f,
    -0.00886239111f,  -0.023468161f,    0.00458762189f,  -0.0311774667f,  -0.0482429452f,  -0.0339936167f,  0.0811453089f,
    0.070691593f,     -0.0581330955f,   -0.0872091725f,  -0.152015641f,   -0.14705275f,    0.0350644663f,   0.0468294732f,
    -0.0999194831f,   -0.13090533f,     -0.0195146836f,  -0.0332385786f,  0.10880769f,     0.117348678f,    -0.0699642077f,
    -0.149954543f,    -0.149239168f,    -0.141697675f,   0.0837821811f,   0.0974774137f,   -0.155440748f,   -0.095877558f,
    -0.0944917053f,   -0.153563976f,    0.0149110099f,   0.0112875141f,   0.0339661054f,   -0.0396467224f,  -0.104375087f,
    -0.10614574f,     0.128181234f,     0.124619342f,    -0.106680118f,   -0.0965944752f,  -0.101177141f,   -0.100329742f,
    -0.0668854788f,   -0.0715013072f,   -0.00195282872f, -0.0296172276f,  -0.021919867f,   -0.0394714363f,  0.193414032f,
    0.151009932f,     -0.158370465f,    -0.185045242f,   0.0566587597f,   0.0176771563f,   0.0263790283f,   0.0705004707f,
    -0.073643364f,    -0.0908486173f,   -0.108494818f,   -0.0880574062f,  0.198159814f,    0.102859356f,    -0.108393252f,
    -0.130915612f,    0.0184559282f,    -0.0161432642f,  0.186114043f,    0.228349194f,    -0.0311622862f,  -0.0748855099f,
    -0.157155916f,    -0.145200387f,    0.109423444f,    0.084602721f,    -0.0955275074f,  -0.144133568f,   0.0294537414f,
    0.0153262429f,    0.0503947735f,    0.0655042529f,   0.00415770803f,  -0.00726765813f, -0.0946038738f,  -0.119434096f,
    0.0828636363f,    0.119473428f,     -0.0814414993f,  -0.0668559894f,  -0.0746358186f,  -0.122083537f,   0.0387290381f,
    0.0230278578f,    -0.173384532f,    -0.197924092f,   -0.0375844277f,  0.00264398684f,  0.0921406075f,   0.123085268f,
    -0.137693658f,    -0.0882255882f,   -0.0828005001f,  -0.100738913f,   0.0566920675f,   0.0260547027f,   -0.201626822f,
    -0.217178687f,    0.0267204046f,    0.0272270683f,   -0.0858710855f,  -0.0378625244f,  -0.0415350795f,  -0.0347613357f,
    -0.221057013f,    -0.184201539f,    0.128160939f,    0.135057434f,    -0.094370015f,   -0.0878114998f,  -0.0545246303f,
    -0.0807367042f,   0.0322552584f,    0.0275141299f,   -0.171853438f,   -0.200958624f,   -0.0549635813f,  -0.0133392904f,
    0.0802744478f,    0.148163825f,     -0.209587798f,   -0.20405753f,    0.0902390331f,   0.0599605851f,   -0.0805636197f,
    -0.100990199f,    0.0212383606f,    0.000225037074f, -0.0967050269f,  -0.112467207f,   0.134033188f,    0.196012557f,
    -0.158866808f,    -0.131772473f,    -0.0702169463f,  -0.0960579515f,  0.0433051921f,   0.0572332293f,   0.0125235505f,
    -0.00671594916f,  -0.087827675f,    -0.0985273793f,  0.0639341623f,   0.0402247421f,   -0.131153703f,   -0.110567749f,
    0.0590385906f,    0.0775478706f,    0.0182314869f,   0.0653766468f,   -0.0703632161f,  -0.0680375099f,  0.0800875872f,
    0.0303316098f,    -0.0611173436f,   -0.0760141164f,  -0.0809098855f,  -0.11669369f,    0.0188822877f,   0.0538648777f,
    0.0790777281f,    0.111611955f};
// HeaviestFullMode
constexpr float digest1[]{
    -3.74224473e-05f, -1.63965015e-05f, -0.00257097534f,  -0.00593660772f, 0.00537453312f,  0.00755317509f,  0.0278883856f,
    0.0226821452f,    0.0230158698f,    0.025234662f,     0.028756367f,    0.0367688015f,   -0.0698402599f,  -0.0593175143f,
    -0.0523205996f,   -0.0769545063f,   0.0686706528f,    0.0309234634f,   0.00104406709f,  0.0111721959f,   -0.0226456746f,
    -0.0358972177f,   0.10161683f,      0.074944526f,     -0.0369461924f,  -0.00226155785f, -0.0578118078f,  -0.0691190884f,
    0.0858394727f,    0.0470012687f,    -0.0822695643f,   -0.123426974f,   0.111247554f,    0.0691593364f,   0.0891401023f,
    0.0844460204f,    0.136768773f,     0.14535363f,      0.0452189147f,   0.0849944204f,   -0.0378276035f,  -0.0390296988f,
    -0.0687201247f,   -0.143905088f,    0.0495104119f,    0.0446535386f,   0.139812291f,    0.110621981f,    0.0493133627f,
    0.000912600022f,  0.0509815626f,    0.011941216f,     -0.0496291332f,  0.0252613872f,   -0.0936714336f,  -0.0626210347f,
    0.0126261553f,    -0.0222871993f,   0.0427636579f,    0.00784403365f,  -0.0226252098f,  -0.0893861428f,  0.119583286f,
    0.0204898622f,    0.124599293f,     0.135591313f,     0.0163953379f,   0.0156463888f,   0.060652297f,    0.0913708583f,
    -0.0170096792f,   -0.0330999084f,   0.0425678007f,    0.0664927065f,   0.18096514f,     0.112958357f,    -0.0914623067f,
    -0.113263279f,    -0.100520089f,    -0.149798259f,    0.157325014f,    0.135694876f,    -0.029401565f,   0.00879147183f,
    0.0877591595f,    0.0748631582f,    -0.000883558649f, 0.01938105f,     0.0989856943f,   0.00950844306f,  -0.0993058383f,
    -0.131314397f,    0.0124748666f,    0.018035708f,     0.0690686852f,   -0.00236747717f, 0.0451783687f,   0.0385581627f,
    0.13065584f,      0.102290325f,     0.18276836f,      0.178155571f,    0.00283815479f,  -0.0793925822f,  0.0843599066f,
    0.0533853881f,    0.0843472928f,    0.0608409345f,    -0.0215466283f,  -0.0633746535f,  -0.0042411047f,  0.00299078389f,
    0.170640692f,     0.178740025f,     -0.00952345133f,  -0.0705160648f,  -0.0889480114f,  -0.0966405421f,  0.202799171f,
    0.164260507f,     -0.158285916f,    -0.170985535f,    0.021534726f,    -0.0516340509f,  0.0955672562f,   0.063734062f,
    -0.0144510483f,   0.00909587182f,   -0.00119437103f,  0.0236824509f,   0.139807433f,    0.115005046f,    -0.138518915f,
    -0.15486519f,     0.151314184f,     0.129798383f,     0.0931297168f,   0.105638236f,    -0.00023780085f, -0.0859021321f,
    -0.0199930184f,   0.00543634314f,   0.113923863f,     0.0574697629f,   0.0577425584f,   0.019332584f,    -0.0101018073f,
    0.0329821631f,    0.0972174481f,    0.0748950765f,    -0.0543229133f,  -0.0588567071f,  0.07459227f,     0.0108253723f,
    0.0133948149f,    -0.00501488615f,  -0.0728314593f,   -0.124843813f,   0.227383122f,    0.14284268f,     0.0512678288f,
    0.107944503f,     0.0216301233f,    0.00712002488f,   0.0701029822f,   0.086677894f,    0.0610339306f,   0.0400779545f,
    0.0514833406f,    0.0693938807f,    0.0739672929f,    0.0292567145f,   0.129049286f,    0.0583067089f,   0.0687395558f,
    0.020635711f,     0.119030043f,     0.100671783f,     0.0635611862f,   0.0281290729f,   -0.0773779377f,  -0.0538380966f,
    0.177590236f,     0.139115691f,     -0.0462450758f,   -0.0982151479f,  0.0605603494f,   0.0156013537f,   0.14120844f,
    0.10379333f,      0.0426685363f,    0.0289230719f,    0.0688480511f,   -0.00955676474f, 0.0827047378f,   0.0548239835f,
    0.0891513303f,    0.0597636402f};
// MovingSound
constexpr float digest2[]{
    2.27801866e-06f, 1.5101491e-06f, 0.00241563772f,  0.000654974894f, -0.00445340574f,  0.00336652319f, -0.00051729352f,
    0.00695025641f,  0.0122732827f,  -0.00631443923f, 0.0485571176f,   -0.000289188465f, 0.038037423f,   0.0867896304f,
    0.00913360342f,  0.0136026591f,  0.0790257975f,   0.0373114944f,   0.12496262f,      0.0393010452f,  0.0614566877f,
    0.153488442f,    0.0879001021f,  0.0672262087f,   0.156873807f,    0.0526525639f,    0.035287533f,   -0.0101349289f,
    0.127770454f,    0.181857005f,   0.0891544893f,   0.166208595f,    0.0154162645f,    -0.116746269f,  0.187074631f,
    0.10564132f,     0.0631252602f,  0.0599165522f,   0.106616847f,    0.20066449f,      -0.0374755077f, -0.0731725171f,
    0.117646515f,    0.0182549842f,  0.0947395265f,   0.166381896f,    -0.024375461f,    0.0238885023f,  0.0982421488f,
    0.0629442707f,   0.0080557717f,  -0.117750317f,   0.149778083f,    0.217105955f,     0.0222001281f,  0.079896979f,
    0.0836226568f,   0.0672744587f,  0.0418077558f,   0.00938094128f,  0.0762193799f,    0.0573424101f,  0.153600246f,
    0.246358722f,    -0.0103594968f, -0.0201811418f,  0.155943602f,    0.189726457f,     0.0544682108f,  0.0586069413f,
    0.100148477f,    0.185307816f,   0.076684311f,    0.0832505152f,   0.000378207187f,  0.0346130021f,  0.118569903f,
    0.146515369f,    -0.0431936905f, 0.013374337f,    0.0925112218f,   0.211257979f,     -0.0170321353f, -0.0779346973f,
    -0.0259225313f,  0.176678166f,   0.0907328501f,   0.0949331596f,   -0.049857825f,    0.108713955f,   0.0233435612f,
    0.174448401f,    0.055460643f,   0.058898814f,    0.0867318511f,   0.15472503f,      -0.0381677002f, -0.00089346437f,
    0.0378487892f,   0.146926373f,   0.0950424969f,   -0.0338094831f,  -0.101242147f,    -0.0712136477f, 0.139839739f,
    0.207599103f,    0.10431838f,    0.106000826f,    0.0165886823f,   0.115706377f,     0.0772965699f,  0.0159242265f,
    0.100515507f,    0.213195205f,   0.0294800177f,   0.0310838409f,   0.0356804579f,    0.114501968f,   0.205886081f,
    0.148887902f,    0.0722917914f,  0.0331232063f,   0.155259758f,    0.190793842f,     0.167947739f,   0.0497168973f,
    0.0643365681f,   0.0789765418f,  0.0643876493f,   0.14294453f,     0.0517773554f,    0.122649439f,   0.0934736133f,
    0.0481063537f,   0.0574953631f,  0.122139029f,    0.17306748f,     0.190816164f,     0.0170778539f,  -0.018859705f,
    0.0749640614f,   0.0939435288f,  0.138330743f,    0.218983278f,    0.0585170165f,    0.0681939498f,  0.0804001242f,
    0.165060058f,    0.0373876803f,  -0.00493988534f, 0.187803254f,    0.255265713f,     -0.0216733851f, 0.0495081358f,
    0.115651332f,    0.172165841f,   0.0355262421f,   0.0128042232f,   0.0923521891f,    0.132582098f,   0.140382051f,
    0.177576348f,    0.0250334702f,  -0.00652046409f, 0.0686890036f,   0.0638793781f,    0.0333210751f,  -0.0152153643f,
    0.132419214f,    0.186158627f,   0.0171436202f,   -0.0147640174f,  0.0698520392f,    0.0358766057f,  0.121368729f,
    0.0342154726f,   0.087927863f,   0.038547717f,    0.095973894f,    0.1084987f,       -0.0100019639f, -0.00729402434f,
    0.086027585f,    0.125353888f,   0.0446794815f,   0.0427044369f,   0.00691320002f,   0.0865135044f,  -0.0230694246f,
    -0.044991564f,   0.0296813007f,  0.0226423591f,   0.0938424096f,   0.116837718f,     -0.0125963101f, 0.00707957242f,
    -0.0257984959f,  0.0528865978f,  0.0465853475f,   0.0671353936f,   -0.0096137207f,   0.0643119141f,  -0.0355517231f,
    0.0692740977f,   0.0852227584f,  0.195251286f,    0.0429527499f,   0.115023553f,     0.0940366536f,  0.151029184f,
    0.0856018364f,   0.194569945f,   0.131266773f,    0.136410952f,    0.00445730425f,   0.0768327564f,  0.175094381f,
    0.164544865f,    0.202811152f,   0.187102735f,    -0.0263575725f,  0.144444764f,     0.192250431f,   0.251056671f,
    0.110992752f,    0.0723891929f,  0.105882891f,    0.0141619323f,   0.0752312168f,    0.230168089f,   0.110560857f,
    0.101296104f,    0.126008898f,   0.0116394414f,   0.118438698f,    0.154874265f,     0.108417705f,   0.177662209f,
    -0.0338676758f,  0.0819512308f,  0.126361012f,    0.121243685f,    0.184249774f,     0.221986964f,   -0.0553618595f,
    -0.0391662978f,  0.0801444128f,  0.146302611f};
// ReleaseTail
constexpr float digest3[]{-0.000111992282f,
                          -0.000332333875f,
                          -0.0105580976f,
                          -0.0873865858f,
                          0.139682099f,
                          0.228269473f,
                          -0.0616756082f,
                          -0.155802771f,
                          -0.00877139345f,
                          0.022104701f,
                          0.138345361f,
                          0.129317328f,
                          -0.0785215423f,
                          -0.0762706846f,
                          -0.0233905651f,
                          0.0021705043f,
                          -0.0546818636f,
                          -0.0802165642f,
                          0.10010048f,
                          0.124161057f,
                          -0.0128855612f,
                          0.0137302605f,
                          -0.0493331291f,
                          -0.05565577f,
                          0.00489691878f,
                          0.0126840742f,
                          -0.0213897768f,
                          -0.0123171741f,
                          0.0469147563f,
                          0.0627085865f,
                          0.0413690917f,
                          0.0239049736f,
                          -0.00377183245f,
                          -0.0363159142f,
                          0.0580190606f,
                          0.133672908f,
                          -0.0453126691f,
                          -0.106831886f,
                          0.0145699941f,
                          0.0344288163f,
                          0.15974769f,
                          0.127104849f,
                          -0.0223106612f,
                          -0.00600085873f,
                          -0.0531856641f,
                          -0.00795315299f,
                          -0.0437042303f,
                          -0.0553700328f,
                          0.136656657f,
                          0.130648836f,
                          -0.0205697976f,
                          0.0183898862f,
                          -0.0132005578f,
                          -0.0217285901f,
                          -0.0624748506f,
                          -0.0327411033f,
                          0.010443449f,
                          0.01483416f,
                          0.0144472448f,
                          0.0398159325f,
                          0.0239118487f,
                          -0.00324738398f,
                          -0.0417477041f,
                          -0.0375194363f,
                          0.076005429f,
                          0.122474506f,
                          -0.0555901416f,
                          -0.0993688777f,
                          0.0290192775f,
                          0.0387331359f,
                          0.127792776f,
                          0.109363243f,
                          0.0138418032f,
                          0.0153679959f,
                          -0.00745032215f,
                          0.018414963f,
                          0.0299957786f,
                          0.000897986582f,
                          0.132169977f,
                          0.116058558f,
                          0.0112941321f,
                          0.0601562336f,
                          -0.00182109815f,
                          -0.00888402387f,
                          -0.028822111f,
                          -0.0216242056f,
                          0.0703529045f,
                          0.064643003f,
                          -0.0197276492f,
                          -0.002057662f,
                          -0.0087228911f,
                          -0.0154084535f,
                          -0.0452246442f,
                          -0.029035788f,
                          0.00360704353f,
                          -0.000487242185f,
                          -0.0442668237f,
                          -0.0400536507f,
                          0.00666688289f,
                          -0.000373478892f,
                          -0.0418173112f,
                          -0.0403552987f,
                          0.0254688449f,
                          0.0202608593f,
                          -0.0294695757f,
                          -0.0298641138f,
                          0.0306806508f,
                          0.0232160091f,
                          0.0266613737f,
                          0.0265741348f,
                          0.0170476045f,
                          0.00493855216f,
                          0.0485818498f,
                          0.0485430956f,
                          0.00284759793f,
                          -0.00385446358f,
                          0.0504217334f,
                          0.0489929393f,
                          -0.00545596145f,
                          0.00165119069f,
                          0.0338074602f,
                          0.0241206475f,
                          -0.0224427953f,
                          -0.00282536587f,
                          -0.00330265192f,
                          -0.0198858641f,
                          -0.0430814102f,
                          -0.0286497101f,
                          -0.00995537732f,
                          -0.0241912398f,
                          -0.054161448f,
                          -0.0487980135f,
                          0.00869775284f,
                          -0.00465451228f,
                          -0.0555347353f,
                          -0.0502201989f,
                          0.0288171265f,
                          0.0141113568f,
                          -0.0465648063f,
                          -0.0292725246f,
                          0.0300322026f,
                          0.00789807737f,
                          -0.000220697941f,
                          0.0270053335f,
                          0.0268798042f,
                          0.00218209135f,
                          0.0444470122f,
                          0.0510808975f,
                          0.02555684f,
                          0.0113649797f,
                          0.0515303239f,
                          0.0493992269f,
                          0.0229034964f,
                          0.0246749371f,
                          0.0396196209f,
                          0.0215727482f,
                          -0.00107044494f,
                          0.0123953149f,
                          0.0110686412f,
                          -0.0173645914f,
                          -0.0394542515f,
                          -0.024024697f,
                          0.00132897857f,
                          -0.0226340536f,
                          -0.0573064499f,
                          -0.046386078f,
                          0.0129048936f,
                          -0.00992981158f,
                          -0.0604794696f,
                          -0.0461958013f,
                          0.0236233957f,
                          -0.00536299543f,
                          -0.0559312627f,
                          -0.0247496981f,
                          0.0271613132f,
                          -0.00922044646f,
                          -0.0327526219f,
                          0.0158217791f,
                          0.0349360667f,
                          0.001462908f,
                          0.00747702224f,
                          0.035849411f,
                          0.0436470956f,
                          0.0262517221f,
                          0.0262234081f,
                          0.0294436626f,
                          0.0422293507f,
                          0.036733415f,
                          0.0181904808f,
                          0.00420293398f,
                          0.0146001531f,
                          0.0162220169f,
                          0.00595312845f,
                          -0.00587175367f,
                          -0.00391715486f,
                          0.000970830442f,
                          0.00275944034f,
                          -0.00383533351f,
                          -0.0049612266f,
                          -0.00218934263f,
                          0.000399777055f,
                          -0.00237189676f,
                          -0.00377641735f,
                          -0.00285642035f,
                          0.000489326485f,
                          -0.000866062415f,
                          -0.00237132795f,
                          -0.00236353092f,
                          0.00122280908f,
                          0.00118142227f,
                          -0.00106895436f,
                          -0.00102306355f,
                          0.000388589251f,
                          0.000351480528f,
                          -0.00032378154f,
                          -0.000253078004f,
                          0.000193144835f,
                          0.000193144835f,
                          -0.000259888184f,
                          -0.000259888184f,
                          5.79315601e-05f,
                          5.79315601e-05f,
                          -5.78060863e-05f,
                          -5.78060863e-05f,
                          2.145792e-06f,
                          2.145792e-06f,
                          3.48735884e-05f,
                          3.48735884e-05f,
                          -1.77850325e-05f,
                          -1.77850325e-05f,
                          3.89454544e-05f,
                          3.89454544e-05f,
                          -1.62848009e-05f,
                          -1.62848009e-05f,
                          2.41341641e-05f,
                          2.41341641e-05f,
                          -1.06928046e-05f,
                          -1.06928046e-05f,
                          1.22997217e-05f,
                          1.22997217e-05f,
                          -6.5471063e-06f,
                          -6.5471063e-06f,
                          5.84560394e-06f,
                          5.84560394e-06f,
                          -4.00679892e-06f,
                          -4.00679892e-06f,
                          2.60927891e-06f,
                          2.60927891e-06f,
                          -2.51675169e-06f,
                          -2.51675169e-06f,
                          1.15412729e-06f,
                          1.15412729e-06f,
                          -1.40671739e-06f,
                          -1.40671739e-06f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f};
// PitchBendAndSteal
constexpr float digest4[]{0.0f,
                          0.0f,
                          -0.000498989481f,
                          -0.000419532997f,
                          0.00331205595f,
                          0.00277160341f,
                          -0.00236753258f,
                          -0.00337986229f,
                          -0.00214563473f,
                          -0.00261978293f,
                          0.00763443066f,
                          0.00978299789f,
                          -0.0123224137f,
                          -0.00997446571f,
                          -0.00997808669f,
                          -0.010400231f,
                          0.0300525259f,
                          0.0263597295f,
                          -0.0017110419f,
                          -0.00514197396f,
                          -0.022926921f,
                          -0.020445222f,
                          0.028175354f,
                          0.0315225199f,
                          -0.0240875669f,
                          -0.0271606781f,
                          0.000719748088f,
                          -0.0010427977f,
                          0.0883826986f,
                          0.0889686272f,
                          -0.0833901912f,
                          -0.0800098777f,
                          0.0498170033f,
                          0.0424377806f,
                          -0.0665663704f,
                          -0.0673849136f,
                          0.0310633518f,
                          0.0427325778f,
                          0.0784618929f,
                          0.0868604556f,
                          -0.0494013578f,
                          -0.0653800368f,
                          -0.0433070958f,
                          -0.0545519032f,
                          0.0981836393f,
                          0.10225302f,
                          -0.0636074618f,
                          -0.0434968695f,
                          -0.0145171331f,
                          0.0123713221f,
                          0.00745234778f,
                          -0.00203280547f,
                          -0.0169550478f,
                          -0.0314138308f,
                          -0.105011798f,
                          -0.103300117f,
                          0.200189069f,
                          0.199771166f,
                          -0.078853339f,
                          -0.0609104596f,
                          -0.157707781f,
                          -0.15141046f,
                          0.107163131f,
                          0.109132998f,
                          -0.0147347776f,
                          -0.0257808752f,
                          0.081636928f,
                          0.0674677491f,
                          -0.0514099598f,
                          -0.0381594039f,
                          0.00959612336f,
                          0.0193122439f,
                          -0.138813198f,
                          -0.129370183f,
                          0.213356555f,
                          0.217657596f,
                          -0.0483598486f,
                          -0.0641912743f,
                          -0.0792613178f,
                          -0.0824515f,
                          0.0984077975f,
                          0.118911155f,
                          0.0905103683f,
                          0.0930034295f,
                          -0.119618274f,
                          -0.107556723f,
                          -0.0728950351f,
                          -0.0599377751f,
                          0.160021797f,
                          0.15055874f,
                          0.0993401483f,
                          0.10577476f,
                          -0.0787142888f,
                          -0.0949761719f,
                          0.147708073f,
                          0.159771934f,
                          -0.118115827f,
                          -0.10456194f,
                          0.0785846338f,
                          0.068197906f,
                          -0.0745672882f,
                          -0.075225234f,
                          0.279823303f,
                          0.270707875f,
                          -0.012655382f,
                          -0.00576043129f,
                          -0.120623663f,
                          -0.124088116f,
                          0.0205917507f,
                          0.000303499575f,
                          0.032324113f,
                          0.0287681334f,
                          -0.0384330191f,
                          -0.0423408709f,
                          -0.160685256f,
                          -0.159209758f,
                          0.0214493144f,
                          -0.00508294953f,
                          0.0829997137f,
                          0.08884307f,
                          0.00220489642f,
                          0.00747169228f,
                          -0.0225758683f,
                          -0.033151757f,
                          -0.291602165f,
                          -0.279557288f,
                          0.125389785f,
                          0.126568049f,
                          0.107217871f,
                          0.10907764f,
                          -0.266957581f,
                          -0.241830781f,
                          -0.00599445635f,
                          -0.00102372118f,
                          0.0600112639f,
                          0.0732602403f,
                          -0.051382646f,
                          -0.0506616682f,
                          -0.0183355417f,
                          -0.0351604931f,
                          0.237120122f,
                          0.226279974f,
                          0.0142660914f,
                          0.00490158703f,
                          0.0713509396f,
                          0.10575974f,
                          0.177747473f,
                          0.18846029f,
                          -0.20687589f,
                          -0.198186591f,
                          0.0968359783f,
                          0.0966924131f,
                          0.0248849355f,
                          0.00397092802f,
                          -0.0540271439f,
                          -0.0396910831f,
                          0.10032507f,
                          0.0911696777f,
                          -0.0113623906f,
                          -0.0302502066f,
                          -0.181103155f,
                          -0.160699278f,
                          -0.00735648908f,
                          0.0172248781f,
                          0.163685039f,
                          0.173977986f,
                          -0.356153041f,
                          -0.341827273f,
                          0.00657261442f,
                          0.0157008767f,
                          0.247491136f,
                          0.240179792f,
                          0.090021573f,
                          0.101422571f,
                          -0.0152302952f,
                          -0.00920772273f,
                          0.101116039f,
                          0.0988279134f,
                          0.0367776603f,
                          0.0552672744f,
                          -0.112097509f,
                          -0.0907208547f,
                          0.134297714f,
                          0.146040559f,
                          -0.18144466f,
                          -0.171511114f,
                          -0.0803281367f,
                          -0.0806714892f,
                          0.102389947f,
                          0.0914672092f,
                          0.025293041f,
                          0.0566212423f,
                          -0.15543294f,
                          -0.143373936f,
                          0.0426401906f,
                          0.0395307019f,
                          -0.248615131f,
                          -0.23623915f};
// Filter_Model0_Mode0
constexpr float digest5[]{
    9.9880881e-06f,  1.33550848e-05f, -0.000649552909f, -5.27864286e-05f, -0.00591335353f,  -0.00714571076f,  0.000631815929f,
    0.00132661255f,  -0.0015132695f,  -0.000459060364f, -0.000447910279f, -0.00405186089f,  -5.49789074e-05f, 0.00245259819f,
    -0.0150892409f,  -0.0149499662f,  0.00315390318f,   0.00351241534f,   0.0105154263f,    0.00812260155f,   -0.0162105337f,
    -0.0170471687f,  -0.0018986566f,  0.000339307328f,  0.00727105094f,   0.00767206168f,   -0.00689740386f,  -0.00148927746f,
    -0.00951113552f, -0.0150363659f,  0.00630645035f,   0.00935821887f,   -0.000544737908f, 0.00483204518f,   -0.016406022f,
    -0.0227854904f,  0.0070938631f,   0.00684620859f,   -0.0082491599f,   -0.00129765517f,  -0.00404828088f,  -0.0147340456f,
    0.00778505253f,  0.0097108027f,   -0.0257458482f,   -0.0303360522f,   0.0112521211f,    0.00985849928f,   0.0254424624f,
    0.021822704f,    -0.04358574f,    -0.0421388038f,   -0.0012907146f,   -0.00166986289f,  0.0317037292f,    0.0243542977f,
    0.0044345716f,   0.00597871887f,  -0.0504325926f,   -0.0644724369f,   0.00668661809f,   0.000747182465f,  0.00485627539f,
    0.0167464986f,   0.000793806626f, -0.0140290018f,   0.0139540881f,    0.0118127679f,    -0.007651655f,    0.00089044217f,
    -0.00409430033f, -0.0153488871f,  0.00911403634f,   0.0122158416f,    -0.00942474511f,  -0.0126437247f,   0.00529705547f,
    0.00749914208f,  0.00567355426f,  0.00746977888f,   -0.00545314047f,  -0.00900104083f,  0.00626912201f,   0.00487231882f,
    0.000616652833f, 0.00227659498f,  0.000955530559f,  0.00215593399f,   0.00285563595f,   0.00139384612f,   -0.00204164232f,
    -0.00214157021f, 0.00321580609f,  0.004516243f,     0.00721701235f,   0.00392971421f,   -0.00196267175f,  -0.0044102245f,
    -0.00113429141f, 0.00243795803f};
// Filter_Model0_Mode1
constexpr float digest6[]{
    9.98867108e-06f,  1.33546455e-05f,  -0.000625199056f, -6.52645467e-05f, -0.00480873743f,  -0.00600099843f,  0.000317248545f,
    0.000822071917f,  -0.00139365625f,  -0.000465026591f, -0.00019195686f,  -0.00229048752f,  -0.000121026962f, 0.0011628326f,
    -0.00719002122f,  -0.00724250125f,  0.0012876495f,    0.00135301193f,   0.00349662895f,   0.00266545732f,   -0.00520682475f,
    -0.00517872442f,  -0.000738028728f, -0.000757286442f, 0.00238987431f,   0.0012206207f,    -0.00221973355f,  -0.000665320724f,
    -0.00219500111f,  -0.00312427082f,  0.00173162355f,   0.00114678149f,   -0.000783275813f, 0.000705688028f,  -0.0016689531f,
    -0.00288373535f,  0.00175262243f,   -0.00105779711f,  -0.00138857937f,  -0.000261318666f, -0.000311231532f, -0.00204534479f,
    0.00205735327f,   0.00096765178f,   -0.00524421642f,  -0.00512764649f,  0.00331507227f,   -0.000264065515f, 0.00594538497f,
    0.00494916365f,   -0.00694133993f,  -0.00895135105f,  0.00165527721f,   -0.000199936345f, 0.00468251295f,   0.00557405036f,
    0.00163818896f,   -0.00458884751f,  -0.00243128417f,  -0.00353727024f,  0.00209777919f,   0.00360398227f,   0.00134678383f,
    0.000654083095f,  0.000156758077f,  -0.00163293071f,  0.00192722352f,   0.00111333642f,   -0.000715944567f, -0.000189188941f,
    0.000382130209f,  -0.000850064913f, 0.00177660596f,   0.00229722587f,   -0.00251309643f,  -0.00385617674f,  0.000672441558f,
    0.00381731358f,   0.00261517731f,   0.00301102782f,   -0.00180527521f,  -0.00290055736f,  0.00279467669f,   0.00183260231f,
    0.000424463564f,  0.000851429882f,  -0.0017955848f,   -0.000325407746f, 0.000866141403f,  0.000281868532f,  -0.000231330167f,
    -0.000570992182f, 0.00140726578f,   0.00155728683f,   0.0030308261f,    0.00124337361f,   -0.00205642777f,  -0.00340201776f,
    -0.000943668361f, 0.00054600538f};
// Filter_Model0_Mode2
constexpr float digest7[]{
    9.99044914e-06f, 1.33546719e-05f, -0.000643432722f, -4.38830502e-05f, -0.00587954745f, -0.00711982977f, 0.000868026866f,
    0.00161276408f,  -0.00107067486f, -2.83169629e-05f, -0.000923105981f, -0.00446252665f, 0.00093066768f,  0.00354046188f,
    -0.0154201798f,  -0.0161648262f,  0.00322441175f,   0.00351687823f,   0.014638342f,    0.0121103497f,   -0.0196457412f,
    -0.0201124735f,  -0.00289335335f, -0.000298274972f, 0.00954373926f,   0.00812319852f,  -0.00427236222f, -0.00337425247f,
    -0.0128695592f,  -0.0133277588f,  0.0103432452f,    0.0127714491f,    0.00165993231f,  0.00277112494f,  -0.0293248165f,
    -0.0259177573f,  0.0125840055f,   0.0107323565f,    -0.00237438316f,  0.000185299985f, -0.0119022215f,  -0.011761887f,
    0.0110114189f,   0.0103899306f,   -0.0391481332f,   -0.0400955342f,   0.0128660062f,   0.00795642659f,  0.0385190807f,
    0.0308491495f,   -0.0561746918f,  -0.0440985523f,   -0.000375035044f, -0.00286191306f, 0.0466661602f,   0.0197397806f,
    0.0101415711f,   0.00092397508f,  -0.0603361689f,   -0.0751743615f,   0.0205795392f,   0.0159861334f,   0.00997020863f,
    0.0259524826f,   0.00110624649f,  -0.0437024832f,   0.0501145795f,    0.0452553965f,   -0.0293386411f,  0.00678031566f,
    -0.0247936137f,  -0.0521625206f,  0.0520123951f,    0.0646058097f,    -0.0705420822f,  -0.0974558964f,  0.0395840593f,
    0.0437611304f,   0.0919579044f,   0.103549868f,     -0.135872304f,    -0.129844233f,   -0.0171315242f,  -0.0247538108f,
    0.0957235545f,   0.0764047652f,   0.0382100046f,    0.0421792828f,    -0.0743358359f,  -0.0673858076f,  0.046646256f,
    0.0467651077f,   0.0218396634f,   0.0398981348f,    -0.00916825701f,  -0.0357037894f,  0.0528090522f,   0.0430931188f,
    0.0173324738f,   0.0451231301f};
// Filter_Model0_Mode3
constexpr float digest8[]{
    9.99038639e-06f, 1.33554704e-05f,  -0.000664413208f, -2.61908317e-05f, -0.00716755958f, -0.00837145001f, 0.00127710006f,
    0.00218580384f,  -0.000892839918f, 0.000153032001f,  -0.000863713736f, -0.00621919287f, 0.00130250491f,  0.00500002084f,
    -0.0245108251f,  -0.0247760266f,   0.00552480994f,   0.00601044297f,   0.024156753f,    0.0202124752f,   -0.0328975692f,
    -0.0359111279f,  -0.00150460959f,  0.00434923917f,   0.0145867588f,    0.0148076359f,   -0.00679393439f, -0.00904574711f,
    -0.0223731864f,  -0.0293513518f,   0.0210470296f,    0.0211867671f,    0.00719763571f,  0.00335360179f,  -0.0635128617f,
    -0.0646232739f,  0.0268376246f,    0.0192642696f,    0.000652507064f,  0.00044793397f,  -0.0191301256f,  -0.0318472497f,
    0.0251877662f,   0.0266011804f,    -0.0620157756f,   -0.0924878195f,   0.0286438186f,   0.0109243682f,   0.069729127f,
    0.0737440288f,   -0.089180164f,    -0.100437164f,    2.59365443e-05f,  -0.0140405176f,  0.0877707824f,   0.0455741882f,
    0.0313537121f,   -0.00149993668f,  -0.066397801f,    -0.0641788766f,   0.0436973721f,   0.0487854667f,   0.0204685088f,
    0.0190413576f,   0.00547746196f,   -0.051157508f,    0.0520485677f,    0.0422758684f,   -0.0263121836f,  0.0103369318f,
    -0.0246800762f,  -0.0418525152f,   0.0477835089f,    0.0580358878f,    -0.0659207553f,  -0.0916778669f,  0.0373101309f,
    0.044420287f,    0.0919345319f,    0.0974429399f,    -0.128712848f,    -0.121493012f,   -0.00908362772f, -0.0150839752f,
    0.0899784043f,   0.0752203912f,    0.0402685069f,    0.0442331806f,    -0.068422921f,   -0.0658364743f,  0.0368320458f,
    0.0398563594f,   0.0194981322f,    0.0422642902f,    -0.00314285653f,  -0.029050136f,   0.0442306846f,   0.0409205295f,
    0.0129494378f,   0.0448903106f};
// Filter_Model1_Mode0
constexpr float digest9[]{
    9.9908284e-06f,  1.33593467e-05f,  -0.000620236504f, -1.27617941e-05f, -0.00601827726f, -0.00723358756f, 0.000695365132f,
    0.00139668933f,  -0.000938460347f, 0.000123425489f,  -0.000105230618f, -0.00371489301f, 0.000166121274f, 0.00275739608f,
    -0.016072005f,   -0.0162744429f,   0.00410476327f,   0.00459512882f,   0.0130856792f,   0.00988753419f,  -0.0182395689f,
    -0.0203595199f,  -0.00234813849f,  0.00258756755f,   0.00639381679f,   0.00405006949f,  -0.0067383647f,  -0.00584039185f,
    -0.0113300476f,  -0.0153688239f,   0.00781966839f,   0.0109926201f,    0.00131615554f,  0.00446782075f,  -0.0269552898f,
    -0.0295442939f,  0.00666014804f,   0.00604607118f,   -0.00404188968f,  0.00126779743f,  -0.00477818819f, -0.00825490151f,
    0.00557983294f,  0.00813397393f,   -0.0339148454f,   -0.0417922363f,   0.0118869664f,   0.0125657879f,   0.02816814f,
    0.029010687f,    -0.0462845378f,   -0.0452626795f,   -0.00238413806f,  0.000491370796f, 0.0360707603f,   0.0212278627f,
    0.00559019297f,  0.00327628967f,   -0.0509049706f,   -0.0656607524f,   0.00743852276f,  0.00153006811f,  0.00507636787f,
    0.017448457f,    0.00106074859f,   -0.0160180461f,   0.0164052173f,    0.0147929434f,   -0.00847636908f, 0.00128664658f,
    -0.00318938564f, -0.0157355554f,   0.0123081598f,    0.0145821301f,    -0.0130570736f,  -0.0172041934f,  0.0101992106f,
    0.0119178677f,   0.0112574045f,    0.0120664891f,    -0.0120032933f,   -0.0174440797f,  0.0102948444f,   0.00864322577f,
    0.00652541872f,  0.0064754854f,    0.00314040785f,   0.00293861213f,   -0.00110025087f, -0.00281428685f, -0.00221196841f,
    -0.002048522f,   0.00574147608f,   0.00537799625f,   0.0106493188f,    0.00572350668f,  0.00132568704f,  0.00353464507f,
    -0.00154048868f, 0.00272671878f};
// Filter_Model1_Mode1
constexpr float digest10[]{
    9.98640007e-06f,  1.33518824e-05f,  -0.000622062304f, -6.72027818e-05f, -0.00466644019f,  -0.00585501082f,  0.000268391101f,
    0.000747435377f,  -0.00141102087f,  -0.000490487844f, -0.000147167171f, -0.00212998968f,  -0.000135301816f, 0.000989280408f,
    -0.00617851503f,  -0.00624297932f,  0.000985457911f,  0.00107020687f,   0.00252984441f,   0.00184910139f,   -0.00421353383f,
    -0.0047214441f,   -0.000581464788f, -0.000440850068f, 0.000768896716f,  -0.000654457486f, -0.00178371451f,  -0.0031393941f,
    -0.00150190201f,  -0.00156430295f,  0.000498651701f,  -0.00083826849f,  -0.000858041982f, -0.00243754056f,  -0.000487267884f,
    -0.000940960017f, 0.000634781376f,  -0.00264286483f,  -0.000744355726f, -0.00244821003f,  1.48638574e-05f,  -0.000259047782f,
    0.000932769268f,  -0.000481713854f, 2.94098063e-05f,  -0.00236590742f,  0.000689766486f,  -0.00193163997f,  0.00158933306f,
    0.000374662894f,  0.000165073696f,  -0.00234195148f,  0.000858391286f,  -0.000104653976f, 0.000573737954f,  0.00107585185f,
    0.00108709885f,   -0.00402448559f,  0.000896765559f,  -0.00027501877f,  0.000453213113f,  0.000597057573f,  0.000609681767f,
    -0.000305825117f, 6.39580776e-06f,  -0.000326566282f, 0.00132292917f,   -0.000784893578f, 0.000136937204f,  -0.000569832628f,
    0.00178422616f,   -0.000132781337f, 0.000392508984f,  0.00041662209f,   -0.0010615614f,   -0.00195455994f,  -0.0004694378f,
    0.00321643823f,   0.000797894492f,  0.000522303861f,  0.000253054401f,  -0.000885914022f, 0.004833146f,     0.0025484811f,
    0.00128619617f,   4.18937452e-05f,  -0.00627388107f,  -0.00319717918f,  0.000440052623f,  8.31182915e-05f,  -0.000746902602f,
    -0.00132135476f,  0.00114365376f,   0.00114436343f,   0.00377863878f,   0.000983241596f,  0.00275538047f,   -0.00515455473f,
    -0.00123123836f,  0.000407140265f};
// Filter_Model1_Mode2
constexpr float digest11[]{
    9.99416534e-06f, 1.33605072e-05f, -0.000635532953f, -3.17374434e-05f, -0.0058080107f,  -0.00706403749f, 0.00062098715f,
    0.0013329772f,   -0.00140276481f, -0.000260397326f, -0.00037252481f,  -0.00398471067f, 0.000471583946f, 0.00305888033f,
    -0.0142169315f,  -0.0144898118f,  0.00309538515f,   0.00332077057f,   0.0113414433f,   0.00969375763f,  -0.0164443515f,
    -0.0171843525f,  -0.00208215858f, -0.00074505806f,  0.00897599198f,   0.00795076787f,  -0.00443945825f, -0.00173943595f,
    -0.00907129329f, -0.0127939703f,  0.00598609447f,   0.00739742909f,   0.00108866754f,  0.00494935457f,  -0.0126893809f,
    -0.016761275f,   0.00676201284f,  0.00739023509f,   -0.00414331909f,  0.00110089057f,  -0.00444550114f, -0.0101535087f,
    0.00696779834f,  0.0103741335f,   -0.0200410895f,   -0.0233222786f,   0.00770783704f,  0.00714050885f,  0.0196365006f,
    0.0203432348f,   -0.0294910725f,  -0.029491581f,    -0.000110034758f, -0.00160757778f, 0.0209010951f,   0.0159172677f,
    0.00403657043f,  0.00331786647f,  -0.0610910021f,   -0.0750262141f,   0.0206650812f,   0.0165375397f,   0.0148392841f,
    0.0300557204f,   0.00542461453f,  -0.0433175564f,   0.0440558493f,    0.0426013321f,   -0.0235305969f,  0.0148939835f,
    -0.0266744606f,  -0.049867142f,   0.054951705f,     0.0664833561f,    -0.0723147094f,  -0.11157278f,    0.0383695886f,
    0.0401929654f,   0.100898355f,    0.124979116f,     -0.138067663f,    -0.137951866f,   -0.0361746959f,  -0.0450560935f,
    0.104661524f,    0.0779601559f,   0.0380429626f,    0.033270292f,     -0.0754272714f,  -0.0633238927f,  0.0470228493f,
    0.050279066f,    0.0318929479f,   0.0414249636f,    -0.0161024518f,   -0.0377038941f,  0.0348726511f,   0.0299375411f,
    0.0280776881f,   0.0453689434f};
// Filter_Model1_Mode3
constexpr float digest12[]{
    9.98862652e-06f, 1.33542626e-05f,  -0.000626543188f, 2.826325e-05f,    -0.00708068488f, -0.0083180666f,  0.00127424893f,
    0.00221061218f,  -0.000633665361f, 0.000662906037f,  -0.000933523814f, -0.00614010077f, 0.00183209928f,  0.00604175869f,
    -0.025042465f,   -0.0260237213f,   0.00642081723f,   0.0069265049f,    0.0274335928f,   0.0236067995f,   -0.0357889012f,
    -0.0385606289f,  -0.00554170553f,  -0.000454774854f, 0.0201807506f,    0.0182702467f,   -0.00599594507f, -0.00450842828f,
    -0.0235695466f,  -0.0276418347f,   0.0166023355f,    0.0250418801f,    0.00416611321f,  0.0134834293f,   -0.0422875918f,
    -0.0503212623f,  0.0183033403f,    0.0244008303f,    -0.00995825604f,  0.00592967262f,  -0.0178528633f,  -0.0253401622f,
    0.0181608051f,   0.0280340537f,    -0.0690244511f,   -0.0859736577f,   0.0211774763f,   0.03051956f,     0.0647290125f,
    0.0775259063f,   -0.10742335f,     -0.108592801f,    -0.0115666175f,   -0.0141081586f,  0.0814430565f,   0.0574300103f,
    0.00925036427f,  0.0123954406f,    -0.0730388835f,   -0.0555336252f,   0.0390919633f,   0.0495966561f,   0.0176639818f,
    0.0230761804f,   0.00625935849f,   -0.0425729901f,   0.0405392349f,    0.0470466688f,   -0.0257674977f,  0.0142246149f,
    -0.02276388f,    -0.041663371f,    0.0549665801f,    0.0680343956f,    -0.0810975879f,  -0.114322297f,   0.0414236076f,
    0.043135941f,    0.102767907f,     0.12729387f,      -0.144130334f,    -0.140425235f,   -0.0248737298f,  -0.039006453f,
    0.102873735f,    0.0874124989f,    0.0413474552f,    0.0389643013f,    -0.0780767873f,  -0.0659813583f,  0.0455512106f,
    0.0531941988f,   0.0348183997f,    0.0516634211f,    -0.00324572716f,  -0.0345303714f,  0.0450278111f,   0.0441476963f,
    0.0247872286f,   0.0567792878f};
// Filter_Model2_Mode0
constexpr float digest13[]{
    9.98849009e-06f, 1.33547592e-05f,  -0.00060889544f, -4.91825062e-07f, -0.00586594362f, -0.00704799825f,  0.000700355857f,
    0.00136900693f,  -0.00088637945f,  0.000259225635f, -5.37962223e-05f, -0.00366838276f, 0.000818359549f,  0.00346228876f,
    -0.0154459272f,  -0.0155179892f,   0.00435394701f,  0.00471474929f,   0.0149561502f,   0.0127283279f,    -0.0184684228f,
    -0.0210234467f,  -0.00220567267f,  0.00201105629f,  0.00964128226f,   0.00887310505f,  -0.00258304435f,  -0.00303251087f,
    -0.0113285668f,  -0.015068532f,    0.00681287609f,  0.0106391199f,    0.00525310729f,  0.00974434521f,   -0.022864081f,
    -0.0296710506f,  0.00748694409f,   0.00884285476f,  0.00029038178f,   0.00771270087f,  -0.00674416544f,  -0.0125780404f,
    0.00953662302f,  0.0159814991f,    -0.0298720971f,  -0.0483098887f,   0.0101651261f,   0.0133482628f,    0.0312268492f,
    0.0478029735f,   -0.0415478051f,   -0.056270048f,   -0.00600224221f,  -0.00695855636f, 0.0374160148f,    0.0342287011f,
    0.0104542049f,   0.010096604f,     -0.0502186343f,  -0.0651739165f,   0.00680086343f,  0.000522231567f,  0.00504989969f,
    0.0175053701f,   -0.000100762918f, -0.0163609497f,  0.0144136045f,    0.0123762749f,   -0.00734002702f,  0.00213667611f,
    -0.00167592929f, -0.0155628445f,   0.00822327659f,  0.011585583f,     -0.00920496508f, -0.0127286399f,   0.00747790094f,
    0.00382171106f,  0.00415979326f,   0.00685158093f,  -0.00239324593f,  -0.00563033996f, 0.0110937851f,    0.00693751732f,
    0.00280540669f,  0.00216609286f,   0.00167089084f,  -0.00143027131f,  0.000946594519f, -0.000594693469f, -0.000654751959f,
    -0.002523551f,   0.00326097873f,   0.00460739853f,  0.0108254105f,    0.00408422761f,  0.000491674291f,  -0.00013376672f,
    -0.0050355806f,  0.000893065298f};
// Filter_Model2_Mode1
constexpr float digest14[]{
    9.98864289e-06f,  1.33548929e-05f,  -0.000621808053f, -6.66301858e-05f, -0.00466418313f,  -0.00585277937f,  0.000272283622f,
    0.000748704653f,  -0.00140583853f,  -0.000473782129f, -0.000141025521f, -0.00207294268f,  -0.000141149474f, 0.000967082218f,
    -0.00607043272f,  -0.00599450152f,  0.00110232143f,   0.00123857823f,   0.0023426055f,    0.00179691019f,   -0.00366249657f,
    -0.00318945898f,  -0.000252267462f, 3.26581685e-05f,  0.000889214396f,  0.000312348042f,  -0.000723542063f, 6.61893719e-05f,
    -0.000767592748f, -0.0011314461f,   0.000440948905f,  0.000430019718f,  0.000147528801f,  0.000680620084f,  -0.000612884585f,
    -0.000795270782f, 2.67283922e-05f,  -0.000128427258f, -3.52661336e-05f, 0.000354202231f,  0.000254767103f,  0.000245782139f,
    -3.51656417e-05f, -2.24351152e-05f, 0.000292526733f,  -0.000323729619f, 0.00026904096f,   0.000248565397f,  0.000246666954f,
    8.60361688e-05f,  -3.19468709e-05f, -3.57117301e-06f, 0.000509208941f,  4.39091782e-05f,  -0.000642179046f, 0.000130976623f,
    0.000316591759f,  -0.000165163743f, 0.000897179183f,  -0.000151393382f, 9.24204869e-06f,  -8.13961451e-05f, 0.000495694636f,
    0.000465481629f,  0.000197459187f,  5.84657864e-05f,  0.000409669301f,  -0.000715886243f, -0.00099556474f,  -0.000290571421f,
    0.00205160305f,   -0.000472858141f, 0.00135718333f,   0.000998313422f,  -0.00240483135f,  -0.00193157385f,  0.00295060454f,
    0.00402680738f,   0.00087386329f,   0.000649944879f,  0.000504289812f,  -0.000996250077f, 0.00446796697f,   0.00194754906f,
    -0.000277845858f, -0.000191731058f, -0.00838578399f,  -0.00272303447f,  8.36366453e-05f,  -0.000124737344f, -0.00300599285f,
    -0.00256986148f,  0.00254826644f,   0.00142177835f,   0.00330991135f,   0.000638704863f,  -0.00146434957f,  -0.0100303218f,
    0.000512344996f,  0.00096660183f};
// Filter_Model2_Mode2
constexpr float digest15[]{
    9.99098665e-06f, 1.33550629e-05f, -0.000619635335f, 1.38357711e-06f,  -0.00592708774f, -0.00721000321f, 0.000802173105f,
    0.00154157775f,  -0.00126783946f, 0.000172384229f,  -0.000785298471f, -0.00469277473f, 0.00143453514f,  0.00460682763f,
    -0.0167713277f,  -0.016822435f,   0.00502740405f,   0.00505823363f,   0.0174734015f,   0.0164391417f,   -0.0225745961f,
    -0.0204875376f,  -0.00386444526f, -0.00411995314f,  0.0188203305f,    0.0170217194f,   0.00311085302f,  0.00565833133f,
    -0.0153061077f,  -0.0167001951f,  0.00766372448f,   0.00745191332f,   0.0113977315f,   0.0201240312f,   -0.00995998271f,
    -0.0177661255f,  0.0130918883f,   0.0100854663f,    1.73706758e-05f,  0.018419832f,    -0.00979242381f, -0.0159532372f,
    0.0207918994f,   0.0283591561f,   -0.0289391391f,   -0.0306330565f,   0.0119671766f,   0.0101586767f,   0.0503721386f,
    0.0578734614f,   -0.0588446856f,  -0.0491216145f,   -0.0161034502f,   -0.0206553005f,  0.0584578291f,   0.0514835007f,
    0.0228355322f,   0.0218459871f,   -0.0625533313f,   -0.0755300447f,   0.0182915032f,   0.0129635083f,   0.0217050202f,
    0.0417883284f,   0.0073093446f,   -0.0383073911f,   0.0415107757f,    0.0354907922f,   -0.0137481932f,  0.0314522572f,
    -0.0284125283f,  -0.0515621156f,  0.0746709928f,    0.0882648081f,    -0.0792931914f,  -0.100622572f,   0.0275860839f,
    0.0255700275f,   0.119867198f,    0.142846853f,     -0.130993098f,    -0.120965019f,   -0.0428167731f,  -0.0531750917f,
    0.0957826003f,   0.093982324f,    0.0424618833f,    0.0380193591f,    -0.0783483535f,  -0.0663204119f,  0.0232833475f,
    0.0239569899f,   0.0547492914f,   0.0750446543f,    -0.0112553034f,   -0.0304731708f,  0.00624453928f,  0.00244241022f,
    0.0472209826f,   0.0742379129f};
// Filter_Model2_Mode3
constexpr float digest16[]{
    9.99017175e-06f, 1.33548729e-05f,  -0.00060534809f, 6.69578585e-05f, -0.00716880104f, -0.0084906714f,  0.00118603394f,
    0.00218356447f,  -0.000541336602f, 0.000995510491f, -0.00040462779f, -0.00631513959f, 0.00217137905f,  0.00692056865f,
    -0.0267067347f,  -0.0278626177f,   0.00780250924f,  0.00826918427f,  0.0309921317f,   0.0273923427f,   -0.039708741f,
    -0.0423277654f,  -0.00555372797f,  0.000631300732f, 0.0248393081f,   0.0233688112f,   -0.00297661847f, -0.00257345871f,
    -0.026506139f,   -0.0301153492f,   0.0163455643f,   0.0233325083f,   0.011518742f,    0.0200604536f,   -0.0442650169f,
    -0.0525526293f,  0.0213935077f,    0.022603564f,    -0.00429572817f, 0.0146204531f,   -0.0188692138f,  -0.0273763686f,
    0.0269383341f,   0.0359407663f,    -0.072593607f,   -0.0872491151f,  0.0250432324f,   0.02534982f,     0.0814038292f,
    0.091632776f,    -0.111736201f,    -0.10768491f,    -0.0139926448f,  -0.0153656742f,  0.0971875638f,   0.0678047389f,
    0.0254870243f,   0.0194791891f,    -0.07897944f,    -0.0641883761f,  0.039266292f,    0.0463437475f,   0.0322952829f,
    0.0396227539f,   0.0123529797f,    -0.0454182364f,  0.0376560651f,   0.0384649672f,   -0.0152046876f,  0.0275332108f,
    -0.0233477689f,  -0.0406329893f,   0.0634603575f,   0.0737217665f,   -0.0797728747f,  -0.113802314f,   0.0352583677f,
    0.0352260955f,   0.109581664f,     0.137959197f,    -0.136957705f,   -0.134254679f,   -0.035136696f,   -0.04775225f,
    0.104162045f,    0.0888702497f,    0.0417596437f,   0.0394997597f,   -0.075586766f,   -0.0615893118f,  0.0379019082f,
    0.0461787432f,   0.0436005704f,    0.0556598343f,   -0.00367024378f, -0.0294984896f,  0.0321475193f,   0.0346814953f,
    0.0330403186f,   0.0576884151f};

const StoredDigest storedDigests[]{
    {digest0, std::size (digest0), {76.697785835831155, 82.557709777842376}},
    {digest1, std::size (digest1), {68.359348293401979, 58.864001530835559}},
    {digest2, std::size (digest2), {116.37717148949915, 163.33695567296385}},
    {digest3, std::size (digest3), {23.810404455926662, 28.549531050994631}},
    {digest4, std::size (digest4), {93.565088671333214, 92.812190202391534}},
    {digest5, std::size (digest5), {0.96081756716705558, 1.2827409212283019}},
    {digest6, std::size (digest6), {0.03309280936092078, 0.047836363472324041}},
    {digest7, std::size (digest7), {8.5701602277717832, 9.040492876531486}},
    {digest8, std::size (digest8), {9.81744363778121, 11.267158699957539}},
    {digest9, std::size (digest9), {1.2881069648780308, 1.7014190370048703}},
    {digest10, std::size (digest10), {0.031298042043420682, 0.026204416179093932}},
    {digest11, std::size (digest11), {9.1638175588037161, 10.116079279877292}},
    {digest12, std::size (digest12), {12.134163440111218, 13.469914235043388}},
    {digest13, std::size (digest13), {1.1621232113062623, 1.8128582154805151}},
    {digest14, std::size (digest14), {0.038616496983994553, 0.022692325974003936}},
    {digest15, std::size (digest15), {9.6101480990660715, 10.822800752172066}},
    {digest16, std::size (digest16), {12.809081007014546, 14.004451040543913}},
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
