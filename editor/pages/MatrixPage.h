#pragma once

#include "EditorPage.h"
#include "LayerCache.h"
#include "pages/MatrixRouteRow.h"

#include <array>
#include <memory>

namespace solvane
{
// The page behind the "Matrix" tab: twelve modulation routes, each a toggle, a source, a
// target and a signed depth, in two panels of six.
class MatrixPage : public EditorPage
{
public:
    using MatrixRouteRow = solvane::MatrixRouteRow;

    static constexpr int routeCount = 12;
    static constexpr int routesPerPanel = 6;

    explicit MatrixPage (SolvaneOrvinXAudioProcessor& processor);
    ~MatrixPage() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void afterIndicatorRefresh() override;

    static void configureComboBox (juce::ComboBox& box, const juce::StringArray& items);
    void drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, const juce::String& subtitle,
                     juce::Colour accent) const;
    void drawColumnHeadings (juce::Graphics& g, juce::Rectangle<int> panel, juce::Colour accent) const;
    void drawRouteRow (juce::Graphics& g, const MatrixRouteRow& row, int index) const;
    void layOutRoutes (juce::Rectangle<int> panel, int firstRoute);
    void paintPanelsAndCards (juce::Graphics& g) const;

    std::array<std::unique_ptr<MatrixRouteRow>, routeCount> routeRows;
    juce::Rectangle<int> leftRoutesArea;
    juce::Rectangle<int> rightRoutesArea;
    // Panels, headings and row cards change only with the routes' switches.
    LayerCache staticLayer;

    friend struct MatrixPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixPage)
};

// The four column boxes of a panel's heading row: SLOT, SOURCE, TARGET, DEPTH.
std::array<juce::Rectangle<int>, 4> matrixColumnHeadings (juce::Rectangle<int> panel);
} // namespace solvane
