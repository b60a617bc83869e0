/*
 * Builds the filter page in the shared 2 x 2 envelope grid: two filter panels (model, mode and
 * slope selectors, an on/off switch, a live frequency-response display, six knobs), a
 * filter-envelope panel with an EnvelopeGraph, and a spectral-character panel with the routing
 * selector, an animated strand display and six knobs. The constructor caches raw parameter
 * pointers, which every paint reads for the response curves and strands. Panels, frames and labels
 * go into a static layer keyed by the two on/off states, and a 30 Hz page timer repaints the
 * displays and refreshes the graph. Pressing a response plot opens host gestures for that filter's
 * cutoff and resonance; dragging sets both, and releasing closes them.
 */
#include "pages/FilterPage.h"

#include "EditorLookAndFeels.h"
#include "PluginProcessor.h"
#include "pages/EnvelopePage.h"
#include "pages/PageLayout.h"

namespace solvane
{
namespace
{
using Style = PageKnob::ValueStyle;

// Rate of the page timer that drives afterIndicatorRefresh.
constexpr int timerHz = 30;

// One knob of the page: how it looks and which parameter it is attached to.
struct FilterKnobRow
{
    PageKnobSpec knob;
    const char* parameterId;
};

// Filter one, filter two (with the balance), the filter envelope, the spectral character.
const std::array<FilterKnobRow, FilterPage::knobCount>& knobTable()
{
    // The first half feeds filterKnobs and the second envelopeAndCharacterKnobs, and knob(i) joins
    // them back; rows must stay in the order resized places the knob rows: filter one, filter two,
    // envelope, character.
    static const std::array<FilterKnobRow, FilterPage::knobCount> table{{
        {{"Cutoff", juce::Colour (224, 228, 240), Style::Frequency}, "filter1Cutoff"},
        {{"Resonance", juce::Colour (184, 196, 222), Style::Percent}, "filter1Resonance"},
        {{"Drive", juce::Colour (156, 176, 210), Style::Percent}, "filter1Drive"},
        {{"Key Track", juce::Colour (172, 184, 212), Style::Percent}, "filter1KeyTrack"},
        {{"Env Depth", juce::Colour (216, 222, 236), Style::SignedPercent}, "filter1EnvAmount"},
        {{"Velocity", juce::Colour (146, 78, 102), Style::Percent}, "filter1Velocity"},
        {{"Cutoff", juce::Colour (196, 206, 230), Style::Frequency}, "filter2Cutoff"},
        {{"Resonance", juce::Colour (166, 184, 218), Style::Percent}, "filter2Resonance"},
        {{"Drive", juce::Colour (142, 166, 206), Style::Percent}, "filter2Drive"},
        {{"Key Track", juce::Colour (158, 176, 210), Style::Percent}, "filter2KeyTrack"},
        {{"Env Depth", juce::Colour (204, 214, 234), Style::SignedPercent}, "filter2EnvAmount"},
        {{"Balance", juce::Colour (150, 72, 98), Style::Percent}, "filterBalance"},
        {{"Attack", juce::Colour (148, 70, 96), Style::Time}, "filterEnvAttack"},
        {{"Decay", juce::Colour (194, 204, 228), Style::Time}, "filterEnvDecay"},
        {{"Sustain", juce::Colour (216, 222, 236), Style::Percent}, "filterEnvSustain"},
        {{"Release", juce::Colour (188, 198, 222), Style::Time}, "filterEnvRelease"},
        {{"Curve", juce::Colour (174, 188, 218), Style::BipolarPercent}, "filterEnvCurve"},
        {{"Velocity", juce::Colour (134, 62, 88), Style::Percent}, "filterEnvVelocity"},
        {{"Formant", juce::Colour (218, 224, 238), Style::Semitones}, "filterFormantShift"},
        {{"Air Damping", juce::Colour (184, 198, 224), Style::Percent}, "filterAirDamping"},
        {{"Low Focus", juce::Colour (156, 178, 216), Style::SignedPercent}, "filterLowFocus"},
        {{"Harmonic", juce::Colour (170, 188, 220), Style::SignedPercent}, "filterHarmonicTracking"},
        {{"Stereo", juce::Colour (198, 208, 230), Style::Percent}, "filterStereo"},
        {{"Motion", juce::Colour (148, 70, 96), Style::Percent}, "filterMotion"},
    }};
    return table;
}

// Builds one knob per index from table rows Offset onward, so makeKnobs<halfKnobCount> starts at
// the table's second half.
template <size_t Offset, size_t... Index> std::array<PageKnob, sizeof...(Index)> makeKnobs (std::index_sequence<Index...> indices)
{
    return makePageKnobs ([] (size_t i) { return knobTable()[Offset + i].knob; }, indices);
}

// A selector: the parameter it is attached to, its item texts and the caption drawn above it.
struct ComboRow
{
    const char* parameterId;
    std::initializer_list<const char*> items;
    const char* label;
};

const std::array<ComboRow, 7>& comboTable()
{
    // Order matches comboBoxes() and the box list in paintStaticLayer, which pair with this table
    // by index; configureComboBox gives the items IDs 1, 2, 3 and so on.
    static const std::array<ComboRow, 7> table{{
        {"filter1Model", {"Silk", "Ladder", "Ripple"}, "MODEL"},
        {"filter1Mode", {"Low Pass", "Band Pass", "High Pass", "Notch"}, "MODE"},
        {"filter1Slope", {"12 dB", "24 dB"}, "SLOPE"},
        {"filter2Model", {"Silk", "Ladder", "Ripple"}, "MODEL"},
        {"filter2Mode", {"Low Pass", "Band Pass", "High Pass", "Notch"}, "MODE"},
        {"filter2Slope", {"12 dB", "24 dB"}, "SLOPE"},
        {"filterRouting", {"Serial", "Parallel", "Split"}, "ROUTING"},
    }};
    return table;
}

// Entry i is attached to enableButtons()[i] in the constructor.
constexpr std::array<const char*, 2> enableParameterIds{"filter1Enabled", "filter2Enabled"};

// What a response display reads, per filter.
struct ResponseRow
{
    // These six IDs, in this order, fill responseValues slots 0..5, which
    // readFilterResponseSettings reads back as cutoff, resonance, mode, slope, model and enabled;
    // both orders must stay the same.
    const char* cutoffId;
    const char* resonanceId;
    const char* modeId;
    const char* slopeId;
    const char* modelId;
    const char* enabledId;
    juce::uint8 red, green, blue;
    // Handed to filterResponseSettings together with the raw values.
    float fallbackCutoff;
    float fallbackResonance;
};

constexpr std::array<ResponseRow, 2> responseTable{{
    {"filter1Cutoff", "filter1Resonance", "filter1Mode", "filter1Slope", "filter1Model", "filter1Enabled", 218, 224, 238,
     10000.0f, 0.12f},
    {"filter2Cutoff", "filter2Resonance", "filter2Mode", "filter2Slope", "filter2Model", "filter2Enabled", 162, 184, 220, 6500.0f,
     0.08f},
}};

const ResponseRow& responseRow (int filterIndex)
{
    // Any index other than 0, such as 1, -1 or 5, selects filter two, so no caller can index past
    // the table.
    return responseTable[filterIndex == 0 ? 0 : 1];
}

juce::Colour responseTint (int filterIndex)
{
    const auto& row = responseRow (filterIndex);
    return juce::Colour (row.red, row.green, row.blue);
}

// Order matches the indices 0..5 that readCharacterValues reads.
constexpr std::array<const char*, 6> characterParameterIds{"filterFormantShift",     "filterAirDamping", "filterLowFocus",
                                                           "filterHarmonicTracking", "filterStereo",     "filterMotion"};

// drawModule compares titles by value to choose the header that leaves room for the switch.
const juce::String filterOneTitle ("FILTER ONE");
const juce::String filterTwoTitle ("FILTER TWO");

const juce::Colour filterOneAccent (218, 224, 238);
const juce::Colour filterTwoAccent (162, 184, 220);
const juce::Colour envelopeAccent (150, 72, 98);
const juce::Colour characterModuleAccent (178, 190, 220);
const juce::Colour characterAccent (150, 72, 98);

// Also the font height used to measure title widths in filterModuleHeader and resized, so the
// switch and the subtitle line up with the drawn title.
constexpr float moduleTitleFontHeight = 11.6f;
constexpr int moduleHeaderHeight = 26;
constexpr int toggleWidth = 72;
constexpr int toggleHeight = 18;

// Look of the response and character display frames; a disabled filter's frame uses fainter body
// and border alphas.
constexpr float displayCorner = 9.0f;
constexpr float displayShadowAlpha = 0.38f;
constexpr float displayBodyAlpha = 0.075f;
constexpr float displayBorderAlpha = 0.24f;

// Header strip, selector row, gaps, display and knob row heights of the panels' inner layout.
constexpr int headerStrip = 34;
// Vertical layout inside a panel reduced by 12: the selector row is skipped in the strips, and the
// selectors sit selectorTop below the header.
constexpr int selectorRowHeight = 48;
constexpr int routingRowHeight = 45;
constexpr int selectorHeight = 27;
constexpr int selectorTop = 15;
constexpr int displayHeight = 91;
constexpr int envelopeGraphHeight = 119;
constexpr int knobRowHeight = 96;
// Gap between knobs and between a display and the knob row.
constexpr int knobGap = 3;

// Panel look for all four modules; fields not set keep ModulePanelStyle's defaults.
ModulePanelStyle filterPanelStyle()
{
    ModulePanelStyle style;
    style.shadowAlpha = 0.32f;
    style.topAlpha = 0.11f;
    style.bodyEndColour = juce::Colour (9, 12, 18).withAlpha (0.96f);
    style.firstStop = 0.44;
    style.firstStopColour = juce::Colour (14, 17, 25).withAlpha (0.92f);
    style.secondStop = 0.80;
    style.secondStopColour = juce::Colour (10, 13, 20).withAlpha (0.96f);
    style.borderAlpha = 0.30f;
    style.innerBorderAlpha = 0.055f;
    style.headerHeight = moduleHeaderHeight;
    style.titleAlpha = 0.88f;
    style.subtitleFontHeight = 10.0f;
    style.subtitleAlpha = 0.62f;
    style.separatorAlpha = 0.18f;
    style.separatorTop = 26.5f;
    return style;
}

std::optional<float> load (const std::atomic<float>* value)
{
    // getRawParameterValue gives null for an unknown ID; that becomes nothing here, so a missing
    // parameter is never dereferenced.
    return value != nullptr ? std::optional<float> (value->load()) : std::nullopt;
}

// Six knobs across the bottom of a panel's inner area, 3 units apart.
void placeKnobRow (juce::Rectangle<int> inner, int rowHeight, PageKnob* firstKnob)
{
    // The row is at most 96 high and sits on the inner area's bottom edge, whatever height the
    // caller has left; a negative remainder clamps to 0.
    const auto height = juce::jlimit (0, knobRowHeight, rowHeight);
    // Each knob gets (width minus the gaps) / count, rounded down, so the row can end a few units
    // short of the right edge.
    const auto width =
        juce::jmax ((inner.getWidth() - knobGap * FilterPage::knobsPerModule + knobGap) / FilterPage::knobsPerModule, 0);
    for (int i = 0; i < FilterPage::knobsPerModule; ++i)
        firstKnob[i].setBounds (inner.getX() + i * (width + knobGap), inner.getBottom() - height, width, height);
}

void drawDisplayFrame (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour tint, float bodyAlpha, float borderAlpha)
{
    // A shadow 2 units down, then the tinted body, then a 1-unit border inset half a unit so the
    // stroke stays inside the body's outline.
    const auto r = area.toFloat();
    g.setColour (juce::Colours::black.withAlpha (displayShadowAlpha));
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), displayCorner);
    g.setColour (tint.withAlpha (bodyAlpha));
    g.fillRoundedRectangle (r, displayCorner);
    g.setColour (tint.withAlpha (borderAlpha));
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, r.getWidth() - 1.0f, r.getHeight() - 1.0f, displayCorner, 1.0f);
}
} // namespace

ModuleHeader filterModuleHeader (juce::Rectangle<int> area, const juce::String& title)
{
    // The switch sits 20 units after the title text and is 72 wide, so it ends at titleWidth + 92,
    // and the subtitle starts at titleWidth + 102; a 70-unit title puts the switch at 90..162 and
    // the subtitle at 172, counted from the area's left.
    const auto titleWidth = roundedTextWidth (title, moduleTitleFontHeight);
    const auto height = juce::jmin (moduleHeaderHeight, area.getHeight());
    const auto subtitleX = area.getX() + titleWidth + 102;
    // The subtitle width is clamped to 0 when the title leaves no room.
    return {{area.getX() + 12, area.getY(), titleWidth + 2, height},
            {subtitleX, area.getY(), juce::jmax (area.getRight() - 12 - subtitleX, 0), height}};
}

// The default characterClock returns seconds from the high-resolution millisecond counter;
// setCharacterClock can replace it.
FilterPage::FilterPage (SolvaneOrvinXAudioProcessor& processor)
    : EditorPage (processor), filterKnobs (makeKnobs<0> (std::make_index_sequence<halfKnobCount>())),
      filterEnvelopeGraph (processor, "FILTER ADSR", envelopeAccent, EnvelopeGraph::Source::filter, "filterEnvAttack",
                           "filterEnvDecay", "filterEnvSustain", "filterEnvRelease"),
      envelopeAndCharacterKnobs (makeKnobs<halfKnobCount> (std::make_index_sequence<halfKnobCount>())),
      characterClock ([] { return juce::Time::getMillisecondCounterHiRes() / 1000.0; })
{
    auto& state = processorRef.getValueTreeState();
    // Parameter pointers are looked up once here; every paint then loads them directly.
    for (size_t filter = 0; filter < responseTable.size(); ++filter)
    {
        const auto& row = responseTable[filter];
        size_t slot = 0;
        for (const auto* id : {row.cutoffId, row.resonanceId, row.modeId, row.slopeId, row.modelId, row.enabledId})
            responseValues[filter][slot++] = state.getRawParameterValue (id);
    }
    for (size_t i = 0; i < characterParameterIds.size(); ++i)
        characterValues[i] = state.getRawParameterValue (characterParameterIds[i]);

    drawBackdropUnderStaticLayer();

    for (size_t i = 0; i < comboTable().size(); ++i)
        configureComboBox (*comboBoxes()[i], comboTable()[i].items);
    for (auto* button : enableButtons())
        configureToggleButton (*button, "ON / OFF");
    // Only the filter's own panel shows its switch's state.
    filter1EnableButton.onClick = [this] { repaint (moduleBounds[0]); };
    filter2EnableButton.onClick = [this] { repaint (moduleBounds[1]); };

    for (int i = 0; i < knobCount; ++i)
    {
        knob (i).setCompactLayout (true);
        addAndMakeVisible (knob (i));
    }
    addAndMakeVisible (filterEnvelopeGraph);
    for (auto* box : comboBoxes())
    {
        // A mode, slope or model change reshapes a response curve, so any selector change repaints
        // the whole page.
        box->onChange = [this] { repaint(); };
        addAndMakeVisible (*box);
    }
    for (auto* button : enableButtons())
        addAndMakeVisible (*button);

    // Knob i attaches to table row i; knob(i) finds it in whichever array holds it.
    for (int i = 0; i < knobCount; ++i)
        attachKnob (knobTable()[static_cast<size_t> (i)].parameterId, knob (i));
    // The items were added above, before these attachments, so each attachment's first selection
    // has items to land on.
    for (size_t i = 0; i < comboTable().size(); ++i)
        attachComboBox (comboTable()[i].parameterId, *comboBoxes()[i]);
    for (size_t i = 0; i < enableParameterIds.size(); ++i)
        attachButton (enableParameterIds[i], *enableButtons()[i]);

    startPageTimer (timerHz);
}

FilterPage::~FilterPage()
{
    // The timer stops first so no refresh runs during teardown; an open response drag then ends
    // its host gestures before the attachments go.
    stopPageTimer();
    endResponseDrag();
    releaseAttachments();
    // Resets the look-and-feel pointers of the buttons and boxes before the members are destroyed.
    for (auto* button : enableButtons())
        button->setLookAndFeel (nullptr);
    for (auto* box : comboBoxes())
        box->setLookAndFeel (nullptr);
}

PageKnob& FilterPage::knob (int index) noexcept
{
    // Indices below halfKnobCount map to filterKnobs, the rest to envelopeAndCharacterKnobs at
    // index - halfKnobCount.
    return index < halfKnobCount ? filterKnobs[static_cast<size_t> (index)]
                                 : envelopeAndCharacterKnobs[static_cast<size_t> (index - halfKnobCount)];
}

std::array<juce::ComboBox*, 7> FilterPage::comboBoxes() noexcept
{
    // Order matches comboTable, which pairs with this list by index.
    return {&filter1ModelBox, &filter1ModeBox,  &filter1SlopeBox, &filter2ModelBox,
            &filter2ModeBox,  &filter2SlopeBox, &routingBox};
}

void FilterPage::setCharacterClock (Clock newClock)
{
    // An empty function is ignored, so characterClock is never empty when drawCharacterStrands
    // calls it.
    if (newClock)
        characterClock = std::move (newClock);
}

void FilterPage::configureComboBox (juce::ComboBox& box, std::initializer_list<const char*> items)
{
    // Clearing without notification rebuilds the list without firing onChange; item IDs start at 1
    // because JUCE does not accept 0 as an item ID.
    box.clear (juce::dontSendNotification);
    int id = 1;
    for (const auto* item : items)
        box.addItem (item, id++);
    styleComboBox (box, juce::Colours::transparentBlack, juce::Colours::white.withAlpha (0.1f),
                   juce::Colours::white.withAlpha (0.8f), juce::Colours::white.withAlpha (0.66f));
}

void FilterPage::configureToggleButton (juce::TextButton& button, const juce::String& text)
{
    button.setButtonText (text);
    button.setComponentID ("filter-header-toggle");
    // A click flips the toggle state, which the button attachment carries to the enable parameter.
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&solvaneButtonLookAndFeel());
}

void FilterPage::resized()
{
    // Modules in reading order: filter one, filter two, envelope, character.
    moduleBounds = envelopeModuleAreas (getLocalBounds());

    const std::array<const juce::String*, 2> titles{&filterOneTitle, &filterTwoTitle};
    for (size_t filter = 0; filter < 2; ++filter)
    {
        const auto& area = moduleBounds[filter];
        // The same title-plus-20 offset filterModuleHeader assumes when it places the subtitle.
        enableButtons()[filter]->setBounds (area.getX() + roundedTextWidth (*titles[filter], moduleTitleFontHeight) + 20,
                                            area.getY() + 4, toggleWidth, toggleHeight);
    }

    // Filter two's knob row starts at knob (knobsPerModule), right after filter one's.
    layOutFilterPanel (moduleBounds[0], {&filter1ModelBox, &filter1ModeBox, &filter1SlopeBox}, responseGraphBounds[0], &knob (0));
    layOutFilterPanel (moduleBounds[1], {&filter2ModelBox, &filter2ModeBox, &filter2SlopeBox}, responseGraphBounds[1],
                       &knob (knobsPerModule));

    {
        // Envelope module: a 34-unit header strip, then a 119-high strip holding the graph inset 2
        // at the sides and 1 at the top and bottom, a 4-unit gap, and the knob row in whatever
        // height remains.
        const auto inner = moduleBounds[2].reduced (12);
        auto rest = inner;
        carveTop (rest, headerStrip);
        const auto graph = carveTop (rest, envelopeGraphHeight);
        filterEnvelopeGraph.setBounds (
            sizedRectangle (graph.getX() + 2, graph.getY() + 1, graph.getWidth() - 4, graph.getHeight() - 2));
        carveTop (rest, 4);
        // placeKnobRow gets the whole inner area but only the remaining height, because it aligns
        // the row to the bottom.
        placeKnobRow (inner, rest.getHeight(), &knob (2 * knobsPerModule));
    }

    {
        const auto inner = moduleBounds[3].reduced (12);
        auto rest = inner;
        const auto header = carveTop (rest, headerStrip).getHeight();
        // The routing selector is 210 wide and centred: its left edge is half the inner width
        // minus 105.
        routingBox.setBounds (inner.getX() + inner.getWidth() / 2 - 105, inner.getY() + header + selectorTop, 210,
                              selectorHeight);
        carveTop (rest, routingRowHeight);
        carveTop (rest, 2);
        // Below the routing row and a 2-unit gap, the strand display takes 91 units; the knob row
        // then fills what is left.
        characterDisplayBounds = carveTop (rest, displayHeight);
        carveTop (rest, knobGap);
        placeKnobRow (inner, rest.getHeight(), &knob (3 * knobsPerModule));
    }
}

void FilterPage::layOutFilterPanel (juce::Rectangle<int> panel, std::array<juce::ComboBox*, 3> boxes,
                                    juce::Rectangle<int>& graphBounds, PageKnob* firstKnob)
{
    const auto inner = panel.reduced (12);
    auto rest = inner;
    const auto header = carveTop (rest, headerStrip).getHeight();
    carveTop (rest, selectorRowHeight);

    // Three selectors with two 8-unit gaps: a 352-wide inner area gives (352 - 16) / 3 = 112, so
    // boxes sit at offsets 0, 120 and 240, the last ending at 352.
    const auto width = juce::jmax ((inner.getWidth() - 16) / 3, 0);
    for (int i = 0; i < 3; ++i)
        boxes[static_cast<size_t> (i)]->setBounds (inner.getX() + i * (width + 8), inner.getY() + header + selectorTop, width,
                                                   selectorHeight);

    carveTop (rest, 2);
    // Written into responseGraphBounds, which paint and the mouse hit test both read.
    graphBounds = carveTop (rest, displayHeight);
    carveTop (rest, knobGap);
    placeKnobRow (inner, rest.getHeight(), firstKnob);
}

void FilterPage::visibilityChanged()
{
    // While the page shows, a knob redraws only when its value or modulation arc moves and a
    // frame in between blends its last picture; a hidden page keeps no images.
    for (int i = 0; i < knobCount; ++i)
        knob (i).setBufferedToImage (isVisible());
    if (!isVisible())
        staticLayer.invalidate();
}

void FilterPage::afterIndicatorRefresh()
{
    filterEnvelopeGraph.refresh();
    // Each display area is widened by 4 so the frame's 2-unit shadow is repainted with it.
    for (const auto& area : {responseGraphBounds[0], responseGraphBounds[1], characterDisplayBounds})
        repaint (area.expanded (4));
}

FilterResponseSettings FilterPage::readFilterResponseSettings (int filterIndex) const
{
    // Any index other than 0 reads filter two's slots.
    const auto& values = responseValues[filterIndex == 0 ? 0 : 1];
    FilterResponseRawValues raw;
    raw.cutoff = load (values[0]);
    raw.resonance = load (values[1]);
    raw.mode = load (values[2]);
    raw.slope = load (values[3]);
    raw.model = load (values[4]);
    raw.enabled = load (values[5]);
    const auto& row = responseRow (filterIndex);
    // Absent values are passed on as nothing, along with the row's fallback cutoff and resonance.
    return filterResponseSettings (raw, row.fallbackCutoff, row.fallbackResonance);
}

CharacterValues FilterPage::readCharacterValues() const
{
    // A missing character parameter reads as 0.
    const auto read = [this] (size_t i) { return load (characterValues[i]).value_or (0.0f); };
    CharacterValues values;
    values.formantSemitones = read (0);
    values.airDamping = read (1);
    values.lowFocus = read (2);
    values.harmonic = read (3);
    values.stereo = read (4);
    values.motion = read (5);
    return values;
}

void FilterPage::paint (juce::Graphics& g)
{
    // Read once per paint and shared by the layer and the curves, so both show the same switch
    // states.
    const std::array<FilterResponseSettings, 2> settings{readFilterResponseSettings (0), readFilterResponseSettings (1)};
    // Bit 0 is filter one's switch and bit 1 filter two's: only filter two on gives 2. The static
    // layer draws the frames from these flags, so they form its key, while curves and strands are
    // drawn fresh over it on every paint.
    const auto key = (settings[0].enabled ? 1u : 0u) | (settings[1].enabled ? 2u : 0u);
    drawStaticLayer (g, staticLayer, key, [this, &settings] (juce::Graphics& layer) { paintStaticLayer (layer, settings); });

    for (int filter = 0; filter < 2; ++filter)
        drawFilterResponseCurve (g, responseGraphBounds[static_cast<size_t> (filter)], filter,
                                 settings[static_cast<size_t> (filter)]);
    drawCharacterStrands (g, characterDisplayBounds);
}

void FilterPage::paintStaticLayer (juce::Graphics& g, const std::array<FilterResponseSettings, 2>& settings) const
{
    // A faint darkening under the panels.
    g.fillAll (juce::Colours::black.withAlpha (0.08f));

    drawModule (g, moduleBounds[0], filterOneTitle, "Primary contour and articulation", filterOneAccent);
    drawModule (g, moduleBounds[1], filterTwoTitle, "Secondary colour and routing balance", filterTwoAccent);
    drawModule (g, moduleBounds[2], "FILTER ENVELOPE", "Independent per-voice spectral ADSR", envelopeAccent);
    drawModule (g, moduleBounds[3], "SPECTRAL CHARACTER", "Formant, damping, focus and stereo motion", characterModuleAccent);

    for (int filter = 0; filter < 2; ++filter)
        drawFilterResponseFrame (g, responseGraphBounds[static_cast<size_t> (filter)], filter,
                                 settings[static_cast<size_t> (filter)].enabled);
    drawCharacterFrame (g, characterDisplayBounds);

    // Same order as comboTable: box i gets row i's caption.
    const std::array<const juce::ComboBox*, 7> boxes{&filter1ModelBox, &filter1ModeBox,  &filter1SlopeBox, &filter2ModelBox,
                                                     &filter2ModeBox,  &filter2SlopeBox, &routingBox};
    for (size_t i = 0; i < boxes.size(); ++i)
        drawComboLabel (g, *boxes[i], comboTable()[i].label);
}

void FilterPage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                             const juce::String& subtitle, juce::Colour accent) const
{
    const auto style = filterPanelStyle();
    // The two filter panels use the header from filterModuleHeader so the subtitle clears the
    // switch; the other two panels use the default header.
    if (title == filterOneTitle || title == filterTwoTitle)
        drawModulePanel (g, area, title, subtitle, accent, style, filterModuleHeader (area, title));
    else
        drawModulePanel (g, area, title, subtitle, accent, style);
}

void FilterPage::drawComboLabel (juce::Graphics& g, const juce::ComboBox& box, const juce::String& text) const
{
    g.setFont (juce::Font (9.5f));
    g.setColour (juce::Colours::white.withAlpha (0.52f));
    // A 13-high label ending 2 units above the box, inside the selectorTop space below the header.
    g.drawFittedText (text, {box.getX(), box.getY() - 15, box.getWidth(), 13}, juce::Justification::centred, 1);
}

juce::Rectangle<float> FilterPage::getFilterResponseGraphBounds (int filterIndex) const
{
    // The plot inside the display frame; any index other than 0 selects filter two.
    return filterResponsePlot (responseGraphBounds[filterIndex == 0 ? 0 : 1]);
}

void FilterPage::drawFilterResponse (juce::Graphics& g, juce::Rectangle<int> area, int filterIndex) const
{
    const auto settings = readFilterResponseSettings (filterIndex);
    drawFilterResponseFrame (g, area, filterIndex, settings.enabled);
    drawFilterResponseCurve (g, area, filterIndex, settings);
}

void FilterPage::drawFilterResponseFrame (juce::Graphics& g, juce::Rectangle<int> area, int filterIndex, bool enabled) const
{
    // An empty area draws nothing.
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto tint = responseTint (filterIndex);
    drawDisplayFrame (g, area, tint, enabled ? displayBodyAlpha : 0.03f, enabled ? displayBorderAlpha : 0.12f);

    const auto plot = filterResponsePlot (area);
    g.setColour (juce::Colours::white.withAlpha (0.035f));
    for (int k = 1; k <= 4; ++k)
        g.drawHorizontalLine (juce::roundToInt (plot.getY() + static_cast<float> (k) * plot.getHeight() / 5.0f), plot.getX(),
                              plot.getRight());
}

void FilterPage::drawFilterResponseCurve (juce::Graphics& g, juce::Rectangle<int> area, int filterIndex,
                                          const FilterResponseSettings& settings) const
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto tint = responseTint (filterIndex);
    const auto enabled = settings.enabled;
    const auto plot = filterResponsePlot (area);
    const auto points = filterResponseCurve (plot, settings);

    juce::Path curve;
    curve.preallocateSpace (3 * static_cast<int> (points.size()) + 8);
    curve.startNewSubPath (points.front());
    for (size_t j = 1; j < points.size(); ++j)
        curve.lineTo (points[j]);

    // The fill copies the stroked path and closes it down to the plot's bottom corners, under a
    // gradient from the tint at the top to transparent at the bottom.
    auto fill = curve;
    fill.lineTo (plot.getRight(), plot.getBottom());
    fill.lineTo (plot.getX(), plot.getBottom());
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient (tint.withAlpha (enabled ? 0.18f : 0.06f), plot.getCentreX(), plot.getY(),
                                             tint.withAlpha (0.0f), plot.getCentreX(), plot.getBottom(), false));
    g.fillPath (fill);

    g.setColour (tint.withAlpha (enabled ? 0.92f : 0.34f));
    g.strokePath (curve, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The cutoff handle: a 9-wide disc with a 7-wide dark ring on top.
    const auto handle = filterResponseHandle (plot, settings);
    g.setColour (tint.withAlpha (enabled ? 0.98f : 0.42f));
    g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (handle));
    g.setColour (juce::Colours::black.withAlpha (0.65f));
    g.drawEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (handle), 1.0f);

    g.setFont (juce::Font (9.8f));
    g.setColour (tint.withAlpha (enabled ? 0.72f : 0.34f));
    // The caption is centred at the top, inset 10 at the sides and 4 at top and bottom.
    g.drawFittedText (filterResponseCaption (settings),
                      sizedRectangle (area.getX() + 10, area.getY() + 4, area.getWidth() - 20, area.getHeight() - 8),
                      juce::Justification::centredTop, 1);
}

void FilterPage::drawCharacterDisplay (juce::Graphics& g, juce::Rectangle<int> area) const
{
    drawCharacterFrame (g, area);
    drawCharacterStrands (g, area);
}

void FilterPage::drawCharacterFrame (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;
    drawDisplayFrame (g, area, characterAccent, displayBodyAlpha, displayBorderAlpha);
}

void FilterPage::drawCharacterStrands (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    const auto values = readCharacterValues();
    const auto plot = characterPlot (area);
    // The drift phase comes from the clock's seconds and the motion amount; the timer's repaints
    // of this area make the strands move.
    const auto drift = characterDriftPhase (characterClock(), values.motion);
    const juce::PathStrokeType stroke (characterStrandThickness (values.stereo), juce::PathStrokeType::curved,
                                       juce::PathStrokeType::rounded);

    juce::Path strand;
    // One path is reused and cleared for each strand, with space for every point reserved once.
    strand.preallocateSpace (3 * characterStrandPointCount + 4);
    for (int i = 0; i < characterStrandCount; ++i)
    {
        strand.clear();
        for (int j = 0; j < characterStrandPointCount; ++j)
        {
            // u runs from 0 at the first point to 1 at the last, so each strand spans the full
            // plot width.
            const auto u = static_cast<float> (j) / static_cast<float> (characterStrandPointCount - 1);
            const juce::Point<float> point (plot.getX() + u * plot.getWidth(), characterStrandY (plot, i, u, values, drift));
            if (j == 0)
                strand.startNewSubPath (point);
            else
                strand.lineTo (point);
        }
        // Each strand's colour comes from its index and the air-damping value.
        g.setColour (characterStrandColour (i, values.airDamping));
        g.strokePath (strand, stroke);
    }

    const auto captions = sizedRectangle (area.getX() + 10, area.getY() + 5, area.getWidth() - 20, area.getHeight() - 10);
    g.setFont (juce::Font (9.4f));
    g.setColour (juce::Colours::white.withAlpha (0.46f));
    g.drawText ("LOW BODY", captions, juce::Justification::bottomLeft, false);
    g.drawText ("AIR", captions, juce::Justification::bottomRight, false);
}

void FilterPage::setResponseCursor (bool crosshair)
{
    setMouseCursor (crosshair ? juce::MouseCursor::CrosshairCursor : juce::MouseCursor::NormalCursor);
}

void FilterPage::mouseDown (const juce::MouseEvent& event)
{
    // Only the left button starts a response drag.
    if (!event.mods.isLeftButtonDown())
        return;

    // Converted to page coordinates, the space the plot rectangles are in.
    const auto position = event.getEventRelativeTo (this).position;
    const auto filter = responsePlotAt ({getFilterResponseGraphBounds (0), getFilterResponseGraphBounds (1)}, position);
    // A press outside both plots clears the active filter and opens no gesture.
    if (filter < 0)
    {
        activeResponseFilter = -1;
        return;
    }

    // A press that never saw its release must not leave a host gesture open.
    cutoffGesture.end();
    resonanceGesture.end();

    activeResponseFilter = filter;
    const auto& row = responseRow (filter);
    auto& state = processorRef.getValueTreeState();
    // Gestures open on this filter's cutoff and resonance parameters; if either parameter is
    // missing, updateFilterResponseFromMouse changes nothing.
    cutoffGesture.begin (state.getParameter (row.cutoffId));
    resonanceGesture.begin (state.getParameter (row.resonanceId));

    responseHover = true;
    responseDragging = true;
    setResponseCursor (true);
    // The press itself already sets cutoff and resonance from its position.
    updateFilterResponseFromMouse (position);
}

void FilterPage::mouseDrag (const juce::MouseEvent& event)
{
    // The checks inside make a drag with no open press do nothing.
    updateFilterResponseFromMouse (event.getEventRelativeTo (this).position);
}

void FilterPage::mouseUp (const juce::MouseEvent& event)
{
    const auto position = event.getEventRelativeTo (this).position;
    // With no drag open, a release only updates the hover state.
    if (!responseDragging)
    {
        updateFilterResponseCursor (position);
        return;
    }

    // The release position is applied before the gestures close.
    updateFilterResponseFromMouse (position);
    endResponseDrag();
    // Hover updates are skipped during a drag, so the hover is worked out again from the release
    // point.
    responseHover = responsePlotAt ({getFilterResponseGraphBounds (0), getFilterResponseGraphBounds (1)}, position) >= 0;
    setResponseCursor (responseHover);
}

void FilterPage::mouseMove (const juce::MouseEvent& event)
{
    updateFilterResponseCursor (event.getEventRelativeTo (this).position);
}

void FilterPage::mouseExit (const juce::MouseEvent&)
{
    // While dragging, leaving the page keeps the crosshair and hover until mouseUp.
    if (responseDragging)
        return;
    responseHover = false;
    setResponseCursor (false);
    repaint();
}

void FilterPage::updateFilterResponseFromMouse (juce::Point<float> position)
{
    // Needs an open drag, an active filter and both parameters found; otherwise the position is
    // ignored.
    if (!responseDragging || activeResponseFilter < 0 || cutoffGesture.getParameter() == nullptr ||
        resonanceGesture.getParameter() == nullptr)
        return;

    // responseDragValues maps the position in the active filter's plot to a cutoff and a
    // resonance; when it gives nothing, both stay unchanged.
    if (const auto values = responseDragValues (getFilterResponseGraphBounds (activeResponseFilter), position))
    {
        cutoffGesture.set (values->cutoff);
        resonanceGesture.set (values->resonance);
    }
}

void FilterPage::updateFilterResponseCursor (juce::Point<float> position)
{
    if (responseDragging)
        return;

    const auto hover = responsePlotAt ({getFilterResponseGraphBounds (0), getFilterResponseGraphBounds (1)}, position) >= 0;
    // Repaints only when the hover state flips, not on every move.
    if (hover == responseHover)
        return;
    responseHover = hover;
    setResponseCursor (hover);
    repaint();
}

// Shared by mouseUp and the destructor: ends both gestures and clears the drag state, so later
// moves update the hover again.
void FilterPage::endResponseDrag()
{
    cutoffGesture.end();
    resonanceGesture.end();
    activeResponseFilter = -1;
    responseDragging = false;
}
} // namespace solvane
