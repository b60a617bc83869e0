#pragma once

#include "PageKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane
{
// The controls of one modulation route: toggle, source and target selectors, depth knob. Not a
// component: the matrix page adds the controls as its own children.
struct MatrixRouteRow
{
    MatrixRouteRow (const juce::String& title, juce::Colour colour);
    ~MatrixRouteRow();

    juce::String title;
    juce::Colour colour;
    juce::TextButton enableButton;
    juce::ComboBox sourceBox;
    juce::ComboBox targetBox;
    PageKnob amountKnob;
    juce::Rectangle<int> bounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixRouteRow)
};

// The toggle's text for a route title: "M" and what follows the title's first space
// ("ROUTE 10" gives "M10").
juce::String matrixRouteToggleText (const juce::String& title);
} // namespace solvane
