/*
 * Builds the effects page from two constant tables: one row per knob, in module order, and one row
 * per module with its switch, knob rows and restriction group. The constructor creates the knobs
 * from the knob table, styles the switches and attaches every control to its parameter. resized
 * stores each module's rectangle from fxModuleAreas and places the controls through
 * fxModuleLayout, and paint draws the panels from those stored rectangles through a cached layer.
 * firstKnobOf ties the two tables together, and every timer tick reapplies the performance mode's
 * restrictions.
 */
#include "pages/FxPage.h"

#include "EditorLookAndFeels.h"
#include "PerformanceMode.h"
#include "PluginProcessor.h"
#include "pages/PageLayout.h"

#include <utility>

namespace solvane
{
namespace
{
// Ticks per second passed to startPageTimer; each tick ends up in advanceAnimation.
constexpr int timerHz = 30;

using Style = PageKnob::ValueStyle;

struct FxKnobRow
{
    const char* caption;
    const char* parameterId;
    Style style;
    juce::uint8 red, green, blue;
};

// Module by module: chorus, ensemble, dimension, delay, reverb, glass and glow.
constexpr std::array<FxKnobRow, FxPage::knobCount> knobTable{{
    {"Amount", "chorusAmount", Style::Percent, 172, 188, 220},
    {"Rate", "chorusRate", Style::RateHz, 234, 159, 85},
    {"Depth", "chorusDepth", Style::Percent, 164, 180, 214},
    {"Mix", "chorusMix", Style::Percent, 178, 190, 218},
    {"Amount", "ensembleAmount", Style::Percent, 136, 58, 82},
    {"Rate", "ensembleRate", Style::RateHz, 138, 62, 86},
    {"Depth", "ensembleDepth", Style::Percent, 172, 182, 208},
    {"Spread", "ensembleSpread", Style::Percent, 178, 188, 214},
    {"Mix", "ensembleMix", Style::Percent, 174, 186, 214},
    {"Amount", "dimensionAmount", Style::Percent, 172, 188, 220},
    {"Rate", "dimensionRate", Style::RateHz, 172, 188, 220},
    {"Depth", "dimensionDepth", Style::Percent, 172, 188, 220},
    {"Spread", "dimensionSpread", Style::Percent, 184, 194, 218},
    {"Tone", "dimensionTone", Style::Percent, 178, 190, 218},
    {"Mix", "dimensionMix", Style::Percent, 184, 194, 218},
    {"Type", "delayType", Style::DelayType, 178, 190, 218},
    {"Time", "delayTime", Style::Time, 178, 190, 218},
    {"Feedback", "delayFeedback", Style::Percent, 174, 186, 214},
    {"Mix", "delayMix", Style::Percent, 178, 188, 214},
    {"Type", "reverbType", Style::ReverbType, 154, 72, 96},
    {"Amount", "reverbAmount", Style::Percent, 152, 72, 96},
    {"Size", "reverbSize", Style::Percent, 146, 66, 90},
    {"Damp", "reverbDamp", Style::Percent, 136, 58, 82},
    {"Mix", "reverbMix", Style::Percent, 174, 184, 210},
    {"Glass", "sparkleAmount", Style::Percent, 224, 228, 240},
    {"Color", "sparkleColor", Style::Percent, 224, 230, 242},
    {"Motion", "sparkleMotion", Style::Percent, 174, 184, 210},
    {"S Mix", "sparkleMix", Style::Percent, 237, 195, 125},
    {"Glow", "glowAmount", Style::Percent, 194, 202, 224},
    {"Warmth", "glowWarmth", Style::Percent, 204, 212, 232},
    {"Bloom", "glowBloom", Style::Percent, 194, 202, 224},
    {"G Mix", "glowMix", Style::Percent, 228, 171, 112},
}};

// One module panel: its header texts and accent, its switch's label and parameter, how many knobs
// each of its two rows holds, and how wide the switch is.
struct FxModuleRow
{
    const char* title;
    const char* subtitle;
    juce::uint8 red, green, blue;
    const char* toggleText;
    const char* toggleParameterId;
    // The two row counts together may not exceed eight, the size of FxModuleLayout::knobs; the
    // glass-and-glow module uses all eight.
    int firstRowKnobs;
    int secondRowKnobs;
    int toggleWidth;
    // How the performance mode restricts the module's switch and knobs; the reverb's type
    // knob has its own group.
    RestrictionGroup restriction;
};

// Index of the reverb in the module table; updatePerformanceModeRestrictions handles it last.
constexpr size_t reverbModule = 4;
// Knob index of the reverb's Type knob: the 4 + 5 + 6 + 4 knobs of chorus, ensemble, dimension and
// delay put it at 19, which the static_assert below checks.
constexpr int reverbTypeKnob = 19;

constexpr std::array<FxModuleRow, FxPage::moduleCount> moduleTable{{
    {"CHORUS", "CLASSIC MODULATION", 172, 188, 220, "CHORUS", "chorus", 2, 2, 112, RestrictionGroup::saverDisabled},
    {"ENSEMBLE", "RICH MULTI-VOICE WIDTH", 136, 58, 82, "ENSEMBLE", "ensemble", 3, 2, 112, RestrictionGroup::saverDisabled},
    {"DIMENSION", "MICRO-DELAY WIDTH ENGINE", 172, 188, 220, "DIMENSION", "dimension", 3, 3, 112,
     RestrictionGroup::saverDisabled},
    {"DELAY", "ECHO AND FEEDBACK SPACE", 178, 190, 218, "DELAY", "delayEnabled", 2, 2, 112, RestrictionGroup::saverDisabled},
    {"REVERB", "ENSEMBLE SPACE DESIGN", 154, 72, 96, "REVERB", "reverb", 3, 2, 112, RestrictionGroup::ultraSaverDimmed},
    {"GLASS & GLOW", "SPECTRAL BRIGHTNESS ENGINE", 224, 228, 240, "GLASS/GLOW", "sparkleGlowEnabled", 4, 4, 132,
     RestrictionGroup::saverDisabled},
}};

juce::Colour colourOf (juce::uint8 red, juce::uint8 green, juce::uint8 blue)
{
    return juce::Colour (red, green, blue);
}

constexpr int knobsIn (const FxModuleRow& module)
{
    return module.firstRowKnobs + module.secondRowKnobs;
}

// The knobs follow the module table, module by module.
constexpr int firstKnobOf (size_t module)
{
    // Sums the knobs of every earlier module: firstKnobOf (2) is 4 + 5 = 9, the dimension's
    // Amount. Being constexpr, it serves both the static_asserts and the runtime loops.
    int first = 0;
    for (size_t m = 0; m < module; ++m)
        first += knobsIn (moduleTable[m]);
    return first;
}
// These fail the build if a row is added to or removed from one table without the other: the
// module rows must account for exactly the 32 knobs, and the reverb module must start at its Type
// knob.
static_assert (firstKnobOf (FxPage::moduleCount) == FxPage::knobCount);
static_assert (firstKnobOf (reverbModule) == reverbTypeKnob);

// The type knobs pick one of six algorithms: a modulation indicator would suggest a sweep.
bool isTypeKnob (const FxKnobRow& knob)
{
    return knob.style == Style::DelayType || knob.style == Style::ReverbType;
}

// Expands the index pack so the array is brace-initialised with one PageKnob per table row, built
// in place in table order; knobs[i] is therefore the control for knobTable[i].
template <size_t... I> std::array<PageKnob, sizeof...(I)> makeKnobs (std::index_sequence<I...>)
{
    return {{PageKnob (knobTable[I].caption, colourOf (knobTable[I].red, knobTable[I].green, knobTable[I].blue),
                       knobTable[I].style)...}};
}

// `count` columns across `row`, 4 units apart; the last takes what remains.
void placeKnobRow (juce::Rectangle<int> row, int count, juce::Rectangle<int>* boxes)
{
    constexpr int gap = 4;
    // The caller's boxes must hold `count` entries, and count must be at least one since the width
    // divides by it. Example: a 202-wide row of 3 gives (202 - 8) / 3 = 64 per column, and the
    // last box takes 202 - 64 - 4 - 64 - 4 = 66, absorbing the division's remainder.
    const auto width = (row.getWidth() - gap * (count - 1)) / count;
    for (int i = 0; i < count; ++i)
    {
        boxes[i] = i + 1 < count ? carveLeft (row, width) : row;
        // After the last box the row is already empty, so this final cut changes nothing.
        carveLeft (row, gap);
    }
}

// Alpha of the black wash paintModules lays over the whole page before drawing the panels.
constexpr float pageShadeAlpha = 0.08f;
} // namespace

// The knobs come from the table in the member initialiser; controls are styled and added before
// their attachments are made, and the timer starts last.
FxPage::FxPage (SolvaneOrvinXAudioProcessor& processor)
    : EditorPage (processor), knobs (makeKnobs (std::make_index_sequence<knobCount>()))
{
    drawBackdropUnderStaticLayer();

    for (size_t m = 0; m < toggles.size(); ++m)
        configureToggleButton (toggles[m], moduleTable[m].toggleText);

    for (auto& knob : knobs)
    {
        knob.setCompactLayout (true);
        addAndMakeVisible (knob);
    }
    for (auto& toggle : toggles)
        addAndMakeVisible (toggle);
    // Nothing on this page moves by itself: the page keeps its picture in an image and draws
    // again only the controls that repaint, so a frame is mostly one image.
    setBufferedToImage (true);

    // Type knobs attach with the third argument false, so they get no modulation indicator.
    for (size_t i = 0; i < knobs.size(); ++i)
        attachKnob (knobTable[i].parameterId, knobs[i], !isTypeKnob (knobTable[i]));
    for (size_t m = 0; m < toggles.size(); ++m)
        attachButton (moduleTable[m].toggleParameterId, toggles[m]);

    startPageTimer (timerHz);
}

// Attachments go first, while the controls still exist; then the switches drop the look-and-feel
// that configureToggleButton gave them.
FxPage::~FxPage()
{
    releaseAttachments();
    for (auto& toggle : toggles)
        toggle.setLookAndFeel (nullptr);
}

void FxPage::configureToggleButton (juce::TextButton& button, const juce::String& text)
{
    button.setButtonText (text);
    button.setComponentID ("effect-toggle");
    // With clicks toggling the state, a click flips the switch and its button attachment passes
    // the new state to the module's parameter.
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&solvaneButtonLookAndFeel());
}

void FxPage::updatePerformanceModeRestrictions()
{
    // The mode is read from the parameter state on each call, so a change made by the host reaches
    // the controls on the next tick.
    const auto mode = readPerformanceMode (processorRef.getValueTreeState());

    // The reverb last, as on the Main page: the other modules' switches and knobs first.
    const auto applyModule = [this, mode] (size_t m)
    {
        const auto& module = moduleTable[m];
        applyPerformanceRestriction (toggles[m], performanceRestriction (mode, module.restriction));
        // Indices firstKnobOf (m) up to firstKnobOf (m) + knobsIn (module) - 1 are this module's
        // knobs; for the delay, m = 3, that is 15 to 18.
        for (int k = firstKnobOf (m); k < firstKnobOf (m) + knobsIn (module); ++k)
        {
            // Only the reverb's Type knob leaves its module's group: it uses ultraSaverDisabled
            // while the rest of the reverb uses ultraSaverDimmed.
            const auto group = k == reverbTypeKnob ? RestrictionGroup::ultraSaverDisabled : module.restriction;
            applyPerformanceRestriction (knobs[static_cast<size_t> (k)], performanceRestriction (mode, group));
        }
    };

    // All modules but the reverb go in table order, then the reverb once at the end, so each
    // module is handled exactly once per call.
    for (size_t m = 0; m < moduleTable.size(); ++m)
        if (m != reverbModule)
            applyModule (m);
    applyModule (reverbModule);
}

void FxPage::advanceAnimation()
{
    updatePerformanceModeRestrictions();
}

void FxPage::resized()
{
    // Stored for paintModules, which draws from these rectangles rather than computing them again.
    moduleBounds = fxModuleAreas (getLocalBounds());

    for (size_t m = 0; m < moduleTable.size(); ++m)
    {
        const auto& module = moduleTable[m];
        // Each module's knob boxes come back in row order and go to the knobs starting at
        // firstKnobOf (m).
        const auto layout = fxModuleLayout (moduleBounds[m], module.toggleWidth, module.firstRowKnobs, module.secondRowKnobs);
        toggles[m].setBounds (layout.toggle);
        for (int k = 0; k < knobsIn (module); ++k)
            knobs[static_cast<size_t> (firstKnobOf (m) + k)].setBounds (layout.knobs[static_cast<size_t> (k)]);
    }
}

void FxPage::paint (juce::Graphics& g)
{
    // The panels are drawn through panelLayer, with the lambda supplying its content; the knobs
    // and switches are child components and paint over it on their own.
    drawStaticLayer (g, panelLayer, 0, [this] (juce::Graphics& layer) { paintModules (layer); });
}

void FxPage::paintModules (juce::Graphics& g) const
{
    g.fillAll (juce::Colours::black.withAlpha (pageShadeAlpha));
    for (size_t m = 0; m < moduleTable.size(); ++m)
    {
        const auto& module = moduleTable[m];
        drawModule (g, moduleBounds[m], module.title, module.subtitle, colourOf (module.red, module.green, module.blue));
    }
}

void FxPage::drawModule (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, const juce::String& subtitle,
                         juce::Colour colour) const
{
    drawModulePanel (g, bounds, title, subtitle, colour, fxModulePanelStyle(), fxModuleHeader (bounds));
}

std::array<juce::Rectangle<int>, FxPage::moduleCount> fxModuleAreas (juce::Rectangle<int> pageBounds)
{
    constexpr int margin = 18;
    constexpr int gap = 10;
    // Example: a 1000 x 600 page gives a 964 x 564 inner area at (18, 18); the top row takes (564
    // - 10) / 2 = 277 and the bottom row the remaining 277.
    auto inner = sizedRectangle (pageBounds.getX() + margin, pageBounds.getY() + margin, pageBounds.getWidth() - 2 * margin,
                                 pageBounds.getHeight() - 2 * margin);

    auto top = carveTop (inner, (inner.getHeight() - gap) / 2);
    carveTop (inner, gap);
    auto bottom = inner;

    std::array<juce::Rectangle<int>, FxPage::moduleCount> areas;
    size_t next = 0;
    // Each row yields three rectangles, top row first and left to right, so the two rows fill all
    // six slots in module order; with 964 wide, columns are (964 - 20) / 3 = 314 and the third
    // gets 316.
    for (auto* row : {&top, &bottom})
    {
        const auto columnWidth = (row->getWidth() - 2 * gap) / 3;
        areas[next++] = carveLeft (*row, columnWidth);
        carveLeft (*row, gap);
        areas[next++] = carveLeft (*row, columnWidth);
        carveLeft (*row, gap);
        areas[next++] = *row;
    }
    return areas;
}

FxModuleLayout fxModuleLayout (juce::Rectangle<int> module, int toggleWidth, int firstRowKnobs, int secondRowKnobs)
{
    constexpr int gap = 4;
    // The knob area is inset 12 at the sides and 34 at top and bottom, clearing the header band.
    auto area = sizedRectangle (module.getX() + 12, module.getY() + 34, module.getWidth() - 24, module.getHeight() - 68);

    FxModuleLayout layout;
    // Example: a 314 x 277 module gives a 290 x 209 area; after the 26-high switch row and a 4
    // gap, 179 remain, the first knob row gets (179 - 4) / 2 = 87 and the second, after another
    // gap, 88.
    auto toggleRow = carveTop (area, 26);
    layout.toggle = carveRight (toggleRow, toggleWidth);
    carveTop (area, gap);
    const auto firstRow = carveTop (area, (area.getHeight() - gap) / 2);
    carveTop (area, gap);
    const auto secondRow = area;

    placeKnobRow (firstRow, firstRowKnobs, layout.knobs.data());
    // The second row's boxes follow the first row's in the same array, so box k belongs to the
    // module's k-th knob.
    placeKnobRow (secondRow, secondRowKnobs, layout.knobs.data() + firstRowKnobs);
    return layout;
}

ModuleHeader fxModuleHeader (juce::Rectangle<int> module)
{
    // Example: a 314-wide module gives a 286-wide band starting 14 in, with a subtitle part of min
    // (250, 143) = 143 at its right end; the band is 20 high unless the module is under 36 high,
    // and neither size goes negative.
    const auto innerWidth = juce::jmax (module.getWidth() - 28, 0);
    const auto bandHeight = juce::jmin (20, juce::jmax (module.getHeight() - 16, 0));
    const auto subtitleWidth = juce::jmin (250, innerWidth / 2);
    const auto x = module.getX() + 14;
    const auto y = module.getY() + 8;
    return {{x, y, innerWidth, bandHeight}, {x + innerWidth - subtitleWidth, y, subtitleWidth, bandHeight}};
}

ModulePanelStyle fxModulePanelStyle()
{
    // Starts from ModulePanelStyle's defaults and overrides only the fields below.
    ModulePanelStyle style;
    style.borderAlpha = 0.26f;
    style.borderThickness = 1.0f;
    style.innerBorderAlpha = 0.08f;
    style.innerCornerSize = 10.5f;
    style.titleFontHeight = 12.6f;
    style.titleBrightness = 0.12f;
    style.titleAlpha = 0.92f;
    style.subtitleFontHeight = 10.0f;
    style.subtitleAlpha = 0.58f;
    return style;
}
} // namespace solvane
