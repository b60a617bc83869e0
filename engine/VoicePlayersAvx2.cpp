// The players' sum compiled a second time, for AVX2, with eight players per vector. The
// build compiles this file with -mavx2 (never with FMA, which would round differently) where
// the compiler and target allow it, and defines SOLVANE_VOICE_AVX2; elsewhere it is empty.
#include "VoicePlayers.h"

#if SOLVANE_VOICE_AVX2

#if !defined(__AVX2__) || defined(__FMA__)
#error "The voice's AVX2 copy needs AVX2 and no FMA."
#endif

// Flattened, so every inline helper it uses is compiled into it: no out-of-line AVX2 copy of a
// shared inline function is left for the linker to pick for the baseline code.
__attribute__ ((flatten)) std::pair<float, float> VoicePlayers::renderAvx2 (SolvaneVoice& v, const float* table,
                                                                            const VoicePlayerFactors& f, int rendered) noexcept
{
    return render<VoiceLanes::Float8> (v, table, f, rendered);
}

#endif
