/*
 * Draws the premium display: a rounded frame with backdrop, grid, borders, level bar and caption,
 * and inside its plot area a smoke field of layered strands. Strand geometry flows from
 * fieldState, which holds values shared by the whole field, to layerState for each layer, then to
 * strandPoints and strandStroke for each strand. Because every strand is a graph of x, strands are
 * rasterised column by column straight into pixel buffers instead of being stroked as paths. The
 * cached entry points keep images in a caller-owned PremiumDisplayCache between frames.
 * PremiumDisplayComposer keeps frames at silence and at full level, mixes them by the current
 * level into one composite, adds the level bar and strands, and copies the result to the screen
 * once.
 */
#include "DisplayDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

namespace solvane
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float frameCorner = 10.0f;
// Stands in for layer colours too dark to add a hue when mixed in; see smokeLayerTint.
const juce::Colour nearBlackTint (48, 28, 62);

float unit (float v)
{
    return juce::jlimit (0.0f, 1.0f, v);
}

float floored (float v)
{
    return juce::jmax (v, 0.0f);
}

int clampedStyle (int style)
{
    // Out-of-range styles map to the nearest valid one, so the palette index always lies within
    // the table.
    return juce::jlimit (0, smokeStyleCount - 1, style);
}

juce::Rectangle<float> sizesFloored (float x, float y, float w, float h)
{
    // On a tiny frame the inset borders collapse to zero size rather than becoming negative
    // rectangles.
    return {x, y, floored (w), floored (h)};
}

// Values shared by every layer of one smoke field.
struct FieldState
{
    // Style after clamping; every style switch below reads this value, not the caller's.
    int style = 0;
    float speed = 0.0f;
    float loudness = 0.0f;
    juce::Colour first, second;
    int styleMod3 = 0;
};

// Odd styles negate the phase, so their drift runs the other way. Speed grows by 0.028 for each
// style number. Loudness is the clamped level scaled by a factor between 0.52 and 1.0 that follows
// a slow sine of the phase. For example, level 0.5 with the sine at 0 gives 0.38.
FieldState fieldState (float phase, float level, int style)
{
    FieldState f;
    f.style = clampedStyle (style);
    const auto signedPhase = (f.style % 2 == 1) ? -phase : phase;
    f.speed = (0.72f + 0.028f * static_cast<float> (f.style)) * signedPhase;
    f.loudness = unit (level) * (0.76f + 0.24f * std::sin (1.31f * phase + 0.73f * static_cast<float> (f.style)));
    std::tie (f.first, f.second) = smokePalette (f.style);
    f.styleMod3 = f.style % 3;
    return f;
}

// Values of one layer that every strand of it shares.
struct LayerState
{
    // Index of the layer, used for its seed, its colour mix and the style 6 and 9 terms.
    int index = 0;
    float a = 0.0f, focus = 0.0f, baseline = 0.0f, e = 0.0f, du = 0.0f;
    float seed = 0.0f, wave = 0.0f, centre = 0.0f, span = 0.0f, amplitude = 0.0f, fan = 0.0f, weight = 0.0f;
    int strands = 4;
    std::array<float, smokeStrandPointCount> swell{};
};

// u = i / 5 places layer index 0 at 0 and index 5 at 1, and du recentres that to -0.5..0.5.
// Breadth and amplitude are clamped before use, and intensity and motion are clamped to 0..1.
LayerState layerState (const PremiumSmokeLayer& layer, int i, const FieldState& field)
{
    LayerState s;
    s.index = i;
    s.a = unit (layer.intensity);
    s.focus = layer.focus;
    s.baseline = layer.baseline;
    const auto b = juce::jlimit (0.12f, 1.15f, layer.breadth);
    const auto c = juce::jlimit (0.18f, 1.25f, layer.amplitude);
    s.e = unit (layer.motion);
    const auto u = static_cast<float> (i) / 5.0f;
    s.du = u - 0.5f;

    s.seed = 2.913f * static_cast<float> (i) + 1.71f + 1.927f * static_cast<float> (field.style);
    const auto drift = 0.17f * s.seed + (0.42f + 0.72f * s.e) * field.speed;
    const auto wobble = std::sin (0.37f * drift + 0.83f * s.seed);
    s.wave = (0.01f + 0.068f * s.e) * drift;
    // Baseline 0..1 maps to a centre of 0.1..0.9 of the plot's height, nudged by layer position
    // and wobble, then clamped to 0.08..0.92. For example, baseline 0.5 with du 0 and e 0 gives
    // 0.5 + 0.006 × wobble.
    s.centre = juce::jlimit (0.08f, 0.92f, 0.1f + 0.8f * s.baseline + 0.032f * s.du + (0.006f + 0.01f * s.e) * wobble);
    // Style 10 may draw narrower layers. Breadth 0.12 gives 0.756, raised to 0.76, while other
    // styles give 0.8756, raised to 0.88.
    s.span = field.style == 10 ? juce::jlimit (0.76f, 1.0f, 0.72f + 0.25f * b) : juce::jlimit (0.88f, 1.0f, 0.86f + 0.13f * b);
    // In plot heights. At intensity 1, amplitude 1 and loudness 1 it is (0.035 + 0.14 + 0.058) ×
    // 1.16, about 0.27.
    s.amplitude = (0.035f + 0.14f * s.a + (0.03f + 0.028f * s.a) * field.loudness) * (0.7f + 0.46f * c);
    const auto swellWidth = juce::jmax ((0.16f + 0.3f * b) * (0.16f + 0.3f * b), 0.001f);
    s.fan = 0.012f + 0.01f * c;
    s.weight = 0.045f + 0.955f * s.a;
    s.strands = smokeStrandCount (layer.motion);

    const auto swellCentre = unit (s.focus);
    // A Gaussian bump along the strand, equal to 1 at the focus. For example, breadth 1 gives a
    // width of 0.2116, so 0.46 away from the focus the swell is exp(-1), about 0.37.
    for (int k = 0; k < smokeStrandPointCount; ++k)
    {
        const auto d = static_cast<float> (k) / static_cast<float> (smokeStrandPointCount - 1) - swellCentre;
        s.swell[static_cast<size_t> (k)] = std::exp (-(d * d) / swellWidth);
    }
    return s;
}

constexpr int strandSteps = smokeStrandPointCount - 1;
using StrandSamples = std::array<float, smokeStrandPointCount>;

// sin 2pi (rate k / 144 + start) for k = 0 .. count - 1, turning one step at a time; in double, so
// the steps add no error a float could show.
void sineSweep (float rate, float start, int count, float* out)
{
    // Each pass rotates (re, im) by a fixed angle, and im is the sine of the current angle. The
    // loop costs one complex multiply per point instead of one sin call. count may be shorter than
    // a strand, as in mirroredSweep.
    const auto step = 2.0 * juce::MathConstants<double>::pi * static_cast<double> (rate) / strandSteps;
    const auto cosStep = std::cos (step), sinStep = std::sin (step);
    const auto angle = 2.0 * juce::MathConstants<double>::pi * static_cast<double> (start);
    auto re = std::cos (angle), im = std::sin (angle);
    for (int k = 0; k < count; ++k)
    {
        out[k] = static_cast<float> (im);
        const auto turned = re * cosStep - im * sinStep;
        im = re * sinStep + im * cosStep;
        re = turned;
    }
}

// A full strand's worth of samples.
StrandSamples sweep (float rate, float start)
{
    StrandSamples out;
    sineSweep (rate, start, smokeStrandPointCount, out.data());
    return out;
}

// sin 2pi (rate 2 |x - 1/2| + start), the same on both sides of the middle.
StrandSamples mirroredSweep (float rate, float start)
{
    // Half a strand is swept at twice the rate from the middle outward, and each sample is written
    // to both mirror positions. At j = 0 both writes hit the same middle point. This relies on
    // strandSteps being even.
    constexpr int middle = strandSteps / 2;
    std::array<float, middle + 1> half;
    sineSweep (2.0f * rate, start, middle + 1, half.data());
    StrandSamples out;
    for (int j = 0; j <= middle; ++j)
        out[static_cast<size_t> (middle + j)] = out[static_cast<size_t> (middle - j)] = half[static_cast<size_t> (j)];
    return out;
}

// Values of x alone along a strand: sin(pi x) and its 0.62th power.
struct ArchTables
{
    // Indexed by point number, the same grid as every strand.
    StrandSamples sinPi, archGain;
};

// Built once, on first use, as a function-local static. The jmax matters at the last point: the
// float pi lies just above true pi, so sin(pi × 1) is a tiny negative number, and a negative value
// raised to 0.62 would be NaN.
const ArchTables& archTables()
{
    static const ArchTables tables = []
    {
        ArchTables t;
        for (int k = 0; k < smokeStrandPointCount; ++k)
        {
            const auto x = static_cast<float> (k) / static_cast<float> (strandSteps);
            t.sinPi[static_cast<size_t> (k)] = std::sin (pi * x);
            t.archGain[static_cast<size_t> (k)] = std::pow (juce::jmax (std::sin (pi * x), 0.0f), 0.62f);
        }
        return t;
    }();
    return tables;
}

// max(v, 0) raised to a whole power.
float positivePower (float v, int exponent)
{
    // An exponent of 0 gives 1. Used with 7 and 8 to keep only the peaks of a sine: 0.9 to the 7th
    // is about 0.48, while 0.5 to the 7th is under 0.008.
    const auto base = juce::jmax (v, 0.0f);
    auto result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// Fills the strand's points in plot coordinates. Every sine along the strand is a sweep of one
// rate, so each is turned step by step instead of evaluated at every point.
void strandPoints (const FieldState& field, const LayerState& layer, int strand, juce::Rectangle<float> plot,
                   juce::Point<float>* out)
{
    // smokeStrandCount never returns fewer than 4 strands, so n is at least 3 and t runs over 0..1
    // without dividing by zero.
    const auto n = static_cast<float> (layer.strands - 1);
    const auto t = static_cast<float> (strand) / n;
    const auto a = layer.a;
    const auto e = layer.e;
    const auto psi = layer.wave;
    const auto sigma = layer.seed;
    const auto du = layer.du;
    const auto rho = 0.13f * layer.focus + 0.019f * sigma + 0.102f * t;
    const auto g1 = 0.88f + 2.3f * e + 0.11f * static_cast<float> (field.styleMod3);
    const auto g2 = 2.25f + 1.75f * e + 1.35f * t;
    const auto g3 = 4.8f + 3.1f * e + 2.3f * t;
    // Spreads a layer's strands around its centre: the first strand sits fan / 2 above and the
    // last fan / 2 below.
    const auto fanOffset = layer.fan * (t - 0.5f);
    const auto& arch = archTables();

    // The wave V, and the style's own gain and offset terms.
    StrandSamples v{};
    // Only styles 4 and 7 fill this, and only those styles read it in the per-point switch.
    StrandSamples extra{};
    const auto secondStart = -0.72f * psi + 0.031f * sigma;
    // Three sines weighted 1, 0.44 and 0.16, so the sum stays within ±1.6.
    const auto addPartials = [&]
    {
        const auto second = sweep (g2, secondStart);
        const auto first = sweep (g1, psi + rho);
        const auto third = sweep (g3, 1.18f * psi + 0.41f * rho);
        for (size_t k = 0; k < v.size(); ++k)
            v[k] += first[k] + 0.44f * second[k] + 0.16f * third[k];
    };
    const auto addScaled = [&v] (const StrandSamples& wave, float amount)
    {
        for (size_t k = 0; k < v.size(); ++k)
            v[k] += amount * wave[k];
    };
    // Styles 0, 1, 6, 8 and 11 take the default three partials here and differ only in the
    // per-point gain and offset. Styles 3 and 10 use mirrored sweeps, so their main wave is
    // symmetric about the middle.
    switch (field.style)
    {
        case 2:
            addPartials();
            addScaled (sweep (7.0f + 5.0f * e, -1.5f * psi + rho), 0.22f);
            break;
        case 3:
            addScaled (mirroredSweep (g1, -psi + rho), 1.0f);
            addScaled (mirroredSweep (2.4f + 1.5f * e, 0.66f * psi + 0.18f * t), 0.38f);
            break;
        case 4:
            addPartials();
            extra = sweep (3.2f + 4.8f * e, 1.7f * rho);
            break;
        case 5:
            addScaled (sweep (0.62f + 0.72f * e, psi + rho), 0.88f);
            addScaled (sweep (2.15f, -0.55f * psi + 0.14f * t), 0.31f);
            break;
        case 7:
            addPartials();
            extra = sweep (4.2f + 3.5f * e, -psi + rho);
            break;
        case 9:
            addPartials();
            addScaled (sweep (1.0f + 0.2f * static_cast<float> (layer.index), 0.48f * psi + 0.07f * sigma), 0.3f);
            break;
        case 10:
            addScaled (mirroredSweep (0.9f + 2.2f * e, psi + rho), 1.0f);
            addScaled (sweep (g2, secondStart), 0.52f * 0.44f);
            break;
        default:
            addPartials();
            break;
    }

    // y is in plot heights: the centre, plus the wave scaled by swell (0.66..1.0), amplitude and
    // gain, plus the offsets. span pulls x towards the middle. For example, span 0.88 puts the
    // first point 6% in from the plot's left edge.
    for (int k = 0; k < smokeStrandPointCount; ++k)
    {
        const auto i = static_cast<size_t> (k);
        const auto x = static_cast<float> (k) / static_cast<float> (strandSteps);
        const auto ax = std::abs (x - 0.5f);
        float gain = 1.0f;
        float offset = 0.0f;
        switch (field.style)
        {
            case 0:
                // Negative offsets move points up the screen, since y grows downwards. This raises
                // the middle by up to 0.035 plot heights.
                offset = -(0.01f + 0.025f * a) * arch.sinPi[i];
                break;
            case 1:
                // Gain rises from 0.42 at the ends to 1.0 in the middle.
                gain = 0.42f + 0.58f * arch.archGain[i];
                offset = -0.075f * (layer.baseline - 0.5f) * (x - 0.5f);
                break;
            case 4:
                // Sharp upward spikes where the extra sweep nears its peaks.
                offset = -(0.02f + 0.055f * a) * positivePower (extra[i], 7);
                break;
            case 5:
                offset = 0.055f * du * arch.sinPi[i];
                break;
            case 6:
                // Alternate layers tilt in opposite directions across the plot.
                offset = (layer.index % 2 == 1 ? 1.0f : -1.0f) * (0.014f + 0.034f * a) * (x - 0.5f);
                break;
            case 7:
                gain = 0.78f;
                offset = -(0.01f + 0.03f * a) * positivePower (extra[i], 8);
                break;
            case 8:
                gain = 0.68f;
                offset = 0.03f * du;
                break;
            case 10:
                offset = 0.05f * ax * du;
                break;
            case 11:
                // Gain grows towards the ends and less so for intense layers. The offset bends
                // each layer by its position, strongest in the middle.
                gain = 0.58f + 0.62f * ax * (1.0f - 0.35f * a);
                offset = -0.03f * a * du * (1.0f - 2.0f * ax);
                break;
            default:
                break;
        }

        const auto swell = layer.swell[i];
        const auto y = layer.centre + (0.66f + 0.34f * swell) * v[i] * layer.amplitude * gain + offset + fanOffset;
        const auto xs = 0.5f + (x - 0.5f) * layer.span;
        out[k] = {plot.getX() + xs * plot.getWidth(), plot.getY() + y * plot.getHeight()};
    }
}

// Mixes between the palette pair by layer position, then 13%, 16.5% or 20% towards the layer's
// tint (i % 3 = 0, 1, 2), then brightens slightly.
juce::Colour layerBaseColour (const FieldState& field, const PremiumSmokeLayer& layer, int i)
{
    const auto u = static_cast<float> (i) / 5.0f;
    return field.first.interpolatedWith (field.second, u)
        .interpolatedWith (smokeLayerTint (layer.colour), 0.13f + 0.035f * static_cast<float> (i % 3))
        .brighter (0.08f);
}

SmokeStrandStroke strandStroke (const FieldState& field, const LayerState& layer, juce::Colour base, int strand)
{
    const auto t = static_cast<float> (strand) / static_cast<float> (layer.strands - 1);
    const auto colour =
        base.interpolatedWith (field.second, 0.2f * t).interpolatedWith (juce::Colours::white, 0.035f + 0.075f * t);
    const auto fade = 1.0f - 0.24f * std::abs (t - 0.5f);
    const auto a = layer.a;
    const auto level = field.loudness;
    SmokeStrandStroke s;
    s.glowWidth = 4.6f + 2.7f * a + 1.5f * level;
    s.glow = colour.withAlpha (fade * (0.014f + 0.022f * a + 0.02f * level * layer.weight));
    s.coreWidth = 0.72f + 0.76f * a + 0.22f * level;
    s.core = colour.withAlpha (fade * (0.085f + 0.235f * layer.weight + 0.155f * level * layer.weight));
    return s;
}
int floorToInt (float v)
{
    const auto i = static_cast<int> (v);
    return static_cast<float> (i) > v ? i - 1 : i;
}

// Strokes a polyline whose x grows along it, with round caps, into premultiplied ARGB pixels:
// in every pixel column the stroke covers a vertical span around the line, as tall as the width
// measured across the segment's slope; each pixel gets the part of the span that crosses it.
template <typename PixelType>
void rasteriseStrandInto (juce::Image::BitmapData& pixels, const SmokeStrandPoints& points, float strokeWidth,
                          juce::Colour colour)
{
    // Points must have non-decreasing x. strandPoints guarantees this because x grows with the
    // point index and span is at least 0.76. Columns run from the left cap's edge to the right
    // cap's edge, clipped to the image. The end column is exclusive.
    const auto radius = 0.5f * strokeWidth;
    const auto source = colour.getPixelARGB();
    const auto first = points.front();
    const auto last = points.back();
    const auto startColumn = juce::jmax (0, floorToInt (first.x - radius));
    const auto endColumn = juce::jmin (pixels.width, static_cast<int> (std::ceil (last.x + radius)));
    if (startColumn >= endColumn || pixels.height <= 0)
        return;

    // Each segment's slope and the span's half height across it, worked out once for all the
    // columns the segment crosses.
    std::array<float, smokeStrandPointCount> slopes{}, halves{};
    for (size_t k = 1; k < points.size(); ++k)
    {
        const auto dx = points[k].x - points[k - 1].x;
        // A near-vertical step gets a slope of 0, which avoids dividing by a tiny dx.
        slopes[k] = dx > 1.0e-6f ? (points[k].y - points[k - 1].y) / dx : 0.0f;
        // A band of this width around a line of slope m is r × sqrt(1 + m²) tall measured
        // vertically. For example, slope 1 gives about 1.414 r.
        halves[k] = radius * std::sqrt (1.0f + slopes[k] * slopes[k]);
    }

    // Coverage below 1 becomes an extra alpha in 256ths of the source's alpha. For example, 0.25
    // gives 64. Zero or negative coverage leaves the pixel alone.
    const auto blendPart = [&source] (juce::uint8* line, float coverage)
    {
        auto* pixel = reinterpret_cast<PixelType*> (line);
        if (coverage >= 1.0f)
            pixel->blend (source);
        else if (coverage > 0.0f)
            pixel->blend (source, static_cast<juce::uint32> (coverage * 256.0f));
    };

    // Kept across columns: columns ascend and points ascend, so the search only moves forward and
    // the whole loop is linear in columns plus points.
    size_t segment = 1;
    for (int column = startColumn; column < endColumn; ++column)
    {
        const auto x = static_cast<float> (column) + 0.5f;
        float centre = 0.0f;
        float half = 0.0f;
        // Beyond the ends, the round cap is a disc of radius r around the end point. For example,
        // r = 2 and dx = 1.2 give a half height of sqrt(4 - 1.44) = 1.6.
        if (x < first.x || x > last.x)
        {
            const auto& end = x < first.x ? first : last;
            const auto dx = x - end.x;
            if (std::abs (dx) >= radius)
                continue;
            centre = end.y;
            half = std::sqrt (radius * radius - dx * dx);
        }
        else
        {
            // Stops at the first point at or right of x, so the segment from segment - 1 to
            // segment brackets x. It never passes the last segment.
            while (segment < points.size() - 1 && points[segment].x < x)
                ++segment;
            const auto& a = points[segment - 1];
            centre = a.y + slopes[segment] * (x - a.x);
            half = halves[segment];
        }

        const auto top = centre - half;
        const auto bottom = centre + half;
        const auto firstRow = juce::jmax (0, floorToInt (top));
        const auto lastRow = juce::jmin (pixels.height - 1, floorToInt (bottom));
        if (firstRow > lastRow)
            continue;
        auto* line = pixels.getPixelPointer (column, firstRow);
        const auto firstTop = static_cast<float> (firstRow);
        // A span inside one row covers only its overlap with that row. For example, top 3.2 and
        // bottom 3.7 give 0.5.
        if (firstRow == lastRow)
        {
            blendPart (line, juce::jmin (bottom, firstTop + 1.0f) - juce::jmax (top, firstTop));
            continue;
        }
        // Rows strictly between the first and the last are covered whole.
        blendPart (line, firstTop + 1.0f - juce::jmax (top, firstTop));
        line += pixels.lineStride;
        for (int row = firstRow + 1; row < lastRow; ++row, line += pixels.lineStride)
            reinterpret_cast<PixelType*> (line)->blend (source);
        const auto lastTop = static_cast<float> (lastRow);
        blendPart (line, juce::jmin (bottom, lastTop + 1.0f) - lastTop);
    }
}

// Into ARGB pixels, or into opaque RGB ones.
void rasteriseStrand (juce::Image::BitmapData& pixels, const SmokeStrandPoints& points, float strokeWidth, juce::Colour colour)
{
    // Composed frames over an opaque underneath are RGB images, so strands must also draw into
    // that format.
    if (pixels.pixelFormat == juce::Image::RGB)
        rasteriseStrandInto<juce::PixelRGB> (pixels, points, strokeWidth, colour);
    else
        rasteriseStrandInto<juce::PixelARGB> (pixels, points, strokeWidth, colour);
}

// Steps of the frame that fill its whole area: shadow, body, glow, vignette and plot tint.
void paintFrameBackdrop (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour c, float p, float q)
{
    // p and q are activity and level, already clamped to 0..1 by every caller. The layers are
    // drawn in order: a shadow 2.5 units down, a diagonal body gradient, a radial glow near the
    // upper middle that brightens with p and q, a radial vignette that darkens towards the
    // corners, and the plot's tint.
    const auto x = bounds.getX();
    const auto y = bounds.getY();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    g.setColour (juce::Colours::black.withAlpha (0.42f));
    g.fillRoundedRectangle (bounds.translated (0.0f, 2.5f), frameCorner);

    juce::ColourGradient body (juce::Colour (2, 3, 9), x, y, c.darker (1.22f).withAlpha (0.72f), x + w, y + h, false);
    body.addColour (0.18, juce::Colour (6, 8, 18));
    body.addColour (0.52, c.darker (1.05f).withAlpha (0.15f + 0.08f * p + 0.06f * q));
    body.addColour (0.84, juce::Colour (24, 7, 18).withAlpha (0.30f + 0.07f * p));
    g.setGradientFill (body);
    g.fillRoundedRectangle (bounds, frameCorner);

    g.setGradientFill (juce::ColourGradient (c.withAlpha (0.075f + 0.045f * p + 0.055f * q), x + 0.5f * w, y + 0.3f * h,
                                             juce::Colours::transparentBlack, x, y + h, true));
    g.fillRoundedRectangle (bounds, frameCorner);

    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, x + 0.5f * w, y + 0.5f * h,
                                             juce::Colours::black.withAlpha (0.68f), x, y, true));
    g.fillRoundedRectangle (bounds, frameCorner);

    const auto plot = premiumDisplayPlotArea (bounds);
    juce::ColourGradient tint (juce::Colours::transparentBlack, plot.getTopLeft(), c.darker (1.4f).withAlpha (0.10f + 0.045f * p),
                               plot.getBottomRight(), false);
    tint.addColour (0.46, c.withAlpha (0.018f + 0.018f * q));
    g.setGradientFill (tint);
    g.fillRoundedRectangle (plot, 6.0f);
}

// Grid, borders and the level bar's track: thin strokes over the backdrop.
void paintFrameLines (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour c, float p, float q)
{
    const auto x = bounds.getX();
    const auto y = bounds.getY();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    const auto plot = premiumDisplayPlotArea (bounds);
    g.setColour (c.interpolatedWith (juce::Colours::white, 0.22f).withAlpha (0.014f + 0.006f * q));
    // Four vertical lines split the plot into fifths and three horizontal lines split it into
    // quarters, each snapped to a whole pixel.
    for (int k = 1; k <= 4; ++k)
        g.drawVerticalLine (juce::roundToInt (plot.getX() + static_cast<float> (k) * plot.getWidth() / 5.0f), plot.getY(),
                            plot.getBottom());
    g.setColour (juce::Colours::white.withAlpha (0.012f + 0.004f * p));
    for (int k = 1; k <= 3; ++k)
        g.drawHorizontalLine (juce::roundToInt (plot.getY() + static_cast<float> (k) * plot.getHeight() / 4.0f), plot.getX(),
                              plot.getRight());

    g.setColour (c.withAlpha (0.16f + 0.06f * p + 0.08f * q));
    // The half-unit inset centres the 1.1-unit outer stroke inside the bounds. The second border
    // sits 2 units in.
    g.drawRoundedRectangle (sizesFloored (x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f), frameCorner, 1.1f);
    g.setColour (juce::Colours::white.withAlpha (0.045f));
    g.drawRoundedRectangle (sizesFloored (x + 2.0f, y + 2.0f, w - 4.0f, h - 4.0f), 8.0f, 0.8f);

    const auto track = premiumDisplayLevelTrack (bounds);
    if (!track.isEmpty())
    {
        g.setColour (juce::Colours::white.withAlpha (0.04f));
        g.fillRoundedRectangle (track, 1.25f);
    }
}

// The level bar's fill and the caption, drawn over the lines.
void paintFrameLevel (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour c, float q, const juce::String& caption)
{
    // The fill's width is proportional to q, so silence draws a zero-width fill. The caption is
    // right-aligned on one line.
    const auto track = premiumDisplayLevelTrack (bounds);
    if (!track.isEmpty())
    {
        g.setColour (c.withAlpha (0.20f + 0.52f * q));
        g.fillRoundedRectangle (track.withWidth (track.getWidth() * q), 1.25f);
    }

    g.setFont (juce::Font (8.4f));
    g.setColour (juce::Colours::white.withAlpha (0.35f + 0.1f * q));
    g.drawFittedText (caption, premiumDisplayCaptionBox (bounds), juce::Justification::centredRight, 1);
}

// Grid, borders, level bar and caption: thin strokes and text drawn over the backdrop.
void paintFrameOverlay (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour c, float p, float q,
                        const juce::String& caption)
{
    paintFrameLines (g, bounds, c, p, q);
    paintFrameLevel (g, bounds, c, q, caption);
}
} // namespace

juce::Rectangle<float> premiumDisplayPlotArea (juce::Rectangle<float> bounds)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return {};
    // For example, a 200 × 100 frame gives a plot 176 wide and 71 tall, starting 12 in and 9 down.
    // That leaves 20 units below it for the level bar and caption.
    const auto height = floored (floored (bounds.getHeight() - 18.0f) - 11.0f);
    return {bounds.getX() + 12.0f, bounds.getY() + 9.0f, floored (bounds.getWidth() - 24.0f), height};
}

juce::Rectangle<float> premiumDisplayLevelTrack (juce::Rectangle<float> bounds)
{
    // The bar is at most 2.5 tall and ends 7 units above the frame's bottom. For example, height
    // 100 places it from 90.5 to 93 below the top. Frames under 14 tall give an empty track, which
    // callers skip.
    const auto lower = floored (bounds.getHeight() - 14.0f);
    const auto barHeight = juce::jmin (lower, 2.5f);
    return {bounds.getX() + 11.0f, bounds.getY() + 7.0f + lower - barHeight, floored (bounds.getWidth() - 22.0f), barHeight};
}

juce::Rectangle<int> premiumDisplayCaptionBox (juce::Rectangle<float> bounds)
{
    // For example, height 100 gives h = 90 and t = 13, so the box starts 82 units down and is 11
    // tall, ending where the level bar ends.
    const auto h = floored (bounds.getHeight() - 10.0f);
    const auto t = juce::jmin (h, 13.0f);
    return juce::Rectangle<float> (bounds.getX() + 10.0f, bounds.getY() + 5.0f + h - t, floored (bounds.getWidth() - 20.0f),
                                   t - juce::jmin (t, 2.0f))
        .toNearestInt();
}

juce::Rectangle<float> drawPremiumDisplayFrame (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour c, float activity,
                                                float level, const juce::String& caption)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return {};
    // Uncached: everything is painted every call, at the exact level.
    paintFrameBackdrop (g, bounds, c, unit (activity), unit (level));
    paintFrameOverlay (g, bounds, c, unit (activity), unit (level), caption);
    return premiumDisplayPlotArea (bounds);
}

juce::Rectangle<float> drawPremiumDisplayFrame (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour c, float activity,
                                                float level, const juce::String& caption, PremiumDisplayCache& cache)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return {};
    const auto p = unit (activity);
    const auto q = unit (level);
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto region = premiumDisplayRegion (bounds);
    // A level within one step of the cached one keeps the cached fills.
    const auto levelStep = std::abs (q * PremiumDisplayCache::levelSteps - cache.levelStep) < 1.0f
                               ? cache.levelStep
                               : std::round (q * PremiumDisplayCache::levelSteps);
    // Scale and activity are compared exactly, so any change rebuilds the image.
    if (cache.image.isNull() || cache.bounds != bounds || cache.scale != scale || cache.colour != c || cache.activity != p ||
        cache.levelStep != levelStep)
    {
        cache.bounds = bounds;
        cache.scale = scale;
        cache.colour = c;
        cache.activity = p;
        cache.levelStep = levelStep;
        cache.image = juce::Image (
            juce::Image::ARGB, juce::jmax (1, juce::roundToInt (static_cast<float> (region.getWidth()) * scale)),
            juce::jmax (1, juce::roundToInt (static_cast<float> (region.getHeight()) * scale)), true, juce::SoftwareImageType());
        juce::Graphics backdrop (cache.image);
        // Moves the region's top-left to the image's origin and scales to device pixels, so the
        // backdrop is painted with the same logical coordinates it has on screen.
        backdrop.addTransform (juce::AffineTransform::translation (-region.getPosition().toFloat()).scaled (scale));
        // Painted at the quantised level, not at q, so the image matches its cache key.
        paintFrameBackdrop (backdrop, bounds, c, p, levelStep / PremiumDisplayCache::levelSteps);
    }
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // An image is drawn at the current colour's opacity, so opacity is forced to 1. The saved
        // state restores the caller's settings afterwards.
        g.setOpacity (1.0f);
        g.drawImageTransformed (cache.image,
                                juce::AffineTransform::scale (1.0f / scale).translated (region.getPosition().toFloat()));
    }
    // The lines, level fill and caption are drawn fresh each call at the exact level, over the
    // cached backdrop.
    paintFrameOverlay (g, bounds, c, p, q, caption);
    return premiumDisplayPlotArea (bounds);
}

// In the default rounding mode: motion 0 gives 4 strands, 0.625 gives 2.5, which rounds to 2 and
// so 6 strands, and 1 gives 8. The range 4..8 matches the 8 strands per layer that SmokeStrands
// holds.
int smokeStrandCount (float motion)
{
    // n = round(4e) + 3 with halves to even, and strands 0..n.
    return static_cast<int> (std::nearbyint (4.0f * unit (motion))) + 4;
}

std::pair<juce::Colour, juce::Colour> smokePalette (int style)
{
    static const std::array<std::pair<juce::Colour, juce::Colour>, smokeStyleCount> palette{{
        {{58, 218, 255}, {198, 92, 255}},
        {{244, 66, 184}, {104, 174, 255}},
        {{255, 142, 72}, {68, 224, 206}},
        {{142, 108, 255}, {252, 74, 164}},
        {{192, 116, 255}, {255, 214, 96}},
        {{250, 88, 158}, {78, 216, 255}},
        {{255, 136, 62}, {54, 226, 190}},
        {{64, 202, 255}, {182, 92, 255}},
        {{74, 154, 255}, {238, 62, 158}},
        {{244, 54, 150}, {132, 96, 255}},
        {{50, 218, 255}, {244, 62, 182}},
        {{184, 218, 255}, {190, 76, 246}},
    }};
    // Clamped, so any style value picks a pair.
    return palette[static_cast<size_t> (clampedStyle (style))];
}

juce::Colour smokeLayerTint (juce::Colour layerColour)
{
    // A near-black layer colour is replaced so the layer colour mix still adds a hue instead of
    // only darkening.
    return layerColour.getPerceivedBrightness() < 0.035f ? nearBlackTint : layerColour;
}

SmokeStrandPoints smokeStrandPoints (juce::Rectangle<float> plot, const PremiumSmokeLayer& layer, int layerIndex, int strand,
                                     float phase, float level, int style)
{
    // Rebuilds the field and layer state for a single strand. buildStrands computes them once and
    // shares them across every strand.
    const auto field = fieldState (phase, level, style);
    const auto state = layerState (layer, layerIndex, field);
    SmokeStrandPoints points;
    strandPoints (field, state, strand, plot, points.data());
    return points;
}

SmokeStrandStroke smokeStrandStroke (const PremiumSmokeLayer& layer, int layerIndex, int strand, float phase, float level,
                                     int style)
{
    const auto field = fieldState (phase, level, style);
    const auto state = layerState (layer, layerIndex, field);
    return strandStroke (field, state, layerBaseColour (field, layer, layerIndex), strand);
}

namespace
{
// A cleared ARGB canvas of `area` at `scale` pixels per unit, reusing the image when it fits.
juce::Image::BitmapData clearedCanvas (juce::Image& canvas, juce::Rectangle<int> area, float scale)
{
    // Sizes round up, so the canvas covers the whole area at that scale. An image of another size
    // or format is replaced by a new cleared one, and one that fits is cleared in place.
    const auto width = juce::jmax (1, juce::roundToInt (std::ceil (static_cast<float> (area.getWidth()) * scale)));
    const auto height = juce::jmax (1, juce::roundToInt (std::ceil (static_cast<float> (area.getHeight()) * scale)));
    if (canvas.getWidth() != width || canvas.getHeight() != height || canvas.getFormat() != juce::Image::ARGB)
        canvas = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    else
        canvas.clear (canvas.getBounds());
    // The returned BitmapData must be destroyed before the image is drawn or painted with a
    // Graphics, as JUCE requires.
    return juce::Image::BitmapData (canvas, juce::Image::BitmapData::readWrite);
}

// Every strand of a smoke field, in drawing order, with its strokes.
struct SmokeStrands
{
    // Room for 6 layers of up to 8 strands, the most that smokeStrandCount returns.
    std::array<SmokeStrandPoints, 6 * 8> points;
    std::array<SmokeStrandStroke, 6 * 8> strokes;
    size_t count = 0;
};

void buildStrands (SmokeStrands& strands, juce::Rectangle<float> plot, const PremiumSmokeLayers& layers, float phase, float level,
                   int style)
{
    // Field state once for all layers, layer state once per layer. Strands are stored layer by
    // layer, so later layers draw over earlier ones.
    const auto field = fieldState (phase, level, style);
    strands.count = 0;
    for (int i = 0; i < static_cast<int> (layers.size()); ++i)
    {
        const auto& layer = layers[static_cast<size_t> (i)];
        const auto state = layerState (layer, i, field);
        const auto base = layerBaseColour (field, layer, i);
        for (int j = 0; j < state.strands; ++j, ++strands.count)
        {
            strandPoints (field, state, j, plot, strands.points[strands.count].data());
            strands.strokes[strands.count] = strandStroke (field, state, base, j);
        }
    }
}

// Rasterises the strands' glows (or cores) at `scale` pixels per unit, with `origin` at the
// canvas's top-left.
void rasteriseStrands (juce::Image::BitmapData& canvas, const SmokeStrands& strands, juce::Point<float> origin, float scale,
                       bool glows)
{
    SmokeStrandPoints scaled;
    for (size_t s = 0; s < strands.count; ++s)
    {
        const auto& points = strands.points[s];
        for (size_t k = 0; k < points.size(); ++k)
            scaled[k] = (points[k] - origin) * scale;
        const auto& stroke = strands.strokes[s];
        if (glows)
            rasteriseStrand (canvas, scaled, stroke.glowWidth * scale, stroke.glow);
        else
            rasteriseStrand (canvas, scaled, stroke.coreWidth * scale, stroke.core);
    }
}

// How many times coarser than the device the glows are rasterised: their soft bands, 4.6 units
// wide and more, look the same at half a pixel per unit as finer.
int glowReduction (float scale)
{
    // Scale 1 and scale 2 both give glows at 0.5 pixels per unit, while scale 1.5 gives 0.75.
    return scale >= 2.0f ? 4 : 2;
}

// The strands are graphs of x, so each stroke is rasterised column by column into an image: the
// same picture as stroking 96 paths, several times cheaper. The wide, faint glows go into a
// coarser image (see glowReduction) under the cores.
void paintSmokeField (juce::Graphics& g, juce::Rectangle<float> plot, const PremiumSmokeLayers& layers, float phase, float level,
                      int style, juce::Image& glowCanvas, juce::Image& coreCanvas)
{
    const auto area = plot.toNearestInt();
    if (area.isEmpty())
        return;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto glowScale = scale / static_cast<float> (glowReduction (scale));
    const auto origin = area.getPosition().toFloat();
    {
        auto glowPixels = clearedCanvas (glowCanvas, area, glowScale);
        auto corePixels = clearedCanvas (coreCanvas, area, scale);
        SmokeStrands strands;
        buildStrands (strands, plot, layers, phase, level, style);
        rasteriseStrands (glowPixels, strands, origin, glowScale, true);
        rasteriseStrands (corePixels, strands, origin, scale, false);
    }
    juce::Graphics::ScopedSaveState saved (g);
    // The canvases' rounded-up sizes can reach slightly past the plot, and the clip cuts that off.
    g.reduceClipRegion (area);
    // An image is drawn at the opacity of the current colour: at full opacity, as the strands were.
    g.setOpacity (1.0f);
    // Smooths the coarse glow canvas as it is scaled up. blendScaledUpInto copies this sampling
    // when it composes by hand.
    g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
    g.drawImageTransformed (glowCanvas, juce::AffineTransform::scale (1.0f / glowScale).translated (origin));
    g.drawImageTransformed (coreCanvas, juce::AffineTransform::scale (1.0f / scale).translated (origin));
}

// The bytes of `from` mixed towards those of `to` by weight / 256 into `out` (all one size and
// format): premultiplied ARGB or RGB pixels mix channel by channel.
void mixPixels (const juce::Image::BitmapData& from, const juce::Image::BitmapData& to, juce::Image::BitmapData& out,
                juce::uint32 weight)
{
    // weight runs from 0 to 256. For example, weight 64 mixes byte 200 towards 100 as (200 × 192 +
    // 100 × 64 + 128) >> 8 = 175. Only width × pixelStride bytes of each line are touched, not any
    // padding after them.
    const auto keep = 256u - weight;
    const auto rowBytes = static_cast<size_t> (out.width * out.pixelStride);
    for (int y = 0; y < out.height; ++y)
    {
        const auto* a = from.getLinePointer (y);
        const auto* b = to.getLinePointer (y);
        auto* o = out.getLinePointer (y);
        size_t i = 0;
        // Each 16-bit lane holds one byte's sum, at most 255 × 256 + 128 = 65408, so no carry
        // reaches the next lane.
        constexpr juce::uint64 lanes = 0x00ff00ff00ff00ffull, rounding = 0x0080008000800080ull;
        for (; i + 8 <= rowBytes; i += 8)
        {
            juce::uint64 p, q;
            std::memcpy (&p, a + i, 8);
            std::memcpy (&q, b + i, 8);
            // Four bytes per multiply, each in its own 16 bits.
            const auto even = ((p & lanes) * keep + (q & lanes) * weight + rounding) >> 8;
            const auto odd = ((p >> 8) & lanes) * keep + ((q >> 8) & lanes) * weight + rounding;
            const auto mixed = (even & lanes) | (odd & ~lanes);
            std::memcpy (o + i, &mixed, 8);
        }
        // The last bytes of a row that do not fill 8 are mixed one at a time with the same
        // rounding.
        for (; i < rowBytes; ++i)
            o[i] = static_cast<juce::uint8> ((a[i] * keep + b[i] * weight + 128u) >> 8);
    }
}

// Blends `source` scaled up `factor` times (2 or 4) over `dest`, sampled as the renderer's
// medium-quality resampling samples it (bilinear, pixel centres aligned, edges clamped):
// destination pixel i = factor k + r samples source position k + (2r + 1 - factor) / (2 factor),
// so each axis weighs the nearest source pixel and its neighbour in 2 factor-ths. Fully
// transparent samples are skipped.
template <typename PixelType>
void blendScaledUpInto (const juce::Image::BitmapData& source, juce::Image::BitmapData& dest, int factor)
{
    // For example, with factor 2, destination column 0 takes source pixel 0 at 3/4 and its clamped
    // neighbour (also 0) at 1/4. With factor 4, the four phases weigh the nearest pixel and its
    // neighbour 5/3, 7/1, 7/1 and 5/3 eighths. The source is read as 32-bit pixels, as
    // clearedCanvas's ARGB canvas stores them.
    if (source.width <= 0 || source.height <= 0)
        return;
    struct Tap
    {
        int nearest, neighbour;
        juce::uint32 nearestWeight, neighbourWeight;
    };
    const auto taps = [factor] (int i, int last)
    {
        const auto k = i / factor;
        const auto offset = 2 * (i % factor) + 1 - factor;
        const auto neighbour = static_cast<juce::uint32> (std::abs (offset));
        return Tap{juce::jlimit (0, last, k), juce::jlimit (0, last, offset < 0 ? k - 1 : k + 1),
                   static_cast<juce::uint32> (2 * factor) - neighbour, neighbour};
    };
    std::vector<Tap> columns (static_cast<size_t> (dest.width));
    for (int x = 0; x < dest.width; ++x)
        columns[static_cast<size_t> (x)] = taps (x, source.width - 1);
    // Marks source rows with any non-zero pixel, so destination rows whose two source rows are
    // both empty are skipped whole.
    std::vector<bool> rowInked (static_cast<size_t> (source.height));
    for (int y = 0; y < source.height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::uint32*> (source.getLinePointer (y));
        rowInked[static_cast<size_t> (y)] = std::any_of (row, row + source.width, [] (juce::uint32 p) { return p != 0; });
    }

    // Rows first, then columns, each sum two channels in its own 16 bits: a row's mix is at most
    // 8 * 255, the whole sample at most 64 * 255 + 32, rounded once as the renderer rounds it.
    const auto shift = factor == 4 ? 6 : 4;
    const auto half = 0x00010001u << (shift - 1);
    constexpr juce::uint32 lanes = 0x00ff00ffu;
    std::vector<std::pair<juce::uint32, juce::uint32>> rowMix (static_cast<size_t> (source.width));
    for (int y = 0; y < dest.height; ++y)
    {
        const auto row = taps (y, source.height - 1);
        if (!rowInked[static_cast<size_t> (row.nearest)] && !rowInked[static_cast<size_t> (row.neighbour)])
            continue;
        const auto* nearestLine = reinterpret_cast<const juce::uint32*> (source.getLinePointer (row.nearest));
        const auto* neighbourLine = reinterpret_cast<const juce::uint32*> (source.getLinePointer (row.neighbour));
        for (size_t k = 0; k < rowMix.size(); ++k)
        {
            const auto a = nearestLine[k], c = neighbourLine[k];
            // first holds the even bytes and second the odd bytes of the two weighted source rows,
            // two channels per 32 bits.
            rowMix[k] = {row.nearestWeight * (a & lanes) + row.neighbourWeight * (c & lanes),
                         row.nearestWeight * ((a >> 8) & lanes) + row.neighbourWeight * ((c >> 8) & lanes)};
        }
        auto* out = reinterpret_cast<PixelType*> (dest.getLinePointer (y));
        for (int x = 0; x < dest.width; ++x)
        {
            const auto& column = columns[static_cast<size_t> (x)];
            const auto& nearest = rowMix[static_cast<size_t> (column.nearest)];
            const auto& neighbour = rowMix[static_cast<size_t> (column.neighbour)];
            if ((nearest.first | nearest.second | neighbour.first | neighbour.second) == 0)
                continue;
            // even is shifted down to the low byte of each lane. For odd, shifting left by 8 -
            // shift moves the result into the high byte of each lane, and the mask drops the
            // remainder bits.
            const auto even = (column.nearestWeight * nearest.first + column.neighbourWeight * neighbour.first + half) >> shift;
            const auto odd = column.nearestWeight * nearest.second + column.neighbourWeight * neighbour.second + half;
            const auto sample = (even & lanes) | ((odd << (8 - shift)) & 0xff00ff00u);
            // The sample is premultiplied ARGB, blended over the destination in whichever format
            // it has.
            out[x].blend (*reinterpret_cast<const juce::PixelARGB*> (&sample));
        }
    }
}

void blendScaledUp (const juce::Image::BitmapData& source, juce::Image::BitmapData& dest, int factor)
{
    if (dest.pixelFormat == juce::Image::RGB)
        blendScaledUpInto<juce::PixelRGB> (source, dest, factor);
    else
        blendScaledUpInto<juce::PixelARGB> (source, dest, factor);
}
} // namespace

void drawPremiumSmokeField (juce::Graphics& g, juce::Rectangle<float> plot, const PremiumSmokeLayers& layers, float phase,
                            float level, int style)
{
    // Uncached: the canvases are allocated for this call and freed when it returns.
    juce::Image glowCanvas;
    juce::Image coreCanvas;
    paintSmokeField (g, plot, layers, phase, level, style, glowCanvas, coreCanvas);
}

void drawPremiumSmokeField (juce::Graphics& g, juce::Rectangle<float> plot, const PremiumSmokeLayers& layers, float phase,
                            float level, int style, PremiumDisplayCache& cache)
{
    // Cached: the canvases persist in the cache and are only cleared when their size still fits.
    paintSmokeField (g, plot, layers, phase, level, style, cache.glowCanvas, cache.coreCanvas);
}

juce::Rectangle<int> premiumDisplayRegion (juce::Rectangle<float> bounds)
{
    if (bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return {};
    // The border's stroke reaches a little outside the bounds, the shadow 2.5 units below them.
    return bounds.withHeight (bounds.getHeight() + 2.5f).expanded (1.0f).getSmallestIntegerContainer();
}

// Keeps two frame images, at silence and at full level, that change only with bounds, scale,
// colour, activity or the underneath. Every draw mixes them by the current level into a composite,
// adds the level fill, caption and strands, and copies the composite to the screen once.
struct PremiumDisplayComposer
{
    // Draws the frame's level-independent part (what lies under it, backdrop, grid, borders and
    // the level track) at silence and at full level, when what it shows has changed.
    static void keepFrames (const PremiumDisplayContent& d, PremiumDisplayCache& cache, juce::Rectangle<int> region, float scale,
                            juce::Point<int> size, const std::function<void (juce::Graphics&)>& paintUnderneath)
    {
        const auto p = unit (d.activity);
        const auto underneath = paintUnderneath != nullptr;
        // An exact match of size and every input keeps both frames. Scale and activity are
        // compared as exact floats.
        if (cache.silentFrame.getWidth() == size.x && cache.silentFrame.getHeight() == size.y && cache.bounds == d.bounds &&
            cache.scale == scale && cache.colour == d.colour && cache.activity == p && cache.underneath == underneath)
            return;
        cache.bounds = d.bounds;
        cache.scale = scale;
        cache.colour = d.colour;
        cache.activity = p;
        cache.underneath = underneath;
        // The same painting at level 0 and level 1. draw later mixes the two linearly by the
        // current level.
        for (auto [frame, q] : {std::pair (&cache.silentFrame, 0.0f), std::pair (&cache.loudFrame, 1.0f)})
        {
            *frame = juce::Image (juce::Image::ARGB, size.x, size.y, true, juce::SoftwareImageType());
            juce::Graphics g (*frame);
            g.addTransform (juce::AffineTransform::translation (-region.getPosition().toFloat()).scaled (scale));
            // What lies under the display is painted first, clipped to the display's region, so
            // the frames already include it.
            if (underneath)
            {
                const juce::Graphics::ScopedSaveState saved (g);
                g.reduceClipRegion (region);
                paintUnderneath (g);
            }
            // The level fill and caption are left out, because draw paints them into the composite
            // at the exact level.
            paintFrameBackdrop (g, d.bounds, d.colour, p, q);
            paintFrameLines (g, d.bounds, d.colour, p, q);
        }
        // Over an opaque underneath the display is kept and composed without alpha, and drawing
        // it copies pixels instead of blending them.
        if (coversEveryPixel (cache.silentFrame) && coversEveryPixel (cache.loudFrame))
        {
            cache.silentFrame = cache.silentFrame.convertedToFormat (juce::Image::RGB);
            cache.loudFrame = cache.loudFrame.convertedToFormat (juce::Image::RGB);
        }
    }

    static bool coversEveryPixel (const juce::Image& image)
    {
        // Reads the image as ARGB, which both frames still are when this runs. The first pixel
        // that is not fully opaque ends the scan.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha() != 255)
                    return false;
        return true;
    }

    static juce::Rectangle<float> draw (juce::Graphics& g, const PremiumDisplayContent& d, PremiumDisplayCache& cache,
                                        const std::function<void (juce::Graphics&)>& paintUnderneath)
    {
        if (d.bounds.getWidth() <= 0.0f || d.bounds.getHeight() <= 0.0f)
            return {};
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        // Also rejects a NaN scale.
        if (!(scale > 0.0f))
            return {};
        const auto region = premiumDisplayRegion (d.bounds);
        const juce::Point<int> size (
            juce::jmax (1, static_cast<int> (std::ceil (static_cast<float> (region.getWidth()) * scale))),
            juce::jmax (1, static_cast<int> (std::ceil (static_cast<float> (region.getHeight()) * scale))));
        keepFrames (d, cache, region, scale, size, paintUnderneath);

        const auto q = unit (d.level);
        const auto format = cache.silentFrame.getFormat();
        // Created uncleared, because mixPixels writes every byte of every line it covers.
        if (cache.composite.getWidth() != size.x || cache.composite.getHeight() != size.y ||
            cache.composite.getFormat() != format)
            cache.composite = juce::Image (format, size.x, size.y, false, juce::SoftwareImageType());
        {
            const juce::Image::BitmapData silent (cache.silentFrame, juce::Image::BitmapData::readOnly);
            const juce::Image::BitmapData loud (cache.loudFrame, juce::Image::BitmapData::readOnly);
            juce::Image::BitmapData out (cache.composite, juce::Image::BitmapData::writeOnly);
            // For example, level 0.5 gives a weight of 128, an even mix of the two frames.
            mixPixels (silent, loud, out, static_cast<juce::uint32> (juce::roundToInt (q * 256.0f)));
        }
        {
            // Opened only after the BitmapData block has closed, as JUCE requires for an image
            // under a Graphics.
            juce::Graphics composite (cache.composite);
            composite.addTransform (juce::AffineTransform::translation (-region.getPosition().toFloat()).scaled (scale));
            paintFrameLevel (composite, d.bounds, d.colour, q, d.caption);
        }

        const auto plot = premiumDisplayPlotArea (d.bounds);
        const auto area = plot.toNearestInt();
        // The plot's rectangle in composite pixels, clipped to the composite's bounds so the
        // sub-bitmap below stays inside the image. For example, at scale 2 with region x 9 and
        // plot x 21, it starts at pixel 24.
        const auto device = juce::Rectangle<int> (juce::roundToInt (static_cast<float> (area.getX() - region.getX()) * scale),
                                                  juce::roundToInt (static_cast<float> (area.getY() - region.getY()) * scale),
                                                  static_cast<int> (std::ceil (static_cast<float> (area.getWidth()) * scale)),
                                                  static_cast<int> (std::ceil (static_cast<float> (area.getHeight()) * scale)))
                                .getIntersection (cache.composite.getBounds());
        if (!area.isEmpty() && !device.isEmpty())
        {
            const auto glowScale = scale / static_cast<float> (glowReduction (scale));
            auto glow = clearedCanvas (cache.glowCanvas, area, glowScale);
            // A view onto the plot's part of the composite. Cores rasterised here land straight in
            // the composed frame, and the rasteriser clips to this view's width and height.
            juce::Image::BitmapData core (cache.composite, device.getX(), device.getY(), device.getWidth(), device.getHeight(),
                                          juce::Image::BitmapData::readWrite);
            // The glows' canvas is blended under the cores, which go straight into the composed frame.
            SmokeStrands strands;
            buildStrands (strands, plot, d.layers, d.phase, d.level, d.style);
            const auto origin = area.getPosition().toFloat();
            // The glows are blended into the composite before the cores are rasterised, so the
            // cores end up on top.
            rasteriseStrands (glow, strands, origin, glowScale, true);
            // The scaled-up glow may differ from the view by a few pixels. blendScaledUpInto walks
            // the destination and clamps its taps to the glow canvas's edges.
            blendScaledUp (glow, core, glowReduction (scale));
            rasteriseStrands (core, strands, origin, scale, false);
        }

        const juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (1.0f);
        // One image copy puts the frame, level bar, caption and smoke on screen. For an RGB
        // composite this copies pixels rather than blending them.
        g.drawImageTransformed (cache.composite,
                                juce::AffineTransform::scale (1.0f / scale).translated (region.getPosition().toFloat()));
        return plot;
    }
};

juce::Rectangle<float> drawPremiumDisplay (juce::Graphics& g, const PremiumDisplayContent& content, PremiumDisplayCache& cache,
                                           const std::function<void (juce::Graphics&)>& paintUnderneath)
{
    return PremiumDisplayComposer::draw (g, content, cache, paintUnderneath);
}
} // namespace solvane
