/*
 * Drives the LFO page: three LFO panels and one panel of two random sources, with knobs made from
 * one table, three shape boxes and five on/off switches, each attached to its parameter. A knob is
 * addressed as its source's first knob plus an offset from the LfoKnob or RandomKnob enums,
 * following the table's order. resized computes every rectangle and keeps the panel and display
 * ones that paint reuses; paint draws the cached panels and frames, then the live traces from one
 * processor snapshot. The timer tick scrolls the enabled random sources' histories, and
 * afterIndicatorRefresh dims the controls of switched-off sources.
 */
#include "pages/LfoPage.h"

#include "EditorLookAndFeels.h"
#include "PluginProcessor.h"
#include "pages/PageLayout.h"

#include <algorithm>
#include <utility>

namespace solvane
{
namespace
{
// Ticks per second passed to startPageTimer; each tick reaches advanceAnimation.
constexpr int timerHz = 30;

// One knob: caption, parameter, value style and accent as 0..255 RGB components.
struct KnobRow
{
    const char* caption;
    const char* parameterId;
    PageKnob::ValueStyle style;
    juce::uint8 red, green, blue;
};

using Style = PageKnob::ValueStyle;

// LFO 1, 2 and 3 (Rate, Depth, Phase, Smooth, Bend, Bias), then RND 1 and 2 (Rate, Depth,
// Smooth, Bias).
constexpr std::array<KnobRow, LfoPage::knobCount> knobTable{{
    {"Rate", "lfo1Rate", Style::RateHz, 164, 82, 104},       {"Depth", "lfo1Depth", Style::Percent, 172, 182, 208},
    {"Phase", "lfo1Phase", Style::Percent, 178, 190, 218},   {"Smooth", "lfo1Smooth", Style::Percent, 174, 184, 210},
    {"Bend", "lfo1Bend", Style::Percent, 178, 190, 218},     {"Bias", "lfo1Bias", Style::Percent, 178, 188, 214},
    {"Rate", "lfo2Rate", Style::RateHz, 144, 68, 92},        {"Depth", "lfo2Depth", Style::Percent, 226, 230, 242},
    {"Phase", "lfo2Phase", Style::Percent, 234, 193, 124},   {"Smooth", "lfo2Smooth", Style::Percent, 226, 230, 242},
    {"Bend", "lfo2Bend", Style::Percent, 216, 222, 236},     {"Bias", "lfo2Bias", Style::Percent, 224, 230, 242},
    {"Rate", "lfo3Rate", Style::RateHz, 178, 190, 218},      {"Depth", "lfo3Depth", Style::Percent, 178, 190, 218},
    {"Phase", "lfo3Phase", Style::Percent, 178, 190, 218},   {"Smooth", "lfo3Smooth", Style::Percent, 178, 190, 218},
    {"Bend", "lfo3Bend", Style::Percent, 184, 196, 222},     {"Bias", "lfo3Bias", Style::Percent, 178, 190, 218},
    {"Rate", "rnd1Rate", Style::RateHz, 204, 212, 232},      {"Depth", "rnd1Depth", Style::Percent, 224, 228, 240},
    {"Smooth", "rnd1Smooth", Style::Percent, 216, 222, 236}, {"Bias", "rnd1Bias", Style::Percent, 226, 230, 242},
    {"Rate", "rnd2Rate", Style::RateHz, 188, 198, 222},      {"Depth", "rnd2Depth", Style::Percent, 216, 222, 236},
    {"Smooth", "rnd2Smooth", Style::Percent, 170, 180, 206}, {"Bias", "rnd2Bias", Style::Percent, 224, 228, 240},
}};

// Offsets of an LFO's knobs from its first one.
enum LfoKnob
{
    // These offsets match the order of each LFO's six rows in knobTable.
    rateKnob = 0,
    depthKnob,
    phaseKnob,
    smoothKnob,
    bendKnob,
    biasKnob
};
// Offsets of a random source's knobs from its first one.
enum RandomKnob
{
    randomRateKnob = 0,
    randomDepthKnob,
    randomSmoothKnob,
    randomBiasKnob
};

// Builds one PageKnob per table row in place, in table order, so knob (i) is the control for
// knobTable[i].
template <size_t... I> std::array<PageKnob, sizeof...(I)> makeKnobs (std::index_sequence<I...>)
{
    return {{PageKnob (knobTable[I].caption, juce::Colour (knobTable[I].red, knobTable[I].green, knobTable[I].blue),
                       knobTable[I].style)...}};
}

// Entry i attaches to shapeBoxes()[i].
constexpr std::array<const char*, 3> shapeParameterIds{"lfo1Shape", "lfo2Shape", "lfo3Shape"};
// The three LFO switches, then the two random ones, matched by index to enableButtons();
// afterIndicatorRefresh reads entries 3 and 4 as the random sources.
constexpr std::array<const char*, 5> enableParameterIds{"lfo1Enabled", "lfo2Enabled", "lfo3Enabled", "rnd1Enabled",
                                                        "rnd2Enabled"};
// Used both as the LFO display labels and by drawModule to pick the LFO header layout.
const juce::StringArray lfoNames{"LFO 1", "LFO 2", "LFO 3"};

const std::array<juce::Colour, 3> lfoAccents{juce::Colour (164, 82, 104), juce::Colour (144, 68, 92),
                                             juce::Colour (178, 190, 218)};
const juce::Colour randomAccent (204, 212, 232);

// A slightly brighter form of the first random accent, so the two random traces stay
// distinguishable.
juce::Colour secondRandomAccent()
{
    return randomAccent.brighter (0.08f);
}

constexpr float moduleTitleFontHeight = 11.6f;
constexpr float randomTitleFontHeight = 11.2f;
// Every header switch is 72 x 19; the LFO switches sit 22 past their title's measured width.
constexpr int headerToggleWidth = 72;
constexpr int headerToggleHeight = 19;

constexpr float onAlpha = 1.0f;
// The alpha given to the controls of a switched-off source.
constexpr float dimmedAlpha = 0.48f;

const juce::Colour comboOutline = juce::Colours::white.withAlpha (0.1f);
const juce::Colour comboText = juce::Colours::white.withAlpha (0.78f);
const juce::Colour comboArrow = juce::Colours::white.withAlpha (0.62f);

// Only these three fields differ from ModulePanelStyle's defaults.
ModulePanelStyle lfoPanelStyle()
{
    ModulePanelStyle style;
    style.subtitleFontHeight = 10.2f;
    style.subtitleAlpha = 0.66f;
    style.separatorAlpha = 0.18f;
    return style;
}

void scrollIn (RandomHistory& history, float newest) noexcept
{
    // Shifts every entry one place toward the front, dropping the oldest, and writes the newest at
    // the back; the history must hold at least one entry.
    std::copy (history.begin() + 1, history.end(), history.begin());
    history.back() = newest;
}

void setPairBounds (PageKnob& left, PageKnob& right, int leftX, int rightX, int y, int width, int height)
{
    left.setBounds (sizedRectangle (leftX, y, width, height));
    right.setBounds (sizedRectangle (rightX, y, width, height));
}

struct KnobRows
{
    int first;
    int secondY;
    int second;
};

// Two knob rows in (y, height): the first (height - gap)/2 high, then the gap, the second
// takes the rest.
KnobRows splitRows (int y, int height, int gap)
{
    // Example: splitRows (100, 100, 5) gives a 47-high first row, a 5 gap and a 48-high second row
    // at y 152. With a height of 3 the first row is 0, the gap shrinks to 3 and the second row is
    // 0; a negative height counts as 0.
    height = juce::jmax (height, 0);
    const auto first = juce::jmax ((height - gap) / 2, 0);
    const auto between = juce::jlimit (0, gap, height - first);
    // The second row is never negative because the gap is capped at what the first row leaves.
    return {first, y + first + between, height - first - between};
}
} // namespace

// The title box starts 12 in and is two wider than the measured title; the subtitle starts 104
// past the title's width from the area's left edge and runs to 12 short of the right edge, its
// width floored at 0. Both are at most 24 high.
ModuleHeader lfoModuleHeader (juce::Rectangle<int> area, const juce::String& title)
{
    const auto titleWidth = roundedTextWidth (title, moduleTitleFontHeight);
    const auto height = juce::jmin (24, area.getHeight());
    const auto subtitleX = area.getX() + titleWidth + 104;
    return {{area.getX() + 12, area.getY(), titleWidth + 2, height},
            {subtitleX, area.getY(), juce::jmax (area.getRight() - 12 - subtitleX, 0), height}};
}

// The shape boxes are constructed with empty component names.
LfoPage::LfoPage (SolvaneOrvinXAudioProcessor& processor)
    : EditorPage (processor), knobs (makeKnobs (std::make_index_sequence<knobCount>())), lfo1ShapeBox (juce::String()),
      lfo2ShapeBox (juce::String()), lfo3ShapeBox (juce::String())
{
    drawBackdropUnderStaticLayer();

    for (auto* box : shapeBoxes())
    {
        // Items get IDs 1 to 4, so paint's getSelectedId() - 1 yields shape indices 0 to 3 in this
        // order.
        configureComboBox (*box, {"Sine", "Triangle", "Saw", "Stepped"});
        // The waveform follows a new shape at once, not at the next tick.
        box->onChange = [this] { repaint(); };
    }

    for (auto* button : enableButtons())
    {
        configureToggleButton (*button);
        addAndMakeVisible (*button);
    }

    for (auto& pageKnob : knobs)
    {
        pageKnob.setCompactLayout (true);
        addAndMakeVisible (pageKnob);
    }

    // Added after the knobs, so the shape boxes sit in front of them in z-order.
    for (auto* box : shapeBoxes())
        addAndMakeVisible (*box);

    // Knobs attach in table order, so knob (i) drives knobTable[i].parameterId.
    for (int i = 0; i < knobCount; ++i)
        attachKnob (knobTable[static_cast<size_t> (i)].parameterId, knob (i));
    for (size_t i = 0; i < shapeParameterIds.size(); ++i)
        attachComboBox (shapeParameterIds[i], *shapeBoxes()[i]);
    for (size_t i = 0; i < enableParameterIds.size(); ++i)
        attachButton (enableParameterIds[i], *enableButtons()[i]);

    // The timer starts only after every control is attached.
    startPageTimer (timerHz);
}

LfoPage::~LfoPage()
{
    // Attachments go while the controls still exist; then the boxes and switches drop their
    // look-and-feel.
    releaseAttachments();
    for (auto* box : shapeBoxes())
        box->setLookAndFeel (nullptr);
    for (auto* button : enableButtons())
        button->setLookAndFeel (nullptr);
}

void LfoPage::configureComboBox (juce::ComboBox& box, std::initializer_list<const char*> items)
{
    // Clearing without notification keeps listeners quiet; IDs start at 1 because JUCE reserves 0
    // for no selection.
    box.clear (juce::dontSendNotification);
    int id = 1;
    for (const auto* item : items)
        box.addItem (item, id++);
    styleComboBox (box, juce::Colours::transparentBlack, comboOutline, comboText, comboArrow);
}

void LfoPage::configureToggleButton (juce::TextButton& button)
{
    button.setButtonText ("ON / OFF");
    button.setComponentID ("filter-header-toggle");
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&solvaneButtonLookAndFeel());
}

void LfoPage::resized()
{
    // Example: a 1200 x 800 page gives a 1164 x 764 inner area, rows of (764 - 10) / 2 = 377 and
    // 377; LFO 1 and 2 get 577 each, LFO 3 takes min (1164, 690) - 270 = 420 and the random panel
    // the remaining 734.
    auto inner = getLocalBounds().reduced (18);
    auto top = carveTop (inner, (inner.getHeight() - 10) / 2);
    carveTop (inner, 10);
    auto bottom = inner;

    lfo1Area = carveLeft (top, (top.getWidth() - 10) / 2);
    carveLeft (top, 10);
    lfo2Area = top;
    lfo3Area = carveLeft (bottom, juce::jmin (bottom.getWidth(), 690) - 270);
    carveLeft (bottom, 10);
    randomArea = bottom;

    layOutLfoPanel (lfo1Area, lfoNames[0], 0, lfo1ShapeBox, lfo1EnableButton, lfo1DisplayArea, lfo1ShapingArea);
    layOutLfoPanel (lfo2Area, lfoNames[1], knobsPerLfo, lfo2ShapeBox, lfo2EnableButton, lfo2DisplayArea, lfo2ShapingArea);
    layOutThirdLfoPanel (lfo3Area);

    // The random panel is inset 12 and loses a 30-high header strip before its two columns are
    // split with a 10 gap.
    auto columns = randomArea.reduced (12);
    carveTop (columns, 30);
    random1Area = carveLeft (columns, (columns.getWidth() - 10) / 2);
    carveLeft (columns, 10);
    random2Area = columns;
    // RND 1's knobs start at firstRandomKnob and RND 2's one knobsPerRandom later, matching the
    // table.
    layOutRandomColumn (random1Area, "RND 1", firstRandomKnob, random1EnableButton, random1DisplayArea);
    layOutRandomColumn (random2Area, "RND 2", firstRandomKnob + knobsPerRandom, random2EnableButton, random2DisplayArea);
}

void LfoPage::layOutLfoPanel (juce::Rectangle<int> area, const juce::String& title, int firstKnob, juce::ComboBox& shapeBox,
                              juce::TextButton& toggle, juce::Rectangle<int>& displayArea, juce::Rectangle<int>& shapingArea)
{
    // The switch sits just right of the title text, 22 past its measured width and 2 below the
    // panel's top.
    toggle.setBounds (area.getX() + roundedTextWidth (title, moduleTitleFontHeight) + 22, area.getY() + 2, headerToggleWidth,
                      headerToggleHeight);

    auto content = area.reduced (12);
    carveTop (content, 30);
    auto rest = content;
    // A 280-wide left column holds the shape box with Rate and Depth; after a 12 gap the right
    // column holds the display and the shaping knobs.
    const auto left = carveLeft (rest, 280);
    carveLeft (rest, 12);
    auto right = rest;

    const auto selectorRow = juce::jmin (58, content.getHeight());
    // The 170-wide box is centred in the left column; with the full 58-high selector row its top
    // sits 15 + 6 = 21 below the content top.
    shapeBox.setBounds (content.getX() + (left.getWidth() - 170) / 2, content.getY() + 15 + (selectorRow - 46) / 2, 170, 26);

    // Example: a 280-wide left column gives bigKnob = min (108, 256 / 2) = 108 and rateX 136 - 108
    // = 28 in, so Rate spans 28..136 and Depth 144..252, centred with 28 on either side.
    const auto bigKnob = juce::jlimit (0, 108, (left.getWidth() - 24) / 2);
    const auto rateX = content.getX() + (left.getWidth() - 8) / 2 - bigKnob;
    setPairBounds (knob (firstKnob + rateKnob), knob (firstKnob + depthKnob), rateX, rateX + bigKnob + 8,
                   content.getY() + selectorRow, bigKnob, juce::jmin (106, content.getHeight() - selectorRow));

    // The display takes an 88-high strip inset 8 at the sides and 4 at top and bottom; after a 3
    // gap the rest becomes the shaping area.
    const auto strip = carveTop (right, 88);
    displayArea = sizedRectangle (strip.getX() + 8, strip.getY() + 4, strip.getWidth() - 16, strip.getHeight() - 8);
    carveTop (right, 3);
    shapingArea = right;

    const auto& s = shapingArea;
    // The first 20 units of the shaping area are left for the label drawTargetLabel draws there.
    const auto caption = juce::jmin (20, s.getHeight());
    const auto knobsY = s.getY() + caption + 2;
    const auto rows = splitRows (knobsY, s.getHeight() - caption - 4, 5);
    // Phase and Smooth sit over Bend and Bias, each at most 74 wide and 8 apart, centred about the
    // shaping area's middle.
    const auto smallKnob = juce::jlimit (0, 74, (s.getWidth() - 16) / 2);
    const auto leftX = s.getX() + (s.getWidth() - 8) / 2 - smallKnob;
    const auto rightX = s.getX() + (s.getWidth() - 8) / 2 + 8;
    setPairBounds (knob (firstKnob + phaseKnob), knob (firstKnob + smoothKnob), leftX, rightX, knobsY, smallKnob, rows.first);
    setPairBounds (knob (firstKnob + bendKnob), knob (firstKnob + biasKnob), leftX, rightX, rows.secondY, smallKnob, rows.second);
}

void LfoPage::layOutThirdLfoPanel (juce::Rectangle<int> area)
{
    lfo3EnableButton.setBounds (area.getX() + roundedTextWidth (lfoNames[2], moduleTitleFontHeight) + 22, area.getY() + 2,
                                headerToggleWidth, headerToggleHeight);

    auto content = area.reduced (12);
    carveTop (content, 30);
    auto rest = content;
    // LFO 3's left column is narrower at 236, and its display fills the column to the right.
    const auto left = carveLeft (rest, 236);
    carveLeft (rest, 10);
    const auto right = rest;

    // The display starts 28 below the content top and is the content height less 56 high, never
    // below 0.
    lfo3DisplayArea =
        sizedRectangle (right.getX() + 6, content.getY() + 28, right.getWidth() - 12, juce::jmax (content.getHeight(), 56) - 56);

    const auto selectorRow = juce::jmin (54, content.getHeight());
    lfo3ShapeBox.setBounds (content.getX() + (left.getWidth() - 180) / 2, content.getY() + 15 + (selectorRow - 44) / 2, 180, 26);

    const auto knobsY = content.getY() + selectorRow;
    const auto rows = splitRows (knobsY, content.getHeight() - selectorRow, 5);
    // Three knobs per row, (left - 28) / 3 wide and capped at 66: a 236 column gives min (66, 69)
    // = 66 and firstX 118 - 107 = 11 in, centring the 3 * 66 + 16 = 214 row.
    const auto width = juce::jmax ((juce::jmax (left.getWidth(), 12) - 28) / 3, 0);
    const auto knobWidth = juce::jmin (66, width);
    const auto firstX = content.getX() + left.getWidth() / 2 - (3 * knobWidth + 16) / 2;

    for (int column = 0; column < 3; ++column)
    {
        const auto x = firstX + column * (knobWidth + 8);
        // The first row takes Rate, Depth and Phase and the second Smooth, Bend and Bias, counted
        // from LFO 3's first knob after the first two LFOs.
        knob (2 * knobsPerLfo + column).setBounds (sizedRectangle (x, knobsY, knobWidth, rows.first));
        knob (2 * knobsPerLfo + 3 + column).setBounds (sizedRectangle (x, rows.secondY, knobWidth, rows.second));
    }
}

void LfoPage::layOutRandomColumn (juce::Rectangle<int> column, const juce::String& title, int firstKnob, juce::TextButton& toggle,
                                  juce::Rectangle<int>& displayArea)
{
    const auto titleWidth = roundedTextWidth (title, randomTitleFontHeight);
    // The switch is placed from the column's centre and the title's width; drawRandomTitle then
    // right-aligns the title to end 6 before it.
    toggle.setBounds (column.getX() + column.getWidth() / 2 + titleWidth - (titleWidth + 80) / 2 + 8, column.getY() + 1,
                      headerToggleWidth, headerToggleHeight);

    auto rest = column;
    carveTop (rest, 22);
    const auto strip = carveTop (rest, 76);
    // The display is the column width less 16, floored at 0, and the 76-high strip less 2 at top
    // and bottom.
    displayArea =
        sizedRectangle (column.getX() + 8, strip.getY() + 2, juce::jmax (column.getWidth() - 10, 6) - 6, strip.getHeight() - 4);
    carveTop (rest, 4);

    const auto rows = splitRows (rest.getY(), rest.getHeight(), 4);
    // Knobs up to 92 wide, two per row and 8 apart: Rate and Depth above Smooth and Bias.
    const auto knobWidth = juce::jlimit (0, 92, (juce::jmax (column.getWidth() - 10, 0) - 8) / 2);
    const auto leftX = column.getX() + (column.getWidth() - 10) / 2 + 1 - knobWidth;
    const auto rightX = leftX + knobWidth + 8;
    setPairBounds (knob (firstKnob + randomRateKnob), knob (firstKnob + randomDepthKnob), leftX, rightX, rest.getY(), knobWidth,
                   rows.first);
    setPairBounds (knob (firstKnob + randomSmoothKnob), knob (firstKnob + randomBiasKnob), leftX, rightX, rows.secondY, knobWidth,
                   rows.second);
}

void LfoPage::advanceAnimation()
{
    // One snapshot per tick supplies both sources' newest values, each appended at most once per
    // tick, so a history's length sets how many ticks its trace spans.
    const auto snapshot = processorRef.getLfoPhaseSnapshot();
    // A switched-off source's history stands still and resumes from where it stopped.
    if (random1EnableButton.getToggleState())
        scrollIn (random1History, snapshot.randomValues[0]);
    if (random2EnableButton.getToggleState())
        scrollIn (random2History, snapshot.randomValues[1]);
}

void LfoPage::afterIndicatorRefresh()
{
    // The switches themselves never dim, and dimmed controls stay editable.
    for (int lfo = 0; lfo < 3; ++lfo)
    {
        // Switch entries 0 to 2 are the LFOs; each LFO's knobs and its shape box share the alpha.
        const auto alpha = enableButtons()[static_cast<size_t> (lfo)]->getToggleState() ? onAlpha : dimmedAlpha;
        for (int i = 0; i < knobsPerLfo; ++i)
            setControlAlpha (knob (lfo * knobsPerLfo + i), alpha);
        shapeBoxes()[static_cast<size_t> (lfo)]->setAlpha (alpha);
    }
    for (int source = 0; source < 2; ++source)
    {
        // Entries 3 and 4 are the random sources, which have no shape box.
        const auto alpha = enableButtons()[static_cast<size_t> (3 + source)]->getToggleState() ? onAlpha : dimmedAlpha;
        for (int i = 0; i < knobsPerRandom; ++i)
            setControlAlpha (knob (firstRandomKnob + source * knobsPerRandom + i), alpha);
    }
    // Repainting redraws the live traces, which paint builds from a fresh snapshot.
    repaint();
}

void LfoPage::paint (juce::Graphics& g)
{
    // Panels, labels and frames go through staticLayer; only the traces below are drawn on every
    // paint.
    drawStaticLayer (g, staticLayer, 0, [this] (juce::Graphics& layer) { paintPanelsAndFrames (layer); });

    // The moving parts over the cached frames, from one read-out for all five displays.
    const auto snapshot = processorRef.getLfoPhaseSnapshot();
    for (int lfo = 0; lfo < 3; ++lfo)
    {
        const auto index = static_cast<size_t> (lfo);
        // Reads this LFO's knob sliders directly, so the trace follows a knob as it moves.
        const auto value = [this, lfo] (int offset)
        { return static_cast<float> (knob (lfo * knobsPerLfo + offset).getSlider().getValue()); };
        // getSelectedId() - 1 turns item IDs 1 to 4 into shape indices 0 to 3, and no selection
        // into -1.
        drawWaveformTrace (g, lfoDisplayAreas()[index], shapeBoxes()[index]->getSelectedId() - 1, value (phaseKnob),
                           value (smoothKnob), value (bendKnob), value (biasKnob), value (depthKnob), snapshot.lfoPhases[index],
                           enableButtons()[index]->getToggleState(), lfoNames[lfo], lfoAccents[index]);
    }
    // Each random trace shows its scrolled history together with the snapshot's live value.
    drawRandomTrace (g, random1DisplayArea, random1History, snapshot.randomValues[0], "RANDOM 1", randomAccent);
    drawRandomTrace (g, random2DisplayArea, random2History, snapshot.randomValues[1], "RANDOM 2", secondRandomAccent());
}

void LfoPage::paintPanelsAndFrames (juce::Graphics& g) const
{
    // A faint black wash over the whole page, under the panels.
    g.fillAll (juce::Colours::black.withAlpha (0.08f));

    drawModule (g, lfo1Area, lfoNames[0], "PRIMARY MATRIX MODULATION SOURCE", lfoAccents[0]);
    drawModule (g, lfo2Area, lfoNames[1], "SECONDARY MATRIX MODULATION SOURCE", lfoAccents[1]);
    drawModule (g, lfo3Area, lfoNames[2], "THIRD MATRIX MODULATION SOURCE", lfoAccents[2]);
    drawModule (g, randomArea, "RANDOM GENERATORS", "TWO TRUE SMOOTHED RANDOM MATRIX SOURCES", randomAccent);

    // A "Shape" label above each shape box.
    for (const auto* box : {&lfo1ShapeBox, &lfo2ShapeBox, &lfo3ShapeBox})
        drawComboLabel (g, *box, "Shape");

    for (size_t lfo = 0; lfo < 3; ++lfo)
        drawWaveformFrame (g, lfoDisplayAreas()[lfo], lfoAccents[lfo]);

    // Only LFO 1 and 2 have shaping areas; LFO 3's shaping knobs sit in its left column.
    drawTargetLabel (g, lfo1ShapingArea);
    drawTargetLabel (g, lfo2ShapingArea);

    drawRandomTitle (g, random1Area, random1EnableButton, "RND 1");
    drawRandomTitle (g, random2Area, random2EnableButton, "RND 2");

    drawRandomFrame (g, random1DisplayArea, randomAccent);
    drawRandomFrame (g, random2DisplayArea, secondRandomAccent());

    // The divider runs down the middle of the 10-unit gap between the random columns, 5 past RND
    // 1's right edge and inset 12 top and bottom; it is skipped while that column has no area.
    if (random1Area.getWidth() > 0 && random1Area.getHeight() > 0)
    {
        const auto x = static_cast<float> (random1Area.getRight() + 5);
        g.setColour (randomAccent.withAlpha (0.12f));
        g.drawLine (x, static_cast<float> (random1Area.getY() + 12), x, static_cast<float> (random1Area.getBottom() - 12), 1.0f);
    }
}

void LfoPage::drawWaveformDisplay (juce::Graphics& g, juce::Rectangle<int> area, int shapeIndex, float phaseOffset,
                                   float smoothing, float bend, float bias, float depth, float livePhase, bool enabled,
                                   const juce::String& name, juce::Colour accent) const
{
    // The qualified call selects the namespace function of the same name rather than this member,
    // which would otherwise call itself.
    solvane::drawWaveformDisplay (g, area, shapeIndex, phaseOffset, smoothing, bend, bias, depth, livePhase, enabled, name,
                                  accent);
}

void LfoPage::drawRandomDisplay (juce::Graphics& g, juce::Rectangle<int> area, const RandomHistory& history, float liveValue,
                                 const juce::String& name, juce::Colour accent) const
{
    // Qualified for the same reason, so the call reaches the namespace function and not this
    // member.
    solvane::drawRandomDisplay (g, area, history, liveValue, name, accent);
}

void LfoPage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, const juce::String& subtitle,
                          juce::Colour accent) const
{
    const auto style = lfoPanelStyle();
    // Only the three LFO titles get the header from lfoModuleHeader; the random panel keeps
    // drawModulePanel's default header.
    if (lfoNames.contains (title))
        drawModulePanel (g, area, title, subtitle, accent, style, lfoModuleHeader (area, title));
    else
        drawModulePanel (g, area, title, subtitle, accent, style);
}

void LfoPage::drawComboLabel (juce::Graphics& g, const juce::ComboBox& box, const juce::String& text) const
{
    g.setFont (juce::Font (11.2f));
    g.setColour (juce::Colours::white.withAlpha (0.94f));
    // The label is 15 high and ends 2 above the box.
    g.drawFittedText (text, {box.getX(), box.getY() - 17, box.getWidth(), 15}, juce::Justification::centred, 1);
}

void LfoPage::drawTargetLabel (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (area.isEmpty())
        return;
    g.setFont (juce::Font (10.8f));
    g.setColour (juce::Colours::white.withAlpha (0.76f));
    // Drawn in the top 18 of the 20 units layOutLfoPanel reserves for it.
    g.drawFittedText ("CURVE SHAPING", area.withHeight (juce::jmin (18, area.getHeight())), juce::Justification::centred, 1);
}

void LfoPage::drawRandomTitle (juce::Graphics& g, juce::Rectangle<int> column, const juce::TextButton& toggle,
                               const juce::String& title) const
{
    if (column.isEmpty())
        return;
    // The title ends 6 before the switch; taking the smaller of the column's left edge and that
    // end keeps the width from going negative.
    const auto right = toggle.getX() - 6;
    const auto left = juce::jmin (column.getX(), right);
    g.setFont (juce::Font (randomTitleFontHeight));
    g.setColour (randomAccent.brighter (0.12f).withAlpha (0.84f));
    g.drawText (title, juce::Rectangle<int> (left, column.getY(), right - left, juce::jmin (22, column.getHeight())),
                juce::Justification::centredRight, false);
}
} // namespace solvane
