/*
 * Checks the processor's host-facing parameter layout against the goldenLayout table. One
 * processor is built for the whole suite, and every test reads from it, either by ID through the
 * value tree state or by walking getParameters() in host order. The main test matches each host
 * index to its golden row: it checks ID, name, automation and meta flags, then dispatches on the
 * row's kind to a float, toggle or choice check. Further tests pin the totals of each parameter
 * class, the LFO rate mapping and snapping, the seven macro positions, and the matrix source and
 * target choice lists.
 */
#include "ModulationTargets.h"
#include "ParameterGolden.h"
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace
{
using namespace goldenparameters;

// Prepended to the golden name of every row whose use is legacy; such parameters must also be
// hidden from automation and flagged as meta.
constexpr auto legacyNamePrefix = "Legacy (inactive) - ";

// The twelve expected matrix source choices, in order; index 0, Off, is the default every matrix
// slot starts at.
const char* const sourceNames[] = {"Off",          "LFO 1",        "LFO 2",        "LFO 3",        "Random 1",  "Random 2",
                                   "Motion Env 1", "Motion Env 2", "Motion Env 3", "Motion Env 4", "Mod Wheel", "Aftertouch"};

// Splits a golden row's pipe-joined choice string, so "A|B|C" becomes three items; the empty quote
// string means no character is treated as a quote.
juce::StringArray choicesOf (const char* joined)
{
    return juce::StringArray::fromTokens (joined, "|", "");
}

class ParameterLayoutTest : public ::testing::Test
{
protected:
    // Built once before the first test of the suite and destroyed after the last; the tests here
    // only read layout from it, so they can share it in any order.
    static void SetUpTestSuite() { processor = std::make_unique<SolvaneOrvinXAudioProcessor>(); }
    static void TearDownTestSuite() { processor.reset(); }

    // Throws instead of returning null, so a missing ID fails the test with the ID in its message
    // rather than crashing on a null reference.
    static juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        auto* found = processor->getValueTreeState().getParameter (id);
        if (found == nullptr)
            throw std::runtime_error (("missing parameter " + id).toStdString());
        return *found;
    }

    static std::unique_ptr<SolvaneOrvinXAudioProcessor> processor;
};

std::unique_ptr<SolvaneOrvinXAudioProcessor> ParameterLayoutTest::processor;

// Checks a float row. The range ends and step must match exactly, and the skew must be one-sided.
// Skewed rows must put the normalised midpoint at the row's centre, within a relative 1e-5. Rate
// rows must put it a quarter of the way along, as a square law gives (0.5 squared is 0.25). All
// other rows must be linear.
void expectFloatParameter (const juce::RangedAudioParameter& parameter, const GoldenParameter& row)
{
    // An ASSERT inside a helper returns only from the helper, so the calling loop goes on to the
    // next parameter.
    ASSERT_NE (dynamic_cast<const juce::AudioParameterFloat*> (&parameter), nullptr);
    const auto& range = parameter.getNormalisableRange();
    EXPECT_FLOAT_EQ (range.start, row.minimum);
    EXPECT_FLOAT_EQ (range.end, row.maximum);
    EXPECT_FLOAT_EQ (range.interval, row.step);
    EXPECT_FALSE (range.symmetricSkew);

    if (row.kind == K::skewed)
    {
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), row.centre, row.centre * 1.0e-5f);
        // Checked again through the parameter itself, which also snaps to the step, so the centre
        // must lie on the step grid.
        EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (0.5f), row.centre);
    }
    else if (row.kind == K::rate)
    {
        // Rate example: for a range of 0.001 to 20, 0.001 + 0.25 × 19.999 = 5.00075, the same
        // figure the rate test below pins.
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), row.minimum + 0.25f * (row.maximum - row.minimum), 1.0e-5f);
    }
    else
    {
        EXPECT_EQ (range.skew, 1.0f);
        // Linear example: on a 0 to 1 range, normalised 0.25 maps to 0.25; the tolerance scales
        // with the span.
        EXPECT_NEAR (range.convertFrom0to1 (0.25f), row.minimum + 0.25f * (row.maximum - row.minimum),
                     1.0e-6f * (row.maximum - row.minimum));
    }

    // Hosts and the parameter state see the default snapped to the step ("output" reads 0.846).
    EXPECT_FLOAT_EQ (parameter.getDefaultValue(), parameter.convertTo0to1 (row.defaultValue));
}

// Source lists must equal sourceNames exactly. Target lists are only counted here, because their
// names are compared with the descriptor table in the matrix test. Other choice rows must equal
// their pipe-joined choices. The normalised default, mapped back and rounded, must give the row's
// default index.
void expectChoiceParameter (const juce::RangedAudioParameter& parameter, const GoldenParameter& row)
{
    const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (&parameter);
    ASSERT_NE (choice, nullptr);

    if (row.kind == K::sourceList)
        EXPECT_EQ (choice->choices, juce::StringArray (sourceNames, static_cast<int> (std::size (sourceNames))));
    else if (row.kind == K::targetList)
        EXPECT_EQ (choice->choices.size(), 207);
    else
        EXPECT_EQ (choice->choices, choicesOf (row.choices));

    EXPECT_EQ (juce::roundToInt (parameter.convertFrom0to1 (parameter.getDefaultValue())), static_cast<int> (row.defaultValue));
}
} // namespace

// Walks every host index; each golden row must carry its own index, so reordering either the table
// or the layout fails at the first moved entry.
TEST_F (ParameterLayoutTest, HostSeesEveryParameterAsTheGoldenTableSays)
{
    const auto& parameters = processor->getParameters();
    // The first assert ties the layout to the table, and the second fixes the total, so the table
    // and layout can't grow together unnoticed.
    ASSERT_EQ (parameters.size(), static_cast<int> (std::size (goldenLayout)));
    ASSERT_EQ (parameters.size(), 385);

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& row = goldenLayout[i];
        SCOPED_TRACE (testing::Message() << "host index " << i << " (" << row.id << ")");
        ASSERT_EQ (row.index, i);

        const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->getParameterID(), juce::String (row.id));
        EXPECT_EQ (ranged->getVersionHint(), 0);

        const auto isLegacy = row.use == legacy;
        // Asking for up to 1024 characters means the full name is compared.
        EXPECT_EQ (ranged->getName (1024), (isLegacy ? juce::String (legacyNamePrefix) : juce::String()) + row.name);
        EXPECT_EQ (ranged->isAutomatable(), !isLegacy);
        EXPECT_EQ (ranged->isMetaParameter(), isLegacy);

        switch (row.kind)
        {
            case K::linear:
            case K::skewed:
            case K::rate:
                expectFloatParameter (*ranged, row);
                break;
            case K::toggle:
                ASSERT_NE (dynamic_cast<const juce::AudioParameterBool*> (ranged), nullptr);
                // A toggle's normalised default is 0 or 1, so it is compared with the row's
                // default directly.
                EXPECT_EQ (ranged->getDefaultValue(), row.defaultValue);
                break;
            case K::choice:
            case K::sourceList:
            case K::targetList:
                expectChoiceParameter (*ranged, row);
                break;
        }
    }
}

TEST_F (ParameterLayoutTest, KindsAndAutomationCounts)
{
    int continuous = 0, switches = 0, choices = 0, automatable = 0, hidden = 0;
    for (const auto* p : processor->getParameters())
    {
        continuous += dynamic_cast<const juce::AudioParameterFloat*> (p) != nullptr ? 1 : 0;
        switches += dynamic_cast<const juce::AudioParameterBool*> (p) != nullptr ? 1 : 0;
        choices += dynamic_cast<const juce::AudioParameterChoice*> (p) != nullptr ? 1 : 0;
        if (p->isAutomatable())
            ++automatable;
        else
            ++hidden;
    }

    // The three class counts sum to 385, the host total, so every parameter is a float, a bool or
    // a choice; automatable plus hidden (291 + 94) is also 385.
    EXPECT_EQ (continuous, 298);
    EXPECT_EQ (switches, 37);
    EXPECT_EQ (choices, 50);
    EXPECT_EQ (automatable, 291);
    EXPECT_EQ (hidden, 94);
}

// The three LFO rates map square-law over 0.001 to 20. For example, plain 1.0 normalises to
// sqrt(0.999 / 19.999) ≈ 0.2235. Values outside the range clamp to 0 or 1, and a round trip
// through 0.37 returns 0.37.
TEST_F (ParameterLayoutTest, RateMappingIsSquareLawOnATenThousandthGrid)
{
    for (const auto* id : {"lfo1Rate", "lfo2Rate", "lfo3Rate"})
    {
        SCOPED_TRACE (id);
        const auto& range = parameter (id).getNormalisableRange();

        EXPECT_NEAR (range.convertFrom0to1 (0.0f), 0.001f, 1.0e-7f);
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), 5.00075f, 1.0e-5f);
        EXPECT_NEAR (range.convertFrom0to1 (1.0f), 20.0f, 1.0e-5f);
        EXPECT_NEAR (range.convertTo0to1 (1.0f), 0.2235f, 5.0e-5f);
        EXPECT_NEAR (range.convertTo0to1 (range.convertFrom0to1 (0.37f)), 0.37f, 1.0e-5f);
        EXPECT_FLOAT_EQ (range.convertTo0to1 (-1.0f), 0.0f);
        EXPECT_FLOAT_EQ (range.convertTo0to1 (50.0f), 1.0f);

        // Snapping uses a 0.0001 grid counted from the minimum and clamps to the range: 1.23456
        // becomes 1.2346, 0 and -3 rise to 0.001, and 25 falls to 20.
        EXPECT_FLOAT_EQ (range.snapToLegalValue (1.23456f), 1.2346f);
        EXPECT_FLOAT_EQ (range.snapToLegalValue (0.0f), 0.001f);
        EXPECT_FLOAT_EQ (range.snapToLegalValue (-3.0f), 0.001f);
        EXPECT_FLOAT_EQ (range.snapToLegalValue (25.0f), 20.0f);
        // 0.00125f / 0.0001f is exactly 12.5 in single precision: the half goes up, not to even.
        EXPECT_FLOAT_EQ (range.snapToLegalValue (0.00125f), 0.0013f);
    }
}

// Samples normalised 0.00 to 1.00 in 101 steps. Each value must lie on a sixth, and all seven
// positions 0, 1/6 … 1 must be reached. For example, 0.3 lands on 2/6.
TEST_F (ParameterLayoutTest, MacroPositionsSnapToSevenths)
{
    for (const auto* id : {"mainGesture", "mainField"})
    {
        SCOPED_TRACE (id);
        const auto& p = parameter (id);
        juce::SortedSet<int> positions;
        for (int i = 0; i <= 100; ++i)
        {
            const auto value = p.convertFrom0to1 (static_cast<float> (i) / 100.0f);
            // Nearest sixth: a value of 0.333 × 6 rounds to position 2.
            const auto position = juce::roundToInt (value * 6.0f);
            EXPECT_NEAR (value, static_cast<float> (position) / 6.0f, 1.0e-6f) << "normalised " << i / 100.0;
            positions.add (position);
        }
        EXPECT_EQ (positions.size(), 7);
        EXPECT_NEAR (p.convertFrom0to1 (0.3f), 2.0f / 6.0f, 1.0e-6f);
    }
}

// Every matrix slot must offer 12 sources and exactly the target descriptors' display names in
// order, 207 entries with Off first. Both choices must default to index 0.
TEST_F (ParameterLayoutTest, MatrixChoicesAreTheSourceAndTargetTables)
{
    juce::StringArray targetNames;
    for (const auto& row : solvane::getMatrixTargetDescriptors())
        targetNames.add (juce::String::fromUTF8 (row.displayName));
    ASSERT_EQ (targetNames.size(), 207);
    ASSERT_EQ (targetNames[0], "Off");

    for (int slot = 1; slot <= 12; ++slot)
    {
        SCOPED_TRACE (slot);
        // Slot IDs are built as, for example, matrix1Source and matrix1Target.
        const auto prefix = "matrix" + juce::String (slot);
        const auto& sourceParameter = parameter (prefix + "Source");
        const auto& targetParameter = parameter (prefix + "Target");
        const auto* source = dynamic_cast<const juce::AudioParameterChoice*> (&sourceParameter);
        const auto* target = dynamic_cast<const juce::AudioParameterChoice*> (&targetParameter);
        ASSERT_NE (source, nullptr);
        ASSERT_NE (target, nullptr);

        EXPECT_EQ (source->choices.size(), 12);
        EXPECT_EQ (target->choices, targetNames);
        EXPECT_EQ (sourceParameter.getDefaultValue(), 0.0f);
        EXPECT_EQ (targetParameter.getDefaultValue(), 0.0f);
    }
}
