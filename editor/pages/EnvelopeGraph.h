#pragma once

#include "LayerCache.h"
#include "ParameterGesture.h"
#include "SolvaneEngine.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>

class SolvaneOrvinXAudioProcessor;

namespace solvane
{
// An ADSR display on a warped time axis whose four handles (and the curve itself) can be
// dragged, with live markers where the voices or a motion envelope currently are. It has no
// timer: its owner repaints it, and every paint reads fresh values.
class EnvelopeGraph : public juce::Component
{
public:
    // Which live read-out the markers come from: 0..5 are voice envelopes, 6..9 motion envelopes.
    enum class Source : int
    {
        amp = 0,
        gesture = 1,
        body = 2,
        spectral = 3,
        filter = 4,
        motion1 = 6,
        motion2 = 7,
        motion3 = 8,
        motion4 = 9
    };

    // Targets 1..4 index the attack, decay, sustain and release parameter IDs.
    enum class DragTarget : int
    {
        none = 0,
        attack = 1,
        decay = 2,
        sustain = 3,
        release = 4
    };

    // Where everything sits for one size and one set of values.
    struct GraphGeometry
    {
        juce::Rectangle<float> bounds;
        juce::Rectangle<float> plot;
        juce::Rectangle<float> titleArea;
        float attack = 0.25f;
        float decay = 0.6f;
        float sustain = 0.7f;
        float release = 1.8f;
        float startX = 0.0f;
        float attackX = 0.0f;
        float decayX = 0.0f;
        float sustainEndX = 0.0f;
        float endX = 0.0f;
        float baseY = 0.0f;
        float peakY = 0.0f;
        float sustainY = 0.0f;
        juce::Point<float> start;
        juce::Point<float> attackControl1, attackControl2;
        juce::Point<float> peak;
        juce::Point<float> decayControl1, decayControl2;
        juce::Point<float> decayEnd;
        juce::Point<float> sustainEnd;
        juce::Point<float> releaseControl1, releaseControl2;
        juce::Point<float> end;
    };

    // The envelope as the four parameters give it; a missing parameter reads as its default.
    struct Values
    {
        float attack = 0.25f;
        float decay = 0.6f;
        float sustain = 0.7f;
        float release = 1.8f;
    };

    static constexpr float sustainWeight = 1.15f;
    static constexpr float minimumTimeWeight = 0.18f;

    // The parameter IDs are not owned (string literals); a null ID makes that handle fixed.
    EnvelopeGraph (SolvaneOrvinXAudioProcessor& processor, const juce::String& title, juce::Colour colour, Source source,
                   const char* attackId, const char* decayId, const char* sustainId, const char* releaseId);
    ~EnvelopeGraph() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    // The owner's per-frame call: repaints only when the curve or a live marker has moved.
    void refresh();

    // The warped time axis: long times are compressed, a zero time keeps a visible sliver.
    static float timeWeight (float seconds);
    static float secondsFromTimeWeight (float weight);

    static juce::Point<float> cubicPoint (juce::Point<float> p0, juce::Point<float> p1, juce::Point<float> p2,
                                          juce::Point<float> p3, float t);

    float getParameterValue (const char* id, float fallback) const;
    Values readValues() const;
    GraphGeometry createGeometry() const;
    DragTarget findDragTarget (juce::Point<float> position, const GraphGeometry& geometry) const;
    juce::RangedAudioParameter* getParameterForTarget (DragTarget target) const;

    Source getSource() const noexcept { return source; }
    juce::Colour getColour() const noexcept { return colour; }
    const juce::String& getTitle() const noexcept { return title; }
    DragTarget getHoverTarget() const noexcept { return hoverTarget; }
    DragTarget getDragTarget() const noexcept { return dragTarget; }
    bool isGestureOpen() const noexcept { return gesture.isActive(); }

private:
    void updateCursorForTarget (DragTarget target);
    void updateDraggedParameter (juce::Point<float> position);
    void paintPanel (juce::Graphics& g, const GraphGeometry& geometry) const;
    void paintCurveAndHandles (juce::Graphics& g, const GraphGeometry& geometry) const;
    std::uint64_t curveKey (const GraphGeometry& geometry) const noexcept;
    // Calls visit (marker, colour) for every live marker the graph shows.
    template <typename Visit> void forEachMarker (const GraphGeometry& geometry, Visit&& visit) const;
    void paintMarkers (juce::Graphics& g, const GraphGeometry& geometry) const;

    SolvaneOrvinXAudioProcessor& processorRef;
    juce::String title;
    juce::Colour colour;
    Source source;
    const char* attackParameterId;
    const char* decayParameterId;
    const char* sustainParameterId;
    const char* releaseParameterId;
    DragTarget hoverTarget = DragTarget::none;
    DragTarget dragTarget = DragTarget::none;
    ParameterGesture gesture;
    GraphGeometry dragStartGeometry;
    juce::Point<float> dragStartPosition;
    // Panel, grid, curve and handles: they follow the size, the values and the pointer.
    LayerCache curveLayer;
    // What the last refresh found; a repaint follows only a change of it.
    std::uint64_t shownKey = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeGraph)
};

// Geometry of a graph with these local bounds and values.
EnvelopeGraph::GraphGeometry envelopeGeometry (juce::Rectangle<float> localBounds, EnvelopeGraph::Values values);

// The handle (within 15 units) or else the segment (within 12 units) under a point.
EnvelopeGraph::DragTarget envelopeDragTarget (juce::Point<float> position, const EnvelopeGraph::GraphGeometry& geometry);

// The value a drag sends, in the parameter's own units and range lo..hi, worked out from the
// geometry at the press and the total movement since: a sustain drag reads the level from the
// height in the plot, a time drag moves one segment boundary and solves for that time. Nothing
// for no target or a plot of no size.
std::optional<float> envelopeDragValue (EnvelopeGraph::DragTarget target, const EnvelopeGraph::GraphGeometry& start,
                                        juce::Point<float> pressPosition, juce::Point<float> position, float lo, float hi);

// The cubic segments of the curve, as the hit test and the markers walk them.
struct EnvelopeCubic
{
    juce::Point<float> p0, p1, p2, p3;
    juce::Point<float> at (float t) const { return EnvelopeGraph::cubicPoint (p0, p1, p2, p3, t); }
};
EnvelopeCubic attackCubic (const EnvelopeGraph::GraphGeometry& geometry);
EnvelopeCubic decayCubic (const EnvelopeGraph::GraphGeometry& geometry);
EnvelopeCubic releaseCubic (const EnvelopeGraph::GraphGeometry& geometry);

// A live marker: where it sits and how strongly it glows (0.42..1 for voices, 0.46..1 for
// motion envelopes).
struct EnvelopeMarker
{
    juce::Point<float> position;
    float intensity = 0.0f;
};

// The level a voice source reads from a voice's telemetry (0 for a motion source).
float voiceSourceLevel (EnvelopeGraph::Source source, const SolvaneEngine::VoiceTelemetry& voice);

// Where voice `voiceIndex` sits on the curve; nothing for a silent voice. Elapsed and release
// times are compared with the geometry's values as seconds; a held voice sits on the plateau
// at an offset fixed by its note and index so simultaneous notes spread out.
std::optional<EnvelopeMarker> voiceMarker (const EnvelopeGraph::GraphGeometry& geometry,
                                           const SolvaneEngine::VoiceTelemetry& voice, int voiceIndex, float level);

// The hue of a voice's marker: a golden-ratio walk over the voice index, shifted by the note.
juce::Colour voiceMarkerColour (int voiceIndex, int note);

// Where a motion envelope in `stage` (0 idle .. 4 release) at `progress` sits; nothing when idle.
std::optional<EnvelopeMarker> motionMarker (const EnvelopeGraph::GraphGeometry& geometry, int stage, float progress, float level);
} // namespace solvane
