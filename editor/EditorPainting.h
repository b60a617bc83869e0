#pragma once

#include "ModeScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

// The geometry and values the editor's own paint draws, as plain functions of their inputs.
namespace solvane
{
// The emblem behind the orbs and the ensemble-core selector, in page-area units: four arcs of
// radius 180 about the centres of the two orbs and the selector, each followed by a cubic
// that leads to the next arc; the last cubic closes the outline at the start point.
struct EmblemArc
{
    juce::Point<float> centre;
    float startDegrees;
    float sweepDegrees;
    int segments;
};

struct EmblemCubic
{
    juce::Point<float> control1;
    juce::Point<float> control2;
    juce::Point<float> end;
};

constexpr float emblemRadius = 180.0f;

juce::Point<float> emblemStart() noexcept;
const std::array<EmblemArc, 4>& emblemArcs() noexcept;
const std::array<EmblemCubic, 4>& emblemCubics() noexcept;

// The closed emblem outline, built once.
const juce::Path& emblemPath();

// The preset bar's panel, its slots and the two captions' boxes, hung from the subtitle's
// bottom edge.
struct PresetBarLayout
{
    juce::Rectangle<float> panel;
    juce::Rectangle<float> innerShadow;
    std::array<juce::Rectangle<float>, 6> slots;
    juce::Rectangle<int> categoryCaption;
    juce::Rectangle<int> presetCaption;
};
PresetBarLayout presetBarLayout (int subtitleBottom) noexcept;

// The output meter: peak level in dB floored at -60; no signal (zero, negative or not a
// number) reads as -60.
float outputMeterDecibels (float peak) noexcept;
// The level bar's width for a level in dB: 78 units at 0 dB and above, none at -60.
float outputLevelBarWidth (float decibels) noexcept;

// The output knob's face, pointer and read-out for the output slider's bounds and value.
struct OutputKnobLayout
{
    juce::Point<float> centre;
    float radius = 0.0f;
    juce::Rectangle<float> face;
    juce::Rectangle<float> shadow;
    juce::Rectangle<float> rim;
    juce::Line<float> pointer;
    juce::Rectangle<float> readoutBox;
    juce::Rectangle<int> captionBox;
    juce::Rectangle<int> valueBox;
};
OutputKnobLayout outputKnobLayout (juce::Rectangle<int> sliderBounds, double value) noexcept;
// The level bar inside the read-out box for a meter level in dB.
juce::Rectangle<float> outputLevelBar (const juce::Rectangle<float>& readoutBox, float decibels) noexcept;

// The window background (window pixels).
void paintEditorBackground (juce::Graphics& g, juce::Rectangle<int> bounds);
// The panel behind the tab buttons (canvas units).
void paintHeaderPanel (juce::Graphics& g);

// Everything the editor paints that does not move: the background and the header panel under
// `canvas` and, on the Main page, the emblem, the separator and the preset bar's panel under
// `pageArea`.
struct BackdropLayout
{
    juce::Rectangle<int> bounds;
    juce::AffineTransform canvas;
    juce::AffineTransform pageArea;
    bool mainPage = false;
    int subtitleBottom = 0;
};
void paintEditorBackdrop (juce::Graphics& g, const BackdropLayout& layout);

// The whole pixels inside an area: the part of the window an opaque page covers alone.
juce::Rectangle<int> wholePixelsInside (juce::Rectangle<float> area) noexcept;

// The key under which a layer cache keeps the backdrop: what it shows besides the area.
std::uint64_t backdropKey (const BackdropLayout& layout) noexcept;
} // namespace solvane
