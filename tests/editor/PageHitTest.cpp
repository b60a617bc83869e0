/*
 * Checks that on each page, every point a control draws hands the pointer to that control. The
 * test collects a page's visible non-label controls plus the tab buttons. For each control it
 * makes probe points: the centre, and either a ring inside a round body or eight points just
 * inside the bounds. Each point is mapped into editor coordinates, and the component found there
 * must be the control or one of its descendants. The check runs at two window scales and is
 * instantiated once per page, with readable test names.
 */
#include "EditorTestKit.h"

#include <cmath>

using namespace editortest;
using Access = EditorTestAccess;

namespace
{
// 16 probes, one every 360 / 16 = 22.5 degrees.
constexpr int discProbeCount = 16;
// Probes sit 2 units inside the drawn edge, so edge rounding does not move them outside the shape.
constexpr float insetFromEdge = 2.0f;

struct ProbePoint
{
    juce::String where;
    juce::Point<float> local;
};

void addDiscPoints (std::vector<ProbePoint>& points, juce::Point<float> centre, float radius)
{
    for (int i = 0; i < discProbeCount; ++i)
    {
        // i = 4 gives 90 degrees.
        const auto degrees = 360.0f * static_cast<float> (i) / discProbeCount;
        const auto radians = juce::degreesToRadians (degrees);
        const auto r = radius - insetFromEdge;
        points.push_back ({"disc at " + juce::String (degrees) + " deg",
                           centre + juce::Point<float> (r * std::cos (radians), r * std::sin (radians))});
    }
}

// The control's centre, and points just inside what it draws: the disc of a knob, orb or
// selector, else the edges and corners of its bounds.
std::vector<ProbePoint> probePoints (juce::Component& control)
{
    // The centre is probed for every kind of control, round or not.
    std::vector<ProbePoint> points{{"centre", control.getLocalBounds().toFloat().getCentre()}};

    if (auto* knob = dynamic_cast<solvane::SmallMacroKnob*> (&control))
    {
        // The knob's body is 1.12 times the slider's width less 8.
        const auto slider = knob->getSlider().getBounds().toFloat();
        // 0.56 is half of 1.12, so this is the body's radius. A slider 58 wide gives 0.56 * 50 =
        // 28, and the probes sit 26 from the centre.
        addDiscPoints (points, slider.getCentre(), 0.56f * (slider.getWidth() - 8.0f));
    }
    else if (auto* pageKnob = dynamic_cast<solvane::PageKnob*> (&control))
    {
        // Works from the slider's bounds within the knob, which are in the knob's local
        // coordinates.
        const auto geometry = solvane::pageKnobGeometry (pageKnob->getSlider().getBounds());
        addDiscPoints (points, geometry.centre, 0.5f * geometry.bodyDiameter);
    }
    else if (auto* orb = dynamic_cast<solvane::MacroOrb*> (&control))
    {
        const auto geometry = solvane::orbGeometry (orb->getSlider().getBounds());
        addDiscPoints (points, geometry.centre, 0.5f * geometry.side);
    }
    else if (auto* core = dynamic_cast<solvane::VisionCore*> (&control))
    {
        // The disc comes from the core's own size, so it follows any resize.
        const auto disc = solvane::visionCoreDisc (core->getWidth(), core->getHeight());
        addDiscPoints (points, disc.getCentre(), 0.5f * disc.getWidth());
    }
    else
    {
        // Reduced by 2 on every side. The eight points are the corners and edge midpoints of this
        // inner rectangle.
        const auto inner = control.getLocalBounds().toFloat().reduced (insetFromEdge);
        for (const auto& [where, point] : {std::pair<const char*, juce::Point<float>>{"top left", inner.getTopLeft()},
                                           {"top", {inner.getCentreX(), inner.getY()}},
                                           {"top right", inner.getTopRight()},
                                           {"right", {inner.getRight(), inner.getCentreY()}},
                                           {"bottom right", inner.getBottomRight()},
                                           {"bottom", {inner.getCentreX(), inner.getBottom()}},
                                           {"bottom left", inner.getBottomLeft()},
                                           {"left", {inner.getX(), inner.getCentreY()}}})
            points.push_back ({where, point});
    }
    return points;
}

juce::String describe (const juce::Component* component)
{
    if (component == nullptr)
        return "nothing";
    // The type name comes from std::type_info::name, whose text depends on the compiler. It only
    // serves failure messages.
    auto text = juce::String (typeid (*component).name());
    if (auto* label = dynamic_cast<const juce::Label*> (component))
        text << " \"" << label->getText() << "\"";
    if (auto* button = dynamic_cast<const juce::Button*> (component))
        text << " \"" << button->getButtonText() << "\"";
    // Bounds are given in the parent's coordinates, as getBounds returns them.
    return text << " at " << component->getBounds().toString();
}

// What the user can point at on a page: every visible child that is not a caption, and the tabs.
std::vector<juce::Component*> pageControls (Editor& editor, Page page)
{
    std::vector<juce::Component*> candidates;
    if (page == Page::main)
        candidates = Access::mainPageControls (editor);
    else
        for (auto* child : Access::pageComponent (editor, page)->getChildren())
            candidates.push_back (child);
    for (auto* tab : Access::tabButtons (editor))
        candidates.push_back (tab);

    std::vector<juce::Component*> controls;
    for (auto* candidate : candidates)
        if (candidate->isVisible() && dynamic_cast<juce::Label*> (candidate) == nullptr)
            controls.push_back (candidate);
    return controls;
}

class PageHitTest : public EditorFixture, public ::testing::WithParamInterface<Page>
{
};

// A press, drag or wheel goes to the component the window finds under the pointer: for every
// point a control draws, that must be the control or one of its own children.
TEST_P (PageHitTest, EveryControlTakesThePointsItDraws)
{
    auto& e = openEditor();
    // The window routes presses only through a visible editor.
    e.setVisible (true);
    // Each page is checked at design size and at one and a half times design size, so scaled
    // layouts must hit-test too.
    for (const auto scale : {1.0f, 1.5f})
    {
        e.setSize (juce::roundToInt (Editor::designWidth * scale), juce::roundToInt (Editor::designHeight * scale));
        e.setActivePage (GetParam());
        const auto controls = pageControls (e, GetParam());
        // More controls than tabs means the page added at least one control of its own.
        ASSERT_GT (controls.size(), Access::tabButtons (e).size());

        for (auto* control : controls)
            for (const auto& point : probePoints (*control))
            {
                // Maps the probe from the control's coordinates into the editor's.
                const auto inWindow = e.getLocalPoint (control, point.local);
                // The deepest visible component under the point, or null if there is none.
                auto* hit = e.getComponentAt (inWindow);
                // isParentOf is false for null, so a point that hits nothing fails.
                EXPECT_TRUE (hit == control || control->isParentOf (hit))
                    << "scale " << scale << ": " << describe (control) << ", " << point.where << " " << point.local.toString()
                    << " goes to " << describe (hit);
            }
    }
}

std::string pageName (const ::testing::TestParamInfo<Page>& info)
{
    // Indexed by each Page value's integer, so the order must follow the enumeration. Each name
    // uses only letters, as test names require.
    constexpr const char* names[] = {"Main",   "Gesture",   "Shape", "Ensemble", "Env",    "Filter",
                                     "Motion", "MotionEnv", "Fx",    "Matrix",   "Presets"};
    return names[static_cast<int> (info.param)];
}

// Eleven pages, each run as its own test with a suffix taken from pageName.
INSTANTIATE_TEST_SUITE_P (EveryPage, PageHitTest,
                          ::testing::Values (Page::main, Page::gesture, Page::shape, Page::ensemble, Page::env, Page::filter,
                                             Page::motion, Page::motionEnv, Page::fx, Page::matrix, Page::presets),
                          pageName);
} // namespace
