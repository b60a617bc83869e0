/*
 * Shows a four-stage envelope as an editable curve with live playback markers. Paint, hover,
 * press, release and refresh each rebuild a GraphGeometry from the current parameter values
 * through envelopeGeometry. It sizes the attack, decay and release by log-compressed duration and
 * gives the sustain a fixed weight; hit testing, dragging, markers and drawing all read that
 * geometry. A press picks a handle or segment, opens a gesture on its parameter and keeps the
 * press-time geometry, and each drag maps back through envelopeDragValue into a clamped value.
 * Panel, curve and handles go into a keyed cached layer with markers on top, and refresh repaints
 * only when the key or a marker changed.
 */
#include "pages/EnvelopeGraph.h"

#include "PluginProcessor.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace solvane
{
namespace
{
// Hit distances in pixels: a handle within 15 px wins before any segment is tried, and a segment
// counts within 12 px.
constexpr float handleHitRadius = 15.0f;
constexpr float segmentHitDistance = 12.0f;
// Each cubic is tested as 36 straight chords through 37 sampled points; more chords give closer
// distances at more work per mouse move.
constexpr int chordsPerCubic = 36;
// Where a motion envelope in stage 3 is drawn: 52% of the way along the plateau from decayX to
// sustainEndX.
constexpr float plateauMotionPosition = 0.52f;

using Geometry = EnvelopeGraph::GraphGeometry;
using Target = EnvelopeGraph::DragTarget;

// A rectangle shrunk by dx at the sides and dy at top and bottom, its size floored at 0.
juce::Rectangle<float> shrunk (juce::Rectangle<float> r, float dx, float dy)
{
    // Flooring at 0 lets a tiny component give an empty rectangle, which hasArea rejects, so
    // drawing and hit testing stop early.
    return {r.getX() + dx, r.getY() + dy, juce::jmax (r.getWidth() - 2.0f * dx, 0.0f),
            juce::jmax (r.getHeight() - 2.0f * dy, 0.0f)};
}

bool hasArea (juce::Rectangle<float> r)
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}

float distanceToChord (juce::Point<float> p, juce::Point<float> a, juce::Point<float> b)
{
    const auto d = b - a;
    const auto lengthSquared = d.x * d.x + d.y * d.y;
    // A chord shorter than 0.01 px falls back to the distance to a, which avoids a division by a
    // near-zero length.
    if (lengthSquared <= 0.0001f)
        return p.getDistanceFrom (a);
    // t projects p onto the chord, clamped so that points beyond an end measure to that end.
    // Example: a = (0,0), b = (10,0), p = (15,3) gives t = 1 and a distance of about 5.83.
    const auto t = juce::jlimit (0.0f, 1.0f, ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / lengthSquared);
    return p.getDistanceFrom (a + d * t);
}

float distanceToCubic (juce::Point<float> p, const EnvelopeCubic& cubic)
{
    auto best = std::numeric_limits<float>::max();
    auto previous = cubic.at (0.0f);
    for (int k = 1; k <= chordsPerCubic; ++k)
    {
        const auto next = cubic.at (static_cast<float> (k) / static_cast<float> (chordsPerCubic));
        best = juce::jmin (best, distanceToChord (p, previous, next));
        previous = next;
    }
    return best;
}

// Of candidates in priority order, the index of the nearest, ties going to the earlier one.
template <size_t N> size_t nearest (const std::array<float, N>& distances)
{
    size_t best = 0;
    // Strict less-than keeps the earlier index on ties, so with targetsInOrder attack beats decay,
    // decay beats sustain and sustain beats release.
    for (size_t i = 1; i < N; ++i)
        if (distances[i] < distances[best])
            best = i;
    return best;
}

// Index i of the handle and segment arrays in envelopeDragTarget, and of the handle list in
// paintCurveAndHandles, maps to targetsInOrder[i].
constexpr std::array<Target, 4> targetsInOrder{Target::attack, Target::decay, Target::sustain, Target::release};

bool isVoiceSource (EnvelopeGraph::Source source)
{
    return static_cast<int> (source) <= 5;
}

// A lower bound applied first, so it wins when the two bounds cross.
float limitLowerFirst (float value, float lower, float upper)
{
    // Example: value 45 with lower 50 and upper 40 gives 50; value 60 with lower 10 and upper 40
    // gives 40. When the two gaps overlap, the result is the lower bound.
    return value < lower ? lower : juce::jmin (value, upper);
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}

void outlineCircle (juce::Graphics& g, juce::Point<float> centre, float diameter, float thickness)
{
    g.drawEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre), thickness);
}

struct HandleLook
{
    float haloDiameter, haloAlpha, dotDiameter, dotAlpha, ringAlpha, ringThickness, letterHeight, letterAlpha;
};
// A handle that is hovered or dragged uses activeHandle, which has a larger halo, dot and letter
// and stronger alphas than idleHandle.
constexpr HandleLook activeHandle{22.0f, 0.24f, 9.0f, 1.0f, 0.92f, 1.3f, 10.4f, 0.82f};
constexpr HandleLook idleHandle{16.0f, 0.14f, 7.0f, 0.92f, 0.7f, 1.0f, 9.8f, 0.52f};
} // namespace

EnvelopeGraph::EnvelopeGraph (SolvaneOrvinXAudioProcessor& processor, const juce::String& titleToShow, juce::Colour accent,
                              Source sourceToShow, const char* attackId, const char* decayId, const char* sustainId,
                              const char* releaseId)
    : processorRef (processor), title (titleToShow), colour (accent), source (sourceToShow), attackParameterId (attackId),
      decayParameterId (decayId), sustainParameterId (sustainId), releaseParameterId (releaseId)
{
    // Not opaque: the panel's rounded corners leave the corners of the bounds unpainted.
    setOpaque (false);
    setInterceptsMouseClicks (true, false);
}

// The gesture member ends a drag cut short by closing the page, so the host never keeps an
// open gesture.
EnvelopeGraph::~EnvelopeGraph() = default;

float EnvelopeGraph::timeWeight (float seconds)
{
    // log1p compresses long times. 0 s gives minimumTimeWeight, 1 s adds ln 2.8 (about 1.03) and
    // 10 s adds only ln 19 (about 2.94). Negative seconds count as 0.
    return std::log1p (juce::jmax (seconds, 0.0f) * 1.8f) + minimumTimeWeight;
}

float EnvelopeGraph::secondsFromTimeWeight (float weight)
{
    // Inverse of timeWeight: weights below minimumTimeWeight map to 0 s, and the result is floored
    // at 0.
    return juce::jmax ((std::exp (juce::jmax (weight, minimumTimeWeight) - minimumTimeWeight) - 1.0f) / 1.8f, 0.0f);
}

juce::Point<float> EnvelopeGraph::cubicPoint (juce::Point<float> p0, juce::Point<float> p1, juce::Point<float> p2,
                                              juce::Point<float> p3, float t)
{
    t = juce::jlimit (0.0f, 1.0f, t);
    const auto u = 1.0f - t;
    // Bernstein form of a cubic Bézier with t clamped first: t = 0 gives p0 and t = 1 gives p3.
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

float EnvelopeGraph::getParameterValue (const char* id, float fallback) const
{
    // A null id, or an id the value tree doesn't know, gives the fallback, so any of the four ids
    // may be left out.
    if (id == nullptr)
        return fallback;
    const auto* value = processorRef.getValueTreeState().getRawParameterValue (id);
    return value != nullptr ? value->load() : fallback;
}

EnvelopeGraph::Values EnvelopeGraph::readValues() const
{
    const Values defaults;
    return {getParameterValue (attackParameterId, defaults.attack), getParameterValue (decayParameterId, defaults.decay),
            getParameterValue (sustainParameterId, defaults.sustain), getParameterValue (releaseParameterId, defaults.release)};
}

EnvelopeGraph::GraphGeometry EnvelopeGraph::createGeometry() const
{
    return envelopeGeometry (getLocalBounds().toFloat(), readValues());
}

EnvelopeGraph::DragTarget EnvelopeGraph::findDragTarget (juce::Point<float> position, const GraphGeometry& geometry) const
{
    return envelopeDragTarget (position, geometry);
}

juce::RangedAudioParameter* EnvelopeGraph::getParameterForTarget (DragTarget target) const
{
    const char* id = nullptr;
    switch (target)
    {
        case DragTarget::attack:
            id = attackParameterId;
            break;
        case DragTarget::decay:
            id = decayParameterId;
            break;
        case DragTarget::sustain:
            id = sustainParameterId;
            break;
        case DragTarget::release:
            id = releaseParameterId;
            break;
        case DragTarget::none:
            break;
    }
    return id != nullptr ? processorRef.getValueTreeState().getParameter (id) : nullptr;
}

void EnvelopeGraph::updateCursorForTarget (DragTarget target)
{
    // Sustain is dragged vertically and the three time targets horizontally, matching
    // envelopeDragValue, which reads y for sustain and x otherwise.
    if (target == DragTarget::none)
        setMouseCursor (juce::MouseCursor::NormalCursor);
    else if (target == DragTarget::sustain)
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    else
        setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

void EnvelopeGraph::mouseMove (const juce::MouseEvent& event)
{
    // During a drag the hover target stays on the dragged one; outside a drag, a repaint happens
    // only when the target under the pointer changes.
    if (dragTarget != DragTarget::none)
        return;
    const auto target = findDragTarget (event.position, createGeometry());
    if (target != hoverTarget)
    {
        hoverTarget = target;
        updateCursorForTarget (target);
        repaint();
    }
}

void EnvelopeGraph::mouseExit (const juce::MouseEvent&)
{
    if (dragTarget != DragTarget::none)
        return;
    hoverTarget = DragTarget::none;
    updateCursorForTarget (DragTarget::none);
    repaint();
}

void EnvelopeGraph::mouseDown (const juce::MouseEvent& event)
{
    const auto geometry = createGeometry();
    const auto target = findDragTarget (event.position, geometry);
    dragTarget = target;
    hoverTarget = target;

    // A press always closes a gesture still open from a drag whose release never came.
    if (gesture.begin (getParameterForTarget (target)))
    {
        // The press-time geometry and position are kept because each drag step adds the pointer's
        // offset to handle positions from that geometry. With the live geometry, the base would
        // move as the value changes.
        dragStartGeometry = geometry;
        dragStartPosition = event.position;
        updateCursorForTarget (dragTarget);
        repaint();
        return;
    }

    // When no gesture opens there is no drag; the cursor follows the target under the pointer, and
    // hover stays on it.
    dragTarget = DragTarget::none;
    updateCursorForTarget (hoverTarget);
}

void EnvelopeGraph::mouseDrag (const juce::MouseEvent& event)
{
    updateDraggedParameter (event.position);
}

void EnvelopeGraph::mouseUp (const juce::MouseEvent& event)
{
    // Only a press that opened a gesture writes a last value and ends it.
    if (gesture.isActive())
    {
        updateDraggedParameter (event.position);
        gesture.end();
    }
    dragTarget = DragTarget::none;
    // Hover is recomputed against the geometry with the new value, since the handle may have moved
    // away from the pointer.
    hoverTarget = findDragTarget (event.position, createGeometry());
    updateCursorForTarget (hoverTarget);
    repaint();
}

void EnvelopeGraph::updateDraggedParameter (juce::Point<float> position)
{
    auto* parameter = gesture.getParameter();
    if (parameter == nullptr || dragTarget == DragTarget::none)
        return;

    // lo and hi are the parameter's real ends, read through its 0..1 mapping, so the drag clamps
    // to the range in the parameter's own units.
    const auto lo = parameter->convertFrom0to1 (0.0f);
    const auto hi = parameter->convertFrom0to1 (1.0f);
    if (const auto value = envelopeDragValue (dragTarget, dragStartGeometry, dragStartPosition, position, lo, hi))
    {
        gesture.set (*value);
        repaint();
    }
}

EnvelopeGraph::GraphGeometry envelopeGeometry (juce::Rectangle<float> localBounds, EnvelopeGraph::Values values)
{
    Geometry g;
    g.bounds = shrunk (localBounds, 0.5f, 0.5f);
    if (!hasArea (g.bounds))
        return g;

    auto plot = shrunk (g.bounds, 18.0f, 15.0f);
    // From the inset plot, an 18 px strip at the bottom becomes the title area, drawn 5 px lower,
    // and then 3 px more is removed as a gap; each cut is capped at the height left.
    g.titleArea = plot.removeFromBottom (juce::jmin (18.0f, plot.getHeight())).translated (0.0f, 5.0f);
    plot.removeFromBottom (juce::jmin (3.0f, plot.getHeight()));
    g.plot = plot;

    // Times are floored at 1 ms so that voiceMarker's divisions by them stay finite; sustain is
    // clamped to 0..1.
    g.attack = juce::jmax (values.attack, 0.001f);
    g.decay = juce::jmax (values.decay, 0.001f);
    g.sustain = juce::jlimit (0.0f, 1.0f, values.sustain);
    g.release = juce::jmax (values.release, 0.001f);

    const auto wA = EnvelopeGraph::timeWeight (g.attack);
    const auto wD = EnvelopeGraph::timeWeight (g.decay);
    const auto wR = EnvelopeGraph::timeWeight (g.release);
    // Each stage's width is its weight's share of total, and the release runs from sustainEndX to
    // the plot's right edge. Example: if all four weights were equal, each stage would take a
    // quarter of the width.
    const auto total = wA + wD + EnvelopeGraph::sustainWeight + wR;
    const auto x0 = plot.getX();
    const auto width = plot.getWidth();

    g.startX = x0;
    g.attackX = x0 + width * wA / total;
    g.decayX = g.attackX + width * wD / total;
    g.sustainEndX = g.decayX + width * EnvelopeGraph::sustainWeight / total;
    g.endX = plot.getRight();
    g.baseY = plot.getBottom();
    g.peakY = plot.getY();
    // Sustain 0 puts the plateau on the baseline, 1 at the top of the plot and 0.5 halfway.
    g.sustainY = g.baseY + g.sustain * (g.peakY - g.baseY);

    g.start = {x0, g.baseY};
    // Control points sit at the start and end heights of each curve, so every stage leaves and
    // arrives flat; their x fractions set where the curve bends.
    g.attackControl1 = {x0 + 0.34f * (g.attackX - x0), g.baseY};
    g.attackControl2 = {x0 + 0.72f * (g.attackX - x0), g.peakY};
    g.peak = {g.attackX, g.peakY};
    g.decayControl1 = {g.attackX + 0.28f * (g.decayX - g.attackX), g.peakY};
    g.decayControl2 = {g.attackX + 0.72f * (g.decayX - g.attackX), g.sustainY};
    g.decayEnd = {g.decayX, g.sustainY};
    g.sustainEnd = {g.sustainEndX, g.sustainY};
    g.releaseControl1 = {g.sustainEndX + 0.28f * (g.endX - g.sustainEndX), g.sustainY};
    g.releaseControl2 = {g.sustainEndX + 0.76f * (g.endX - g.sustainEndX), g.baseY};
    g.end = {g.endX, g.baseY};
    return g;
}

EnvelopeCubic attackCubic (const EnvelopeGraph::GraphGeometry& g)
{
    return {g.start, g.attackControl1, g.attackControl2, g.peak};
}

EnvelopeCubic decayCubic (const EnvelopeGraph::GraphGeometry& g)
{
    return {g.peak, g.decayControl1, g.decayControl2, g.decayEnd};
}

EnvelopeCubic releaseCubic (const EnvelopeGraph::GraphGeometry& g)
{
    return {g.sustainEnd, g.releaseControl1, g.releaseControl2, g.end};
}

EnvelopeGraph::DragTarget envelopeDragTarget (juce::Point<float> position, const EnvelopeGraph::GraphGeometry& g)
{
    if (!hasArea (g.bounds))
        return Target::none;

    const std::array<float, 4> handleDistances{position.getDistanceFrom (g.peak), position.getDistanceFrom (g.decayEnd),
                                               position.getDistanceFrom (g.sustainEnd), position.getDistanceFrom (g.end)};
    const auto handle = nearest (handleDistances);
    // Handles are tested first and win even when a curve segment is closer.
    if (handleDistances[handle] <= handleHitRadius)
        return targetsInOrder[handle];

    const std::array<float, 4> segmentDistances{
        distanceToCubic (position, attackCubic (g)), distanceToCubic (position, decayCubic (g)),
        distanceToChord (position, g.decayEnd, g.sustainEnd), distanceToCubic (position, releaseCubic (g))};
    const auto segment = nearest (segmentDistances);
    return segmentDistances[segment] <= segmentHitDistance ? targetsInOrder[segment] : Target::none;
}

std::optional<float> envelopeDragValue (EnvelopeGraph::DragTarget target, const EnvelopeGraph::GraphGeometry& g,
                                        juce::Point<float> pressPosition, juce::Point<float> position, float lo, float hi)
{
    if (target == Target::none || !hasArea (g.plot))
        return std::nullopt;

    const auto rangeLow = juce::jmin (lo, hi);
    const auto rangeHigh = juce::jmax (lo, hi);
    float value = 0.0f;

    if (target == Target::sustain)
    {
        // Sustain is absolute: it comes from the pointer's height in the plot, whatever the press
        // position. Example: plot top 20, height 100 and pointer y 45 give 1 - 25/100 = 0.75.
        value = juce::jlimit (0.0f, 1.0f, 1.0f - (position.y - g.plot.getY()) / g.plot.getHeight());
    }
    else
    {
        const auto dx = position.x - pressPosition.x;
        const auto width = g.plot.getWidth();
        // The dragged boundary stays at least gap away from its neighbours: 1.8% of the width, but
        // not under 7 px.
        const auto gap = juce::jmax (0.018f * width, 7.0f);
        const auto wA = EnvelopeGraph::timeWeight (g.attack);
        const auto wD = EnvelopeGraph::timeWeight (g.decay);
        const auto wR = EnvelopeGraph::timeWeight (g.release);
        // The fraction is clamped to 0.001..0.999 so the divisions by f and 1 - f below stay
        // finite.
        const auto fraction = [&] (float nx) { return juce::jlimit (0.001f, 0.999f, (nx - g.startX) / width); };

        float weight = 0.0f;
        if (target == Target::attack)
        {
            const auto f = fraction (limitLowerFirst (g.attackX + dx, g.startX + gap, g.decayX - gap));
            // Solves wA / (wA + rest) = f for the attack weight. Example: f = 0.25 with the other
            // weights summing to 3 gives 0.25 * 3 / 0.75 = 1.
            weight = f * (wD + EnvelopeGraph::sustainWeight + wR) / (1.0f - f);
        }
        else if (target == Target::decay)
        {
            const auto f = fraction (limitLowerFirst (g.decayX + dx, g.attackX + gap, g.sustainEndX - gap));
            // Solves (wA + wD) / total = f for wD, keeping the attack weight it had at the press.
            weight = f * (EnvelopeGraph::sustainWeight + wR) / (1.0f - f) - wA;
        }
        else
        {
            // The handle sits at the curve's end but moves the start of the release, so a drag
            // to the right shortens the release.
            const auto f = fraction (limitLowerFirst (g.sustainEndX + dx, g.decayX + gap, g.endX - gap));
            // Solves (wA + wD + sustainWeight) / total = f for the release weight.
            weight = (1.0f - f) * (wA + wD + EnvelopeGraph::sustainWeight) / f;
        }

        const auto weightLo = EnvelopeGraph::timeWeight (lo);
        const auto weightHi = EnvelopeGraph::timeWeight (hi);
        // The weight is held between the weights of the parameter's two ends before conversion,
        // and the seconds are clamped to the range once more below.
        weight = juce::jlimit (juce::jmin (weightLo, weightHi), juce::jmax (weightLo, weightHi), weight);
        value = EnvelopeGraph::secondsFromTimeWeight (weight);
    }

    return juce::jlimit (rangeLow, rangeHigh, value);
}

float voiceSourceLevel (EnvelopeGraph::Source source, const SolvaneEngine::VoiceTelemetry& voice)
{
    switch (source)
    {
        case EnvelopeGraph::Source::amp:
            return voice.ampLevel;
        case EnvelopeGraph::Source::gesture:
            return voice.gestureLevel;
        case EnvelopeGraph::Source::body:
            return voice.bodyLevel;
        case EnvelopeGraph::Source::spectral:
            return voice.spectralLevel;
        case EnvelopeGraph::Source::filter:
            return voice.filterLevel;
        case EnvelopeGraph::Source::motion1:
        case EnvelopeGraph::Source::motion2:
        case EnvelopeGraph::Source::motion3:
        case EnvelopeGraph::Source::motion4:
            break;
    }
    return 0.0f;
}

std::optional<EnvelopeMarker> voiceMarker (const EnvelopeGraph::GraphGeometry& g, const SolvaneEngine::VoiceTelemetry& voice,
                                           int voiceIndex, float level)
{
    if (!voice.active)
        return std::nullopt;

    EnvelopeMarker marker;
    // Level 0 gives intensity 0.42; the cap of 1 is reached from a level of about 0.81.
    marker.intensity = juce::jmin (1.0f, 0.42f + 0.72f * juce::jlimit (0.0f, 1.0f, level));

    const auto elapsed = voice.elapsedSeconds;
    if (voice.releasing)
    {
        // Release takes precedence over elapsed time; its progress is releaseSeconds over the
        // release time, clamped to the curve.
        marker.position = releaseCubic (g).at (juce::jlimit (0.0f, 1.0f, voice.releaseSeconds / g.release));
    }
    else if (elapsed < g.attack)
    {
        marker.position = attackCubic (g).at (juce::jlimit (0.0f, 1.0f, elapsed / g.attack));
    }
    else if (elapsed < g.attack + g.decay)
    {
        marker.position = decayCubic (g).at (juce::jlimit (0.0f, 1.0f, (elapsed - g.attack) / g.decay));
    }
    else
    {
        const auto note = juce::jmax (voice.note, 0);
        // Held voices spread over 19 plateau slots by note and voice index. Example: note 60 on
        // voice 2 gives (60 + 14) % 19 = 17 and a share of 0.12 + 0.76 * 17/18, about 0.838.
        const auto k = (note + 7 * voiceIndex) % 19;
        const auto share = 0.12f + 0.76f * static_cast<float> (k) / 18.0f;
        marker.position = {g.decayX + (g.sustainEndX - g.decayX) * share, g.sustainY};
    }
    return marker;
}

juce::Colour voiceMarkerColour (int voiceIndex, int note)
{
    const auto hue = 0.08 + 0.618034 * voiceIndex + 0.007 * juce::jmax (note, 0);
    // The hue advances 0.618034 per voice and 0.007 per note and is wrapped to 0..1 by dropping
    // the integer part. Example: voices 0, 1 and 2 at note 0 give 0.08, about 0.698 and about
    // 0.316.
    return juce::Colour::fromHSV (static_cast<float> (hue - std::floor (hue)), 0.48f, 1.0f, 1.0f);
}

std::optional<EnvelopeMarker> motionMarker (const EnvelopeGraph::GraphGeometry& g, int stage, float progress, float level)
{
    // Stage 0 draws no marker. Stages 1, 2 and 4 follow the attack, decay and release curves by
    // progress, stage 3 sits at the fixed plateau point, and any other stage sits at the start.
    if (stage == 0)
        return std::nullopt;

    EnvelopeMarker marker;
    // Level 0 gives 0.46; a level of about 0.79 or more gives 1.
    marker.intensity = juce::jmin (1.0f, 0.46f + 0.68f * juce::jlimit (0.0f, 1.0f, level));
    const auto p = juce::jlimit (0.0f, 1.0f, progress);
    switch (stage)
    {
        case 1:
            marker.position = attackCubic (g).at (p);
            break;
        case 2:
            marker.position = decayCubic (g).at (p);
            break;
        case 3:
            marker.position = {g.decayX + plateauMotionPosition * (g.sustainEndX - g.decayX), g.sustainY};
            break;
        case 4:
            marker.position = releaseCubic (g).at (p);
            break;
        default:
            marker.position = g.start;
            break;
    }
    return marker;
}

std::uint64_t EnvelopeGraph::curveKey (const GraphGeometry& geometry) const noexcept
{
    // Every point the curve and the handles are drawn from, and the handles' looks.
    std::uint64_t key = 1469598103934665603ull;
    // Each float's bit pattern is xored in and the key is multiplied by a fixed odd constant, so a
    // change in any drawn coordinate very likely changes the key.
    const auto mix = [&key] (float v)
    {
        std::uint32_t bits = 0;
        std::memcpy (&bits, &v, sizeof (bits));
        key = (key ^ bits) * 1099511628211ull;
    };
    for (const auto& p : {geometry.start, geometry.attackControl1, geometry.attackControl2, geometry.peak, geometry.decayControl1,
                          geometry.decayControl2, geometry.decayEnd, geometry.sustainEnd, geometry.releaseControl1,
                          geometry.releaseControl2, geometry.end})
    {
        mix (p.x);
        mix (p.y);
    }
    // The stage boundaries and the plot's ends and baseline also place the dividers, fill and
    // grid.
    for (auto v : {geometry.attackX, geometry.decayX, geometry.sustainEndX, geometry.startX, geometry.endX, geometry.baseY})
        mix (v);
    // Hover and drag targets go into separate bytes, so a change of highlight alone produces a new
    // key.
    return key ^ (static_cast<std::uint64_t> (hoverTarget) << 8) ^ (static_cast<std::uint64_t> (dragTarget) << 16);
}

void EnvelopeGraph::paint (juce::Graphics& g)
{
    const auto geometry = createGeometry();
    if (!hasArea (geometry.bounds))
        return;

    // Panel, curve and handles change only with the envelope's values and the pointer: one
    // kept image. The live markers and the title over them are drawn on every frame.
    curveLayer.draw (g, getLocalBounds(), curveKey (geometry),
                     [this, &geometry] (juce::Graphics& layer)
                     {
                         paintPanel (layer, geometry);
                         paintCurveAndHandles (layer, geometry);
                     });

    paintMarkers (g, geometry);

    g.setFont (juce::Font (10.2f));
    g.setColour (juce::Colours::white.withAlpha (0.42f));
    // The title is drawn last so markers never cover it.
    g.drawFittedText (title, geometry.titleArea.toNearestInt(), juce::Justification::centred, 1);
}

void EnvelopeGraph::paintCurveAndHandles (juce::Graphics& g, const GraphGeometry& geometry) const
{
    const auto& plot = geometry.plot;
    g.setColour (colour.withAlpha (0.1f));
    for (auto x : {geometry.attackX, geometry.decayX, geometry.sustainEndX})
        g.drawLine (x, plot.getY(), x, plot.getBottom(), 1.0f);

    juce::Path curve;
    // The same cubics and plateau line as attackCubic, decayCubic, the sustain chord and
    // releaseCubic, so what is drawn matches hit testing and marker placement.
    curve.startNewSubPath (geometry.start);
    curve.cubicTo (geometry.attackControl1, geometry.attackControl2, geometry.peak);
    curve.cubicTo (geometry.decayControl1, geometry.decayControl2, geometry.decayEnd);
    curve.lineTo (geometry.sustainEnd);
    curve.cubicTo (geometry.releaseControl1, geometry.releaseControl2, geometry.end);

    auto fill = curve;
    // The fill closes the curve along the baseline back to the start, under a top-to-bottom fade.
    fill.lineTo (geometry.endX, geometry.baseY);
    fill.lineTo (geometry.startX, geometry.baseY);
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.18f), plot.getCentreX(), plot.getY(), colour.withAlpha (0.01f),
                                             plot.getCentreX(), plot.getBottom(), false));
    g.fillPath (fill);

    g.setColour (colour.withAlpha (0.16f));
    g.strokePath (curve, juce::PathStrokeType (7.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (colour.withAlpha (0.92f));
    g.strokePath (curve, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const std::array<std::pair<juce::Point<float>, const char*>, 4> handles{
        {{geometry.peak, "A"}, {geometry.decayEnd, "D"}, {geometry.sustainEnd, "S"}, {geometry.end, "R"}}};
    for (size_t i = 0; i < handles.size(); ++i)
    {
        const auto target = targetsInOrder[i];
        const auto& look = (target == hoverTarget || target == dragTarget) ? activeHandle : idleHandle;
        const auto centre = handles[i].first;

        g.setColour (colour.withAlpha (look.haloAlpha));
        fillCircle (g, centre, look.haloDiameter);
        g.setColour (colour.withAlpha (look.dotAlpha));
        fillCircle (g, centre, look.dotDiameter);
        g.setColour (juce::Colours::white.withAlpha (look.ringAlpha));
        outlineCircle (g, centre, look.dotDiameter - 1.0f, look.ringThickness);

        g.setFont (juce::Font (look.letterHeight));
        g.setColour (juce::Colours::white.withAlpha (look.letterAlpha));
        // Each letter sits in a 24 by 13 box centred on its handle's x, 2 px below the plot's
        // bottom.
        g.drawFittedText (handles[i].second,
                          juce::Rectangle<float> (centre.x - 12.0f, plot.getBottom() + 2.0f, 24.0f, 13.0f).toNearestInt(),
                          juce::Justification::centred, 1);
    }
}

void EnvelopeGraph::paintPanel (juce::Graphics& g, const GraphGeometry& geometry) const
{
    const auto& bounds = geometry.bounds;
    const auto& plot = geometry.plot;

    g.setColour (juce::Colours::black.withAlpha (0.38f));
    g.fillRoundedRectangle (bounds.translated (0.0f, 2.0f), 11.0f);

    juce::ColourGradient body (colour.withAlpha (0.09f), bounds.getTopLeft(), juce::Colour (9, 12, 18).withAlpha (0.97f),
                               bounds.getBottomRight(), false);
    body.addColour (0.48, juce::Colour (12, 15, 22).withAlpha (0.95f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (bounds, 11.0f);

    g.setColour (colour.withAlpha (0.24f));
    g.drawRoundedRectangle (shrunk (bounds, 0.5f, 0.5f), 11.0f, 1.1f);
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.drawRoundedRectangle (shrunk (bounds, 2.0f, 2.0f), 9.0f, 1.0f);

    g.setColour (juce::Colours::white.withAlpha (0.035f));
    for (int k = 1; k <= 3; ++k)
    {
        const auto y = static_cast<float> (juce::roundToInt (plot.getY() + plot.getHeight() * static_cast<float> (k) / 4.0f));
        g.drawLine (plot.getX(), y, plot.getRight(), y, 1.0f);
    }
    for (int k = 1; k <= 7; ++k)
    {
        const auto x = static_cast<float> (juce::roundToInt (plot.getX() + plot.getWidth() * static_cast<float> (k) / 8.0f));
        g.drawLine (x, plot.getY(), x, plot.getBottom(), 1.0f);
    }

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.drawLine (plot.getX(), geometry.baseY, plot.getRight(), geometry.baseY, 1.0f);
}

template <typename Visit> void EnvelopeGraph::forEachMarker (const GraphGeometry& geometry, Visit&& visit) const
{
    // Shared by paintMarkers and refresh, so both see the same set of markers, with one telemetry
    // read per call.
    if (isVoiceSource (source))
    {
        // One marker for each active voice in the snapshot, coloured by voice index and note.
        const auto snapshot = processorRef.getEnvelopeTelemetrySnapshot();
        for (size_t i = 0; i < snapshot.voices.size(); ++i)
        {
            const auto& voice = snapshot.voices[i];
            const auto index = static_cast<int> (i);
            if (const auto marker = voiceMarker (geometry, voice, index, voiceSourceLevel (source, voice)))
                visit (*marker, voiceMarkerColour (index, voice.note));
        }
        return;
    }

    // The motion envelope index is the source's offset from motion1; an index beyond the
    // snapshot's arrays draws nothing.
    const auto envelope = static_cast<size_t> (static_cast<int> (source) - static_cast<int> (Source::motion1));
    const auto snapshot = processorRef.getMotionEnvelopeSnapshot();
    if (envelope >= snapshot.stages.size())
        return;
    if (const auto marker =
            motionMarker (geometry, snapshot.stages[envelope], snapshot.progress[envelope], snapshot.values[envelope]))
        visit (*marker, colour);
}

void EnvelopeGraph::paintMarkers (juce::Graphics& g, const GraphGeometry& geometry) const
{
    const auto voice = isVoiceSource (source);
    forEachMarker (geometry,
                   [&g, voice] (const EnvelopeMarker& marker, juce::Colour markerColour)
                   {
                       const auto intensity = marker.intensity;
                       if (voice)
                       {
                           g.setColour (markerColour.withAlpha (0.12f * intensity));
                           fillCircle (g, marker.position, 20.0f);
                           g.setColour (markerColour.withAlpha (0.3f * intensity));
                           fillCircle (g, marker.position, 11.0f);
                           g.setColour (markerColour.withAlpha (0.98f * intensity));
                           fillCircle (g, marker.position, 6.0f);
                           g.setColour (juce::Colours::white.withAlpha (0.76f * intensity));
                           outlineCircle (g, marker.position, 5.2f, 0.9f);
                           return;
                       }
                       g.setColour (markerColour.withAlpha (0.13f * intensity));
                       fillCircle (g, marker.position, 24.0f);
                       g.setColour (markerColour.brighter (0.22f).withAlpha (0.32f * intensity));
                       fillCircle (g, marker.position, 13.0f);
                       g.setColour (markerColour.brighter (0.42f).withAlpha (0.98f * intensity));
                       fillCircle (g, marker.position, 6.5f);
                       g.setColour (juce::Colours::white.withAlpha (0.82f * intensity));
                       outlineCircle (g, marker.position, 5.7f, 0.9f);
                   });
}

void EnvelopeGraph::refresh()
{
    // What a paint would show: the kept curve's key and every marker.
    const auto geometry = createGeometry();
    auto key = curveKey (geometry);
    forEachMarker (geometry,
                   [&key] (const EnvelopeMarker& marker, juce::Colour markerColour)
                   {
                       // The same xor-and-multiply step as curveKey, applied to each marker's
                       // position, intensity and colour.
                       for (auto v : {marker.position.x, marker.position.y, marker.intensity})
                       {
                           std::uint32_t bits = 0;
                           std::memcpy (&bits, &v, sizeof (bits));
                           key = (key ^ bits) * 1099511628211ull;
                       }
                       key = (key ^ markerColour.getARGB()) * 1099511628211ull;
                   });
    // A repaint is requested only when something drawn changed, so when nothing moved a call costs
    // a geometry build and a telemetry read but no paint.
    if (key != shownKey)
    {
        shownKey = key;
        repaint();
    }
}
} // namespace solvane
