/*
 * Adds six default performance-expression routes to a preset's modulation matrix: three from the
 * mod wheel and three from aftertouch. Each route looks up its target row by parameter ID, takes
 * the first free slot, and is written with setMatrixRoute. A route is skipped when its target is
 * not found or when no slot is free.
 */
#include "FactoryPresetBuilder.h"
#include "ModulationTargets.h"
#include "PluginProcessor.h"

namespace solvane::factory
{
// The caller supplies an in-range slot index. The amount is clamped, so 1.4 is stored as 1.0.
void setMatrixRoute (PresetData& preset, int slotIndex, int source, int targetRow, float amount) noexcept
{
    const auto slot = static_cast<size_t> (slotIndex);
    preset.matrixEnabled[slot] = true;
    preset.matrixSource[slot] = source;
    preset.matrixTarget[slot] = targetRow;
    preset.matrixAmount[slot] = juce::jlimit (-1.0f, 1.0f, amount);
}
} // namespace solvane::factory

namespace
{
using PresetData = SolvaneOrvinXPresetData;

struct ExpressionRoute
{
    int source;
    const char* targetID;
    float amount;
};

// Routes are placed in table order, so if only two slots are free, the first two mod-wheel routes
// get them.
constexpr std::array<ExpressionRoute, 6> defaultExpressionRoutes{{
    {solvane::factory::sourceModWheel, "mainBrightness", 1.0f},
    {solvane::factory::sourceModWheel, "mainAir", 0.82f},
    {solvane::factory::sourceModWheel, "gestureHarmonicExcitation", 0.72f},
    {solvane::factory::sourceAftertouch, "mainDynamics", 1.0f},
    {solvane::factory::sourceAftertouch, "gestureBowPressure", 0.86f},
    {solvane::factory::sourceAftertouch, "gestureSwellDepth", 0.7f},
}};

// A slot counts as taken only when it is on and names both a source and a target.
int findFreeSlot (const PresetData& preset) noexcept
{
    for (int slot = 0; slot < PresetData::matrixSlotCount; ++slot)
    {
        const auto s = static_cast<size_t> (slot);
        // A disabled slot, or one with source or target 0, counts as free and will be overwritten.
        const bool taken = preset.matrixEnabled[s] && preset.matrixSource[s] >= 1 && preset.matrixTarget[s] >= 1;
        if (!taken)
            return slot;
    }
    return -1;
}
} // namespace

void SolvaneOrvinXAudioProcessor::addDefaultPerformanceExpressionRoutes (PresetData& preset)
{
    for (const auto& route : defaultExpressionRoutes)
    {
        const auto row = solvane::factory::findTargetRow (route.targetID);
        // Row 0 means the ID matched no target.
        if (row == 0)
            continue;

        const auto slot = findFreeSlot (preset);
        if (slot < 0)
            continue;

        solvane::factory::setMatrixRoute (preset, slot, route.source, row, route.amount);
    }
}
