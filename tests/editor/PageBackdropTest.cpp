#include "EditorTestKit.h"

#include <cmath>

using namespace editortest;

namespace
{
class PageBackdropTest : public EditorFixture
{
};

// Pages that keep the window's backdrop in their own static layer are opaque, and the window
// looks as it did when the page was drawn transparent over the editor's backdrop. (The Filter
// page is left out: its character display follows the wall clock between two snapshots.)
TEST_F (PageBackdropTest, AnOpaquePageShowsTheWindowAsATransparentOneDid)
{
    auto& e = openEditor();
    playChord (4);
    for (auto page : {Page::env, Page::motion, Page::motionEnv, Page::fx, Page::matrix, Page::presets, Page::gesture, Page::shape,
                      Page::ensemble})
    {
        SCOPED_TRACE (static_cast<int> (page));
        e.setActivePage (page);
        auto* component = dynamic_cast<solvane::EditorPage*> (EditorTestAccess::pageComponent (e, page));
        ASSERT_NE (component, nullptr);
        EXPECT_TRUE (component->isOpaque());
        for (float scale : {1.0f, 2.0f})
        {
            const auto opaque = e.createComponentSnapshot (e.getLocalBounds(), true, scale);
            const auto backdrop = component->getBackdrop();
            component->setBackdrop ({});
            EXPECT_FALSE (component->isOpaque());
            const auto transparent = e.createComponentSnapshot (e.getLocalBounds(), true, scale);
            component->setBackdrop (backdrop);
            // A few levels of rounding: the panels are blended onto the backdrop in the layer
            // instead of onto the window.
            EXPECT_LE (largestChannelDifference (opaque, transparent), 3) << scale;
        }
    }
}
} // namespace
