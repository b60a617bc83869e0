#pragma once

#include "EngineParameters.h"
#include "ExternalTextHash.h"
#include "MarloFxEngine.h"
#include "PresetData.h"
#include "SolvaneEngine.h"
#include "SolvaneModulationEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SolvaneOrvinXAudioProcessor : public juce::AudioProcessor
{
public:
    using PresetData = SolvaneOrvinXPresetData;

    static constexpr int parameterCount = 385;
    static constexpr int matrixSlotCount = 12;
    static constexpr int matrixSourceCount = 12;
    static constexpr int modulationTargetCount = 207;
    static constexpr int telemetryEntryCount = 32;

    struct LfoPhaseSnapshot
    {
        std::array<float, 3> lfoPhases {};
        std::array<float, 2> randomValues {};
    };

    struct MotionEnvelopeSnapshot
    {
        std::array<float, 4> values {};
        std::array<std::int32_t, 4> stages {};
        std::array<float, 4> progress {};
    };

    struct OutputMeterLevels
    {
        float left = 0.0f;
        float right = 0.0f;
    };

    struct EnvelopeTelemetrySnapshot
    {
        std::array<SolvaneEngine::VoiceTelemetry, telemetryEntryCount> voices {};
    };

    SolvaneOrvinXAudioProcessor();
    ~SolvaneOrvinXAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double hostSampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    // What the state keeps: every parameter, the current preset's identity and its sound embedded,
    // and what a state from elsewhere (a newer version, say) holds beyond them, where the state
    // saved next reads back whole in any locale (HostState.cpp says what goes). Text inside
    // elements the plug-in doesn't know, and attributes of the embedded sound that it doesn't
    // read, are dropped at the first save: the state's tree holds no text, and the sound is
    // written afresh. Of elements that name one parameter, the last counts, and the others go.
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Frame
    void requestPanic();
    void resetToInitialSound();
    void resetPerformanceMidiSources();
    float readParameter (juce::StringRef parameterID, float fallback) const;
    static float outputGainForParameter (float p);

    // Parameter layout
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Modulation matrix and performance sources
    static juce::StringArray getMatrixSourceNames();
    static juce::StringArray getMatrixTargetNames();
    static juce::String getMatrixSourceName (int index);
    static juce::String getMatrixTargetName (int index);
    static juce::String getMatrixTargetParameterID (int index);
    int findMatrixTargetIndex (const char* parameterID) const;
    int findMatrixTargetIndex (const juce::String& parameterID) const;
    float readModulatedParameter (const char* parameterID, float fallback) const;
    static void addDefaultPerformanceExpressionRoutes (PresetData& preset);

    // Editor read-outs
    LfoPhaseSnapshot getLfoPhaseSnapshot() const;
    MotionEnvelopeSnapshot getMotionEnvelopeSnapshot() const;
    float getModulationLedAmountForParameter (const juce::String& parameterID) const;
    OutputMeterLevels getOutputMeterLevels() const;
    EnvelopeTelemetrySnapshot getEnvelopeTelemetrySnapshot() const;

    // Capturing and applying a sound, preset tree
    PresetData captureCurrentPresetData() const;
    void applyPresetData (const PresetData& preset);
    juce::ValueTree presetToValueTree (const PresetData& preset) const;
    PresetData presetFromValueTree (const juce::ValueTree& tree) const;

    // Preset catalogue
    int getBuiltInFactoryPresetCount() const;
    PresetData getPresetData (int index) const;
    juce::StringArray getFactoryCategories() const;
    std::vector<int> getPresetIndicesForCategory (const juce::String& category) const;
    juce::StringArray getFactoryPresetNames (const juce::String& category) const;
    int getPresetIndexForCategoryPosition (const juce::String& category, int position) const;
    int findFactoryPresetIndex (const juce::String& category, const juce::String& name) const;
    void loadFactoryPreset (int index);
    int getCurrentPresetIndex() const;
    juce::String getCurrentPresetName() const;
    juce::String getCurrentPresetCategory() const;
    bool isCurrentPresetFactory() const;
    // Grows with every change of the current preset, on whatever thread it happens (a host may
    // restore its state from its own): an open editor compares it with what it last showed.
    std::uint32_t getCurrentPresetChangeCount() const noexcept;

    // User preset files and favourites
    juce::File getUserPresetDirectory() const;
    juce::File getPresetFavouritesFile() const;
    juce::String makePresetFavouriteId (const juce::String& name, bool isFactory) const;
    bool isPresetFavourite (const juce::String& name, bool isFactory) const;
    bool isCurrentPresetFavourite() const;
    bool toggleCurrentPresetFavourite();
    bool saveCurrentPresetToFile (const juce::File& file, const juce::String& name, const juce::String& category);
    bool loadUserPresetFromFile (const juce::File& file);

    // Random and evolved presets
    PresetData createRandomSolvanePreset();
    PresetData evolveCurrentSolvanePreset();

    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return apvts; }

private:
    void initialiseTargetCaches();
    void zeroModulationState();
    void updatePerformanceMidiSources (const juce::MidiBuffer& midi, int numSamples);
    void updateModulationFrame (int numSamples, const juce::MidiBuffer& midi);
    void fillEngineParameters (SolvaneEngineParameters& record) const;
    void fillFxParameters (MarloFxParameters& record, int performanceMode) const;
    void writeParameter (const juce::String& parameterID, float value);
    // Marks the current sound as listed preset `index` (-1: none); callers of applyPresetData use it.
    void setCurrentPresetListing (int index, bool isFactory);

    void initialiseFactoryPresets();
    void loadPresetFavouritesFromDisk();
    // The ids read from the file, with unsavedFavouriteChanges made again on them.
    void replaceFavouriteIds (juce::StringArray ids);
    void applyFavouriteChange (const juce::String& id, bool add);
    // Whether the file was written (never past the reader's bound); nobody is told when it wasn't.
    bool savePresetFavouritesToDisk() const;
    int addOrReplaceUserPreset (const PresetData& preset);
    void reloadUserPresetsFromDisk();
    std::optional<PresetData> readUserPresetFile (const juce::File& file) const;

    // JUCE's parameter state starts its timer as it is made, before its parameters are joined to
    // its tree. A plug-in format's wrapper may make the processor on a host's thread while JUCE's
    // message thread runs (JUCE's Linux VST3 wrapper runs its own until a view is shown): the timer
    // would walk the parameters as they are added and write to ones that have no tree yet. There,
    // the message thread waits while the parameter state is made, as JUCE's wrapper holds it while
    // it destroys a plug-in from a host's thread. Outside a wrapper (the tests, the benchmarks) the
    // message thread may be waiting for the thread that makes the processor, and nothing is held.
    class MessageThreadHold
    {
    public:
        explicit MessageThreadHold (const juce::AudioProcessor& processor)
        {
            if (auto* messages = juce::MessageManager::getInstanceWithoutCreating();
                processor.wrapperType != juce::AudioProcessor::wrapperType_Undefined && messages != nullptr
                && ! messages->currentThreadHasLockedMessageManager())
                lock.emplace();
        }
        void release() { lock.reset(); }

    private:
        std::optional<juce::MessageManagerLock> lock;
    };
    MessageThreadHold messageThreadWhileMade { *this };
    juce::AudioProcessorValueTreeState apvts;
    std::vector<PresetData> factoryPresets;
    std::vector<PresetData> userPresets;
    // Where each user preset stands in userPresets, by its name ignoring case.
    std::unordered_map<juce::String, size_t, solvane::ExternalTextHashIgnoringCase, solvane::EqualIgnoringCase>
        userPresetIndexByName;
    juce::StringArray favouritePresetIds;
    // The same ids, for looking one up; favouritePresetIds keeps their order for the file.
    std::unordered_set<juce::String, solvane::ExternalTextHash> favouriteIdLookup;
    // This instance's favourite toggles that no write has reached the file with yet, oldest
    // first: id and whether it was added, only the latest toggle of each id. A toggle re-reads
    // the file, then replays them.
    std::vector<std::pair<juce::String, bool>> unsavedFavouriteChanges;

    juce::String currentPresetName { "Aurelium Thread" };
    juce::String currentPresetCategory { "Leads" };
    bool currentPresetIsFactory = true;
    int currentPresetIndex = -1;
    std::int64_t currentPresetSeed = 1;
    // Guards the five current-preset fields: a host may save state off the message thread
    // while a preset is applied. Held only briefly and never on the audio thread.
    juce::SpinLock currentPresetLock;
    std::atomic<std::uint32_t> currentPresetChanges{0};

    SolvaneEngine engine;
    SolvaneModulationEngine modulationEngine;
    MarloFxEngine fxEngine;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> outputGain;
    std::atomic<float> outputMeterLeft { 0.0f };
    std::atomic<float> outputMeterRight { 0.0f };

    std::array<float, modulationTargetCount> modulationOffsets {};
    std::array<std::atomic<float>*, modulationTargetCount> targetRawValues {};
    std::array<juce::RangedAudioParameter*, modulationTargetCount> targetParameters {};
    std::array<std::uint32_t, modulationTargetCount> targetIdHashes {};
    std::array<std::atomic<float>, modulationTargetCount> modulationLedAmounts {};

    // Read-out copies of the snapshot records, written once per block by the audio thread and
    // read by the editor: every value is a relaxed atomic.
    struct LfoPhaseReadout
    {
        std::array<std::atomic<float>, 3> lfoPhases {};
        std::array<std::atomic<float>, 2> randomValues {};
    };
    struct MotionEnvelopeReadout
    {
        std::array<std::atomic<float>, 4> values {};
        std::array<std::atomic<std::int32_t>, 4> stages {};
        std::array<std::atomic<float>, 4> progress {};
    };
    LfoPhaseReadout lfoPhaseSnapshot;
    MotionEnvelopeReadout motionEnvelopeSnapshot;

    float modWheelTarget = 0.0f;
    float modWheelValue = 0.0f;
    float aftertouchTarget = 0.0f;
    float aftertouchValue = 0.0f;

    // Modulation-source settings and matrix slots, resolved once at construction so the
    // block never looks a parameter up by its ID.
    static constexpr int modulationSettingCount = 50;
    // A modulated read resolved once: the parameter's target row or, for a parameter that is
    // no target, its raw-value pointer (null when missing). readModulated gives what
    // readModulatedParameter gives for the same ID, without a lookup.
    struct ModulatedRead
    {
        int row = 0;
        std::atomic<float>* raw = nullptr;
    };
    struct ModulationParameterCache
    {
        std::atomic<float>* bypass = nullptr;
        std::array<std::atomic<float>*, 9> sourceEnabled {};
        std::array<std::atomic<float>*, 3> lfoShape {};
        std::array<ModulatedRead, modulationSettingCount> settings {};
        std::array<std::array<std::atomic<float>*, 4>, matrixSlotCount> slots {};
    };
    ModulationParameterCache modulationCache;
    float readModulatedTarget (int row, float fallback) const;
    ModulatedRead resolveModulatedRead (const char* parameterID) const;
    float readModulated (const ModulatedRead& read, float fallback) const;

    double sampleRate = 44100.0;
    std::atomic<bool> panicRequested { false };

    // The output level, read raw every block: resolved once, null if the layout lacks it.
    std::atomic<float>* outputLevelValue = apvts.getRawParameterValue ("output");
    float currentOutputLevel() const noexcept;

    // Engine records: raw-value pointers of the switches and types read unmodulated, resolved
    // once the parameter state exists (null where a parameter is missing), and the modulated
    // reads, resolved with the target caches (initialiseTargetCaches).
    static constexpr int rawRecordReadCount = 10;
    static constexpr int modulatedRecordReadCount = 169;
    static std::array<std::atomic<float>*, rawRecordReadCount> resolveRawRecordReads (juce::AudioProcessorValueTreeState& state);
    std::array<std::atomic<float>*, rawRecordReadCount> rawRecordValues = resolveRawRecordReads (apvts);
    std::array<ModulatedRead, modulatedRecordReadCount> modulatedRecordValues {};
    void resolveModulatedRecordReads();
    class ProcessorRecordReads;
    friend struct EngineRecordsTestAccess; // fills the records as the block does
    friend struct SoundSweepAccess;        // reads the voices' release levels

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvaneOrvinXAudioProcessor)
};
