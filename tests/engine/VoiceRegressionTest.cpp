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
    -1.85416582e-06f, -4.03132299e-06f, 0.00207390822f, 0.000269457785f, -0.00139895652f, 0.000213574007f, 0.0149965705f,
    0.00661562476f,   -0.0429423079f,   -0.0456450582f, 0.0157267768f,   0.021770183f,    -0.039330218f,   -0.0391168036f,
    0.00291908113f,   0.01245094f,      0.0207925625f,  0.00565328728f,  -0.0107119838f,  -0.0248814188f,  -0.0347502977f,
    -0.0540166572f,   0.0353677571f,    0.0422801152f,  -0.0637273192f,  -0.0596809126f,  -0.0396420844f,  -0.0370079353f,
    -0.00787097029f,  -0.023173824f,    0.00695980806f, -0.0284865554f,  -0.0482503399f,  -0.0339538269f,  0.0790968016f,
    0.0688587949f,    -0.0602194704f,   -0.0886256844f, -0.153473452f,   -0.148222104f,   0.0360381119f,   0.0478986613f,
    -0.0963866413f,   -0.128256738f,    -0.0183946863f, -0.0324383378f,  0.108909935f,    0.116678752f,    -0.0719511211f,
    -0.151619643f,    -0.150016904f,    -0.140874714f,  0.0827974901f,   0.0976753086f,   -0.155952409f,   -0.0972450972f,
    -0.0939713717f,   -0.15471518f,     0.0168265346f,  0.0129136872f,   0.0360877737f,   -0.0374435745f,  -0.105081938f,
    -0.10593576f,     0.126040161f,     0.12306156f,    -0.107026748f,   -0.0966555402f,  -0.105083667f,   -0.105017163f,
    -0.0642179027f,   -0.0690935552f,   0.00125081348f, -0.0268513467f,  -0.0217989739f,  -0.0396406353f,  0.192588314f,
    0.15045023f,      -0.159054264f,    -0.185268447f,  0.0563513264f,   0.0184030663f,   0.0244898926f,   0.0686442479f,
    -0.0730237365f,   -0.0910545662f,   -0.107429162f,  -0.0888433084f,  0.19796814f,     0.102094911f,    -0.106602922f,
    -0.127473056f,    0.0182718448f,    -0.0152586428f, 0.185372353f,    0.22829622f,     -0.0330306105f,  -0.0777004063f,
    -0.159176692f,    -0.147837564f,    0.111691736f,   0.0854353085f,   -0.0942128599f,  -0.142660841f,   0.028960092f,
    0.0157239717f,    0.0505659766f,    0.0662856102f,  0.00360259647f,  -0.00750560127f, -0.0960771143f,  -0.120542541f,
    0.0830366984f,    0.119566895f,     -0.0803810656f, -0.0673856661f,  -0.0753561109f,  -0.124111339f,   0.0380110592f,
    0.0226005111f,    -0.171018526f,    -0.194211066f,  -0.0385312401f,  0.00281335227f,  0.0917613953f,   0.122772835f,
    -0.138541475f,    -0.0900367498f,   -0.0836691484f, -0.103648469f,   0.056876462f,    0.0259851944f,   -0.200486362f,
    -0.215425968f,    0.0271403715f,    0.0291421246f,  -0.0866111293f,  -0.0383751094f,  -0.0418057181f,  -0.0347134247f,
    -0.221900657f,    -0.185798675f,    0.129507422f,   0.13546741f,     -0.0946099311f,  -0.0885995179f,  -0.0563294329f,
    -0.082917355f,    0.0315240733f,    0.0272002015f,  -0.170568123f,   -0.198018149f,   -0.0546160787f,  -0.0115826093f,
    0.0802499205f,    0.147179842f,     -0.209556967f,  -0.205691501f,   0.0884490535f,   0.056981381f,    -0.0808548033f,
    -0.101327002f,    0.02138732f,      0.0018098423f,  -0.0968267769f,  -0.111102059f,   0.133997321f,    0.196845651f,
    -0.159486577f,    -0.133500978f,    -0.0694587082f, -0.0961649716f,  0.0443237759f,   0.057473693f,    0.0120427841f,
    -0.00706219394f,  -0.0919619277f,   -0.102649502f,  0.0641802922f,   0.0415595546f,   -0.13020812f,    -0.107870184f,
    0.0601028986f,    0.0788464025f,    0.0191978812f,  0.0654441267f,   -0.0694188252f,  -0.0685802251f,  0.0783887953f,
    0.0276864562f,    -0.0629544258f,   -0.0773409158f, -0.0800566599f,  -0.113712147f,   0.018918639f,    0.0554228835f,
    0.0781222582f,    0.11043492f};
// HeaviestFullMode
constexpr float digest1[]{
    -3.74224473e-05f, -1.63965015e-05f, -0.00261890935f,  -0.00598093402f, 0.00471299142f,  0.00694123376f,  0.0272421837f,
    0.0222801603f,    0.0205888841f,    0.0230422616f,    0.0261322167f,   0.0343191475f,   -0.0714631155f,  -0.0608739406f,
    -0.0531229116f,   -0.0775288865f,   0.0671469867f,    0.0308699068f,   -0.00148672157f, 0.0104542859f,   -0.0270479359f,
    -0.0377476476f,   0.0921299458f,    0.0692063123f,    -0.0437645204f,  -0.00560946949f, -0.0649498999f,  -0.0749110281f,
    0.0812319592f,    0.0456936322f,    -0.0884158984f,   -0.124750011f,   0.109314553f,    0.0727590546f,   0.0744492039f,
    0.0737380832f,    0.12254642f,      0.138563275f,     0.0297026131f,   0.0774715394f,   -0.0520499833f,  -0.0462309383f,
    -0.0773348808f,   -0.145592034f,    0.0411778614f,    0.0443897769f,   0.126831397f,    0.106230371f,    0.0339492261f,
    -0.00431929855f,  0.0338187814f,    0.00647322042f,   -0.0665982664f,  0.0192596577f,   -0.1103746f,     -0.0686832368f,
    -0.00367378979f,  -0.0289473776f,   0.0268379729f,    0.00173688494f,  -0.0385687873f,  -0.0947188362f,  0.0998892039f,
    0.0137488469f,    0.104123577f,     0.126124665f,     -0.00506495405f, 0.00687826844f,  0.0391971208f,   0.0837490633f,
    -0.0336120576f,   -0.0377672426f,   0.0214394573f,    0.0569673181f,   0.159546211f,    0.102664486f,    -0.116844423f,
    -0.12570338f,     -0.122761324f,    -0.158199251f,    0.136019886f,    0.128073066f,    -0.0530974977f,  -0.00100736751f,
    0.0649910495f,    0.064375259f,     -0.0258089602f,   0.00653877156f,  0.0707363561f,   -0.00692139752f, -0.123450808f,
    -0.142083809f,    -0.0123862186f,   0.00635815458f,   0.0423896573f,   -0.0172237307f,  0.0193211399f,   0.0270184763f,
    0.104108103f,     0.0892963707f,    0.155262813f,     0.162942335f,    -0.0268607922f,  -0.0952754095f,  0.0545660593f,
    0.0364163667f,    0.055011455f,     0.0463227555f,    -0.047874555f,   -0.073733747f,   -0.0356086977f,  -0.0151062384f,
    0.141264126f,     0.162579238f,     -0.0416091084f,   -0.0897289217f,  -0.119393967f,   -0.112302311f,   0.172051743f,
    0.148027122f,     -0.190237731f,    -0.18851158f,     -0.0106200036f,  -0.0687263981f,  0.0633396879f,   0.0471590869f,
    -0.0494690128f,   -0.0114336424f,   -0.0339215212f,   0.00513939233f,  0.105162859f,    0.0952756479f,   -0.172335908f,
    -0.173795879f,    0.114757091f,     0.107209042f,     0.0589442365f,   0.0867620856f,   -0.0341633558f,  -0.105228722f,
    -0.0580110662f,   -0.0176309031f,   0.0789120197f,    0.0382905938f,   0.0209347829f,   -0.00166183279f, -0.0474530011f,
    0.0102644349f,    0.0576944761f,    0.0512378775f,    -0.0917684808f,  -0.0806107149f,  0.0336673148f,   -0.0154702142f,
    -0.0243739393f,   -0.0270129684f,   -0.108945332f,    -0.144936085f,   0.18886207f,     0.120727256f,    0.0094013568f,
    0.0823362693f,    -0.0195817426f,   -0.0172358491f,   0.029261468f,    0.0620613806f,   0.0197769105f,   0.0152292401f,
    0.00710589904f,   0.0397436507f,    0.0337655768f,    0.00432103919f,  0.0872875452f,   0.0334298722f,   0.0260425899f,
    -0.00715292338f,  0.0740443766f,    0.0740302801f,    0.0180792455f,   -0.00261895149f, -0.119179755f,   -0.0779128373f,
    0.135357514f,     0.11234428f,      -0.0848072469f,   -0.118006289f,   0.016058024f,    -0.0131833004f,  0.0974020138f,
    0.0779160783f,    -0.00450652372f,  -0.000844485359f, 0.0259167589f,   -0.0335307457f,  0.0385732874f,   0.028274931f,
    0.0429016277f,    0.0315183774f};
// MovingSound
constexpr float digest2[]{
    2.27801866e-06f, 1.5101491e-06f,  0.00236351276f,  0.000643686682f, -0.00453257561f,  0.00324813696f,  -0.000578616338f,
    0.00661952607f,  0.0120854732f,   -0.00673565501f, 0.047372669f,    -0.000354891468f, 0.0348163322f,   0.0840974376f,
    0.00504630432f,  0.00892130472f,  0.07600151f,     0.0324329846f,   0.119031377f,     0.0344881155f,   0.0502815284f,
    0.145357847f,    0.0742245987f,   0.054023765f,    0.142397091f,    0.0364666134f,    0.0190289095f,   -0.0257114898f,
    0.109842688f,    0.16738236f,     0.0665902346f,   0.14416343f,     -0.0144343134f,   -0.150716409f,   0.163467452f,
    0.0843885243f,   0.0366653576f,   0.03575873f,     0.0768384114f,   0.172646359f,     -0.0672584996f,  -0.103232361f,
    0.0894014165f,   -0.00915061217f, 0.0623399355f,   0.135312438f,    -0.0552728996f,   -0.00619163504f, 0.0650919452f,
    0.0308865365f,   -0.0241700578f,  -0.149687827f,   0.116544493f,    0.186107665f,     -0.0134940026f,  0.0435436331f,
    0.0479290262f,   0.0287854839f,   0.00404206803f,  -0.0282661635f,  0.0392767489f,    0.0197629053f,   0.112832367f,
    0.206754014f,    -0.0499772765f,  -0.0609550253f,  0.116425999f,    0.149817526f,     0.0128151709f,   0.0143753421f,
    0.0583963394f,   0.142803133f,    0.0324038751f,   0.0368478559f,   -0.0431866534f,   -0.010481054f,   0.0718857795f,
    0.0972964019f,   -0.0891148224f,  -0.0372448638f,  0.0440617613f,   0.161377817f,     -0.0667521134f,  -0.131812647f,
    -0.0751916692f,  0.126651973f,    0.0392657183f,   0.0397648364f,   -0.103096798f,    0.050371144f,    -0.0300056245f,
    0.11544399f,     0.00302658672f,  -0.00336151221f, 0.0297228321f,   0.0936308652f,    -0.0942062661f,  -0.0626481026f,
    -0.0193780251f,  0.0841308385f,   0.0353683755f,   -0.0983569399f,  -0.160355359f,    -0.139519736f,   0.0771915391f,
    0.13971822f,     0.0409808457f,   0.0346223824f,   -0.0491036624f,  0.0369314067f,    0.0105201118f,   -0.0566067062f,
    0.0305088032f,   0.13578251f,     -0.0407503992f,  -0.0461608879f,  -0.0339457467f,   0.0356271565f,   0.133198991f,
    0.0687520355f,   -0.00158561429f, -0.0483790897f,  0.0836451352f,   0.110123232f,     0.0926039666f,   -0.0345104076f,
    -0.0141259674f,  -0.0120055815f,  -0.0126924003f,  0.0558168329f,   -0.0267508682f,   0.0326581635f,   0.0148668578f,
    -0.0404966548f,  -0.0207681209f,  0.035529729f,    0.0922872946f,   0.101241596f,     -0.0656509623f,  -0.111054532f,
    -0.00453871768f, 0.00626766356f,  0.0574473664f,   0.133082703f,    -0.0240739919f,   -0.0215492845f,  -0.00239905878f,
    0.0734441876f,   -0.0427222922f,  -0.0935594663f,  0.113871008f,    0.169388726f,     -0.102261342f,   -0.0376612507f,
    0.0346823819f,   0.080918923f,    -0.045807749f,   -0.0789101049f,  0.0133389421f,    0.0476205833f,   0.060490679f,
    0.0891726613f,   -0.0539391339f,  -0.0960465297f,  -0.00921883248f, -0.0258998275f,   -0.0432141423f,  -0.10286779f,
    0.0564948693f,   0.10029792f,     -0.0598782524f,  -0.102873296f,   -0.00335502042f,  -0.049822405f,   0.0468947701f,
    -0.0510965846f,  0.0146295372f,   -0.0447942317f,  0.0213650353f,   0.0240391772f,    -0.0838489309f,  -0.0920221582f,
    0.0130601628f,   0.0424582362f,   -0.0281406622f,  -0.0425552689f,  -0.0652273372f,   0.00253039203f,  -0.0947884396f,
    -0.128742874f,   -0.0395455472f,  -0.0559230372f,  0.0201498568f,   0.0328788199f,    -0.0839337483f,  -0.077795893f,
    -0.0978176296f,  -0.031114053f,   -0.0254640803f,  -0.0168528873f,  -0.081950292f,    -0.0175761804f,  -0.107916884f,
    -0.0175524112f,  0.0147935906f,   0.111648746f,    -0.0323358625f,  0.0278061405f,    0.019556636f,    0.0663603544f,
    0.0103504732f,   0.109521993f,    0.0593511797f,   0.0485026911f,   -0.0654496104f,   -0.00762736192f, 0.102770105f,
    0.0780097172f,   0.122536652f,    0.0981428251f,   -0.0999429822f,  0.0553721748f,    0.118140817f,    0.162788197f,
    0.0325319804f,   -0.0211689211f,  0.0396802239f,   -0.078491278f,   0.00260147965f,   0.139403626f,    0.0331181698f,
    0.00322705088f,  0.0469736271f,   -0.0825518817f,  0.0432780311f,   0.059205845f,     0.0284519624f,   0.080508247f,
    -0.113550335f,   -0.0139021147f,  0.0470971502f,   0.027983021f,    0.104947694f,     0.126273975f,    -0.136779606f,
    -0.136825904f,   0.000451532425f, 0.0507370159f};
// ReleaseTail
constexpr float digest3[]{
    -0.000111992282f, -0.000332333875f, -0.00938745402f,  -0.0845184401f,   0.137946621f,     0.225838453f,     -0.0637379289f,
    -0.158844203f,    -0.0076574157f,   0.0230683386f,    0.137127504f,     0.127870962f,     -0.0797231644f,   -0.0781507939f,
    -0.022609245f,    0.00204955391f,   -0.0548554547f,   -0.0816518515f,   0.100521803f,     0.124626771f,     -0.0138516203f,
    0.011006603f,     -0.049079854f,    -0.0564938895f,   0.00692638243f,   0.0134204514f,    -0.0221045911f,   -0.0139296679f,
    0.0470522121f,    0.0610257164f,    0.0423498377f,    0.022880001f,     -0.0017750595f,   -0.0351732932f,   0.0578042939f,
    0.131701961f,     -0.0451616049f,   -0.109000556f,    0.0170597304f,    0.0353263505f,    0.160751984f,     0.126029894f,
    -0.0220277552f,   -0.00769350119f,  -0.051238507f,    -0.00793195982f,  -0.0427578799f,   -0.0571233705f,   0.139194489f,
    0.131589934f,     -0.0200902298f,   0.0160450935f,    -0.0116883786f,   -0.0230979808f,   -0.059078481f,    -0.0318391062f,
    0.0113438768f,    0.0135405418f,    0.0158674195f,    0.0380266383f,    0.0265474897f,    -0.00407488272f,  -0.038234558f,
    -0.0364344269f,   0.0765888169f,    0.120022327f,     -0.0540954322f,   -0.10172496f,     0.0328932628f,    0.0399845354f,
    0.130255446f,     0.108093143f,     0.0151580414f,    0.0134129226f,    -0.00486385264f,  0.0177783966f,    0.0315497518f,
    -0.00160905276f,  0.136281788f,     0.117119543f,     0.0124444989f,    0.0574280582f,    2.23447023e-05f,  -0.0113515304f,
    -0.0255270861f,   -0.0219255332f,   0.0723367184f,    0.0629477575f,    -0.0178302992f,   -0.00379052712f,  -0.00643541897f,
    -0.0170804728f,   -0.0429067016f,   -0.0302283857f,   0.00530936429f,   -0.00227567251f,  -0.041955743f,    -0.0432940684f,
    0.00885308068f,   -0.00182597339f,  -0.0389416665f,   -0.0398123227f,   0.0265931394f,    0.0184636787f,    -0.0294958819f,
    -0.0322377235f,   0.0343142301f,    0.0242695082f,    0.0291486233f,    0.0262796357f,    0.0176835805f,    0.00333699351f,
    0.0507136956f,    0.0483614877f,    0.00369374547f,   -0.00508205174f,  0.0519770309f,    0.0484347194f,    -0.00454375334f,
    0.000865545822f,  0.0348042883f,    0.0231860597f,    -0.0217128918f,   -0.00349384849f,  -0.00243869144f,  -0.0206564851f,
    -0.0424908698f,   -0.029405605f,    -0.00931568909f,  -0.0248768181f,   -0.0535899214f,   -0.049355004f,    0.00955267716f,
    -0.00472424738f,  -0.0549458191f,   -0.0505181998f,   0.0291266255f,    0.0137680294f,    -0.0458507165f,   -0.0288626999f,
    0.0299046077f,    0.00736780325f,   0.000382928527f,  0.0271612853f,    0.0264343098f,    0.00168515684f,   0.0447078757f,
    0.0509527326f,    0.0248534214f,    0.0109526431f,    0.0512371473f,    0.0489742234f,    0.0221968777f,    0.0246777143f,
    0.0389283374f,    0.0209648795f,    -0.00228366628f,  0.0120153008f,    0.0101360269f,    -0.0179124512f,   -0.0409712829f,
    -0.0246074237f,   0.00019410126f,   -0.0230760407f,   -0.0588354878f,   -0.046813909f,    0.0119128972f,    -0.00984359067f,
    -0.0618867055f,   -0.0460191853f,   0.0221364032f,    -0.00553103769f,  -0.0573010445f,   -0.0244796891f,   0.0253159218f,
    -0.00949061941f,  -0.0342898592f,   0.0156396925f,    0.0328601822f,    0.00127472682f,   0.00615567667f,   0.0358108766f,
    0.0413740501f,    0.0261449646f,    0.0246199295f,    0.0291894358f,    0.0398370773f,    0.0367880873f,    0.0160086863f,
    0.00370974373f,   0.0121222595f,    0.0159302279f,    0.00383555843f,   -0.00617930572f,  -0.0062203384f,   0.000679979159f,
    0.000738307834f,  -0.00405595917f,  -0.00864399597f,  -0.00249368232f,  -0.000444497389f, -0.00239014695f,  -0.00648770807f,
    -0.00313935429f,  -0.000970835739f, -0.00141655037f,  -0.00424410822f,  -0.00219854037f,  -0.000668017543f, 0.000213017585f,
    -0.00296858372f,  -0.00138128805f,  -0.0008074941f,   0.000537535117f,  -0.0020979133f,   -0.000629822549f, -0.00128136645f,
    2.00387258e-05f,  -0.0013714087f,   -3.43890019e-06f, -0.00140859513f,  -0.000200615061f, -0.00124167954f,  -3.02522931e-05f,
    -0.00130645558f,  -0.00017151839f,  -0.00111358939f,  -1.38560745e-05f, -0.00120877649f,  -0.00015116026f,  -0.00105829386f,
    -4.02057631e-05f, -0.00111332827f,  -0.000133290785f, -0.00100415142f,  -6.07426373e-05f, -0.00101961126f,  -0.000111462432f,
    -0.000943733961f, -6.95271592e-05f, -0.000937069475f, -9.55359574e-05f, -0.00088160747f,  -7.15264323e-05f, -0.000863898953f,
    -8.40953435e-05f, -0.000820754678f, -7.00962992e-05f, -0.000798048335f, -7.54456269e-05f, -0.000762540207f, -6.69446381e-05f,
    -0.000738106319f, -6.85090417e-05f, -0.000708698004f, -6.41265287e-05f, -0.000682210259f, -6.17298065e-05f, -0.0006567128f,
    -5.94226549e-05f, -0.000632168376f, -5.72017379e-05f, -0.000608541246f, -5.5063836e-05f,  -0.000585797068f, -5.30058314e-05f,
    -0.000563903071f, -5.10247446e-05f, -0.0005428273f,   -4.91176652e-05f, -0.000522539427f, -4.72819011e-05f, -0.000503009476f,
    -4.5514731e-05f,  -0.000484209508f, -4.38135976e-05f, -0.000466112193f, -4.21760669e-05f, -0.000448691193f, -4.05997416e-05f,
    -0.000431921508f, -3.90823334e-05f, -0.000415778515f, -3.7621634e-05f,  -0.000400238874f, -3.62155297e-05f, -0.000385280146f,
    -3.48619833e-05f, -0.000370880269f, -3.3559023e-05f,  -0.000357018667f, -3.23047498e-05f, -0.000343675201f, -3.10973664e-05f,
    -0.000330830371f, -2.99351104e-05f, -0.000318465638f, -2.88162901e-05f, -0.000306563015f, -2.77392865e-05f, -0.000295105245f,
    -2.67025262e-05f, -0.000284075737f, -2.57045194e-05f, -0.000273458427f, -2.47438202e-05f, -0.000263238151f, -2.38190241e-05f,
    -0.000253399689f, -2.29287834e-05f, -0.000243928909f, -2.20718248e-05f, -0.000234812032f, -2.12468985e-05f, -0.000226035991f,
    -2.04527987e-05f, -0.000217587905f, -1.96883793e-05f, -0.000209455568f, -1.89525254e-05f, -0.000201627205f, -1.82441745e-05f,
    -0.000194091219f, -1.75623027e-05f, -0.000186837089f, -1.69059131e-05f, -0.000179854047f, -1.62740489e-05f, -0.000173132037f,
    -1.56658061e-05f, -0.000166661208f, -1.50802953e-05f, -0.000160432304f, -1.45166723e-05f, -0.000154436129f, -1.39741132e-05f,
    -0.000148664083f, -1.34518332e-05f, -0.000143107813f, -1.294907e-05f,   -0.000137759169f, -1.24651033e-05f, -0.000132610468f,
    -1.19992246e-05f, -0.000127654188f, -1.15507564e-05f, -0.000122883124f, -1.11190466e-05f, -0.000118290387f, -1.07034757e-05f,
    -0.000113869311f, -1.03034299e-05f, -0.00010961348f,  -9.91834168e-06f, -0.000105516694f, -9.54764619e-06f, -0.000101573016f,
    -9.19080503e-06f, -9.7776734e-05f,  -8.84730071e-06f, -9.41223479e-05f, -8.5166339e-06f,  -9.06045534e-05f, -8.19832621e-06f,
    -8.72182209e-05f, -7.89191472e-06f, -8.39584682e-05f, -7.59695604e-06f, -8.0820515e-05f,  -7.31302089e-06f, -7.77998648e-05f,
    -7.03969818e-06f, -7.48921084e-05f, -6.77658863e-06f, -7.20930184e-05f, -6.52331482e-06f, -6.93985494e-05f, -6.2795084e-06f,
    -6.68047869e-05f, -6.04480874e-06f, -6.43079038e-05f, -5.8188848e-06f,  -6.19044076e-05f, -5.60140552e-06f, -5.95907477e-05f,
    -5.39205394e-06f, -5.73635516e-05f, -5.19052719e-06f, -5.52196034e-05f, -4.99653288e-06f, -5.31557744e-05f, -4.80978906e-06f,
    -5.11690887e-05f, -4.6300238e-06f,  -4.92566724e-05f, -4.45697788e-06f, -4.74157096e-05f, -4.29039892e-06f, -4.56435555e-05f,
    -4.13004773e-06f, -4.3937649e-05f,  -3.9756892e-06f,  -4.22954836e-05f, -3.82709777e-06f, -4.07146981e-05f, -3.68406131e-06f,
    -3.91929898e-05f, -3.54636973e-06f, -3.77281649e-05f, -3.41382543e-06f, -3.63180807e-05f, -3.28623378e-06f, -3.49607035e-05f,
    -3.16341107e-06f, -3.36540506e-05f, -3.04517971e-06f, -3.2396234e-05f,  -2.93136668e-06f, -3.1185431e-05f,  -2.82180713e-06f,
    -3.00198772e-05f, -2.71634303e-06f, -2.88978772e-05f, -2.61482e-06f,    -2.7817825e-05f,  -2.51709093e-06f, -2.67781252e-05f,
    -2.42301462e-06f, -2.57772972e-05f, -2.33245532e-06f, -2.48138585e-05f, -2.2452798e-06f,  -2.38864377e-05f, -2.16136277e-06f,
    -2.29936868e-05f, -2.08058214e-06f, -2.2134298e-05f,  -2.00282147e-06f, -2.13070289e-05f, -1.92796642e-06f, -2.05106844e-05f,
    -1.85590909e-06f, -1.97441004e-05f, -1.78654443e-06f, -1.90061655e-05f, -1.71977217e-06f, -1.82958138e-05f, -1.65549636e-06f,
    -1.76120084e-05f, -1.59362264e-06f, -1.69537634e-05f, -1.53406165e-06f, -1.63201294e-05f, -1.47672642e-06f, -1.57101676e-05f,
    -1.42153374e-06f, -1.51230015e-05f, -1.36840367e-06f, -1.45577787e-05f, -1.31725994e-06f, -1.40136826e-05f, -1.26802786e-06f,
    -1.34899255e-05f, -1.22063557e-06f, -1.29857435e-05f, -1.1750144e-06f,  -1.25004035e-05f, -1.13109843e-06f, -1.20332015e-05f,
    -1.08882409e-06f, -1.158346e-05f,   -1.04812955e-06f, -1.11505306e-05f, -1.00895454e-06f, -1.07337837e-05f, -9.71244958e-07f,
    -1.03326056e-05f, -9.3494458e-07f,  -9.94642505e-06f, -9.00001112e-07f, -9.57467728e-06f, -8.66363735e-07f, -9.21682658e-06f,
    -8.33983506e-07f, -8.8723491e-06f,  -8.02813588e-07f, -8.54074551e-06f, -7.72808107e-07f, -8.22154561e-06f, -7.43924545e-07f,
    -7.91426373e-06f, -7.16120496e-07f, -7.61846923e-06f, -6.89355716e-07f, -7.33372963e-06f, -6.63591095e-07f};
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
    9.9880881e-06f,   1.33550848e-05f, -0.000664824387f, -7.61013143e-05f, -0.00595178967f,  -0.00717068277f,  0.000682700949f,
    0.00138666178f,   -0.00146684982f, -0.000444254052f, -0.000479268347f, -0.00404427992f,  -0.000144492296f, 0.00232004537f,
    -0.0149544356f,   -0.0147923157f,  0.00319669675f,   0.00354217668f,   0.010255903f,     0.00778549397f,   -0.0160697196f,
    -0.0169098601f,   -0.00178332266f, 0.000476975692f,  0.0071074306f,    0.0074133384f,    -0.00704416074f,  -0.00162883068f,
    -0.00964556914f,  -0.0152242547f,  0.00644406443f,   0.00949438568f,   -0.000667564047f, 0.00449760584f,   -0.0168661028f,
    -0.0231435578f,   0.00711130397f,  0.00674814405f,   -0.008254827f,    -0.00133585092f,  -0.00430895854f,  -0.0150178978f,
    0.00733755529f,   0.00913958438f,  -0.0257744826f,   -0.0303678326f,   0.0111903343f,    0.00974801462f,   0.0248705093f,
    0.020989662f,     -0.043858014f,   -0.0425822213f,   -0.00110008859f,  -0.00144332659f,  0.0314458348f,    0.02360739f,
    0.00398161402f,   0.00553247565f,  -0.0508087203f,   -0.0653140619f,   0.0075206575f,    0.00137820258f,   0.00482708821f,
    0.0163878649f,    0.000327037123f, -0.0146701084f,   0.0140585676f,    0.0117919212f,    -0.00744873378f,  0.000947745284f,
    -0.00391711574f,  -0.0153497346f,  0.00896700751f,   0.0117219556f,    -0.00944339763f,  -0.012790096f,    0.00563743385f,
    0.00776582398f,   0.00559409289f,  0.00707349787f,   -0.0054680719f,   -0.00908141769f,  0.00660803122f,   0.00495100161f,
    0.0006555625f,    0.00185470947f,  0.000968710752f,  0.00247239368f,   0.00293097761f,   0.00123302988f,   -0.00238300534f,
    -0.00207242859f,  0.00343980663f,  0.00432953937f,   0.007237087f,     0.00364207011f,   -0.00193389284f,  -0.00511590671f,
    -0.000817800697f, 0.00173175393f};
// Filter_Model0_Mode1
constexpr float digest6[]{
    9.98867108e-06f,  1.33546455e-05f,  -0.000639717677f, -8.72149976e-05f, -0.00484623481f,  -0.00602811668f,  0.000354331802f,
    0.000868295145f,  -0.00135670754f,  -0.000445139303f, -0.000208364276f, -0.0022823785f,   -0.000167278908f, 0.00109745131f,
    -0.00712934881f,  -0.00716956565f,  0.00131918595f,   0.00138751126f,   0.00341168884f,   0.00256244396f,   -0.00515126437f,
    -0.00511488272f,  -0.000697695999f, -0.000755525893f, 0.00235774717f,   0.00116439955f,   -0.00226651528f,  -0.000762378797f,
    -0.00223148591f,  -0.00317721907f,  0.00175161741f,   0.00116532866f,   -0.000811372476f, 0.000655337702f,  -0.00176571903f,
    -0.0029751698f,   0.00176141271f,   -0.00109577831f,  -0.00140665227f,  -0.000258670916f, -0.000371199538f, -0.00211966853f,
    0.00197374378f,   0.000873306999f,  -0.00526980963f,  -0.00515993917f,  0.00334982155f,   -0.000363870349f, 0.00580881815f,
    0.00477388967f,   -0.00701443665f,  -0.00908988714f,  0.00143671047f,   -0.000463866483f, 0.00452735275f,   0.00539623527f,
    0.00155142113f,   -0.00478954241f,  -0.0026158269f,   -0.00376287568f,  0.0020409876f,    0.00334286224f,   0.00115960382f,
    0.000427769613f,  8.07276592e-05f,  -0.00181507925f,  0.00183996151f,   0.000805539021f,  -0.000837945787f, -0.000367277302f,
    0.000346664019f,  -0.00100738043f,  0.00159570749f,   0.00203409093f,   -0.00264464389f,  -0.00410947995f,  0.000678688753f,
    0.00377119891f,   0.00242077583f,   0.00272315484f,   -0.00199119886f,  -0.00314999139f,  0.00274449261f,   0.00177347905f,
    0.000281093438f,  0.000612611882f,  -0.00206867373f,  -0.000403937011f, 0.000741760305f,  0.00013069954f,   -0.000415402843f,
    -0.000716879615f, 0.00127008522f,   0.00132492406f,   0.00282450765f,   0.000975622796f,  -0.00236609788f,  -0.00377556006f,
    -0.00106917147f,  0.000336014375f};
// Filter_Model0_Mode2
constexpr float digest7[]{
    9.99044914e-06f, 1.33546719e-05f,  -0.000658761885f, -6.73429968e-05f, -0.00591878127f,  -0.0071462146f,  0.000918702339f,
    0.00167410495f,  -0.00102803879f,  -1.91666586e-05f, -0.000955645926f, -0.00447130483f,  0.000835803978f, 0.00340669183f,
    -0.015307622f,   -0.0160407946f,   0.00324559119f,   0.00352591509f,   0.0143362544f,    0.0117400233f,   -0.0195815247f,
    -0.0200893544f,  -0.00265613222f,  -8.24458912e-05f, 0.00929184724f,   0.00779710803f,   -0.00446827523f, -0.00360973505f,
    -0.0130842943f,  -0.0136342188f,   0.0104168793f,    0.0127219269f,    0.00130951044f,   0.00228134496f,  -0.0300533604f,
    -0.0265770927f,  0.012388288f,     0.0104170656f,    -0.00264906487f,  -0.000293624296f, -0.0125026815f,  -0.0124326851f,
    0.0100330049f,   0.00936759263f,   -0.039637398f,    -0.0406266935f,   0.0123660592f,    0.00729373796f,  0.0371529311f,
    0.0294020679f,   -0.0571653619f,   -0.0450625047f,   -0.000518617395f, -0.00325254491f,  0.0451531634f,   0.0182728283f,
    0.00846419763f,  -0.000515255611f, -0.0618811101f,   -0.0767464265f,   0.0204746928f,    0.0161374975f,   0.00851340126f,
    0.0244854074f,   -0.00127682986f,  -0.0459343605f,   0.0492370874f,    0.0444303229f,    -0.0305167306f,  0.00540553173f,
    -0.0264703277f,  -0.0539354235f,   0.0488415807f,    0.06121457f,      -0.0723127276f,   -0.0993959829f,  0.0386011079f,
    0.0425322801f,   0.0883501247f,    0.0992012247f,    -0.139010206f,    -0.133154407f,    -0.0185999908f,  -0.0263846479f,
    0.0926046595f,   0.0722804293f,    0.0345672555f,    0.0384084322f,    -0.078112945f,    -0.0717327148f,  0.0448931195f,
    0.0442753434f,   0.018248383f,     0.0353918113f,    -0.0136633432f,   -0.0410291515f,   0.0501199253f,   0.039472308f,
    0.013439252f,    0.0402762182f};
// Filter_Model0_Mode3
constexpr float digest8[]{
    9.99038639e-06f, 1.33554704e-05f,  -0.000680572586f, -5.11340659e-05f, -0.00720718922f,  -0.00839492213f, 0.00134283234f,
    0.00226160465f,  -0.000844054623f, 0.000153079047f,  -0.000902829226f, -0.00622576941f,  0.0011487921f,   0.00479134498f,
    -0.0243144762f,  -0.0245535001f,   0.00552756479f,   0.0060032066f,    0.0235952083f,    0.0195461418f,   -0.0327585526f,
    -0.03575515f,    -0.00103980233f,  0.0048662927f,    0.0141055081f,    0.0142176189f,    -0.00708108163f, -0.00912563782f,
    -0.0227544978f,  -0.0298677702f,   0.0211849473f,    0.0210487712f,    0.00649434514f,   0.00256037642f,  -0.0648309514f,
    -0.065976046f,   0.0264892429f,    0.0188928805f,    3.4724595e-05f,   -0.000367645669f, -0.0201107599f,  -0.0330373161f,
    0.0235335398f,   0.02468073f,      -0.0627835393f,   -0.0933018848f,   0.0278435443f,    0.00999053102f,  0.0674528331f,
    0.0708069205f,   -0.09062545f,     -0.102388844f,    0.000338554528f,  -0.0138833271f,   0.0852237791f,   0.0427159891f,
    0.0287647974f,   -0.00451273425f,  -0.0687075779f,   -0.0672928393f,   0.0420251973f,    0.0459262468f,   0.0173613671f,
    0.0154847875f,   0.00141947018f,   -0.0553588606f,   0.0496364012f,    0.0390615426f,    -0.0290157665f,  0.00660254434f,
    -0.0280229487f,  -0.0457423702f,   0.0430426262f,    0.0524594709f,    -0.0689902455f,   -0.095548816f,   0.0349225476f,
    0.0411114432f,   0.0871483684f,    0.0912565887f,    -0.132931963f,    -0.126396567f,    -0.0116548277f,  -0.0182436146f,
    0.0860511288f,   0.0696469545f,    0.0360462442f,    0.0390916839f,    -0.072703734f,    -0.071281299f,   0.0342977047f,
    0.036045976f,    0.0156809837f,    0.0368617103f,    -0.00768938754f,  -0.0350471362f,   0.0412753746f,   0.0364938155f,
    0.00919410586f,  0.0395855568f};
// Filter_Model1_Mode0
constexpr float digest9[]{
    9.9908284e-06f,  1.33593467e-05f,  -0.000635678414f, -3.63401668e-05f, -0.00605819561f, -0.00725959241f, 0.000750701409f,
    0.0014614996f,   -0.000889678893f, 0.000136025352f,  -0.000142538149f, -0.00371532515f, 6.19825296e-05f, 0.00261063455f,
    -0.0159284677f,  -0.0161115434f,   0.00412597042f,   0.00459892489f,   0.0127455313f,   0.00945642404f,  -0.018092908f,
    -0.0202192105f,  -0.00218120008f,  0.00274133589f,   0.00612205639f,   0.00366239133f,  -0.00695427321f, -0.00604959577f,
    -0.0115606943f,  -0.0156851057f,   0.0078873923f,    0.0109392777f,    0.00100003171f,  0.00395443896f,  -0.0276067127f,
    -0.030253619f,   0.00647152541f,   0.00572525896f,   -0.00421743561f,  0.000786133925f, -0.00526459329f, -0.00891853124f,
    0.00472660642f,  0.00699060224f,   -0.034273129f,    -0.0423146151f,   0.0115621565f,   0.0119605465f,   0.0270451661f,
    0.0273954254f,   -0.0470694304f,   -0.0462571867f,   -0.00251297886f,  0.000384259678f, 0.0350374989f,   0.01964451f,
    0.00438136794f,  0.00183485681f,   -0.0520804599f,   -0.0674188882f,   0.00748854689f,  0.00132944679f,  0.00429717125f,
    0.0162208453f,   -7.2155708e-05f,  -0.0175474212f,   0.0158796906f,    0.0139598623f,   -0.00894199498f, 0.000349897135f,
    -0.00365626719f, -0.0165949967f,   0.0113965943f,    0.0132364212f,    -0.0136588356f,  -0.0181521941f,  0.0100178979f,
    0.0114002004f,   0.0104174791f,    0.0107672084f,    -0.0127211809f,   -0.0184898656f,  0.00998124015f,  0.00801798794f,
    0.00585007574f,  0.0054075527f,    0.00234285672f,   0.00182764442f,   -0.00168255449f, -0.00366887939f, -0.00293202372f,
    -0.00305360393f, 0.00508419145f,   0.00435770908f,   0.00985825155f,   0.0046767653f,   0.000389960827f, 0.00222317432f,
    -0.00212730421f, 0.00176392461f};
// Filter_Model1_Mode1
constexpr float digest10[]{
    9.98640007e-06f,  1.33518824e-05f,  -0.000636478711f, -8.89654111e-05f, -0.0047038151f,   -0.00588238286f,  0.000303671084f,
    0.000791815866f,  -0.00137507892f,  -0.000469629304f, -0.000159704345f, -0.00211863173f,  -0.000176078611f, 0.000932235154f,
    -0.00612853002f,  -0.00618042238f,  0.00101690972f,   0.00110874057f,   0.00246549374f,   0.00177715276f,   -0.00418173848f,
    -0.00466397451f,  -0.000513598265f, -0.000377239252f, 0.000757378642f,  -0.00067323132f,  -0.00176676875f,  -0.00315516256f,
    -0.00149166398f,  -0.00156981102f,  0.000513415958f,  -0.000849082309f, -0.00085647346f,  -0.00241594715f,  -0.000503479154f,
    -0.000981059158f, 0.00066029554f,   -0.00263763592f,  -0.00074759149f,  -0.00239800452f,  2.18436981e-05f,  -0.000260535628f,
    0.00093504996f,   -0.000457154645f, 3.06979746e-05f,  -0.00234361645f,  0.000747641549f,  -0.00195020158f,  0.0016030249f,
    0.000392531394f,  0.000169729115f,  -0.00234440411f,  0.000637209101f,  -0.000465099554f, 0.000523722731f,  0.00108775834f,
    0.00106705236f,   -0.00411914987f,  0.000878406514f,  -0.000298551429f, 0.000454089459f,  0.000494970416f,  0.000609533978f,
    -0.000309659052f, 0.000101384008f,  -0.000285722548f, 0.00136194786f,   -0.000878427003f, 0.000158517068f,  -0.000546027324f,
    0.00186363363f,   -7.34109781e-05f, 0.000390022586f,  0.000402631937f,  -0.000974355673f, -0.00195461884f,  -0.00030153757f,
    0.00332877086f,   0.000787283701f,  0.000499553571f,  0.000254432351f,  -0.00087088719f,  0.0048856535f,    0.00263152784f,
    0.00127049652f,   6.41328297e-05f,  -0.00647453777f,  -0.00286903884f,  0.000490191043f,  0.000141049954f,  -0.000910862465f,
    -0.00123673934f,  0.00116618292f,   0.00113597978f,   0.00378637202f,   0.000964437844f,  0.00230445131f,   -0.00565169333f,
    -0.00122488907f,  0.000405705447f};
// Filter_Model1_Mode2
constexpr float digest11[]{
    9.99416534e-06f, 1.33605072e-05f, -0.000650943548f, -5.52390557e-05f, -0.0058484273f,  -0.00709150173f, 0.000673848437f,
    0.00139591505f,  -0.00135392102f, -0.000242038761f, -0.000404901657f, -0.00398553582f, 0.000384377607f, 0.00293409731f,
    -0.0141040999f,  -0.0143613601f,  0.00314681767f,   0.00336402911f,   0.0111027239f,   0.00939046219f,  -0.0163720362f,
    -0.0171081312f,  -0.00192873785f, -0.000596548896f, 0.00884727295f,   0.00773831178f,  -0.00456868112f, -0.00186993054f,
    -0.0092039695f,  -0.0130067766f,  0.00611644192f,   0.0074890554f,    0.00094080792f,  0.00468905736f,  -0.0130865891f,
    -0.0172014926f,  0.0067241108f,   0.00729142688f,   -0.00417933334f,  0.00090035185f,  -0.00468690973f, -0.0104984622f,
    0.00653534103f,  0.00979456492f,  -0.0201792587f,   -0.023560971f,    0.00756931631f,  0.00691051502f,  0.0190744996f,
    0.0195255075f,   -0.0298655555f,  -0.0299874991f,   -3.56285418e-05f, -0.00175786403f, 0.0204143431f,   0.0151676415f,
    0.00337124895f,  0.00269224821f,  -0.0615072921f,   -0.0758433044f,   0.0217215028f,   0.0175198428f,   0.0144111132f,
    0.0292777512f,   0.00377723086f,  -0.0451343656f,   0.0439557135f,    0.0422829054f,   -0.0239538252f,  0.0139553826f,
    -0.0280439816f,  -0.0515590645f,  0.052023489f,     0.0630584136f,    -0.0741057694f,  -0.113873504f,   0.0374053642f,
    0.0388978422f,   0.0970475525f,   0.120169751f,     -0.141776145f,    -0.142156288f,   -0.0380010828f,  -0.0475125834f,
    0.100981914f,    0.0729752928f,   0.0338865668f,    0.0285119768f,    -0.0803867579f,  -0.0693872124f,  0.0448198766f,
    0.0469439179f,   0.0271506496f,   0.0354072265f,    -0.0221864004f,   -0.0454857461f,  0.0308197625f,   0.0241081379f,
    0.0228893124f,   0.0384949893f};
// Filter_Model1_Mode3
constexpr float digest12[]{
    9.98862652e-06f, 1.33542626e-05f,  -0.000642980624f, 2.96193275e-06f,  -0.00712457485f, -0.00834580883f, 0.00134699326f,
    0.00229449221f,  -0.000575097627f, 0.000668987341f,  -0.000994844479f, -0.00616985932f, 0.00167408772f,  0.00582554145f,
    -0.0248580351f,  -0.025829969f,    0.00645198859f,   0.00692506088f,   0.0268751178f,   0.0229065008f,   -0.0357130095f,
    -0.0385450386f,  -0.00514334254f,  -0.000104523067f, 0.0197250471f,    0.0176176801f,   -0.00644532545f, -0.00504761748f,
    -0.0240572244f,  -0.0283546783f,   0.0167743489f,    0.0250356533f,    0.00351572968f,  0.0123969689f,   -0.0437304564f,
    -0.0518008508f,  0.0178839155f,    0.0236795265f,    -0.0103699788f,   0.00476926472f,  -0.019057624f,   -0.0269264616f,
    0.0162896272f,   0.0255625211f,    -0.0699798763f,   -0.0874477774f,   0.0202983432f,   0.0290670116f,   0.0622511208f,
    0.0740596503f,   -0.109405942f,    -0.111085512f,    -0.0121862497f,   -0.0151724704f,  0.0789614618f,   0.0538578294f,
    0.00613367651f,  0.00890378002f,   -0.0760888234f,   -0.0594909601f,   0.0374240987f,   0.04737138f,     0.014270735f,
    0.0187842138f,   0.00156287325f,   -0.0480871759f,   0.0373110771f,    0.0430180877f,   -0.0292465817f,  0.00964713655f,
    -0.027017409f,   -0.0470525995f,   0.0490530841f,    0.0609293878f,    -0.0857579932f,  -0.120154038f,   0.0378764123f,
    0.0384484753f,   0.0962369218f,    0.11896459f,      -0.150345519f,    -0.147959158f,   -0.028981559f,   -0.044567652f,
    0.0969511792f,   0.0790929198f,    0.0348166078f,    0.0307682361f,    -0.0850100592f,  -0.074980773f,   0.0411680639f,
    0.0465906933f,   0.0282318238f,    0.0427027382f,    -0.0111107463f,   -0.0449207276f,  0.0389739498f,   0.0352793299f,
    0.0179233104f,   0.0471868217f};
// Filter_Model2_Mode0
constexpr float digest13[]{
    9.98849009e-06f, 1.33547592e-05f,  -0.000624391367f, -2.40603913e-05f, -0.00590760121f, -0.00707629044f,  0.000757100352f,
    0.00143470895f,  -0.000835691579f, 0.000275075668f,  -9.50536778e-05f, -0.00367635768f, 0.000713556539f,  0.00332374615f,
    -0.0153229441f,  -0.0153796384f,   0.00437774602f,   0.00472715637f,   0.0146286441f,   0.0123115964f,    -0.0183959808f,
    -0.0209606197f,  -0.00204451452f,  0.0021721425f,    0.00939249899f,   0.00850043818f,  -0.00281376042f,  -0.00324692042f,
    -0.0116112912f,  -0.015476861f,    0.00688862894f,   0.010613773f,     0.004911141f,    0.00918374304f,   -0.0236008596f,
    -0.0306047779f,  0.0072563733f,    0.0084769344f,    4.29677893e-05f,  0.00713208271f,  -0.00735432701f,  -0.013535602f,
    0.00859785266f,  0.0145654688f,    -0.0304083619f,   -0.0491384082f,   0.00973318517f,  0.0125248283f,    0.0300056227f,
    0.045697853f,    -0.0426087268f,   -0.0578504167f,   -0.00630872836f,  -0.00727932155f, 0.0361950397f,    0.0320443921f,
    0.00900981482f,  0.00793993101f,   -0.0516366586f,   -0.0676822737f,   0.00659459783f,  -0.000414593989f, 0.00408968423f,
    0.0156422015f,   -0.00136073248f,  -0.0185252987f,   0.0137057994f,    0.0109387143f,   -0.00797125231f,  0.00063819217f,
    -0.00227691513f, -0.0170005541f,   0.00723412959f,   0.00982305408f,   -0.00988011435f, -0.0140907643f,   0.00712562865f,
    0.00273660105f,  0.00334057142f,   0.00531219179f,   -0.00307040708f,  -0.00695320126f, 0.0106720487f,    0.00586774759f,
    0.00214620843f,  0.000931752904f,  0.00089069939f,   -0.00276733655f,  0.000463571836f, -0.00162796257f,  -0.00146157853f,
    -0.00394977117f, 0.00269607943f,   0.00354839046f,   0.0102789849f,    0.0031035603f,   -0.000423334393f, -0.00163722143f,
    -0.00551172812f, 8.99848783e-06f};
// Filter_Model2_Mode1
constexpr float digest14[]{
    9.98864289e-06f,  1.33548929e-05f,  -0.000636227021f, -8.83955945e-05f, -0.00470157061f,  -0.00588012766f,  0.00030759009f,
    0.000793121057f,  -0.00136986922f,  -0.000452852109f, -0.000155528833f, -0.00206366298f,  -0.000181357158f, 0.000910761009f,
    -0.00602093525f,  -0.00593285169f,  0.00113156228f,   0.00127331179f,   0.00228608423f,   0.00172723597f,   -0.00362932868f,
    -0.00314117456f,  -0.000228362158f, 5.89223091e-05f,  0.000881343614f,  0.000295041653f,  -0.000732631073f, 6.67215136e-05f,
    -0.000783907599f, -0.00114336377f,  0.000459352566f,  0.000453423272f,  0.000147827712f,  0.000680413737f,  -0.000629950955f,
    -0.000809723046f, 3.45226763e-05f,  -0.000115415154f, -2.78991029e-05f, 0.000361094513f,  0.000252062164f,  0.000245860516f,
    -4.07645603e-05f, -2.89111831e-05f, 0.000297055085f,  -0.000320604071f, 0.000306446338f,  0.000264833594f,  0.000246745825f,
    8.06257594e-05f,  -3.16543046e-05f, -2.69207362e-06f, 0.000201180548f,  -0.000223493771f, -0.000648608548f, 0.000127072621f,
    0.000363433559f,  -0.000205169883f, 0.000839688524f,  -0.000164451922f, -2.87032108e-05f, -8.72926321e-05f, 0.000469315331f,
    0.000460437703f,  0.000242871582f,  6.18065751e-05f,  0.000365792424f,  -0.000736151705f, -0.000926825684f, -0.000251844671f,
    0.00207906822f,   -0.000453675981f, 0.0013935786f,    0.00100336759f,   -0.00238861726f,  -0.00195953343f,  0.00320066349f,
    0.00405065622f,   0.00086826511f,   0.000637324934f,  0.000489644823f,  -0.000993256108f, 0.00455582701f,   0.00200761831f,
    -0.000257841632f, -0.000119953947f, -0.00835022237f,  -0.00222173659f,  0.000139656288f,  -8.84427718e-05f, -0.00315130106f,
    -0.00237884349f,  0.00257240492f,   0.00142150582f,   0.00331148296f,   0.000623676577f,  -0.00210692501f,  -0.0104411356f,
    0.000531638041f,  0.000973648857f};
// Filter_Model2_Mode2
constexpr float digest15[]{
    9.99098665e-06f, 1.33550629e-05f, -0.000635347445f, -2.25587391e-05f, -0.00597076118f, -0.00724052778f, 0.000862349232f,
    0.00161306234f,  -0.00121210422f, 0.000193757776f,  -0.000834626146f, -0.00471894909f, 0.00133206171f,  0.00446506031f,
    -0.0166651905f,  -0.0167121273f,  0.00509097055f,   0.00511160586f,   0.0171879195f,   0.0160608739f,   -0.0226090718f,
    -0.0205311291f,  -0.00369005022f, -0.00395754399f,  0.018668998f,     0.0167312622f,   0.00283568469f,  0.00540699065f,
    -0.0156409908f,  -0.0172055364f,  0.00797310192f,   0.00767689198f,   0.0111243241f,   0.0196995307f,   -0.0108408211f,
    -0.018813815f,   0.012991135f,    0.00987452269f,   -0.000105429513f, 0.0180606917f,   -0.0104870172f,  -0.0169714894f,
    0.0197979026f,   0.0271246452f,   -0.0295275375f,   -0.0315583609f,   0.0117003424f,   0.0095782131f,   0.0490634032f,
    0.0559709333f,   -0.0601761565f,  -0.050864201f,    -0.0165887251f,   -0.0216431096f,  0.0573060736f,   0.0495410115f,
    0.021172097f,    0.0198011827f,   -0.0641360804f,   -0.077841036f,    0.0184079465f,   0.0127053065f,   0.0202880129f,
    0.0397219844f,   0.00450732606f,  -0.0416619442f,   0.0405231863f,    0.0340250954f,   -0.0150512047f,  0.0293915104f,
    -0.0306432545f,  -0.0546439029f,  0.0708372444f,    0.0836129114f,    -0.0820673332f,  -0.104343861f,   0.0262759048f,
    0.0233898386f,   0.115364134f,    0.136771545f,     -0.135871112f,    -0.126935318f,   -0.0454564281f,  -0.0570277944f,
    0.0916821212f,   0.087724112f,    0.0377602465f,    0.0317732394f,    -0.0843433887f,  -0.0742758438f,  0.0203541573f,
    0.0188671742f,   0.0497329496f,   0.0677881837f,    -0.0182789769f,   -0.0401882008f,  0.00130813837f,  -0.00520886434f,
    0.0417367555f,   0.0662645698f};
// Filter_Model2_Mode3
constexpr float digest16[]{
    9.99017175e-06f, 1.33548729e-05f,  -0.00062209001f, 4.12222689e-05f,  -0.00721588498f, -0.00852108561f, 0.00126691395f,
    0.00227667671f,  -0.000472917396f, 0.00100819732f,  -0.000473870896f, -0.00635301834f, 0.0019990576f,   0.00668620691f,
    -0.0265134964f,  -0.027660815f,    0.00784824137f,  0.00828064885f,   0.0303796474f,   0.026612401f,    -0.0396667942f,
    -0.0423436835f,  -0.00515053188f,  0.00100531231f,  0.0243616644f,    0.0226556659f,   -0.00348729175f, -0.00309906993f,
    -0.0271039587f,  -0.0309741944f,   0.0166060925f,   0.0233331993f,    0.0107894698f,   0.0189323258f,   -0.0459629819f,
    -0.0544069856f,  0.0209193435f,    0.0218430366f,   -0.00479795365f,  0.0134480419f,   -0.0202847142f,  -0.0292783584f,
    0.0247986428f,   0.0332402661f,    -0.0737948418f,  -0.0889423043f,   0.024079781f,    0.0237466078f,   0.0785603151f,
    0.0877196789f,   -0.114199139f,    -0.110713609f,   -0.0146908294f,   -0.0164577309f,  0.0943513289f,   0.0637756288f,
    0.0219450966f,   0.0154932411f,    -0.0826903731f,  -0.0688912645f,   0.0373542719f,   0.0434422456f,   0.0284330808f,
    0.0346719921f,   0.00675421162f,   -0.0519367643f,  0.0338335708f,    0.0336569622f,   -0.0193024054f,  0.0221819691f,
    -0.0284751244f,  -0.0470369533f,   0.0566269867f,   0.0656145364f,    -0.0854075551f,  -0.120679244f,   0.0308503676f,
    0.0295112375f,   0.10209737f,      0.128651097f,    -0.144407138f,    -0.143014267f,   -0.0403759368f,  -0.0545249432f,
    0.0971517041f,   0.0794707909f,    0.0341096669f,   0.0301182121f,    -0.0839015394f,  -0.0720082372f,  0.0323296785f,
    0.0382655859f,   0.035898935f,     0.0456239991f,   -0.0129306512f,   -0.0414189957f,  0.0247044433f,   0.0244471058f,
    0.0250394773f,   0.0469776317f};

const StoredDigest storedDigests[]{
    {digest0, std::size (digest0), {76.728703387705735, 82.643878675860947}},
    {digest1, std::size (digest1), {55.544691627749899, 54.779243738381112}},
    {digest2, std::size (digest2), {55.193094816047399, 81.877975442538201}},
    {digest3, std::size (digest3), {23.811440420319212, 28.59012037748041}},
    {digest4, std::size (digest4), {93.598995839761898, 92.857847900993107}},
    {digest5, std::size (digest5), {0.96217213693827153, 1.2842622507882842}},
    {digest6, std::size (digest6), {0.033060642722276205, 0.047851900519703568}},
    {digest7, std::size (digest7), {8.5385047682896449, 8.9595974191534662}},
    {digest8, std::size (digest8), {9.7775430985282821, 11.152206366007769}},
    {digest9, std::size (digest9), {1.2879390243391851, 1.6980404763398871}},
    {digest10, std::size (digest10), {0.031459860255596786, 0.026389522267645935}},
    {digest11, std::size (digest11), {9.0957336136259546, 9.9519464885104743}},
    {digest12, std::size (digest12), {11.984805041027048, 13.115839020236491}},
    {digest13, std::size (digest13), {1.1618513501520205, 1.8069997835283762}},
    {digest14, std::size (digest14), {0.038841056661372442, 0.022874480114969422}},
    {digest15, std::size (digest15), {9.5144163127433501, 10.560020966421829}},
    {digest16, std::size (digest16), {12.588716014304762, 13.545936464647147}},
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
