#pragma once

// The instruction sets the voice's per-player code is compiled for. The baseline (SSE2 on
// x86-64, NEON on arm64) runs everywhere; the AVX2 copy exists only in GCC / Clang builds
// for x86-64 and runs only on processors that have AVX2.
enum class VoiceInstructionSet
{
    baseline,
    avx2
};

// Whether this build has code for the set and this processor runs it.
bool isVoiceInstructionSetAvailable (VoiceInstructionSet instructionSet) noexcept;

// The fastest available set.
VoiceInstructionSet fastestVoiceInstructionSet() noexcept;
