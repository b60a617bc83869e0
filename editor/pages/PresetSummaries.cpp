/*
 * Turns a preset record into the text rows, bar levels and names shown on the preset page's two
 * read-only panels, and draws those panels. Each name lookup clamps its index into a fixed table
 * and each formatter limits its input, so out-of-range record values still give text. The
 * draw*Panel functions paint only the panel frames, and the draw*Values functions lay rows out
 * top-down inside presetPanelContent. PresetsPage draws frames and values together into one cached
 * image, and its soundKey hashes these same row and bar builders to decide when that image is
 * stale.
 */
#include "pages/PresetSummaries.h"

#include "EditorPage.h"
#include "PluginEditor.h"
#include "PluginProcessor.h"

#include <cmath>
#include <cstdio>

namespace
{
// Name tables indexed by record values; clampedEntry maps any index below 0 to the first entry and
// any index past the end to the last.
const std::array<const char*, 7> ensembleCoreNames{"Solo Seed", "Chamber",  "Section",   "Grand",
                                                   "Divisi",    "Spectral", "Otherworld"};
const std::array<const char*, 7> gestureModeNames{"Sustain", "Bow", "Pulse", "Tremolo", "Swell", "Strike", "Hybrid"};
const std::array<const char*, 7> fieldModeNames{"Narrow", "Section", "Wide", "Halo", "Orbit", "Void", "Infinite"};
const std::array<const char*, 6> reverbTypeNames{"Room", "Chamber", "Hall", "Plate", "Cathedral", "Cloud"};
const std::array<const char*, 6> delayTypeNames{"Stereo", "Tape", "Ping Pong", "Diffuse", "Dub", "Cloud"};

// Panel insets and row heights used by presetPanelContent, drawTextRow and the two draw*Values
// functions; a summary needs 46 + 8 + 5 × 23 = 169 units of content height and a snapshot 6 × 24 +
// 12 + 6 × 23 = 294.
constexpr int panelSideInset = 18;
constexpr int panelTopInset = 52;
constexpr int summaryHeaderHeight = 46;
constexpr int nameLineHeight = 25;
constexpr int summaryRowsGap = 8;
constexpr int textRowHeight = 23;
constexpr int summaryLabelWidth = 98;
constexpr int snapshotLabelWidth = 84;
constexpr int barRowHeight = 24;
constexpr int barLabelWidth = 90;
constexpr int barValueWidth = 44;
constexpr int barsToRowsGap = 12;

// Example: on the six reverb names, index 9 gives "Cloud" and index -1 gives "Room".
template <size_t size> juce::String clampedEntry (const std::array<const char*, size>& table, int index)
{
    return table[static_cast<size_t> (juce::jlimit (0, static_cast<int> (size) - 1, index))];
}

// Seven names spread over 0..1 in steps of 1/6: a value of 0.25 scales to 1.5 and picks entry 2,
// "Pulse" in the gesture table; 1.0 picks the last entry, and values above 1 or below 0 are
// clamped to the ends.
juce::String nearestModeName (const std::array<const char*, 7>& table, float value)
{
    // Halves go to the even neighbour, as the orbs snap.
    return clampedEntry (table, static_cast<int> (std::nearbyint (value * 6.0f)));
}

// The %g conversion keeps six significant digits and drops trailing zeros: 1200.0 prints as
// "1200", 0.5 as "0.5".
juce::String generalNumber (float value)
{
    char buffer[32];
    std::snprintf (buffer, sizeof (buffer), "%g", static_cast<double> (value));
    return buffer;
}

juce::String onOff (bool on)
{
    return on ? "On" : "Off";
}

// Draws on at most one line, so a text too wide for its box is squeezed or cut short instead of
// wrapping into the next row.
void drawSingleLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float fontHeight,
                     juce::Colour colour, juce::Justification justification = juce::Justification::centredLeft)
{
    g.setFont (juce::Font (fontHeight));
    g.setColour (colour);
    g.drawFittedText (text, area, justification, 1);
}

// Takes a fixed 23-unit strip off the top of `area`, so consecutive calls stack rows downward; the
// label gets labelWidth on the left and the value the rest. Once `area` is used up, later rows get
// zero-height strips.
void drawTextRow (juce::Graphics& g, juce::Rectangle<int>& area, const solvane::SummaryRow& row, int labelWidth, float valueAlpha)
{
    auto line = area.removeFromTop (textRowHeight);
    const auto label = line.removeFromLeft (labelWidth);
    drawSingleLine (g, row.label, label, 11.0f, juce::Colours::white.withAlpha (0.42f));
    drawSingleLine (g, row.value, line, 12.2f, juce::Colours::white.withAlpha (valueAlpha));
}
} // namespace

namespace solvane
{
juce::String formatPercent (float value)
{
    if (!(value > 0.0f))
        return "0%";
    return juce::String (std::lround (static_cast<double> (juce::jmin (value, 1.0f)) * 100.0)) + "%";
}

juce::String formatDb (float value)
{
    // Above 1 the level is limited to +3 dB; the output knob's read-out does the rest.
    return outputLevelText (static_cast<double> (juce::jmin (value, 1.0f)));
}

juce::String getEnsembleCoreName (int index)
{
    return clampedEntry (ensembleCoreNames, index);
}

juce::String getGestureModeName (float value)
{
    return nearestModeName (gestureModeNames, value);
}

juce::String getFieldModeName (float value)
{
    return nearestModeName (fieldModeNames, value);
}

juce::String getReverbTypeName (int index)
{
    return clampedEntry (reverbTypeNames, index);
}

juce::String getDelayTypeName (int index)
{
    return clampedEntry (delayTypeNames, index);
}

// Any routing other than 0 or 1, negatives included, reads as "Split".
juce::String getFilterRoutingName (int routing)
{
    return routing == 0 ? "Serial" : routing == 1 ? "Parallel" : "Split";
}

// Counts the nine source switches one by one; the System row shows this number over 9.
int countActiveModulationSources (const SolvaneOrvinXPresetData& r)
{
    int count = 0;
    for (bool on : {r.lfo1Enabled, r.lfo2Enabled, r.lfo3Enabled, r.rnd1Enabled, r.rnd2Enabled, r.modEnv1Enabled, r.modEnv2Enabled,
                    r.modEnv3Enabled, r.modEnv4Enabled})
        count += on ? 1 : 0;
    return count;
}

int countEnabledRoutes (const SolvaneOrvinXPresetData& r)
{
    int count = 0;
    for (bool on : r.matrixEnabled)
        count += on ? 1 : 0;
    return count;
}

// Example: a user preset in category "Pads" with core 2 gives "User / Unsaved  |  Pads  |  Core:
// Section".
juce::String currentPresetSecondLine (bool isFactory, const juce::String& category, int ensembleCore)
{
    return juce::String (isFactory ? "Factory" : "User / Unsaved") + "  |  " + category +
           "  |  Core: " + getEnsembleCoreName (ensembleCore);
}

// Built fresh on every call; PresetsPage::soundKey hashes these same strings, so any change in a
// shown percentage or name marks the cached panel image stale.
std::array<SummaryRow, 5> currentPresetSummaryRows (const SolvaneOrvinXPresetData& r)
{
    const auto pct = formatPercent;
    return {{
        {"Performance",
         getGestureModeName (r.mainGesture) + "  |  " + getFieldModeName (r.mainField) + "  |  Dynamics " + pct (r.mainDynamics)},
        {"Section", "Size " + pct (r.ensembleSectionSize) + "  |  Low " + pct (r.ensembleLowSection) + "  Mid " +
                        pct (r.ensembleMidSection) + "  High " + pct (r.ensembleHighSection)},
        {"Bow", "Pressure " + pct (r.gestureBowPressure) + "  Speed " + pct (r.gestureBowSpeed) + "  Contact " +
                    pct (r.gestureContactPosition)},
        {"Body", "Weight " + pct (r.shapeBodyWeight) + "  Wood " + pct (r.shapeWood) + "  Cavity " + pct (r.shapeCavity)},
        {"System", formatDb (r.output) + "  |  Sources " + juce::String (countActiveModulationSources (r)) + "/9  |  Routes " +
                       juce::String (countEnabledRoutes (r)) + "/12"},
    }};
}

// The Space row names the delay type only when the delay is enabled, else "Off"; the Filters row
// prints cutoffs with generalNumber, so fractional hertz are kept.
std::array<SummaryRow, 6> engineSnapshotRows (const SolvaneOrvinXPresetData& r)
{
    const auto pct = formatPercent;
    return {{
        {"Register", "Low " + pct (r.ensembleLowSection) + "  |  Mid " + pct (r.ensembleMidSection) + "  |  High " +
                         pct (r.ensembleHighSection)},
        {"Character", "Bright " + pct (r.mainBrightness) + "  |  Air " + pct (r.mainAir) + "  |  Tension " + pct (r.mainTension)},
        {"Gesture", "Rosin " + pct (r.gestureRosin) + "  |  Friction " + pct (r.gestureFriction) + "  |  Humanize " +
                        pct (r.gestureHumanize)},
        {"Modulation", juce::String (countActiveModulationSources (r)) + " active sources  |  " +
                           juce::String (countEnabledRoutes (r)) + " enabled routes"},
        {"Filters", getFilterRoutingName (r.filterRouting) + "  |  F1 " + onOff (r.filter1Enabled) + " / F2 " +
                        onOff (r.filter2Enabled) + "  |  " + generalNumber (r.filter1Cutoff) + " / " +
                        generalNumber (r.filter2Cutoff) + " Hz"},
        {"Space", "Reverb " + getReverbTypeName (r.reverbType) + "  |  Delay " +
                      (r.delayEnabled ? getDelayTypeName (r.delayType) : juce::String ("Off"))},
    }};
}

// Bar levels are the raw record values; snapshotBarBoxes and formatPercent limit them to 0..1 only
// when the bars are drawn.
std::array<SnapshotBar, 6> engineSnapshotBars (const SolvaneOrvinXPresetData& r)
{
    return {{
        {"SECTION", r.ensembleSectionSize, juce::Colour (156, 176, 210)},
        {"BOW", r.gestureBowPressure, juce::Colour (216, 222, 236)},
        {"BODY", r.shapeBodyWeight, juce::Colour (194, 202, 224)},
        {"WOOD", r.shapeWood, juce::Colour (172, 188, 220)},
        {"REVERB", r.reverbMix, juce::Colour (224, 228, 240)},
        {"MOTION", r.ensembleSectionMotion, juce::Colour (194, 202, 224)},
    }};
}

// Example: a 300 × 24 row gives a 90-wide label, a 44-wide value at the right and a 166 × 10 track
// 7 below the row's top; the level is the track shrunk by 2 on each side, 162 × 6, with its width
// scaled by the value limited to 0..1. In a 100-wide row the value box shrinks to 10 and the track
// to 0 wide and 0 high.
SnapshotBarBoxes snapshotBarBoxes (juce::Rectangle<int> row, float value)
{
    const auto rowWidth = row.getWidth();
    const auto rowHeight = row.getHeight();
    const auto labelWidth = juce::jmin (barLabelWidth, rowWidth);
    const auto valueWidth = juce::jmin (barValueWidth, rowWidth - labelWidth);
    const auto barWidth = juce::jmax (0, rowWidth - labelWidth - valueWidth);

    SnapshotBarBoxes boxes;
    boxes.label = {row.getX(), row.getY(), labelWidth, rowHeight};
    boxes.track = {row.getX() + labelWidth, row.getY() + 7, barWidth, barWidth == 0 ? 0 : juce::jmax (0, rowHeight - 14)};
    const auto level = value < 0.0f ? 0.0f : juce::jmin (value, 1.0f);
    boxes.level = {static_cast<float> (boxes.track.getX() + 2), static_cast<float> (boxes.track.getY() + 2),
                   static_cast<float> (juce::jmax (0, boxes.track.getWidth() - 4)) * level,
                   static_cast<float> (juce::jmax (0, boxes.track.getHeight() - 4))};
    boxes.value = {row.getRight() - valueWidth, row.getY(), valueWidth, rowHeight};
    return boxes;
}

// Example: a 600 × 286 panel yields content 564 wide and 182 high, starting 18 right of and 52
// below its top-left corner.
juce::Rectangle<int> presetPanelContent (juce::Rectangle<int> bounds)
{
    return {bounds.getX() + panelSideInset, bounds.getY() + panelTopInset, juce::jmax (0, bounds.getWidth() - 2 * panelSideInset),
            juce::jmax (0, bounds.getHeight() - 2 * panelTopInset)};
}

// Fills in every field of the panel style the preset page uses and hands it, with a header laid
// out here, to drawModulePanel.
void drawPresetModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                       juce::Colour accent)
{
    ModulePanelStyle style;
    style.panelInset = 0.0f;
    style.cornerSize = 15.0f;
    style.shadowOffset = 4.0f;
    style.topAlpha = 0.11f;
    style.bodyEndColour = juce::Colour (9, 12, 18).withAlpha (0.98f);
    style.firstStop = 0.38;
    style.firstStopColour = juce::Colour (13, 17, 24).withAlpha (0.94f);
    style.secondStopColour = juce::Colour (10, 13, 19).withAlpha (0.98f);
    style.borderAlpha = 0.34f;
    style.borderInset = 0.7f;
    style.innerBorderAlpha = 0.1f;
    style.innerBorderInset = 3.0f;
    style.innerCornerSize = 12.0f;
    style.titleFontHeight = 14.2f;
    style.titleInWhite = true;
    style.subtitleFontHeight = 10.5f;
    style.subtitleAlpha = 0.64f;
    style.subtitleInAccent = true;
    style.subtitleJustification = juce::Justification::centredLeft;

    // Title above subtitle, both over the panel's width less 16 each side.
    const auto band = juce::jmin (34, juce::jmax (0, bounds.getHeight() - 16));
    // Example: a 286-high panel gets a 34 band, 18 for the title and 16 for the subtitle; a
    // 30-high panel gets a 14 band, all of it title, leaving the subtitle box 0 high.
    const auto titleHeight = juce::jmin (18, band);
    const auto textWidth = juce::jmax (0, bounds.getWidth() - 32);
    const ModuleHeader header{{bounds.getX() + 16, bounds.getY() + 8, textWidth, titleHeight},
                              {bounds.getX() + 16, bounds.getY() + 8 + titleHeight, textWidth, band - titleHeight}};
    drawModulePanel (g, bounds, title, subtitle, accent, style, header);
}

void drawCurrentPresetSummaryPanel (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    drawPresetModule (g, bounds, "Current preset", "Solvane instrument profile and performance state",
                      presetPalette::factoryAccent);
}

// Draws only the values, over a panel drawn by drawCurrentPresetSummaryPanel: the name in a
// 25-unit line, the second line in the 21 left of the 46-unit header, an 8 gap, then the five
// summary rows.
void drawCurrentPresetSummaryValues (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& presetName,
                                     bool isFactory, const juce::String& category, const SolvaneOrvinXPresetData& record)
{
    auto rowArea = presetPanelContent (bounds);
    auto header = rowArea.removeFromTop (summaryHeaderHeight);
    drawSingleLine (g, presetName, header.removeFromTop (nameLineHeight), 22.0f, presetPalette::nameLine);
    drawSingleLine (g, currentPresetSecondLine (isFactory, category, record.mainEnsembleCore), header, 12.0f,
                    juce::Colours::white.withAlpha (0.56f));

    rowArea.removeFromTop (summaryRowsGap);
    for (const auto& row : currentPresetSummaryRows (record))
        drawTextRow (g, rowArea, row, summaryLabelWidth, 0.82f);
}

void drawEngineSnapshotPanel (juce::Graphics& g, juce::Rectangle<int> bounds)
{
    drawPresetModule (g, bounds, "Solvane engine snapshot", "live Ensemble, Gesture, Shape, Motion and FX values",
                      presetPalette::userAccent);
}

void drawEngineSnapshotValues (juce::Graphics& g, juce::Rectangle<int> bounds, const SolvaneOrvinXPresetData& record)
{
    auto content = presetPanelContent (bounds);
    // Each bar takes a 24-unit row; its percentage goes through formatPercent, which clamps the
    // same way the bar's level does.
    for (const auto& bar : engineSnapshotBars (record))
    {
        const auto boxes = snapshotBarBoxes (content.removeFromTop (barRowHeight), bar.value);
        drawSingleLine (g, bar.label, boxes.label, 11.0f, juce::Colours::white.withAlpha (0.46f));
        g.setColour (juce::Colours::black.withAlpha (0.38f));
        g.fillRoundedRectangle (boxes.track.toFloat(), 4.0f);
        g.setColour (bar.colour.withAlpha (0.74f));
        g.fillRoundedRectangle (boxes.level, 3.0f);
        drawSingleLine (g, formatPercent (bar.value), boxes.value, 11.0f, juce::Colours::white.withAlpha (0.66f),
                        juce::Justification::centredRight);
    }

    content.removeFromTop (barsToRowsGap);
    for (const auto& row : engineSnapshotRows (record))
        drawTextRow (g, content, row, snapshotLabelWidth, 0.8f);
}
} // namespace solvane
