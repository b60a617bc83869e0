#pragma once

#include "EngineParameters.h"

#include <array>
#include <cstddef>

// Filling the two per-block engine records from the parameter state. The reads come through
// an interface so the processor can serve them from its caches and tests from a table.
namespace solvane
{
// The parameters read raw (unmodulated) for the records, in the order of rawRecordReadIds.
enum class RawRecordRead
{
    filterBypass,
    softClipEnabled,
    chorus,
    ensemble,
    dimension,
    delayEnabled,
    delayType,
    reverb,
    reverbType,
    sparkleGlowEnabled
};

inline constexpr std::array<const char*, 10> rawRecordReadIds { "filterBypass", "softClipEnabled", "chorus",
                                                                "ensemble",     "dimension",       "delayEnabled",
                                                                "delayType",    "reverb",          "reverbType",
                                                                "sparkleGlowEnabled" };

// The parameters read with this block's modulation for the records, in the order they are
// read (the two filter switches included, though a filter bypass skips them). The processor
// resolves each once; the fill functions name a read by its place in this list.
inline constexpr int modulatedRecordReadCount = 169;
const std::array<const char*, modulatedRecordReadCount>& modulatedRecordReadIds();

class RecordReads
{
public:
    virtual ~RecordReads() = default;

    // The value of read `read` (an index into modulatedRecordReadIds) with this block's
    // modulation, or the fallback when its parameter is missing.
    virtual float modulated (int read, float fallback) const = 0;
    // Whether the parameter exists; when it does, value receives its raw value.
    virtual bool raw (RawRecordRead which, float& value) const = 0;
};

void fillEngineRecord (SolvaneEngineParameters& record, const RecordReads& reads);
void fillFxRecord (MarloFxParameters& record, const RecordReads& reads, int performanceMode);
} // namespace solvane
