// The voice's hot code compiled a second time, for AVX2, with eight players or eight voices
// per vector. The build compiles this file with -mavx2 (never with FMA, which would round
// differently) where the compiler and target allow it, and defines SOLVANE_VOICE_AVX2;
// elsewhere it is empty.
#include "VoiceFilterLanes.h"
#include "VoiceFilterSetup.h"
#include "VoicePlayers.h"

#include <algorithm>

#if SOLVANE_VOICE_AVX2

#if !defined(__AVX2__) || defined(__FMA__)
#error "The voice's AVX2 copy needs AVX2 and no FMA."
#endif

// All flattened, so every inline helper they use is compiled into them: no out-of-line AVX2
// copy of a shared inline function is left for the linker to pick for the baseline code.
__attribute__ ((flatten)) void VoicePlayers::renderRangeAvx2 (SolvaneVoice& v, const float* table,
                                                              const VoicePlayerFactors* factors, int count, float* left,
                                                              float* right) noexcept
{
    // Up to four sounding players fill half a vector; two samples side by side fill it whole.
    if (playersSpanned (v, factors, std::clamp (count, 0, SolvaneVoice::sourceChunkLength)) <= 4)
        renderRange<VoiceLanes::Float8, 2> (v, table, factors, count, left, right);
    else
        renderRange<VoiceLanes::Float8> (v, table, factors, count, left, right);
}

__attribute__ ((flatten)) void VoiceFilterSection::runAvx2 (VoiceFilterLanes<voiceFilterBankLanes>& bank, int firstLane,
                                                            float maxCutoff, float stageRate) noexcept
{
    run<VoiceLanes::Float8> (bank, firstLane, maxCutoff, stageRate);
}

__attribute__ ((flatten)) bool VoiceFilterSetup::prepareAvx2 (VoiceFilterSetupLanes<voiceFilterBankLanes>& setup,
                                                              VoiceFilterLanes<voiceFilterBankLanes>& bank, int firstLane,
                                                              const float* sineTable) noexcept
{
    return prepare<VoiceLanes::Float8> (setup, bank, firstLane, sineTable);
}

#endif
