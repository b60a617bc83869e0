/*
 * Builds the envelope page: four EnvelopeGraph modules in a 2 x 2 grid, each above a row of six
 * knobs, with every graph handle and its knob bound to the same amplitude, gesture, body or
 * spectral parameter. The constructor makes the knobs from one table, attaches each to its
 * parameter ID and starts a 24 Hz page timer whose refresh hook lets each graph decide whether to
 * repaint. resized splits the page with envelopeModuleAreas, then envelopeModuleLayout places one
 * graph and a slice of six knobs per module. The panels behind them come from a cached layer, and
 * the free layout and style functions are shared with the filter page.
 */
#include "pages/EnvelopePage.h"

#include "PluginProcessor.h"

namespace solvane
{
namespace
{
using Style = PageKnob::ValueStyle;

// One knob of the page: how it looks and which parameter it is attached to.
struct EnvelopeKnobRow
{
    PageKnobSpec knob;
    const char* parameterId;
};

// The time knobs read in percent here, while the graphs take the same raw values as seconds.
const std::array<EnvelopeKnobRow, EnvelopePage::knobCount>& knobTable()
{
    // Rows come in blocks of six per module, in the order resized hands them out (amp, gesture,
    // body, spectral), because module m receives knobs m * 6 onward; each block's attack, decay,
    // sustain and release IDs are the ones its graph is built with below.
    static const std::array<EnvelopeKnobRow, EnvelopePage::knobCount> table{{
        {{"Attack", juce::Colour (224, 228, 240), Style::Percent}, "mainAttack"},
        {{"Decay", juce::Colour (188, 198, 222), Style::Percent}, "envAmpDecay"},
        {{"Sustain", juce::Colour (172, 188, 220), Style::Percent}, "envAmpSustain"},
        {{"Release", juce::Colour (216, 222, 236), Style::Percent}, "mainRelease"},
        {{"Curve", juce::Colour (144, 68, 92), Style::BipolarPercent}, "envAmpCurve"},
        {{"Velocity", juce::Colour (164, 82, 104), Style::Percent}, "envAmpVelocity"},
        {{"Attack", juce::Colour (224, 228, 240), Style::Percent}, "envGestureAttack"},
        {{"Decay", juce::Colour (188, 198, 222), Style::Percent}, "envGestureDecay"},
        {{"Sustain", juce::Colour (172, 188, 220), Style::Percent}, "envGestureSustain"},
        {{"Release", juce::Colour (216, 222, 236), Style::Percent}, "envGestureRelease"},
        {{"Amount", juce::Colour (144, 68, 92), Style::SignedPercent}, "envGestureAmount"},
        {{"Velocity", juce::Colour (164, 82, 104), Style::Percent}, "envGestureVelocity"},
        {{"Attack", juce::Colour (224, 228, 240), Style::Percent}, "envBodyAttack"},
        {{"Decay", juce::Colour (188, 198, 222), Style::Percent}, "envBodyDecay"},
        {{"Sustain", juce::Colour (172, 188, 220), Style::Percent}, "envBodySustain"},
        {{"Release", juce::Colour (216, 222, 236), Style::Percent}, "envBodyRelease"},
        {{"Amount", juce::Colour (82, 104, 140), Style::SignedPercent}, "envBodyAmount"},
        {{"Velocity", juce::Colour (156, 176, 210), Style::Percent}, "envBodyVelocity"},
        {{"Attack", juce::Colour (224, 228, 240), Style::Percent}, "envSpectralAttack"},
        {{"Decay", juce::Colour (188, 198, 222), Style::Percent}, "envSpectralDecay"},
        {{"Sustain", juce::Colour (172, 188, 220), Style::Percent}, "envSpectralSustain"},
        {{"Release", juce::Colour (216, 222, 236), Style::Percent}, "envSpectralRelease"},
        {{"Amount", juce::Colour (144, 68, 92), Style::SignedPercent}, "envSpectralAmount"},
        {{"Velocity", juce::Colour (202, 212, 234), Style::Percent}, "envSpectralVelocity"},
    }};
    return table;
}

// One accent per module, used by both its graph and its panel so the two match.
const juce::Colour ampColour (220, 226, 240);
const juce::Colour gestureColour (164, 82, 104);
const juce::Colour bodyColour (174, 190, 220);
const juce::Colour spectralColour (202, 212, 234);

// Rate of the page timer that drives afterIndicatorRefresh.
constexpr int pageTimerHz = 24;
} // namespace

// Knob i is built by value from table row i, so knob order and table order are one and the same.
EnvelopePage::EnvelopePage (SolvaneOrvinXAudioProcessor& processor)
    : EditorPage (processor), ampGraph (processor, "MASTER AMP", ampColour, EnvelopeGraph::Source::amp, "mainAttack",
                                        "envAmpDecay", "envAmpSustain", "mainRelease"),
      gestureGraph (processor, "GESTURE EXCITATION", gestureColour, EnvelopeGraph::Source::gesture, "envGestureAttack",
                    "envGestureDecay", "envGestureSustain", "envGestureRelease"),
      bodyGraph (processor, "ENSEMBLE BODY", bodyColour, EnvelopeGraph::Source::body, "envBodyAttack", "envBodyDecay",
                 "envBodySustain", "envBodyRelease"),
      spectralGraph (processor, "SPECTRAL SHAPE", spectralColour, EnvelopeGraph::Source::spectral, "envSpectralAttack",
                     "envSpectralDecay", "envSpectralSustain", "envSpectralRelease"),
      knobs (makePageKnobs ([] (size_t i) { return knobTable()[i].knob; }, std::make_index_sequence<knobCount>()))
{
    drawBackdropUnderStaticLayer();
    for (auto* graph : {&ampGraph, &gestureGraph, &bodyGraph, &spectralGraph})
        addAndMakeVisible (*graph);
    for (auto& knob : knobs)
    {
        knob.setCompactLayout (true);
        addAndMakeVisible (knob);
    }
    // Knob i attaches to row i's parameter, after every knob is in place and visible.
    for (size_t i = 0; i < knobs.size(); ++i)
        attachKnob (knobTable()[i].parameterId, knobs[i]);
    startPageTimer (pageTimerHz);
}

EnvelopePage::~EnvelopePage()
{
    // Attachments are released in the body, while the knobs still exist; the knob members are
    // destroyed only after this body returns.
    releaseAttachments();
}

void EnvelopePage::afterIndicatorRefresh()
{
    // The panels never change; knobs repaint themselves when their values move.
    for (auto* graph : {&ampGraph, &gestureGraph, &bodyGraph, &spectralGraph})
        graph->refresh();
}

void EnvelopePage::paint (juce::Graphics& g)
{
    // The key stays 0, so the cached panel layer is drawn once and then reused until something
    // invalidates it.
    drawStaticLayer (g, panelLayer, 0, [this] (juce::Graphics& layer) { paintModules (layer); });
}

void EnvelopePage::paintModules (juce::Graphics& g) const
{
    drawModule (g, ampArea, "MASTER AMP", "final voice level, curve and velocity response", ampColour);
    drawModule (g, gestureArea, "GESTURE EXCITATION", "bow energy, transient texture and articulation", gestureColour);
    drawModule (g, bodyArea, "ENSEMBLE BODY", "foundation, resonance, cavity and section body", bodyColour);
    drawModule (g, spectralArea, "SPECTRAL SHAPE", "brightness, air, materials and upper partials", spectralColour);
}

void EnvelopePage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                               const juce::String& subtitle, juce::Colour colour) const
{
    drawModulePanel (g, area, title, subtitle, colour, envelopeModuleStyle());
}

void EnvelopePage::resized()
{
    const auto areas = envelopeModuleAreas (getLocalBounds());
    ampArea = areas[0];
    gestureArea = areas[1];
    bodyArea = areas[2];
    spectralArea = areas[3];

    const std::array<EnvelopeGraph*, 4> graphs{&ampGraph, &gestureGraph, &bodyGraph, &spectralGraph};
    // Module m's knobs start at m * envelopeModuleKnobCount, matching the table's blocks of six.
    for (size_t module = 0; module < graphs.size(); ++module)
        placeEnvelopeModule (areas[module], *graphs[module], &knobs[module * envelopeModuleKnobCount]);
}

void placeEnvelopeModule (juce::Rectangle<int> area, EnvelopeGraph& graph, PageKnob* firstKnob)
{
    const auto layout = envelopeModuleLayout (area);
    graph.setBounds (layout.graph);
    // firstKnob must point at six consecutive knobs; knob k takes the layout's k-th rectangle.
    for (size_t k = 0; k < layout.knobs.size(); ++k)
        firstKnob[k].setBounds (layout.knobs[k]);
}

std::array<juce::Rectangle<int>, 4> envelopeModuleAreas (juce::Rectangle<int> pageBounds)
{
    // For an 800 x 600 page: x = y = 18, width 764, height 564; columns are (764 - 12) / 2 = 376
    // wide and rows 276 high, so the right column starts at 406 and the lower row at 306.
    const auto x = pageBounds.getX() + 18;
    const auto y = pageBounds.getY() + 18;
    const auto width = juce::jmax (pageBounds.getWidth() - 36, 0);
    const auto height = juce::jmax (pageBounds.getHeight() - 36, 0);
    // The clamps keep every rectangle non-negative on tiny pages: with a width of 5, (5 - 12) / 2
    // is -3, clamped to 0, the gap shrinks to 5 and the right column gets 0.
    const auto columnWidth = juce::jlimit (0, width, (width - 12) / 2);
    const auto rowHeight = juce::jlimit (0, height, (height - 12) / 2);
    const auto gapX = juce::jmin (12, width - columnWidth);
    const auto gapY = juce::jmin (12, height - rowHeight);
    const auto rightX = x + columnWidth + gapX;
    const auto lowerY = y + rowHeight + gapY;
    // The right column and lower row take whatever is left, so an odd remainder goes to them: a
    // width of 765 gives a 376-wide left and a 377-wide right column.
    const auto rightWidth = width - columnWidth - gapX;
    const auto lowerHeight = height - rowHeight - gapY;
    return {{{x, y, columnWidth, rowHeight},
             {rightX, y, rightWidth, rowHeight},
             {x, lowerY, columnWidth, lowerHeight},
             {rightX, lowerY, rightWidth, lowerHeight}}};
}

EnvelopeModuleLayout envelopeModuleLayout (juce::Rectangle<int> area)
{
    // Insets by d on each side and keeps the shifted origin even when the size clamps to zero, so
    // later strips still start inside the inset.
    const auto floored = [] (juce::Rectangle<int> r, int d)
    {
        return juce::Rectangle<int> (r.getX() + d, r.getY() + d, juce::jmax (r.getWidth() - 2 * d, 0),
                                     juce::jmax (r.getHeight() - 2 * d, 0));
    };

    auto inner = floored (area, 10);
    // Taken before the top strips are removed; removing from the top changes only y and height, so
    // these still span the knob row.
    const auto left = inner.getX();
    const auto width = inner.getWidth();
    // Each removal is clamped to what remains, so a short module yields empty strips instead of
    // negative ones.
    inner.removeFromTop (juce::jmin (29, inner.getHeight()));

    EnvelopeModuleLayout layout;
    layout.graph = floored (inner.removeFromTop (juce::jmin (132, inner.getHeight())), 2);
    inner.removeFromTop (juce::jmin (4, inner.getHeight()));

    constexpr int knobGap = 4;
    // Six knobs with five 4-unit gaps give knobWidth = (width - 20) / 6: a 356-wide inner area
    // gives 56-wide knobs at 60-unit steps, the last ending at 356.
    const auto knobWidth = juce::jmax ((width - knobGap * envelopeModuleKnobCount + knobGap) / envelopeModuleKnobCount, 0);
    for (int k = 0; k < envelopeModuleKnobCount; ++k)
        layout.knobs[static_cast<size_t> (k)] = {left + k * (knobWidth + knobGap), inner.getY(), knobWidth, inner.getHeight()};
    return layout;
}

ModulePanelStyle envelopeModuleStyle()
{
    // Fields not set here keep ModulePanelStyle's defaults.
    ModulePanelStyle style;
    style.panelInset = 0.0f;
    style.cornerSize = 13.0f;
    style.bodyEndColour = juce::Colour (9, 12, 18).withAlpha (0.95f);
    style.firstStopColour = juce::Colour (14, 17, 25).withAlpha (0.92f);
    style.secondStop = 0.82;
    style.secondStopColour = juce::Colour (10, 13, 20).withAlpha (0.96f);
    style.borderAlpha = 0.3f;
    style.innerCornerSize = 11.0f;
    style.headerHeight = 25;
    style.titleAlpha = 0.9f;
    style.subtitleFontHeight = 9.2f;
    style.subtitleAlpha = 0.4f;
    style.titleShareNumerator = 2;
    style.titleShareDenominator = 5;
    return style;
}
} // namespace solvane
