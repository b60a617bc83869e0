/*
 * Maps between the stored performance-mode parameters and the editor's controls.
 * readPerformanceMode and writePerformanceMode translate the mode number to and from the
 * "performanceMode" parameter and the older "cpuSaver" switch. performanceRestriction turns a mode
 * into the enabled state and alpha for each group of controls. Each of the four segment buttons
 * writes its mode and then re-reads the state to set the toggles and restrictions, so the display
 * comes from the stored parameters rather than from the click itself.
 */
#include "PerformanceMode.h"

#include "ParameterGesture.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace solvane
{
namespace
{
constexpr float restrictedAlpha = 0.3f;
constexpr float ultraSaverReverbAlpha = 0.68f;
constexpr int firstSaverMode = 2;
constexpr int ultraSaverMode = 3;

std::optional<float> rawValue (juce::AudioProcessorValueTreeState& state, const char* id)
{
    // A parameter missing from the state yields nullopt, which performanceModeFromRawValues treats
    // as absent.
    if (auto* value = state.getRawParameterValue (id))
        return value->load();
    return std::nullopt;
}
} // namespace

int performanceModeFromRawValues (std::optional<float> performanceMode, std::optional<float> cpuSaver) noexcept
{
    if (performanceMode.has_value())
    {
        // A value that is no number has no nearest mode: it reads as the default.
        if (std::isnan (*performanceMode))
            return fallbackPerformanceMode;
        // std::clamp passes a NaN through, hence the test above. Halves go to even under the
        // default rounding mode, so 1.5 and 2.5 both give 2.
        const auto rounded = std::nearbyint (std::clamp (*performanceMode, 0.0f, static_cast<float> (performanceModeCount - 1)));
        return static_cast<int> (rounded);
    }
    if (cpuSaver.has_value())
        return *cpuSaver >= 0.5f ? firstSaverMode : fallbackPerformanceMode;
    return fallbackPerformanceMode;
}

int readPerformanceMode (juce::AudioProcessorValueTreeState& state)
{
    return performanceModeFromRawValues (rawValue (state, "performanceMode"), rawValue (state, "cpuSaver"));
}

void writePerformanceMode (juce::AudioProcessorValueTreeState& state, int mode)
{
    // Out-of-range modes are clamped first: 7 writes 3, and -1 writes 0.
    const auto limited = std::clamp (mode, 0, performanceModeCount - 1);
    if (auto* performanceMode = state.getParameter ("performanceMode"))
    {
        ParameterGesture gesture;
        gesture.begin (performanceMode);
        // The mode is sent in plain units and converted to the parameter's 0..1 range inside set.
        gesture.set (static_cast<float> (limited));
        gesture.end();
    }
    // The older switch only follows the mode; hosts never recorded gestures for it.
    if (auto* cpuSaver = state.getParameter ("cpuSaver"))
        cpuSaver->setValueNotifyingHost (limited >= firstSaverMode ? 1.0f : 0.0f);
}

ControlRestriction performanceRestriction (int mode, RestrictionGroup group) noexcept
{
    switch (group)
    {
        case RestrictionGroup::saverDisabled:
            // Modes 0 and 1 leave these controls unrestricted; modes 2 and 3 disable them at alpha
            // 0.3.
            return mode < firstSaverMode ? ControlRestriction{} : ControlRestriction{false, restrictedAlpha};
        case RestrictionGroup::ultraSaverDimmed:
            return {true, mode == ultraSaverMode ? ultraSaverReverbAlpha : 1.0f};
        case RestrictionGroup::ultraSaverDisabled:
            return mode == ultraSaverMode ? ControlRestriction{false, restrictedAlpha} : ControlRestriction{};
    }
    // Reached only by a group value outside the enumerators, and it restricts nothing.
    return {};
}

void applyPerformanceRestriction (juce::Component& control, ControlRestriction restriction)
{
    // The restrictions are re-applied on every tick; a control whose picture keeps its state
    // (and may be kept in an image) is repainted only when its enabled state changes. A new
    // alpha repaints by itself.
    const auto enablementChanges = control.isEnabled() != restriction.enabled;
    control.setEnabled (restriction.enabled);
    control.setAlpha (restriction.alpha);
    if (enablementChanges)
        control.repaint();
}
} // namespace solvane

std::array<juce::TextButton*, 4> SolvaneOrvinXAudioProcessorEditor::modeButtons() noexcept
{
    // The array order is the mode number, which both the click handlers and the toggle update
    // index by.
    return {&fullModeButton, &optimalModeButton, &cpuSaverModeButton, &ultraSaverModeButton};
}

void SolvaneOrvinXAudioProcessorEditor::configurePerformanceModeControls()
{
    const auto buttons = modeButtons();
    for (int mode = 0; mode < solvane::performanceModeCount; ++mode)
    {
        buttons[static_cast<size_t> (mode)]->onClick = [this, mode]
        {
            // The mode is written first, and everything after re-reads it from the state, so the
            // buttons and restrictions show the clamped, stored value.
            solvane::writePerformanceMode (processorRef.getValueTreeState(), mode);
            updatePerformanceSegmentButtons();
            updatePerformanceRestrictedGui();
            fxPage.updatePerformanceModeRestrictions();
        };
    }
    updatePerformanceSegmentButtons();
}

void SolvaneOrvinXAudioProcessorEditor::updatePerformanceSegmentButtons()
{
    const auto mode = solvane::readPerformanceMode (processorRef.getValueTreeState());
    const auto buttons = modeButtons();
    for (int i = 0; i < solvane::performanceModeCount; ++i)
    {
        auto& button = *buttons[static_cast<size_t> (i)];
        // dontSendNotification keeps the refresh from sending change notifications while the
        // toggles are set.
        button.setToggleState (mode == i, juce::dontSendNotification);
        button.setAlpha (solvane::segmentAlpha (mode == i));
    }
}

void SolvaneOrvinXAudioProcessorEditor::updatePerformanceRestrictedGui()
{
    using solvane::RestrictionGroup;
    const auto mode = solvane::readPerformanceMode (processorRef.getValueTreeState());

    // One restriction, computed once per call, applies to all eight effect controls.
    const auto saverRestriction = solvane::performanceRestriction (mode, RestrictionGroup::saverDisabled);
    for (juce::Component* control :
         std::initializer_list<juce::Component*>{&chorusToggle, &chorusKnob, &ensembleToggle, &ensembleKnob, &dimensionToggle,
                                                 &dimensionKnob, &shimmerKnob, &attackKnob})
        solvane::applyPerformanceRestriction (*control, saverRestriction);

    // The reverb toggle and knob are dimmed in mode 3 but stay usable.
    const auto reverbRestriction = solvane::performanceRestriction (mode, RestrictionGroup::ultraSaverDimmed);
    solvane::applyPerformanceRestriction (reverbToggle, reverbRestriction);
    solvane::applyPerformanceRestriction (reverbKnob, reverbRestriction);
}
