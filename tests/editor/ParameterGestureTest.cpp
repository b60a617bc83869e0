#include "ParameterGesture.h"
#include "EditorTestKit.h"

using namespace editortest;
using Kind = GestureRecorder::Kind;

class ParameterGesture : public EditorFixture
{
protected:
    std::vector<Kind> kinds (const GestureRecorder& recorder)
    {
        std::vector<Kind> result;
        for (auto& event : recorder.events)
            result.push_back (event.kind);
        return result;
    }
};

TEST_F (ParameterGesture, PairsEveryBeginWithOneEnd)
{
    auto* parameter = processor->getValueTreeState().getParameter ("mainDynamics");
    GestureRecorder recorder (*processor, "mainDynamics");
    {
        solvane::ParameterGesture gesture;
        gesture.begin (parameter);
        gesture.set (0.25f);
        // A second press ends the gesture the control still holds before it begins anew.
        gesture.begin (parameter);
        EXPECT_TRUE (gesture.isActive());
        gesture.set (0.75f);
        // Left open: the destructor ends it.
    }
    EXPECT_EQ (kinds (recorder), (std::vector<Kind>{Kind::begin, Kind::set, Kind::end, Kind::begin, Kind::set, Kind::end}));
    EXPECT_NEAR (rawValue ("mainDynamics"), 0.75f, 1.0e-6f);

    // An end without a begin, and a gesture without a parameter, report nothing.
    recorder.events.clear();
    solvane::ParameterGesture idle;
    idle.end();
    idle.set (0.5f);
    EXPECT_FALSE (idle.begin (nullptr));
    idle.set (1.0f);
    EXPECT_FALSE (idle.isActive());
    EXPECT_TRUE (recorder.events.empty());
}
