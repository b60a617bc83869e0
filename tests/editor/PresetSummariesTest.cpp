/*
 * Tests the free helpers behind the preset panels: number and name formatting, the summary and
 * snapshot rows built from a preset record, the panel and bar geometry, and two drawing routines.
 * All tests but the last work on values alone. The drawing test paints into software images and
 * samples pixels at coordinates taken from the geometry test, so the two must stay in step.
 */
#include "pages/PresetSummaries.h"
#include "EditorTestKit.h"

#include <gtest/gtest.h>

using namespace solvane;

TEST (PresetSummaryFormats, PercentAndDecibelTexts)
{
    struct Case
    {
        float value;
        const char* percent;
        const char* decibels;
    };
    // Percent clamps to 0..100 and rounds 12.5 up to 13%. Decibels read MUTE at zero or below and
    // 3.0 dB from 1 upwards. In between, the texts fit -36 + 39 × value: 0.5 gives -16.5 dB and
    // 33/39 gives -3.0 dB.
    const Case cases[] = {
        {-0.2f, "0%", "MUTE"},
        {0.0f, "0%", "MUTE"},
        {0.125f, "13%", "-31.1 dB"},
        {0.5f, "50%", "-16.5 dB"},
        {33.0f / 39.0f, "85%", "-3.0 dB"},
        {1.0f, "100%", "3.0 dB"},
        {1.7f, "100%", "3.0 dB"},
        {0.001f, "0%", "-36.0 dB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (formatPercent (c.value), c.percent);
        EXPECT_EQ (formatDb (c.value), c.decibels);
    }
}

TEST (PresetSummaryFormats, NameTablesClampAndSnapHalvesToEven)
{
    struct Case
    {
        juce::String actual;
        const char* expected;
    };
    // Integer tables clamp their index to the first and last names, while gesture modes scale the
    // value by six and round halves to even. Filter routing does not clamp low like the rest: -1
    // gives Split.
    const Case cases[] = {
        {getEnsembleCoreName (-1), "Solo Seed"}, {getEnsembleCoreName (3), "Grand"},
        {getEnsembleCoreName (6), "Otherworld"}, {getEnsembleCoreName (40), "Otherworld"},
        {getGestureModeName (0.0f), "Sustain"},  {getGestureModeName (0.58f), "Tremolo"}, // 3.48
        {getGestureModeName (0.75f), "Swell"},                                            // 4.5 goes to the even neighbour
        {getGestureModeName (0.25f), "Pulse"},                                            // 1.5 goes to 2
        {getGestureModeName (1.4f), "Hybrid"},   {getFieldModeName (-0.3f), "Narrow"},
        {getFieldModeName (0.5f), "Halo"},       {getFieldModeName (1.0f), "Infinite"},
        {getReverbTypeName (-1), "Room"},        {getReverbTypeName (4), "Cathedral"},
        {getReverbTypeName (9), "Cloud"},        {getDelayTypeName (2), "Ping Pong"},
        {getDelayTypeName (7), "Cloud"},         {getFilterRoutingName (0), "Serial"},
        {getFilterRoutingName (1), "Parallel"},  {getFilterRoutingName (2), "Split"},
        {getFilterRoutingName (-1), "Split"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected);
}

namespace
{
// Nearly every summarised field gets its own value, and two are out of range: cavity 1.2 must read
// 100% and humanize -0.1 must read 0%.
SolvaneOrvinXPresetData summaryRecord()
{
    SolvaneOrvinXPresetData r;
    r.mainGesture = 0.58f;
    r.mainField = 0.34f;
    r.mainDynamics = 0.125f;
    r.mainEnsembleCore = 3;
    r.ensembleSectionSize = 0.5f;
    r.ensembleLowSection = 0.1f;
    r.ensembleMidSection = 0.2f;
    r.ensembleHighSection = 0.3f;
    r.gestureBowPressure = 0.4f;
    r.gestureBowSpeed = 0.6f;
    r.gestureContactPosition = 0.7f;
    r.shapeBodyWeight = 0.8f;
    r.shapeWood = 0.9f;
    r.shapeCavity = 1.2f;
    r.mainBrightness = 0.11f;
    r.mainAir = 0.22f;
    r.mainTension = 0.33f;
    r.gestureRosin = 0.44f;
    r.gestureFriction = 0.55f;
    r.gestureHumanize = -0.1f;
    r.output = 0.0f;
    // All nine source flags are cleared and two are set again, giving Sources 2/9; three matrix
    // routes are enabled, giving Routes 3/12.
    for (bool* flag : {&r.lfo1Enabled, &r.lfo2Enabled, &r.lfo3Enabled, &r.rnd1Enabled, &r.rnd2Enabled, &r.modEnv1Enabled,
                       &r.modEnv2Enabled, &r.modEnv3Enabled, &r.modEnv4Enabled})
        *flag = false;
    r.lfo2Enabled = r.modEnv4Enabled = true;
    r.matrixEnabled.fill (false);
    r.matrixEnabled[0] = r.matrixEnabled[5] = r.matrixEnabled[11] = true;
    r.filterRouting = 2;
    r.filter1Enabled = true;
    r.filter2Enabled = false;
    r.filter1Cutoff = 12345.6f;
    r.filter2Cutoff = 800.0f;
    r.reverbType = 4;
    // Delay is off, so its type Ping Pong only shows once the test enables it.
    r.delayEnabled = false;
    r.delayType = 2;
    return r;
}
} // namespace

TEST (PresetSummaryTexts, SummaryRowsReadTheRecord)
{
    const auto record = summaryRecord();
    // The flag chooses Factory or User / Unsaved, and ensemble core index 12 clamps to the last
    // name.
    EXPECT_EQ (currentPresetSecondLine (false, "Pads", record.mainEnsembleCore), "User / Unsaved  |  Pads  |  Core: Grand");
    EXPECT_EQ (currentPresetSecondLine (true, "Leads", 12), "Factory  |  Leads  |  Core: Otherworld");

    const auto rows = currentPresetSummaryRows (record);
    const std::pair<const char*, const char*> expected[] = {
        {"Performance", "Tremolo  |  Wide  |  Dynamics 13%"}, {"Section", "Size 50%  |  Low 10%  Mid 20%  High 30%"},
        {"Bow", "Pressure 40%  Speed 60%  Contact 70%"},      {"Body", "Weight 80%  Wood 90%  Cavity 100%"},
        {"System", "MUTE  |  Sources 2/9  |  Routes 3/12"},
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ (rows[i].label, expected[i].first);
        EXPECT_EQ (rows[i].value, expected[i].second);
    }

    // Only output changes: at 1.0, MUTE becomes 3.0 dB and the rest of the System row stays the
    // same.
    auto loud = record;
    loud.output = 1.0f;
    EXPECT_EQ (currentPresetSummaryRows (loud)[4].value, "3.0 dB  |  Sources 2/9  |  Routes 3/12");
}

TEST (PresetSummaryTexts, SnapshotRowsAndBarsReadTheRecord)
{
    auto record = summaryRecord();
    const auto rows = engineSnapshotRows (record);
    const std::pair<const char*, const char*> expected[] = {
        {"Register", "Low 10%  |  Mid 20%  |  High 30%"},
        {"Character", "Bright 11%  |  Air 22%  |  Tension 33%"},
        {"Gesture", "Rosin 44%  |  Friction 55%  |  Humanize 0%"},
        {"Modulation", "2 active sources  |  3 enabled routes"},
        {"Filters", "Split  |  F1 On / F2 Off  |  12345.6 / 800 Hz"},
        {"Space", "Reverb Cathedral  |  Delay Off"},
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ (rows[i].label, expected[i].first);
        EXPECT_EQ (rows[i].value, expected[i].second);
    }

    record.delayEnabled = true;
    EXPECT_EQ (engineSnapshotRows (record)[5].value, "Reverb Cathedral  |  Delay Ping Pong");

    // Each bar carries a label, a value copied straight from a record field, and a colour.
    const auto bars = engineSnapshotBars (record);
    const char* labels[] = {"SECTION", "BOW", "BODY", "WOOD", "REVERB", "MOTION"};
    for (size_t i = 0; i < bars.size(); ++i)
        EXPECT_EQ (bars[i].label, labels[i]);
    EXPECT_EQ (bars[0].value, record.ensembleSectionSize);
    EXPECT_EQ (bars[4].value, record.reverbMix);
    EXPECT_EQ (bars[3].colour, juce::Colour (172, 188, 220));
}

TEST (PresetSummaryGeometry, PanelContentAndBarBoxesAtTheStandardSize)
{
    // The content is inset 18 px left and right and 52 px top and bottom: 482 - 36 = 446 and 380 -
    // 104 = 276. A size smaller than the insets gives zero width and height, never negative ones.
    const auto content = presetPanelContent ({676, 320, 482, 380});
    EXPECT_EQ (content, juce::Rectangle<int> (694, 372, 446, 276));
    EXPECT_EQ (presetPanelContent ({676, 20, 482, 286}), juce::Rectangle<int> (694, 72, 446, 182));
    EXPECT_EQ (presetPanelContent ({0, 0, 20, 90}), juce::Rectangle<int> (18, 52, 0, 0));

    // The row splits into a 90 px label, a 44 px value at the right end and a 312 px track between
    // them (446 - 90 - 44). The track is 10 px tall and centred 7 px down in the 24 px row; the
    // level insets it by 2 px and takes value × 308, here 154.
    const auto boxes = snapshotBarBoxes ({694, 372, 446, 24}, 0.5f);
    EXPECT_EQ (boxes.label, juce::Rectangle<int> (694, 372, 90, 24));
    EXPECT_EQ (boxes.track, juce::Rectangle<int> (784, 379, 312, 10));
    EXPECT_EQ (boxes.value, juce::Rectangle<int> (1096, 372, 44, 24));
    EXPECT_EQ (boxes.level, juce::Rectangle<float> (786.0f, 381.0f, 154.0f, 6.0f));

    struct Case
    {
        float value;
        float levelWidth;
    };
    // Values clamp to 0..1, so a value below zero draws no level and one above 1 draws the full
    // 308 px.
    for (const auto& c : {Case{-0.3f, 0.0f}, Case{1.0f, 308.0f}, Case{2.5f, 308.0f}})
        EXPECT_EQ (snapshotBarBoxes ({694, 372, 446, 24}, c.value).level.getWidth(), c.levelWidth) << c.value;

    // A squeezed row: the label takes what there is, the track is empty.
    const auto narrow = snapshotBarBoxes ({0, 0, 100, 5}, 0.5f);
    EXPECT_EQ (narrow.label.getWidth(), 90);
    EXPECT_EQ (narrow.value.getWidth(), 10);
    EXPECT_EQ (narrow.track.getWidth(), 0);
    EXPECT_EQ (narrow.track.getHeight(), 0);
}

TEST (PresetSummaryDrawing, SnapshotBarsFillTheirShareOfTheTrack)
{
    auto record = summaryRecord();
    // Pixel (850, 384) falls inside the half-filled level, which spans 786 to 940, and pixel
    // (1050, 384) falls in the empty track beyond it.
    record.ensembleSectionSize = 0.5f; // the first bar: track x 784..1096 at y 379..389
    juce::Image image (juce::Image::ARGB, 1180, 720, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        drawEngineSnapshotValues (g, {676, 320, 482, 380}, record);
    }
    const auto filled = image.getPixelAt (850, 384);
    const auto empty = image.getPixelAt (1050, 384);
    EXPECT_GT (filled.getPerceivedBrightness(), empty.getPerceivedBrightness() + 0.2f);

    // Empty bounds draw nothing.
    juce::Image blank (juce::Image::ARGB, 40, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (blank);
        drawPresetModule (g, {10, 10, 0, 30}, "T", "S", presetPalette::factoryAccent);
    }
    // The reference is a fresh transparent image, so any drawn pixel fails the comparison.
    EXPECT_TRUE (editortest::sameImage (blank, juce::Image (juce::Image::ARGB, 40, 40, true, juce::SoftwareImageType())));
}
