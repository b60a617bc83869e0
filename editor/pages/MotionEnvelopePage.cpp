/*
 * Builds the motion-envelope page from four modules, each with an envelope graph, an on/off switch
 * and a block of knobs bound to "modEnvN…" parameters. A static table gives each module its title,
 * subtitle and colours. knobSpec and knobParameterId split a flat knob index into a module (index
 * / envelopeModuleKnobCount) and a role (index % envelopeModuleKnobCount). resized places the
 * modules, switches and knobs. paint draws every panel through a cached static layer.
 * afterIndicatorRefresh dims each module whose enable parameter is off and refreshes the graphs.
 * Header geometry depends on the measured title width, so the switch follows the title.
 */
#include "pages/MotionEnvelopePage.h"

#include "EditorLookAndFeels.h"
#include "PluginProcessor.h"

namespace solvane
{
namespace
{
using Style = PageKnob::ValueStyle;

// One module's look: the panel and graph colour, plus the colours of its Curve and Velocity knobs.
struct MotionModule
{
    const char* title;
    const char* subtitle;
    juce::Colour colour;
    juce::Colour curveColour;
    juce::Colour velocityColour;
};

// A function-local table built on first use; entry n describes module n + 1.
const std::array<MotionModule, MotionEnvelopePage::envelopeCount>& moduleTable()
{
    static const std::array<MotionModule, MotionEnvelopePage::envelopeCount> table{{
        {"MOTION ENV 1", "fast articulation and rhythmic contour", juce::Colour (172, 76, 104), juce::Colour (144, 68, 92),
         juce::Colour (164, 82, 104)},
        {"MOTION ENV 2", "medium ensemble bloom and body movement", juce::Colour (154, 176, 218), juce::Colour (82, 104, 140),
         juce::Colour (156, 176, 210)},
        {"MOTION ENV 3", "slow spectral and material evolution", juce::Colour (188, 160, 220), juce::Colour (128, 92, 164),
         juce::Colour (188, 160, 220)},
        {"MOTION ENV 4", "long-form movement and extended release", juce::Colour (216, 222, 236), juce::Colour (132, 146, 180),
         juce::Colour (216, 222, 236)},
    }};
    return table;
}

// The six knobs of every module, bound to "modEnv" + n + suffix.
constexpr std::array<const char*, envelopeModuleKnobCount> knobSuffixes{"Attack",  "Decay", "Sustain",
                                                                        "Release", "Curve", "Velocity"};

// The first four roles use fixed colours, while Curve and Velocity take their module's colours.
// With six knobs per module, index 10 falls in module 2 as its Curve knob.
PageKnobSpec knobSpec (size_t index)
{
    const auto& module = moduleTable()[index / envelopeModuleKnobCount];
    switch (index % envelopeModuleKnobCount)
    {
        case 0:
            return {"Attack", juce::Colour (224, 228, 240), Style::Time};
        case 1:
            return {"Decay", juce::Colour (188, 198, 222), Style::Time};
        case 2:
            return {"Sustain", juce::Colour (172, 188, 220), Style::Percent};
        case 3:
            return {"Release", juce::Colour (216, 222, 236), Style::Time};
        case 4:
            return {"Curve", module.curveColour, Style::BipolarPercent};
        default:
            return {"Velocity", module.velocityColour, Style::Percent};
    }
}

// The module number is 1-based: with six knobs per module, index 10 gives "modEnv2Curve".
juce::String knobParameterId (size_t index)
{
    return "modEnv" + juce::String (static_cast<int> (index / envelopeModuleKnobCount) + 1) +
           knobSuffixes[index % envelopeModuleKnobCount];
}

// Indexed by module, in the same order as the graphs and switches.
constexpr std::array<const char*, MotionEnvelopePage::envelopeCount> enableParameterIds{"modEnv1Enabled", "modEnv2Enabled",
                                                                                        "modEnv3Enabled", "modEnv4Enabled"};

constexpr float titleFontHeight = 11.6f;
constexpr int pageTimerHz = 24;
} // namespace

MotionEnvelopePage::MotionEnvelopePage (SolvaneOrvinXAudioProcessor& processor)
    : EditorPage (processor),
      motionGraph1 (processor, moduleTable()[0].title, moduleTable()[0].colour, EnvelopeGraph::Source::motion1, "modEnv1Attack",
                    "modEnv1Decay", "modEnv1Sustain", "modEnv1Release"),
      motionGraph2 (processor, moduleTable()[1].title, moduleTable()[1].colour, EnvelopeGraph::Source::motion2, "modEnv2Attack",
                    "modEnv2Decay", "modEnv2Sustain", "modEnv2Release"),
      motionGraph3 (processor, moduleTable()[2].title, moduleTable()[2].colour, EnvelopeGraph::Source::motion3, "modEnv3Attack",
                    "modEnv3Decay", "modEnv3Sustain", "modEnv3Release"),
      motionGraph4 (processor, moduleTable()[3].title, moduleTable()[3].colour, EnvelopeGraph::Source::motion4, "modEnv4Attack",
                    "modEnv4Decay", "modEnv4Sustain", "modEnv4Release"),
      knobs (makePageKnobs (knobSpec, std::make_index_sequence<knobCount>()))
{
    drawBackdropUnderStaticLayer();
    for (auto* button : enableButtons())
    {
        configureToggleButton (*button);
        addAndMakeVisible (*button);
    }
    for (auto* graph : graphs())
        addAndMakeVisible (*graph);
    for (auto& knob : knobs)
    {
        knob.setCompactLayout (true);
        addAndMakeVisible (knob);
    }

    const auto buttons = enableButtons();
    auto& state = processor.getValueTreeState();
    for (size_t n = 0; n < buttons.size(); ++n)
    {
        // The attachment keeps the switch and parameter in step. The raw value pointer lets the
        // refresh read the parameter directly. getRawParameterValue returns null for an unknown
        // ID.
        attachButton (enableParameterIds[n], *buttons[n]);
        enabledValues[n] = state.getRawParameterValue (enableParameterIds[n]);
    }
    for (size_t i = 0; i < knobs.size(); ++i)
        attachKnob (knobParameterId (i).toRawUTF8(), knobs[i]);

    // Starts the page timer at 24.
    startPageTimer (pageTimerHz);
}

MotionEnvelopePage::~MotionEnvelopePage()
{
    // Attachments go first, while the buttons and knobs they point at still exist. The buttons'
    // look-and-feel is cleared afterwards.
    releaseAttachments();
    for (auto* button : enableButtons())
        button->setLookAndFeel (nullptr);
}

void MotionEnvelopePage::configureToggleButton (juce::TextButton& button)
{
    button.setButtonText ("ON / OFF");
    button.setComponentID ("filter-header-toggle");
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&solvaneButtonLookAndFeel());
}

std::array<EnvelopeGraph*, MotionEnvelopePage::envelopeCount> MotionEnvelopePage::graphs() noexcept
{
    return {&motionGraph1, &motionGraph2, &motionGraph3, &motionGraph4};
}

std::array<juce::TextButton*, MotionEnvelopePage::envelopeCount> MotionEnvelopePage::enableButtons() noexcept
{
    return {&enableButton1, &enableButton2, &enableButton3, &enableButton4};
}

std::array<juce::Rectangle<int>, MotionEnvelopePage::envelopeCount> MotionEnvelopePage::motionAreas() const noexcept
{
    return {motionArea1, motionArea2, motionArea3, motionArea4};
}

void MotionEnvelopePage::afterIndicatorRefresh()
{
    const auto buttons = enableButtons();
    const auto moduleGraphs = graphs();
    for (size_t n = 0; n < moduleGraphs.size(); ++n)
    {
        // The parameter itself, not the switch: a host write from another thread reaches the
        // switch only asynchronously.
        const auto on = enabledValues[n] != nullptr ? enabledValues[n]->load() >= 0.5f : buttons[n]->getToggleState();
        const auto alpha = on ? 1.0f : dimmedAlpha;
        setControlAlpha (*moduleGraphs[n], alpha);
        for (size_t k = 0; k < envelopeModuleKnobCount; ++k)
            setControlAlpha (knobs[n * envelopeModuleKnobCount + k], alpha);
    }
    // The panels never change; knobs repaint themselves when their values move.
    for (auto* graph : moduleGraphs)
        graph->refresh();
}

void MotionEnvelopePage::paint (juce::Graphics& g)
{
    // Every panel is painted into the cached layer. The graphs, switches and knobs are child
    // components drawn over it.
    drawStaticLayer (g, panelLayer, 0, [this] (juce::Graphics& layer) { paintModules (layer); });
}

void MotionEnvelopePage::paintModules (juce::Graphics& g) const
{
    const auto areas = motionAreas();
    for (size_t n = 0; n < areas.size(); ++n)
        drawModule (g, areas[n], moduleTable()[n].title, moduleTable()[n].subtitle, moduleTable()[n].colour);
}

void MotionEnvelopePage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                                     const juce::String& subtitle, juce::Colour colour) const
{
    const auto style = envelopeModuleStyle();
    drawModulePanel (g, area, title, subtitle, colour, style, motionModuleHeader (area, title));
}

void MotionEnvelopePage::resized()
{
    const auto areas = envelopeModuleAreas (getLocalBounds());
    motionArea1 = areas[0];
    motionArea2 = areas[1];
    motionArea3 = areas[2];
    motionArea4 = areas[3];

    const auto buttons = enableButtons();
    const auto moduleGraphs = graphs();
    for (size_t n = 0; n < areas.size(); ++n)
    {
        buttons[n]->setBounds (motionToggleBounds (areas[n], moduleTable()[n].title));
        // Passes the address of the module's first knob, so each module's knobs must stay
        // contiguous in knobs.
        placeEnvelopeModule (areas[n], *moduleGraphs[n], &knobs[n * envelopeModuleKnobCount]);
    }
}

int moduleTitleWidth (const juce::String& title)
{
    // Measures the title in the same font height the header uses and rounds the glyph bounding box
    // width to whole pixels.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (titleFontHeight), title, 0.0f, 0.0f);
    return juce::roundToInt (glyphs.getBoundingBox (0, -1, true).getWidth());
}

juce::Rectangle<int> motionToggleBounds (juce::Rectangle<int> area, const juce::String& title)
{
    // The switch sits 22 px past the title start and is 72x19, 3 px below the top. A title 80 px
    // wide at area x 0 puts it at x 102.
    return {area.getX() + moduleTitleWidth (title) + 22, area.getY() + 3, 72, 19};
}

ModuleHeader motionModuleHeader (juce::Rectangle<int> area, const juce::String& title)
{
    const auto titleWidth = moduleTitleWidth (title);
    const auto innerWidth = juce::jmax (area.getWidth() - 24, 0);
    const auto height = juce::jlimit (0, envelopeModuleStyle().headerHeight, area.getHeight());
    const auto left = area.getX() + 12;
    // The title box starts 12 px in and is 2 px wider than the text. The subtitle box starts 92 px
    // after the title text begins, which is 10 px past the switch's right edge. It takes the
    // remaining inner width, floored at zero, and is capped by both headerHeight and the area
    // height.
    return {{left, area.getY(), titleWidth + 2, height},
            {left + titleWidth + 92, area.getY(), juce::jmax (innerWidth - titleWidth - 92, 0), height}};
}
} // namespace solvane
