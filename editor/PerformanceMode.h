#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace solvane
{
// The performance modes: 0 Full, 1 Optimal, 2 CPU Saver, 3 Ultra Saver.
constexpr int performanceModeCount = 4;
constexpr int fallbackPerformanceMode = 1;

// The mode from the raw values of "performanceMode" and the older "cpuSaver" switch, each
// absent when the parameter state lacks it: the mode rounded (halves to even) and limited to
// 0..3; else 2 when the switch is on, 1 when off; else 1.
int performanceModeFromRawValues (std::optional<float> performanceMode, std::optional<float> cpuSaver) noexcept;

// The current mode, read afresh from the parameter state.
int readPerformanceMode (juce::AudioProcessorValueTreeState& state);

// Writes mode `mode` (limited to 0..3) as a segment click does: "performanceMode" inside a
// change gesture of its own, "cpuSaver" (on from mode 2) without one; a missing parameter is
// skipped.
void writePerformanceMode (juce::AudioProcessorValueTreeState& state, int mode);

// How a mode restricts a control.
enum class RestrictionGroup
{
    saverDisabled,     // effects the saver modes take away: disabled from mode 2
    ultraSaverDimmed,  // reverb: usable, dimmed in mode 3
    ultraSaverDisabled // the reverb type: disabled in mode 3
};

struct ControlRestriction
{
    bool enabled = true;
    float alpha = 1.0f;
};

ControlRestriction performanceRestriction (int mode, RestrictionGroup group) noexcept;

// Sets the control's enabled state and alpha and repaints it.
void applyPerformanceRestriction (juce::Component& control, ControlRestriction restriction);

// The alpha of a mode segment button.
constexpr float segmentAlpha (bool selected) noexcept
{
    return selected ? 1.0f : 0.72f;
}
} // namespace solvane
