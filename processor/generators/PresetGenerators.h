#pragma once

#include "PresetData.h"

#include <juce_core/juce_core.h>

#include <functional>

// The INSPIRE and EVOLVE generators as free functions of their inputs, so that tests can
// feed them a seeded generator and a chosen starting record. The processor's public
// operations call them with a capture of the current sound and a freshly seeded
// juce::Random.
namespace solvane::detail
{
using PresetData = SolvaneOrvinXPresetData;

// Modulation target row (1..206) of a parameter ID, 0 when the ID is no target.
using TargetLookup = std::function<int (const char* parameterID)>;

constexpr int movementRecipeCount = 12;

// The draw primitives both generators are written in; every call takes exactly one draw.
struct PresetDraws
{
    juce::Random& random;

    float unit() { return random.nextFloat(); }
    float uniform (float low, float high) { return low + (high - low) * random.nextFloat(); }
    float symmetric (float size) { return size * (2.0f * random.nextFloat() - 1.0f); }
    int pick (int count) { return random.nextInt (count); }
    bool coin() { return random.nextBool(); }
};

// A new sound composed from the macros down, starting from base for the fields it
// never writes; named "Inspired Solvane" in "User" with a fresh seed.
PresetData makeRandomPreset (const PresetData& base, juce::Random& random, const TargetLookup& findTarget);

// The movement recipe for gesture position p (0..6): draws the fallback recipe first,
// then tests the gesture, attack, field and air rules in order.
int chooseMovementRecipe (const PresetData& preset, int gesturePosition, juce::Random& random);

// Runs one movement recipe: writes its source setups and adds up to routeBudget routes
// into the matrix slots from 0, switching on the sources of the routes it adds. Expects
// the matrix cleared and every source switched off.
void addMovementRoutes (PresetData& preset, int recipe, int gesturePosition, int routeBudget, juce::Random& random,
                        const TargetLookup& findTarget);

// A varied copy of base: every continuous sound field takes one small step, a filter
// may be toggled; named "Evolved Solvane" in "User" with a fresh seed.
PresetData makeEvolvedPreset (const PresetData& base, juce::Random& random);
} // namespace solvane::detail
