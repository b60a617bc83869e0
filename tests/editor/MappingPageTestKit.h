#pragma once

#include "EditorTestKit.h"
#include "pages/MappingPage.h"

#include <cctype>
#include <cmath>
#include <map>
#include <string>

// Checks shared by the three mapping-page suites (Gesture, Shape, Ensemble).
namespace mappingtest
{
// Evaluates the arithmetic of the layer tables as written: numbers, names, + - *, brackets,
// abs(...) and step(x) (1 from x = 0 up, else 0), so a table holds each formula as one reads it.
class Formula
{
public:
    Formula (const std::string& text, const std::map<std::string, double>& names) : s (text), vars (names) {}

    double value()
    {
        const auto v = sum();
        skipSpace();
        EXPECT_EQ (pos, s.size()) << "unparsed formula tail: " << s;
        return v;
    }

private:
    void skipSpace()
    {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
    }
    bool take (char c)
    {
        skipSpace();
        if (pos < s.size() && s[pos] == c)
        {
            ++pos;
            return true;
        }
        return false;
    }
    double sum()
    {
        auto v = product();
        for (;;)
        {
            if (take ('+'))
                v += product();
            else if (take ('-'))
                v -= product();
            else
                return v;
        }
    }
    double product()
    {
        auto v = factor();
        while (take ('*'))
            v *= factor();
        return v;
    }
    double factor()
    {
        skipSpace();
        if (take ('-'))
            return -factor();
        if (take ('('))
        {
            const auto v = sum();
            EXPECT_TRUE (take (')')) << s;
            return v;
        }
        const auto start = pos;
        if (pos < s.size() && (std::isdigit (static_cast<unsigned char> (s[pos])) || s[pos] == '.'))
        {
            while (pos < s.size() && (std::isdigit (static_cast<unsigned char> (s[pos])) || s[pos] == '.'))
                ++pos;
            return std::stod (s.substr (start, pos - start));
        }
        while (pos < s.size() && std::isalnum (static_cast<unsigned char> (s[pos])))
            ++pos;
        const auto name = s.substr (start, pos - start);
        if (name == "abs" || name == "step")
        {
            EXPECT_TRUE (take ('(')) << s;
            const auto v = sum();
            EXPECT_TRUE (take (')')) << s;
            return name == "abs" ? std::abs (v) : (v >= 0.0 ? 1.0 : 0.0);
        }
        const auto found = vars.find (name);
        EXPECT_NE (found, vars.end()) << "unknown name '" << name << "' in " << s;
        return found != vars.end() ? found->second : 0.0;
    }

    std::string s;
    const std::map<std::string, double>& vars;
    size_t pos = 0;
};

// One row of a display-layer table: the seven fields as formulas of the module's values. A colour of
// 0 means "depends on a value": its own test checks it.
struct LayerRow
{
    int module;
    int layer;
    const char* fields[6];
    juce::uint32 rgb;
};

// Names of the six values of each module, in knob order.
using ModuleNames = std::array<std::array<const char*, 6>, 4>;

inline const std::array<solvane::ModuleValues, 3>& layerInputs()
{
    static const std::array<solvane::ModuleValues, 3> inputs{{
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {0.13f, 0.27f, 0.41f, 0.58f, 0.72f, 0.86f},
    }};
    return inputs;
}

// Compares a page's layer builder with its table at inputs 0, 1 and mixed.
template <typename Builder> void expectLayerTable (Builder&& build, const ModuleNames& names, const std::vector<LayerRow>& rows)
{
    ASSERT_EQ (rows.size(), 24u);
    for (const auto& input : layerInputs())
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE (testing::Message()
                          << "module " << row.module + 1 << " layer " << row.layer << " input " << input[0] << ".." << input[5]);
            std::map<std::string, double> vars;
            for (size_t k = 0; k < 6; ++k)
                vars[names[static_cast<size_t> (row.module)][k]] = input[k];
            const auto layers = build (row.module, input);
            const auto& layer = layers[static_cast<size_t> (row.layer)];
            const float actual[] = {layer.intensity, layer.focus, layer.baseline, layer.breadth, layer.amplitude, layer.motion};
            for (size_t f = 0; f < 6; ++f)
                EXPECT_NEAR (actual[f], Formula (row.fields[f], vars).value(), 1.0e-5) << "field " << f << ": " << row.fields[f];
            if (row.rgb != 0)
            {
                EXPECT_EQ (layer.colour, juce::Colour (row.rgb));
            }
        }
    }
}

// The knob bounds of a 566 x 336 module grid: knob i of a module at x + 12 + 91 i, the top row at
// `topY`, the bottom row 348 lower, each 86 wide and `height` high.
inline void expectKnobBounds (solvane::MappingPage& page, int topY, int height)
{
    ASSERT_EQ (page.getNumChildComponents(), 24);
    const int moduleX[] = {18, 596, 18, 596};
    for (int i = 0; i < 24; ++i)
    {
        SCOPED_TRACE (i);
        const auto module = i / 6;
        const juce::Rectangle<int> expected (moduleX[module] + 12 + 91 * (i % 6), topY + (module >= 2 ? 348 : 0), 86, height);
        EXPECT_EQ (page.getChildComponent (i)->getBounds(), expected);
        EXPECT_EQ (page.getChildComponent (i), &page.getKnob (i));
    }
}

inline void expectModuleGrid (solvane::MappingPage& page)
{
    const juce::Rectangle<int> expected[] = {{18, 18, 566, 336}, {596, 18, 566, 336}, {18, 366, 566, 336}, {596, 366, 566, 336}};
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ (page.getModuleBounds (m), expected[m]) << m;
}

// Each module's display rectangle: `size` at `origins`.
inline void expectDisplayRectangles (solvane::MappingPage& page, const std::array<juce::Point<float>, 4>& origins,
                                     juce::Point<float> size)
{
    for (int m = 0; m < 4; ++m)
        EXPECT_EQ (page.getDisplayRectangle (m), juce::Rectangle<float> (origins[static_cast<size_t> (m)].x,
                                                                         origins[static_cast<size_t> (m)].y, size.x, size.y))
            << m;
}

// The fixture: an editor whose page `Page` is the one under test, laid out at 1180 x 720.
class MappingPageFixture : public editortest::EditorFixture
{
protected:
    template <typename PageType> PageType& openPage (PageType& (*pick) (editortest::Editor&))
    {
        auto& page = pick (openEditor());
        page.setBounds (0, 0, 1180, 720);
        return page;
    }

    // Routes LFO 1 at full depth to `parameterId` in matrix slot 1.
    void routeLfoTo (const char* parameterId)
    {
        setParameter ("matrix1Source", 1.0f);
        setParameter ("matrix1Target", static_cast<float> (processor->findMatrixTargetIndex (parameterId)));
        setParameter ("matrix1Amount", 1.0f);
    }

    // A hidden page's tick moves nothing; a showing one advances the phase and feeds the knobs the
    // live modulation of a routed LFO.
    void expectTickRules (solvane::MappingPage& page, int routedKnob)
    {
        const auto* id = page.getTable().knobs[static_cast<size_t> (routedKnob)].parameterId;
        routeLfoTo (id);
        playChord (12);
        ASSERT_NE (processor->getModulationLedAmountForParameter (id), 0.0f);

        for (int i = 0; i < 5; ++i)
            page.tick (false);
        EXPECT_EQ (page.getAnimationPhase(), 0.0f);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ (page.getKnob (i).getModulationAmount(), 0.0f) << i;

        page.tick (true);
        EXPECT_GT (page.getAnimationPhase(), 0.0f);
        EXPECT_NE (page.getKnob (routedKnob).getModulationAmount(), 0.0f);
        EXPECT_NEAR (page.getKnob (routedKnob).getModulationAmount(), processor->getModulationLedAmountForParameter (id), 1.0e-6);
    }

    // The phase steps of one showing tick at a silent and at a full output level.
    void expectPhaseSteps (solvane::MappingPage& page, float silentStep, float fullStep)
    {
        float level = 0.0f;
        page.setOutputLevelSource ([&level] { return level; });
        page.tick (true);
        EXPECT_NEAR (page.getAnimationPhase(), silentStep, 1.0e-6);
        level = 1.0f;
        page.tick (true);
        EXPECT_NEAR (page.getAnimationPhase(), silentStep + fullStep, 1.0e-6);
        // The source must not outlive `level`; later ticks keep the full level.
        page.setOutputLevelSource ([] { return 1.0f; });
    }

    // Each module's display paints its own area, the same picture twice over, and follows its
    // module's six knobs: turned from their lowest to their highest, they change that display and
    // no other.
    void expectDisplaysFollowTheirKnobs (solvane::MappingPage& page)
    {
        page.setOutputLevelSource ([] { return 0.7f; });
        const auto setModule = [&page] (int module, bool highest)
        {
            for (int k = 6 * module; k < 6 * module + 6; ++k)
            {
                auto& slider = page.getKnob (k).getSlider();
                slider.setValue (highest ? slider.getMaximum() : slider.getMinimum(), juce::sendNotificationSync);
            }
        };
        const auto picture = [&page] { return page.createComponentSnapshot (page.getLocalBounds(), true, 1.0f); };
        const auto display = [&page] (const juce::Image& image, int module)
        { return image.getClippedImage (page.getDisplayRectangle (module).getSmallestIntegerContainer()); };

        for (int m = 0; m < 4; ++m)
            setModule (m, false);
        const auto lowest = picture();
        EXPECT_TRUE (editortest::sameImage (lowest, picture()));
        for (int m = 0; m < 4; ++m)
        {
            SCOPED_TRACE (testing::Message() << "module " << m + 1);
            setModule (m, true);
            const auto turned = picture();
            setModule (m, false);
            for (int other = 0; other < 4; ++other)
            {
                const auto difference = editortest::largestChannelDifference (display (lowest, other), display (turned, other));
                if (other == m)
                    EXPECT_GT (difference, 64) << "display " << other + 1;
                else
                    EXPECT_EQ (difference, 0) << "display " << other + 1;
            }
        }
    }
};
} // namespace mappingtest
