#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

struct SolvaneOrvinXPresetData;

namespace solvane
{
// The preset page's colours.
namespace presetPalette
{
inline const juce::Colour factoryAccent{156, 176, 210};
inline const juce::Colour userAccent{216, 222, 236};
inline const juce::Colour nameLine{194, 202, 224};
inline const juce::Colour pageBackground{10, 14, 20};
inline const juce::Colour pageBackgroundStop{11, 14, 21};
inline const juce::Colour selectedRowStop{24, 20, 15};
inline const juce::Colour rowStar{226, 230, 242};
} // namespace presetPalette

// "0%" below 0, else the rounded percentage of min(v, 1) with halves away from zero.
juce::String formatPercent (float value);
// "MUTE" at 0 and below, else 39 v - 36 dB limited to -36..3, with one decimal.
juce::String formatDb (float value);

juce::String getEnsembleCoreName (int index);
// The mode at the nearest integer to v * 6 (halves to even), limited to the table.
juce::String getGestureModeName (float value);
juce::String getFieldModeName (float value);
juce::String getReverbTypeName (int index);
juce::String getDelayTypeName (int index);
juce::String getFilterRoutingName (int routing);

// Of the nine modulation sources' switches, how many are on; of the twelve routes, how many.
int countActiveModulationSources (const SolvaneOrvinXPresetData& record);
int countEnabledRoutes (const SolvaneOrvinXPresetData& record);

struct SummaryRow
{
    juce::String label;
    juce::String value;
};

// The summary's second line: the source, the category and the ensemble core.
juce::String currentPresetSecondLine (bool isFactory, const juce::String& category, int ensembleCore);
// The summary's rows: Performance, Section, Bow, Body, System.
std::array<SummaryRow, 5> currentPresetSummaryRows (const SolvaneOrvinXPresetData& record);
// The snapshot's rows: Register, Character, Gesture, Modulation, Filters, Space.
std::array<SummaryRow, 6> engineSnapshotRows (const SolvaneOrvinXPresetData& record);

struct SnapshotBar
{
    juce::String label;
    float value = 0.0f;
    juce::Colour colour;
};
std::array<SnapshotBar, 6> engineSnapshotBars (const SolvaneOrvinXPresetData& record);

// Where one snapshot bar's parts go, in a row taken from the top of `content`.
struct SnapshotBarBoxes
{
    juce::Rectangle<int> label;
    juce::Rectangle<int> track;
    juce::Rectangle<float> level;
    juce::Rectangle<int> value;
};
SnapshotBarBoxes snapshotBarBoxes (juce::Rectangle<int> row, float value);

// The inner area of a preset page panel: 18 in from the sides, 52 below the top, 52 above the bottom.
juce::Rectangle<int> presetPanelContent (juce::Rectangle<int> bounds);

// The preset page's module panel.
void drawPresetModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                       juce::Colour accent);

// The two read-only panels of the current sound: the panels themselves (static), and what
// they show of the sound.
void drawCurrentPresetSummaryPanel (juce::Graphics& g, juce::Rectangle<int> bounds);
void drawCurrentPresetSummaryValues (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& presetName,
                                     bool isFactory, const juce::String& category, const SolvaneOrvinXPresetData& record);
void drawEngineSnapshotPanel (juce::Graphics& g, juce::Rectangle<int> bounds);
void drawEngineSnapshotValues (juce::Graphics& g, juce::Rectangle<int> bounds, const SolvaneOrvinXPresetData& record);
} // namespace solvane
