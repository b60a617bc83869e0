/*
 * Drives the per-block modulation matrix. initialiseTargetCaches resolves every parameter pointer,
 * target hash and setting read once, and must run before any read. Each block,
 * updateModulationFrame smooths mod wheel and aftertouch from MIDI, reads the source settings,
 * runs modulationEngine, and publishes phase and envelope snapshots. It then sums every active
 * slot into modulationOffsets, one entry per target row, clamped to ±0.95. readModulatedTarget
 * applies those offsets in normalised parameter space, so reads after a frame see that frame's
 * offsets. Row 0 and source 0 mean "none" throughout.
 */
#include "PluginProcessor.h"

#include "ModulationTargets.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int lfoSettingCount = 6;      // rate, depth, phase, smooth, bend, bias
constexpr int randomSettingCount = 4;   // rate, depth, smooth, bias
constexpr int envelopeSettingCount = 6; // attack, decay, sustain, release, curve, velocity
// Gives 18 for the first random setting and 18 + 8 = 26 for the first envelope setting.
constexpr int firstRandomSetting = 3 * lfoSettingCount;
constexpr int firstEnvelopeSetting = firstRandomSetting + 2 * randomSettingCount;

// fallback is returned whenever the parameter cannot be resolved.
struct ModulationSettingField
{
    const char* parameterID;
    float fallback;
};

// The continuous settings of the modulation sources with their parameters' defaults, in
// the order the sources' records are filled.
constexpr std::array<ModulationSettingField, 50> modulationSettingFields{{
    {"lfo1Rate", 0.08f},       {"lfo1Depth", 0.1f},        {"lfo1Phase", 0.0f},       {"lfo1Smooth", 0.08f},
    {"lfo1Bend", 0.5f},        {"lfo1Bias", 0.5f},         {"lfo2Rate", 0.1f},        {"lfo2Depth", 0.03f},
    {"lfo2Phase", 0.0f},       {"lfo2Smooth", 0.08f},      {"lfo2Bend", 0.5f},        {"lfo2Bias", 0.5f},
    {"lfo3Rate", 0.16f},       {"lfo3Depth", 0.08f},       {"lfo3Phase", 0.0f},       {"lfo3Smooth", 0.08f},
    {"lfo3Bend", 0.5f},        {"lfo3Bias", 0.5f},         {"rnd1Rate", 0.18f},       {"rnd1Depth", 0.2f},
    {"rnd1Smooth", 0.3f},      {"rnd1Bias", 0.5f},         {"rnd2Rate", 0.1f},        {"rnd2Depth", 0.14f},
    {"rnd2Smooth", 0.34f},     {"rnd2Bias", 0.5f},         {"modEnv1Attack", 0.08f},  {"modEnv1Decay", 0.42f},
    {"modEnv1Sustain", 0.62f}, {"modEnv1Release", 1.4f},   {"modEnv1Curve", 0.5f},    {"modEnv1Velocity", 0.35f},
    {"modEnv2Attack", 0.45f},  {"modEnv2Decay", 1.2f},     {"modEnv2Sustain", 0.74f}, {"modEnv2Release", 3.2f},
    {"modEnv2Curve", 0.42f},   {"modEnv2Velocity", 0.2f},  {"modEnv3Attack", 1.2f},   {"modEnv3Decay", 2.4f},
    {"modEnv3Sustain", 0.52f}, {"modEnv3Release", 6.5f},   {"modEnv3Curve", 0.58f},   {"modEnv3Velocity", 0.12f},
    {"modEnv4Attack", 3.2f},   {"modEnv4Decay", 4.8f},     {"modEnv4Sustain", 0.68f}, {"modEnv4Release", 12.0f},
    {"modEnv4Curve", 0.5f},    {"modEnv4Velocity", 0.08f},
}};

// 26 + 4 × 6 = 50, which ties the offset constants to the table's length.
static_assert (firstEnvelopeSetting + 4 * envelopeSettingCount == static_cast<int> (modulationSettingFields.size()));

// The order (three LFOs, two random sources, four envelopes) must match the enableIndex walk in
// updateModulationFrame.
constexpr std::array<const char*, 9> sourceEnabledIDs{"lfo1Enabled",    "lfo2Enabled",    "lfo3Enabled",
                                                      "rnd1Enabled",    "rnd2Enabled",    "modEnv1Enabled",
                                                      "modEnv2Enabled", "modEnv3Enabled", "modEnv4Enabled"};
constexpr std::array<const char*, 3> lfoShapeIDs{"lfo1Shape", "lfo2Shape", "lfo3Shape"};

// Entry s of each of these four tables fills cache.slots[s].
constexpr std::array<const char*, 12> routeEnabledIDs{"matrix1Enabled", "matrix2Enabled",  "matrix3Enabled",  "matrix4Enabled",
                                                      "matrix5Enabled", "matrix6Enabled",  "matrix7Enabled",  "matrix8Enabled",
                                                      "matrix9Enabled", "matrix10Enabled", "matrix11Enabled", "matrix12Enabled"};
constexpr std::array<const char*, 12> routeSourceIDs{"matrix1Source", "matrix2Source",  "matrix3Source",  "matrix4Source",
                                                     "matrix5Source", "matrix6Source",  "matrix7Source",  "matrix8Source",
                                                     "matrix9Source", "matrix10Source", "matrix11Source", "matrix12Source"};
constexpr std::array<const char*, 12> routeTargetIDs{"matrix1Target", "matrix2Target",  "matrix3Target",  "matrix4Target",
                                                     "matrix5Target", "matrix6Target",  "matrix7Target",  "matrix8Target",
                                                     "matrix9Target", "matrix10Target", "matrix11Target", "matrix12Target"};
constexpr std::array<const char*, 12> routeAmountIDs{"matrix1Amount", "matrix2Amount",  "matrix3Amount",  "matrix4Amount",
                                                     "matrix5Amount", "matrix6Amount",  "matrix7Amount",  "matrix8Amount",
                                                     "matrix9Amount", "matrix10Amount", "matrix11Amount", "matrix12Amount"};

// Indexes the four raw-value pointers kept per matrix slot.
enum SlotField
{
    slotEnabled,
    slotSource,
    slotTarget,
    slotAmount
};

// These must equal the positions of modWheelValue and aftertouchValue in sourceValues.
constexpr int modWheelSource = 10;
constexpr int aftertouchSource = 11;
// For example, a full mod wheel at amount 0.3 contributes 2.85 × 1 × 0.3 = 0.855 before the row's
// depthScale.
constexpr float performanceSourceScale = 2.85f;
constexpr float offsetLimit = 0.95f;
constexpr float minimumOffset = 0.0000001f;
constexpr float minimumAmount = 0.000001f;
constexpr double performanceSmoothingSeconds = 0.015;
constexpr double minimumSampleRate = 8000.0;

constexpr juce::uint8 modWheelController = 1;
constexpr juce::uint8 allSoundOffController = 120;
constexpr juce::uint8 resetAllControllersController = 121;

// A 32-bit FNV-1a hash, used only to rule out target rows before a string compare.
std::uint32_t fnv1aHash (const char* text) noexcept
{
    std::uint32_t hash = 0x811C9DC5u;
    for (auto* byte = reinterpret_cast<const unsigned char*> (text); *byte != 0; ++byte)
        hash = (hash ^ *byte) * 16777619u;
    return hash;
}

// A raw parameter value, or the stated value when the parameter does not exist.
float loadRaw (const std::atomic<float>* raw, float missing) noexcept
{
    return raw != nullptr ? raw->load (std::memory_order_relaxed) : missing;
}

// Any value of 0.5 or more counts as on. A missing parameter yields `missing`.
bool isOn (const std::atomic<float>* raw, bool missing) noexcept
{
    return loadRaw (raw, missing ? 1.0f : 0.0f) >= 0.5f;
}

// Each element is stored on its own with relaxed order, so a reader may see elements from two
// different blocks.
template <typename Value, size_t size>
void storeAll (std::array<std::atomic<Value>, size>& copies, const std::array<Value, size>& values) noexcept
{
    for (size_t i = 0; i < size; ++i)
        copies[i].store (values[i], std::memory_order_relaxed);
}
} // namespace

juce::StringArray SolvaneOrvinXAudioProcessor::getMatrixSourceNames()
{
    juce::StringArray names;
    // A fresh array is built on every call.
    for (const auto* name : solvane::getMatrixSourceNameTable())
        names.add (name);
    return names;
}

juce::StringArray SolvaneOrvinXAudioProcessor::getMatrixTargetNames()
{
    // Built once on the first call and then returned by copy.
    static const juce::StringArray names = solvane::makeSolvaneTargetNames();
    return names;
}

juce::String SolvaneOrvinXAudioProcessor::getMatrixSourceName (int index)
{
    // The index is clamped, so -3 returns source 0's name and too large an index returns the last
    // one.
    return solvane::getMatrixSourceNameTable()[static_cast<size_t> (juce::jlimit (0, solvane::modulationSourceCount - 1, index))];
}

juce::String SolvaneOrvinXAudioProcessor::getMatrixTargetName (int index)
{
    const auto row = static_cast<size_t> (juce::jlimit (0, solvane::modulationTargetRowCount - 1, index));
    return juce::String::fromUTF8 (solvane::getMatrixTargetDescriptors()[row].displayName);
}

juce::String SolvaneOrvinXAudioProcessor::getMatrixTargetParameterID (int index)
{
    const auto row = static_cast<size_t> (juce::jlimit (0, solvane::modulationTargetRowCount - 1, index));
    return solvane::getMatrixTargetDescriptors()[row].parameterID;
}
int SolvaneOrvinXAudioProcessor::findMatrixTargetIndex (const char* parameterID) const
{
    // Null or empty IDs map to row 0, the "none" row.
    if (parameterID == nullptr || *parameterID == 0)
        return 0;

    const auto hash = fnv1aHash (parameterID);
    const auto& rows = solvane::getMatrixTargetDescriptors();
    // Needs targetIdHashes, which initialiseTargetCaches fills. Equal hashes are confirmed by
    // pointer identity or strcmp, so a hash collision cannot return the wrong row.
    for (size_t row = 1; row < rows.size(); ++row)
    {
        if (targetIdHashes[row] != hash)
            continue;
        const auto* rowID = rows[row].parameterID;
        if (rowID == parameterID || std::strcmp (rowID, parameterID) == 0)
            return static_cast<int> (row);
    }
    return 0;
}

int SolvaneOrvinXAudioProcessor::findMatrixTargetIndex (const juce::String& parameterID) const
{
    // Goes through solvane::findTargetRow, not the cached hashes.
    return solvane::findTargetRow (parameterID.toRawUTF8());
}

// A row outside the range is clamped into it.
float SolvaneOrvinXAudioProcessor::readModulatedTarget (int row, float fallback) const
{
    const auto index = static_cast<size_t> (juce::jlimit (0, modulationTargetCount - 1, row));
    auto value = loadRaw (targetRawValues[index], fallback);

    const auto offset = modulationOffsets[index];
    auto* parameter = targetParameters[index];
    // Row 0 never takes an offset, and offsets below 1e-7 skip the normalise round trip. For
    // example, a value at 0.4 normalised with offset 0.3 reads as 0.7, while 0.9 + 0.3 clamps to
    // 1.0 before converting back.
    if (index > 0 && std::abs (offset) > minimumOffset && parameter != nullptr)
        value = parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->convertTo0to1 (value) + offset));
    return value;
}

auto SolvaneOrvinXAudioProcessor::resolveModulatedRead (const char* parameterID) const -> ModulatedRead
{
    ModulatedRead read;
    read.row = findMatrixTargetIndex (parameterID);
    // A target row is read through the row cache. Any other ID keeps a raw pointer, which stays
    // null if no such parameter exists, so that read returns the fallback.
    if (read.row == 0 && parameterID != nullptr)
        read.raw = apvts.getRawParameterValue (parameterID);
    return read;
}

float SolvaneOrvinXAudioProcessor::readModulated (const ModulatedRead& read, float fallback) const
{
    if (read.row > 0)
        return readModulatedTarget (read.row, fallback);
    return loadRaw (read.raw, fallback);
}

// The block reads through reads resolved at construction; this form resolves on every call.
float SolvaneOrvinXAudioProcessor::readModulatedParameter (const char* parameterID, float fallback) const
{
    return readModulated (resolveModulatedRead (parameterID), fallback);
}

void SolvaneOrvinXAudioProcessor::initialiseTargetCaches()
{
    const auto& rows = solvane::getMatrixTargetDescriptors();
    // Row 0 has no parameter and its entries are left untouched.
    for (size_t row = 1; row < rows.size(); ++row)
    {
        const auto* parameterID = rows[row].parameterID;
        targetRawValues[row] = apvts.getRawParameterValue (parameterID);
        targetParameters[row] = apvts.getParameter (parameterID);
        targetIdHashes[row] = fnv1aHash (parameterID);
    }

    static_assert (modulationSettingFields.size() == modulationSettingCount);
    auto& cache = modulationCache;
    cache.bypass = apvts.getRawParameterValue ("modulationBypass");
    for (size_t i = 0; i < cache.sourceEnabled.size(); ++i)
        cache.sourceEnabled[i] = apvts.getRawParameterValue (sourceEnabledIDs[i]);
    for (size_t i = 0; i < cache.lfoShape.size(); ++i)
        cache.lfoShape[i] = apvts.getRawParameterValue (lfoShapeIDs[i]);
    // This must follow the hash loop above, because resolveModulatedRead searches rows through
    // targetIdHashes. Settings that are themselves matrix targets then read with offsets applied.
    for (size_t i = 0; i < cache.settings.size(); ++i)
        cache.settings[i] = resolveModulatedRead (modulationSettingFields[i].parameterID);
    for (size_t s = 0; s < cache.slots.size(); ++s)
    {
        cache.slots[s][slotEnabled] = apvts.getRawParameterValue (routeEnabledIDs[s]);
        cache.slots[s][slotSource] = apvts.getRawParameterValue (routeSourceIDs[s]);
        cache.slots[s][slotTarget] = apvts.getRawParameterValue (routeTargetIDs[s]);
        cache.slots[s][slotAmount] = apvts.getRawParameterValue (routeAmountIDs[s]);
    }

    // Runs last, after every cache it could depend on is filled.
    resolveModulatedRecordReads();
}

void SolvaneOrvinXAudioProcessor::updatePerformanceMidiSources (const juce::MidiBuffer& midi, int numSamples)
{
    // Classified from the raw bytes: a long (SysEx) event must not become a juce::MidiMessage here.
    for (const auto event : midi)
    {
        const auto* data = event.data;
        if (data == nullptr || event.numBytes < 2)
            continue;

        // Only the status nibble is checked, so events on every MIDI channel drive the same two
        // values.
        const auto status = data[0] & 0xF0;
        if (status == 0xB0 && event.numBytes >= 3)
        {
            if (data[1] == modWheelController)
                modWheelTarget = static_cast<float> (std::min<int> (data[2], 127)) / 127.0f;
            else if (data[1] == allSoundOffController || data[1] == resetAllControllersController)
                modWheelTarget = aftertouchTarget = 0.0f;
        }
        else if (status == 0xD0)
        {
            // Channel pressure carries its value in the second byte, which the length check above
            // guarantees.
            aftertouchTarget = static_cast<float> (std::min<int> (data[1], 127)) / 127.0f;
        }
        else if (status == 0xA0 && event.numBytes >= 3)
        {
            // Polyphonic pressure from any note overwrites the one shared target, so the last
            // event in the block wins.
            aftertouchTarget = static_cast<float> (std::min<int> (data[2], 127)) / 127.0f;
        }
    }

    // One 15 ms one-pole step over the block's length.
    const auto step = 1.0 - std::exp (static_cast<double> (std::max (numSamples, 1)) /
                                      (std::max (sampleRate, minimumSampleRate) * -performanceSmoothingSeconds));
    const auto c = static_cast<float> (juce::jlimit (0.0, 1.0, step));
    modWheelValue += (modWheelTarget - modWheelValue) * c;
    aftertouchValue += (aftertouchTarget - aftertouchValue) * c;
}

void SolvaneOrvinXAudioProcessor::updateModulationFrame (int numSamples, const juce::MidiBuffer& midi)
{
    updatePerformanceMidiSources (midi, numSamples);

    const auto& cache = modulationCache;
    SolvaneModulationParameters settings;
    // Bypass disables every source, zeroes every offset and zeroes the LED amounts.
    const auto bypass = isOn (cache.bypass, false);

    if (bypass)
    {
        settings.modulationBypass = true;
        for (auto& lfo : settings.lfos)
            lfo.enabled = false;
        for (auto& source : settings.randomSources)
            source.enabled = false;
        for (auto& envelope : settings.motionEnvelopes)
            envelope.enabled = false;
    }
    else
    {
        // These reads still see last block's offsets, so routes to the sources' own
        // settings act one block later.
        const auto setting = [this, &cache] (int index)
        {
            const auto i = static_cast<size_t> (index);
            return readModulated (cache.settings[i], modulationSettingFields[i].fallback);
        };

        // A single counter runs across all three loops, following sourceEnabledIDs. A disabled
        // source still uses up its entry.
        size_t enableIndex = 0;
        for (size_t i = 0; i < settings.lfos.size(); ++i)
        {
            auto& lfo = settings.lfos[i];
            lfo.enabled = isOn (cache.sourceEnabled[enableIndex++], true);
            if (!lfo.enabled)
                continue;
            // For example, LFO 2 starts at 6, which is lfo2Rate.
            const auto base = static_cast<int> (i) * lfoSettingCount;
            lfo.rate = setting (base);
            lfo.depth = setting (base + 1);
            lfo.phase = setting (base + 2);
            lfo.smooth = setting (base + 3);
            lfo.bend = setting (base + 4);
            lfo.bias = setting (base + 5);
            // Shapes are stored as floats and rounded to the nearest index.
            lfo.shape = juce::roundToInt (loadRaw (cache.lfoShape[i], 0.0f));
        }

        for (size_t j = 0; j < settings.randomSources.size(); ++j)
        {
            auto& source = settings.randomSources[j];
            source.enabled = isOn (cache.sourceEnabled[enableIndex++], true);
            if (!source.enabled)
                continue;
            // For example, random source 2 starts at 18 + 4 = 22, which is rnd2Rate.
            const auto base = firstRandomSetting + static_cast<int> (j) * randomSettingCount;
            source.rate = setting (base);
            source.depth = setting (base + 1);
            source.smooth = setting (base + 2);
            source.bias = setting (base + 3);
        }

        for (size_t k = 0; k < settings.motionEnvelopes.size(); ++k)
        {
            auto& envelope = settings.motionEnvelopes[k];
            envelope.enabled = isOn (cache.sourceEnabled[enableIndex++], true);
            if (!envelope.enabled)
                continue;
            // For example, envelope 3 starts at 26 + 12 = 38, which is modEnv3Attack.
            const auto base = firstEnvelopeSetting + static_cast<int> (k) * envelopeSettingCount;
            envelope.attack = setting (base);
            envelope.decay = setting (base + 1);
            envelope.sustain = setting (base + 2);
            envelope.release = setting (base + 3);
            envelope.curve = setting (base + 4);
            envelope.velocity = setting (base + 5);
        }
    }

    // The snapshots copy the frame for readers outside this block's processing.
    const auto frame = modulationEngine.processBlock (numSamples, settings, midi);
    storeAll (lfoPhaseSnapshot.lfoPhases, frame.lfoPhases);
    storeAll (lfoPhaseSnapshot.randomValues, frame.randomValues);
    storeAll (motionEnvelopeSnapshot.values, frame.motionEnvelopeValues);
    storeAll (motionEnvelopeSnapshot.stages, frame.motionEnvelopeStages);
    storeAll (motionEnvelopeSnapshot.progress, frame.motionEnvelopeProgress);

    // Cleared before summing because slots add onto rows. The clear also leaves no offsets when
    // bypassed.
    modulationOffsets.fill (0.0f);
    if (bypass)
    {
        for (auto& amount : modulationLedAmounts)
            amount.store (0.0f, std::memory_order_relaxed);
        return;
    }

    // Entry 0 is the "none" source with value 0. Positions must follow the source numbering,
    // including 10 and 11.
    const std::array<float, matrixSourceCount> sourceValues{
        0.0f,
        frame.lfoValues[0],
        frame.lfoValues[1],
        frame.lfoValues[2],
        frame.randomValues[0],
        frame.randomValues[1],
        frame.motionEnvelopeValues[0],
        frame.motionEnvelopeValues[1],
        frame.motionEnvelopeValues[2],
        frame.motionEnvelopeValues[3],
        modWheelValue,
        aftertouchValue,
    };

    const auto& rows = solvane::getMatrixTargetDescriptors();
    for (const auto& slot : cache.slots)
    {
        const auto enabled = isOn (slot[slotEnabled], false);
        const auto source = juce::roundToInt (loadRaw (slot[slotSource], 0.0f));
        const auto target = juce::roundToInt (loadRaw (slot[slotTarget], 0.0f));
        const auto amount = juce::jlimit (-1.0f, 1.0f, loadRaw (slot[slotAmount], 0.0f));
        // A slot counts only when it is enabled, names a source and a target, and has a
        // non-negligible amount.
        if (!enabled || source < 1 || target < 1 || std::abs (amount) <= minimumAmount)
            continue;

        // A source number beyond the table uses its last entry, and a target beyond the table uses
        // the last row.
        const auto index = juce::jlimit (0, matrixSourceCount - 1, source);
        const auto row = static_cast<size_t> (juce::jlimit (0, modulationTargetCount - 1, target));
        const auto scale = (index == modWheelSource || index == aftertouchSource) ? performanceSourceScale : 1.0f;
        // For example, an LFO at 0.5 with amount 0.4 and depthScale 1 adds 0.2. Several slots on
        // one row accumulate.
        modulationOffsets[row] += scale * sourceValues[static_cast<size_t> (index)] * amount * rows[row].depthScale;
    }

    // Row 0 is never modulated, so its LED always shows zero.
    modulationLedAmounts[0].store (0.0f, std::memory_order_relaxed);
    for (size_t row = 1; row < modulationOffsets.size(); ++row)
    {
        // Clamped only after all slots are summed, so two slots adding 0.6 each give 1.2, which is
        // held at 0.95.
        modulationOffsets[row] = juce::jlimit (-offsetLimit, offsetLimit, modulationOffsets[row]);
        modulationLedAmounts[row].store (modulationOffsets[row], std::memory_order_relaxed);
    }
}
