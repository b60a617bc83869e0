/*
 * Builds one modulation route's controls. The toggle gets text derived from the route title, the
 * shared button look and click-to-toggle behaviour, and the depth knob shows a signed percent in
 * compact layout.
 */
#include "pages/MatrixRouteRow.h"

#include "EditorLookAndFeels.h"

namespace solvane
{
juce::String matrixRouteToggleText (const juce::String& title)
{
    // The text after the first space. A title with no space gives an empty tail, so the toggle
    // reads just "M".
    return "M" + title.fromFirstOccurrenceOf (" ", false, false);
}

MatrixRouteRow::MatrixRouteRow (const juce::String& routeTitle, juce::Colour routeColour)
    : title (routeTitle), colour (routeColour), enableButton (matrixRouteToggleText (routeTitle)), sourceBox (juce::String()),
      targetBox (juce::String()), amountKnob ("Amount", routeColour, PageKnob::ValueStyle::SignedPercent)
{
    enableButton.setComponentID ("primary-action");
    enableButton.setLookAndFeel (&solvaneButtonLookAndFeel());
    enableButton.setClickingTogglesState (true);
    amountKnob.setCompactLayout (true);
}

// Clears each control's look-and-feel pointer before the controls themselves are destroyed.
MatrixRouteRow::~MatrixRouteRow()
{
    enableButton.setLookAndFeel (nullptr);
    sourceBox.setLookAndFeel (nullptr);
    targetBox.setLookAndFeel (nullptr);
}
} // namespace solvane
