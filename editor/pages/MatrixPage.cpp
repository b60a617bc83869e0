/*
 * Builds the modulation matrix page: each route gets a row of controls (enable toggle, source and
 * target combo boxes, depth knob) bound to that route's "matrix<N>…" parameters. resized splits
 * the page into two side-by-side panels of routesPerPanel rows each and places every row's
 * controls inside its card. paint dims the controls of switched-off routes and packs every route's
 * on/off state into a bitmask. It hands that bitmask to drawStaticLayer along with a lambda that
 * paints the panels, column headings and route cards, whose look depends on those same states.
 * afterIndicatorRefresh repaints so that these states are read again.
 */
#include "pages/MatrixPage.h"

#include "PluginProcessor.h"
#include "pages/PageLayout.h"

namespace solvane
{
namespace
{
// Refresh rate handed to startPageTimer in the constructor.
constexpr int timerHz = 30;

// One accent colour per route, indexed by route number minus one; it tints the card of an enabled
// route.
const std::array<juce::Colour, MatrixPage::routeCount> routeColours{
    juce::Colour (160, 78, 102),  juce::Colour (146, 66, 90),   juce::Colour (178, 190, 218), juce::Colour (214, 220, 234),
    juce::Colour (190, 198, 220), juce::Colour (215, 146, 78),  juce::Colour (164, 180, 214), juce::Colour (224, 228, 240),
    juce::Colour (216, 222, 236), juce::Colour (178, 190, 218), juce::Colour (178, 188, 214), juce::Colour (204, 212, 232)};

const juce::Colour leftPanelAccent (178, 190, 218);
const juce::Colour rightPanelAccent (226, 230, 242);
const juce::String panelSubtitle ("SOURCE / TARGET / DEPTH");

// Alphas applied in paint: full for an enabled route's controls, dimmer for a disabled one's, with
// the toggle itself dimmed slightly less.
constexpr float onControlAlpha = 1.0f;
constexpr float offControlAlpha = 0.68f;
constexpr float offToggleAlpha = 0.72f;

constexpr float smallFontHeight = 8.8f;
constexpr float headingAlpha = 0.86f;
constexpr float cardRadius = 9.0f;

// Shared by every combo box through configureComboBox.
const juce::Colour comboBackground = juce::Colours::white.withAlpha (0.035f);
const juce::Colour comboOutline = juce::Colours::white.withAlpha (0.22f);
const juce::Colour comboText = juce::Colours::white.withAlpha (0.94f);
const juce::Colour comboArrow = juce::Colours::white.withAlpha (0.82f);

// Route numbers are 1-based here, so route 3 with "Source" gives "matrix3Source".
juce::String routeParameterId (int route, const char* property)
{
    return "matrix" + juce::String (route) + property;
}

// Panel look shared by both route panels; drawModule builds it once into a function-local static.
ModulePanelStyle matrixPanelStyle()
{
    ModulePanelStyle style;
    style.shadowAlpha = 0.24f;
    style.topAlpha = 0.16f;
    style.bodyEndColour = juce::Colour (18, 22, 31).withAlpha (0.96f);
    style.firstStopColour = juce::Colour (24, 29, 40).withAlpha (0.94f);
    style.secondStopColour = juce::Colour (19, 23, 33).withAlpha (0.96f);
    style.borderAlpha = 0.42f;
    style.innerBorderAlpha = 0.10f;
    style.titleBrightness = 0.22f;
    style.titleAlpha = 0.96f;
    style.subtitleFontHeight = 10.2f;
    style.subtitleAlpha = 0.82f;
    style.separatorAlpha = 0.28f;
    return style;
}
} // namespace

// Computes the four heading boxes (slot, source, target, depth) under a panel's title. The heading
// row sits 32 units below the panel's 14/12 inset and is at most 16 high. Each jmin or jlimit
// keeps a small panel from producing negative widths. Example for a 560 x 300 panel: width 532,
// slot 58, depth 78, gap 10, columns 386, source (386 - 12) / 2 = 187, source gap 12, target 386 -
// 187 - 12 = 187. The depth box ends flush with the right edge, at x0 + 454.
std::array<juce::Rectangle<int>, 4> matrixColumnHeadings (juce::Rectangle<int> panel)
{
    const auto width = juce::jmax (panel.getWidth() - 28, 0);
    const auto height = juce::jmax (panel.getHeight() - 24, 0);
    const auto y = panel.getY() + 12 + juce::jmin (32, height);
    const auto rowHeight = juce::jmin (16, height - juce::jmin (32, height));
    const auto x0 = panel.getX() + 14;

    const auto slot = juce::jmin (58, width);
    const auto depth = juce::jmin (78, width - slot);
    const auto gap = juce::jmin (10, width - slot - depth);
    const auto columns = width - slot - depth - gap;
    const auto source = juce::jlimit (0, columns, (columns - 12) / 2);
    const auto sourceGap = juce::jmin (12, columns - source);

    return {juce::Rectangle<int> (x0, y, slot, rowHeight), juce::Rectangle<int> (x0 + slot, y, source, rowHeight),
            juce::Rectangle<int> (x0 + slot + source + sourceGap, y, columns - source - sourceGap, rowHeight),
            juce::Rectangle<int> (x0 + width - depth, y, depth, rowHeight)};
}

// The first loop creates the twelve rows and fills their combo boxes, and the second binds each
// control to its route's parameters. Route numbers run from 1 and the array index is route minus
// one.
MatrixPage::MatrixPage (SolvaneOrvinXAudioProcessor& processor) : EditorPage (processor)
{
    drawBackdropUnderStaticLayer();

    const auto sourceNames = SolvaneOrvinXAudioProcessor::getMatrixSourceNames();
    const auto targetNames = SolvaneOrvinXAudioProcessor::getMatrixTargetNames();
    for (int route = 1; route <= routeCount; ++route)
    {
        auto& row = routeRows[static_cast<size_t> (route - 1)];
        row = std::make_unique<MatrixRouteRow> ("ROUTE " + juce::String (route), routeColours[static_cast<size_t> (route - 1)]);
        configureComboBox (row->sourceBox, sourceNames);
        configureComboBox (row->targetBox, targetNames);
        addAndMakeVisible (row->enableButton);
        addAndMakeVisible (row->sourceBox);
        addAndMakeVisible (row->targetBox);
        addAndMakeVisible (row->amountKnob);
    }

    for (int route = 1; route <= routeCount; ++route)
    {
        auto& row = *routeRows[static_cast<size_t> (route - 1)];
        attachButton (routeParameterId (route, "Enabled").toRawUTF8(), row.enableButton);
        attachComboBox (routeParameterId (route, "Source").toRawUTF8(), row.sourceBox);
        attachComboBox (routeParameterId (route, "Target").toRawUTF8(), row.targetBox);
        // The depth knobs draw no modulation arc: the page never feeds them an amount.
        attachKnob (routeParameterId (route, "Amount").toRawUTF8(), row.amountKnob, false);
    }

    startPageTimer (timerHz);
}

// The destructor body runs before routeRows is destroyed, so the attachments are released while
// the controls they are bound to still exist.
MatrixPage::~MatrixPage()
{
    releaseAttachments();
}

// Items get IDs from 1 because a JUCE ComboBox treats ID 0 as "nothing selected". Clearing without
// notification keeps a refill from sending a change to the attached parameter.
void MatrixPage::configureComboBox (juce::ComboBox& box, const juce::StringArray& items)
{
    box.clear (juce::dontSendNotification);
    for (int i = 0; i < items.size(); ++i)
        box.addItem (items[i], i + 1);
    styleComboBox (box, comboBackground, comboOutline, comboText, comboArrow);
}

// Example for a 1180-wide page: the 1144-wide inner area splits into a 567-wide left panel, a
// 10-unit gap and a 567-wide right panel. The right panel starts at route index routesPerPanel.
void MatrixPage::resized()
{
    auto inner = getLocalBounds().reduced (18);
    leftRoutesArea = carveLeft (inner, (inner.getWidth() - 10) / 2);
    carveLeft (inner, 10);
    rightRoutesArea = inner;

    layOutRoutes (leftRoutesArea, 0);
    layOutRoutes (rightRoutesArea, routesPerPanel);
}

// Rows begin after a 52-unit band for the panel title and column headings. rowHeight keeps 30
// units out of the division, and each row is followed by a 6-unit gap carved from what remains.
void MatrixPage::layOutRoutes (juce::Rectangle<int> panel, int firstRoute)
{
    auto rows = sizedRectangle (panel.getX() + 14, panel.getY() + 12, panel.getWidth() - 28, panel.getHeight() - 24);
    carveTop (rows, 52);
    const auto rowHeight = (rows.getHeight() - 30) / routesPerPanel;

    for (int k = 0; k < routesPerPanel; ++k)
    {
        auto& row = *routeRows[static_cast<size_t> (firstRoute + k)];
        row.bounds = carveTop (rows, rowHeight);
        carveTop (rows, 6);

        const auto& b = row.bounds;
        const auto inner = sizedRectangle (b.getX() + 12, b.getY() + 8, b.getWidth() - 24, b.getHeight() - 16);
        auto columns = inner;
        // Inside a row's 12/8 inset, columns run left to right: 48 for the enable toggle, a 10
        // gap, the selectors, a 10 gap and 78 for the knob.
        carveLeft (columns, 48);
        carveLeft (columns, 10);
        const auto knobColumn = carveRight (columns, 78);
        carveRight (columns, 10);
        const auto selectors = columns;

        row.enableButton.setBounds (inner.getX() + 1, inner.getY(), juce::jmax (juce::jmin (48, inner.getWidth()) - 2, 0),
                                    juce::jmin (24, inner.getHeight()));

        const auto selectorWidth = selectors.getWidth();
        // Same split as the column headings. For example, 300 wide gives a 144-wide source box, a
        // 12 gap and a 144-wide target box. Both boxes sit 26 units below the row top, measured
        // from the row bounds rather than the inset.
        const auto sourceWidth = juce::jlimit (0, selectorWidth, (selectorWidth - 12) / 2);
        const auto gap = juce::jmin (12, selectorWidth - sourceWidth);
        row.sourceBox.setBounds (selectors.getX(), b.getY() + 26, sourceWidth, 28);
        row.targetBox.setBounds (selectors.getX() + sourceWidth + gap, b.getY() + 26, selectorWidth - sourceWidth - gap, 28);

        // The 74 x 58 knob is centred in the knob column horizontally and in the inset row
        // vertically.
        row.amountKnob.setBounds (knobColumn.getX() + (knobColumn.getWidth() - 74) / 2,
                                  inner.getY() + (inner.getHeight() - 58) / 2, 74, 58);
    }
}

void MatrixPage::paint (juce::Graphics& g)
{
    // Bit `index` is set when route index + 1 is on. A 64-bit word covers every route as long as
    // routeCount stays at 64 or fewer.
    std::uint64_t switches = 0;
    for (int index = 0; index < routeCount; ++index)
    {
        auto& row = *routeRows[static_cast<size_t> (index)];
        const auto on = row.enableButton.getToggleState();
        // A switched-off route is only dimmed: its controls stay enabled and editable.
        const auto controlAlpha = on ? onControlAlpha : offControlAlpha;
        row.sourceBox.setAlpha (controlAlpha);
        row.targetBox.setAlpha (controlAlpha);
        row.amountKnob.setAlpha (controlAlpha);
        row.enableButton.setAlpha (on ? onControlAlpha : offToggleAlpha);
        switches |= (on ? std::uint64_t{1} : std::uint64_t{0}) << index;
    }

    drawStaticLayer (g, staticLayer, switches, [this] (juce::Graphics& layer) { paintPanelsAndCards (layer); });
}

void MatrixPage::paintPanelsAndCards (juce::Graphics& g) const
{
    // A faint black wash goes under everything else in the static layer.
    g.fillAll (juce::Colours::black.withAlpha (0.03f));

    drawModule (g, leftRoutesArea, "MATRIX ROUTES 1 - 6", panelSubtitle, leftPanelAccent);
    drawModule (g, rightRoutesArea, "MATRIX ROUTES 7 - 12", panelSubtitle, rightPanelAccent);
    drawColumnHeadings (g, leftRoutesArea, leftPanelAccent);
    drawColumnHeadings (g, rightRoutesArea, rightPanelAccent);

    // Cards are painted after the panels so they sit on top of them.
    for (int index = 0; index < routeCount; ++index)
        drawRouteRow (g, *routeRows[static_cast<size_t> (index)], index);
}

void MatrixPage::afterIndicatorRefresh()
{
    // Repaints so that paint reads the toggle states again, updating both the control alphas and
    // the switches bitmask.
    repaint();
}

void MatrixPage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                             const juce::String& subtitle, juce::Colour accent) const
{
    static const auto style = matrixPanelStyle();
    drawModulePanel (g, area, title, subtitle, accent, style);
}

void MatrixPage::drawColumnHeadings (juce::Graphics& g, juce::Rectangle<int> panel, juce::Colour accent) const
{
    const auto boxes = matrixColumnHeadings (panel);
    g.setFont (juce::Font (smallFontHeight));
    g.setColour (accent.withAlpha (headingAlpha));
    g.drawFittedText ("SLOT", boxes[0], juce::Justification::centredLeft, 1);
    g.drawFittedText ("SOURCE", boxes[1], juce::Justification::centredLeft, 1);
    g.drawFittedText ("TARGET", boxes[2], juce::Justification::centredLeft, 1);
    g.drawFittedText ("DEPTH", boxes[3], juce::Justification::centred, 1);
}

// Draws one route card: a shadow, a gradient body, a border, a left accent bar and the route
// caption.
void MatrixPage::drawRouteRow (juce::Graphics& g, const MatrixRouteRow& row, int index) const
{
    const auto& b = row.bounds;
    // A row with empty bounds draws nothing; this is the case until layOutRoutes has given it a
    // size.
    if (b.getWidth() <= 0 || b.getHeight() <= 0)
        return;

    const auto on = row.enableButton.getToggleState();
    // The card is inset by half a unit so that its edges land on pixel centres.
    const juce::Rectangle<float> r (static_cast<float> (b.getX()) + 0.5f, static_cast<float> (b.getY()) + 0.5f,
                                    static_cast<float> (juce::jmax (b.getWidth() - 1, 0)),
                                    static_cast<float> (juce::jmax (b.getHeight() - 1, 0)));

    g.setColour (juce::Colours::black.withAlpha (on ? 0.22f : 0.26f));
    g.fillRoundedRectangle (r.translated (0.0f, 1.5f), cardRadius);

    // An enabled card fades from the route's colour into a dark tone, while a disabled card uses a
    // faint white instead. Both pass through a dark middle stop at 0.52.
    juce::ColourGradient body =
        on ? juce::ColourGradient (row.colour.withAlpha (0.20f), r.getTopLeft(), juce::Colour (18, 22, 32).withAlpha (0.90f),
                                   r.getBottomRight(), false)
           : juce::ColourGradient (juce::Colours::white.withAlpha (0.055f), r.getTopLeft(),
                                   juce::Colour (22, 26, 36).withAlpha (0.94f), r.getBottomRight(), false);
    body.addColour (0.52, juce::Colour (23, 28, 39).withAlpha (on ? 0.92f : 0.84f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, cardRadius);

    g.setColour (on ? row.colour.withAlpha (0.42f) : juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (
        juce::Rectangle<int> (b.getX() + 1, b.getY() + 1, juce::jmax (b.getWidth() - 2, 0), juce::jmax (b.getHeight() - 2, 0))
            .toFloat(),
        cardRadius, 1.0f);

    g.setColour (on ? row.colour.withAlpha (0.95f) : juce::Colours::white.withAlpha (0.16f));
    // The accent bar is 3 wide and stops 8 units short of the card's top and bottom.
    g.fillRoundedRectangle (r.getX(), r.getY() + 8.0f, 3.0f, juce::jmax (r.getHeight() - 16.0f, 0.0f), 1.5f);

    // The caption sits in the 48-wide slot column under the enable toggle. Example for an 80-high
    // card: bodyHeight is 64 and the offset is 25, so the caption box starts 33 units down and is
    // 39 high.
    const auto bodyHeight = juce::jmax (b.getHeight() - 16, 0);
    const auto captionOffset = juce::jmin (25, bodyHeight);
    g.setFont (juce::Font (smallFontHeight));
    g.setColour (juce::Colours::white.withAlpha (on ? 0.66f : 0.50f));
    g.drawFittedText ("ROUTE " + juce::String (index + 1),
                      {b.getX() + 12, b.getY() + 8 + captionOffset, juce::jmin (48, juce::jmax (b.getWidth() - 24, 0)),
                       bodyHeight - captionOffset},
                      juce::Justification::centred, 1);
}
} // namespace solvane
