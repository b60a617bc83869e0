#pragma once

#include "DisplayDrawing.h"
#include "PageKnob.h"

#include <array>

namespace solvane
{
// The six parameter values of one module, in knob order, clamped as the displays read them.
using ModuleValues = std::array<float, 6>;

constexpr int mappingModuleCount = 4;
constexpr int mappingKnobsPerModule = 6;
constexpr int mappingKnobCount = mappingModuleCount * mappingKnobsPerModule;

struct MappingKnobRow
{
    const char* caption;
    const char* parameterId;
    juce::Colour colour;
    PageKnob::ValueStyle style = PageKnob::ValueStyle::Percent;
    // The display reads the raw value clamped to lowest..1.
    float lowest = 0.0f;
};

struct MappingModuleRow
{
    const char* title;
    const char* subtitle;
    juce::Colour colour;
    const char* caption;
    int style;
};

// What tells the three mapping pages apart in their tables: knobs, modules, the smoke layers a
// module's values build, and the activity its frame shows.
struct MappingPageTable
{
    std::array<MappingKnobRow, mappingKnobCount> knobs;
    std::array<MappingModuleRow, mappingModuleCount> modules;
    PremiumSmokeLayers (*layers) (int module, const ModuleValues& values);
    float (*activity) (int module, const ModuleValues& values);
};

// A module's raw parameter values clamped as its display reads them (0..1, or lowest..1).
ModuleValues clampedModuleValues (const MappingPageTable& table, int module, const ModuleValues& raw);

const MappingPageTable& gesturePageTable();
const MappingPageTable& shapePageTable();
const MappingPageTable& ensemblePageTable();

// Layer builders and activities of each page; `module` is 0..3 in grid order.
PremiumSmokeLayers gestureLayers (int module, const ModuleValues& values);
PremiumSmokeLayers shapeLayers (int module, const ModuleValues& values);
PremiumSmokeLayers ensembleLayers (int module, const ModuleValues& values);
float gestureActivity (int module, const ModuleValues& values);
float shapeActivity (int module, const ModuleValues& values);
float ensembleActivity (int module, const ModuleValues& values);

// Animation phase after one timer tick at display level `level` (0..1).
constexpr float mappingPhaseWrap = 402.12387f;     // 128 pi
constexpr float shapePhaseResetAbove = 201.06194f; // 64 pi
float gesturePhaseAfterTick (float phase, float level);
float shapePhaseAfterTick (float phase, float level, float shimmer, float frost);
float ensemblePhaseAfterTick (float phase, float level);

// Layout on the 1180 x 720 page: the 2 x 2 module grid and a module's knob i, with the knob strip
// starting `stripTop` units below the top of the module reduced by 10.
std::array<juce::Rectangle<int>, mappingModuleCount> mappingModuleGrid (juce::Rectangle<int> page);
juce::Rectangle<int> mappingKnobBounds (juce::Rectangle<int> module, int knob, int stripTop);

// The display rectangles of a module on each page.
juce::Rectangle<float> gestureDisplayRectangle (juce::Rectangle<int> module);
juce::Rectangle<float> shapeDisplayRectangle (juce::Rectangle<int> module);
juce::Rectangle<float> ensembleDisplayRectangle (juce::Rectangle<int> module);
} // namespace solvane
