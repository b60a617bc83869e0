/*
 * Turns each mapping module's clamped parameter values into the drawing data of its smoke display,
 * and holds the three pages' tables and geometry. Each table holds 24 knob rows of caption,
 * parameter id and colour, four module rows, and the page's layers and activity functions. Those
 * functions pick one of four builders by module index. A builder unpacks the six values in
 * table-row order and returns six layers, each made of six numbers and a colour, where every
 * number is either a constant or a base plus a value-scaled term. Free functions split integer
 * page bounds into the grid, the knob strips and the display rectangles, and the phase functions
 * advance the displays' animation once per timer tick.
 */
#include "pages/MappingPageLayers.h"

#include <cmath>
#include <numeric>

namespace solvane
{
namespace
{
using Style = PageKnob::ValueStyle;

// A short helper that keeps the long colour lists below readable.
juce::Colour rgb (juce::uint8 r, juce::uint8 g, juce::uint8 b)
{
    return juce::Colour (r, g, b);
}

const juce::Colour black = rgb (0, 0, 0);

// The plain average of the six values, so every value carries a weight of one sixth. For example,
// the values 0, 0, 0, 0, 0 and 0.6 give 0.1.
float mean (const ModuleValues& v)
{
    return std::accumulate (v.begin(), v.end(), 0.0f) / static_cast<float> (v.size());
}

// Unpacks the six values in the order of the table's Bow rows (pressure, speed, contact, rosin,
// friction, noise), so reordering those rows silently changes which value drives which layer.
PremiumSmokeLayers gestureBowMechanics (const ModuleValues& v)
{
    // Pressure drives both the first and the fifth number of layer 1. Pressure 0.5 gives 0.59 and
    // 0.6, and contact 1 lowers its third number from 0.66 to 0.36.
    const auto [pressure, speed, contact, rosin, friction, noise] = v;
    return {{
        {0.18f + 0.82f * pressure, 0.46f, 0.66f - 0.3f * contact, 0.58f + 0.22f * speed, 0.36f + 0.48f * pressure,
         0.2f + 0.72f * friction, rgb (218, 224, 238)},
        {0.12f + 0.7f * speed, 0.22f + 0.48f * speed, 0.43f, 0.32f + 0.5f * speed, 0.42f, 0.24f + 0.66f * speed,
         rgb (126, 158, 212)},
        {rosin, 0.63f, 0.5f - 0.15f * contact, 0.52f, 0.46f, 0.35f + 0.55f * noise, rgb (232, 224, 204)},
        {friction, 0.48f, 0.64f, 0.7f, 0.48f, 0.52f + 0.48f * friction, rgb (164, 82, 104)},
        {noise, 0.54f, 0.34f, 0.92f, 0.7f, 0.92f, rgb (170, 178, 198)},
        {0.2f + 0.42f * pressure, 0.5f, 0.78f - 0.56f * contact, 0.92f, 0.24f + 0.18f * rosin, 0.18f + 0.4f * friction,
         rgb (188, 198, 222)},
    }};
}

// Attack works in opposite directions. Raising attack from 0 to 1 lifts layer 1's first number
// from 0.2 to 1 and lowers its second number from 0.23 to 0.1.
PremiumSmokeLayers gestureArticulation (const ModuleValues& v)
{
    // Rate drives layer 4 directly, as its sixth number. Layer 6's first number uses rate * depth,
    // so it stays at 0.1 unless both are above zero; for example, 0.5 and 0.5 give 0.2625.
    const auto [attack, bloom, swell, rate, depth, pulse] = v;
    return {{
        {0.2f + 0.8f * attack, 0.1f + 0.13f * (1.0f - attack), 0.55f, 0.18f + 0.16f * (1.0f - attack), 0.34f + 0.32f * attack,
         0.22f + 0.52f * attack, rgb (236, 218, 226)},
        {0.16f + 0.84f * bloom, 0.34f + 0.1f * bloom, 0.49f, 0.3f + 0.42f * bloom, 0.34f + 0.48f * bloom, 0.16f + 0.36f * bloom,
         rgb (164, 82, 104)},
        {swell, 0.58f, 0.7f - 0.36f * swell, 0.68f, 0.4f + 0.34f * swell, 0.18f + 0.28f * swell, rgb (188, 198, 222)},
        {depth, 0.73f, 0.44f, 0.62f, 0.36f + 0.32f * depth, rate, rgb (146, 166, 210)},
        {0.1f + 0.62f * pulse, 0.86f - 0.18f * pulse, 0.56f, 0.22f + 0.38f * pulse, 0.5f, 0.28f + 0.52f * rate,
         rgb (128, 48, 76)},
        {0.1f + 0.65f * rate * depth, 0.54f, 0.48f, 0.96f, 0.62f, 0.42f + 0.5f * rate, rgb (214, 220, 238)},
    }};
}

// Scrape, grain, body send and damping set their layers' first numbers raw, so a value of 0 leaves
// that first number at 0.
PremiumSmokeLayers gestureTexture (const ModuleValues& v)
{
    // The last layer keeps fixed numbers and only its first number follows damping. It is drawn in
    // black, unlike the other five layers.
    const auto [scrape, harmonics, edge, grain, bodySend, damping] = v;
    return {{
        {scrape, 0.34f, 0.5f, 0.74f, 0.54f, 0.68f + 0.32f * scrape, rgb (164, 82, 104)},
        {0.12f + 0.88f * harmonics, 0.55f, 0.35f, 0.66f, 0.3f + 0.45f * harmonics, 0.2f + 0.32f * edge, rgb (224, 228, 240)},
        {0.1f + 0.66f * edge, 0.73f, 0.43f, 0.34f + 0.24f * edge, 0.42f, 0.34f + 0.54f * edge, rgb (194, 206, 232)},
        {grain, 0.48f, 0.54f, 0.96f, 0.78f, 0.94f, rgb (150, 164, 198)},
        {bodySend, 0.52f, 0.72f, 0.88f, 0.48f, 0.18f, rgb (174, 136, 126)},
        {damping, 0.52f, 0.56f, 1.06f, 0.92f, 0.12f, black},
    }};
}

// Humanize shows up twice: as layer 2's first number and in layer 1's sixth number, which runs
// from 0.3 to 0.95.
PremiumSmokeLayers gesturePerformance (const ModuleValues& v)
{
    // Motion likewise drives layer 5 directly and adds up to 0.4 to layer 4's sixth number.
    const auto [retrigger, humanize, weight, width, motion, velocity] = v;
    return {{
        {retrigger, 0.22f, 0.52f, 0.28f + 0.44f * retrigger, 0.46f, 0.3f + 0.65f * humanize, rgb (220, 226, 240)},
        {humanize, 0.46f, 0.48f, 0.72f, 0.68f, 0.96f, rgb (164, 82, 104)},
        {0.18f + 0.82f * weight, 0.5f, 0.78f - 0.22f * weight, 0.78f, 0.34f + 0.46f * weight, 0.18f, rgb (132, 116, 142)},
        {0.16f + 0.84f * width, 0.5f, 0.46f, 0.34f + 0.78f * width, 0.5f, 0.24f + 0.4f * motion, rgb (146, 174, 222)},
        {motion, 0.63f, 0.42f, 0.7f, 0.58f, 0.36f + 0.64f * motion, rgb (180, 194, 226)},
        {0.12f + 0.88f * velocity, 0.74f, 0.3f + 0.34f * (1.0f - velocity), 0.42f, 0.34f + 0.4f * velocity, 0.24f,
         rgb (238, 236, 244)},
    }};
}

// Every layer except layer 3 builds its first number from a single parameter. Tilt instead uses
// its distance from the middle.
PremiumSmokeLayers shapeHarmonics (const ModuleValues& v)
{
    // The tilt layer's strength is 2 * |tilt - 0.5|: tilt 0.5 gives 0, tilt 0.2 gives 0.6 (dark
    // variant), and tilt 1 gives 1 (light variant).
    const auto [fundamental, even, odd, tilt, inharmonic, focus] = v;
    // The tilt layer sits high and light for a bright tilt, low and dark for a dark one.
    const auto brightTilt = tilt >= 0.5f;
    return {{
        {0.18f + 0.82f * fundamental, 0.36f, 0.74f, 0.76f, 0.38f + 0.38f * fundamental, 0.14f, rgb (218, 224, 238)},
        {even, 0.54f, 0.47f, 0.72f, 0.48f, 0.2f + 0.42f * inharmonic, rgb (148, 176, 222)},
        {odd, 0.64f, 0.34f, 0.68f, 0.44f, 0.28f + 0.48f * inharmonic, rgb (164, 82, 104)},
        {2.0f * std::abs (tilt - 0.5f), 0.48f, brightTilt ? 0.26f : 0.72f, 0.94f, 0.46f, 0.16f,
         brightTilt ? rgb (226, 232, 244) : rgb (120, 78, 92)},
        {inharmonic, 0.52f, 0.5f, 1.06f, 0.88f, 0.96f, rgb (180, 160, 212)},
        {0.18f + 0.72f * focus, 0.12f + 0.76f * focus, 0.47f, 0.18f + 0.28f * (1.0f - focus), 0.82f, 0.12f + 0.34f * inharmonic,
         rgb (238, 236, 244)},
    }};
}

// Body weight adds to both layer 1's fifth number (0.48 to 0.82) and its own layer 4. Cavity's
// layer is drawn in black.
PremiumSmokeLayers shapeBody (const ModuleValues& v)
{
    // Density is the only value that drives four numbers of one layer: its first, fourth, fifth
    // and sixth.
    const auto [low, mid, high, weight, cavity, density] = v;
    return {{
        {low, 0.44f, 0.76f, 0.88f, 0.48f + 0.34f * weight, 0.18f, rgb (112, 56, 72)},
        {mid, 0.53f, 0.51f, 0.78f, 0.54f, 0.2f, rgb (160, 178, 218)},
        {high, 0.6f, 0.27f, 0.72f, 0.42f, 0.24f, rgb (224, 228, 240)},
        {0.16f + 0.84f * weight, 0.48f, 0.68f, 0.96f, 0.42f + 0.48f * weight, 0.12f, rgb (130, 112, 138)},
        {cavity, 0.51f, 0.52f, 0.26f + 0.48f * cavity, 0.34f + 0.44f * cavity, 0.08f, black},
        {density, 0.52f, 0.5f, 0.42f + 0.5f * density, 0.46f + 0.42f * density, 0.1f + 0.9f * density, rgb (194, 202, 224)},
    }};
}

// Edge reaches five of the six layers. It adds to the sixth number of glass, metal and crystal,
// and drives layer 6 itself.
PremiumSmokeLayers shapeMaterial (const ModuleValues& v)
{
    // Grain drives layer 5 and also adds up to 0.44 to wood's sixth number.
    const auto [wood, glass, metal, crystal, grain, edge] = v;
    return {{
        {wood, 0.28f, 0.64f, 0.66f, 0.56f, 0.28f + 0.44f * grain, rgb (176, 118, 90)},
        {glass, 0.44f, 0.36f, 0.62f, 0.48f, 0.18f + 0.28f * edge, rgb (174, 220, 230)},
        {metal, 0.65f, 0.58f, 0.68f, 0.52f, 0.36f + 0.44f * edge, rgb (166, 174, 194)},
        {crystal, 0.78f, 0.28f, 0.52f, 0.44f, 0.22f + 0.35f * edge, rgb (238, 240, 248)},
        {grain, 0.52f, 0.52f, 1.06f, 0.9f, 0.98f, rgb (146, 80, 104)},
        {0.12f + 0.72f * edge, 0.54f, 0.42f, 0.38f + 0.3f * edge, 0.68f, 0.48f + 0.48f * edge, rgb (226, 230, 242)},
    }};
}

// The damping layer is drawn in black with fixed numbers, so only its first number follows the
// damping value.
PremiumSmokeLayers shapeSurface (const ModuleValues& v)
{
    // Breath feeds both its own layer and air's sixth number, which runs from 0.24 to 0.69.
    const auto [air, shimmer, breath, frost, damping, drive] = v;
    return {{
        {0.12f + 0.88f * air, 0.5f, 0.38f, 1.08f, 0.84f, 0.24f + 0.45f * breath, rgb (148, 178, 224)},
        {shimmer, 0.68f, 0.22f, 0.64f, 0.46f, 0.34f + 0.42f * shimmer, rgb (240, 240, 248)},
        {breath, 0.34f, 0.56f, 0.86f, 0.66f, 0.58f + 0.4f * breath, rgb (176, 198, 226)},
        {frost, 0.76f, 0.36f, 0.58f, 0.54f, 0.44f, rgb (210, 232, 242)},
        {damping, 0.5f, 0.58f, 1.1f, 0.96f, 0.1f, black},
        {drive, 0.48f, 0.7f, 0.84f, 0.52f, 0.4f + 0.44f * drive, rgb (158, 60, 86)},
    }};
}

// Spread widens the three register layers. For example, spread 1 lifts mid's fourth number from
// 0.5 to 0.96.
PremiumSmokeLayers ensembleSection (const ModuleValues& v)
{
    // Octave is the one value here that can be negative, since its table row allows -1. That is
    // why its layer takes |octave| for its first number and 0.5 - 0.3 * octave for its third,
    // which ranges from 0.2 to 0.8.
    const auto [size, low, mid, high, spread, octave] = v;
    return {{
        {0.16f + 0.84f * size, 0.5f, 0.5f, 0.44f + 0.56f * size, 0.54f + 0.34f * size, 0.18f, rgb (224, 228, 240)},
        {low, 0.44f, 0.76f, 0.54f + 0.42f * spread, 0.38f + 0.28f * low, 0.16f + 0.34f * spread, rgb (128, 72, 92)},
        {mid, 0.52f, 0.5f, 0.5f + 0.46f * spread, 0.4f + 0.28f * mid, 0.2f + 0.32f * spread, rgb (164, 184, 224)},
        {high, 0.6f, 0.25f, 0.46f + 0.44f * spread, 0.34f + 0.26f * high, 0.24f + 0.34f * spread, rgb (226, 230, 242)},
        {spread, 0.5f, 0.48f, 0.44f + 0.68f * spread, 0.88f, 0.3f + 0.54f * spread, rgb (146, 170, 216)},
        // Octaves up sit high and light, octaves down low and dark.
        {std::abs (octave), 0.52f, 0.5f - 0.3f * octave, 0.88f, 0.38f, 0.26f,
         octave >= 0.0f ? rgb (232, 232, 242) : rgb (116, 60, 82)},
    }};
}

// Each player value drives its own layer's first number and part of that layer's sixth number. For
// example, timing 1 gives a sixth number of 1.
PremiumSmokeLayers ensemblePlayers (const ModuleValues& v)
{
    // Bow also adds up to 0.3 to its layer's fifth number, and phase adds up to 0.56 to its
    // layer's fourth number.
    const auto [timing, bow, tone, phase, resonance, detune] = v;
    return {{
        {timing, 0.32f, 0.54f, 0.72f, 0.58f, 0.62f + 0.38f * timing, rgb (158, 76, 102)},
        {bow, 0.44f, 0.66f, 0.74f, 0.48f + 0.3f * bow, 0.38f + 0.46f * bow, rgb (194, 164, 142)},
        {tone, 0.54f, 0.38f, 0.72f, 0.52f, 0.3f + 0.4f * tone, rgb (166, 192, 226)},
        {phase, 0.5f, 0.5f, 0.48f + 0.56f * phase, 0.76f, 0.48f + 0.48f * phase, rgb (184, 160, 214)},
        {resonance, 0.68f, 0.34f, 0.58f, 0.42f + 0.4f * resonance, 0.4f + 0.42f * resonance, rgb (228, 230, 242)},
        {detune, 0.5f, 0.54f, 0.52f + 0.58f * detune, 0.56f, 0.44f + 0.48f * detune, rgb (126, 152, 208)},
    }};
}

// Seat randomness adds to the sixth number of four layers and also drives the last layer at full
// strength.
PremiumSmokeLayers ensembleSeating (const ModuleValues& v)
{
    // Near / far moves only layer 5's third number, from 0.78 at 0 to 0.28 at 1.
    const auto [width, spread, centre, nearFar, depth, seatRandom] = v;
    // Layers 1 and 2 mirror each other about the middle and close in as the spread grows.
    return {{
        {0.16f + 0.84f * width, 0.5f, 0.52f, 0.34f + 0.78f * width, 0.54f, 0.18f + 0.36f * seatRandom, rgb (178, 190, 218)},
        {0.12f + 0.72f * spread, 0.22f + 0.13f * spread, 0.52f, 0.3f + 0.32f * spread, 0.52f, 0.32f + 0.48f * seatRandom,
         rgb (134, 160, 214)},
        {0.12f + 0.72f * spread, 0.78f - 0.13f * spread, 0.52f, 0.3f + 0.32f * spread, 0.52f, 0.32f + 0.48f * seatRandom,
         rgb (196, 204, 230)},
        {centre, 0.5f, 0.55f, 0.24f + 0.34f * centre, 0.56f + 0.24f * centre, 0.14f, rgb (234, 232, 240)},
        {0.16f + 0.84f * depth, 0.5f, 0.78f - 0.5f * nearFar, 0.74f, 0.32f + 0.52f * depth, 0.22f + 0.36f * seatRandom,
         rgb (130, 112, 166)},
        {seatRandom, 0.5f, 0.48f, 1.08f, 0.92f, 1.0f, rgb (154, 90, 116)},
    }};
}

// Cohesion works against its own layer's sixth number: that number runs from 0.8 at cohesion 0
// down to 0.14 at cohesion 1.
PremiumSmokeLayers ensembleCohesion (const ModuleValues& v)
{
    // Motion adds to the sixth number of the first three layers and also drives layer 5.
    const auto [cohesion, foundation, resonance, air, motion, weight] = v;
    return {{
        {foundation, 0.45f, 0.74f, 0.94f, 0.42f + 0.3f * weight, 0.18f + 0.36f * motion, rgb (120, 82, 110)},
        {resonance, 0.52f, 0.5f, 0.86f, 0.48f, 0.22f + 0.42f * motion, rgb (158, 180, 222)},
        {air, 0.6f, 0.28f, 0.78f, 0.4f, 0.28f + 0.5f * motion, rgb (226, 230, 242)},
        {0.16f + 0.84f * cohesion, 0.5f, 0.5f, 0.42f + 0.64f * cohesion, 0.48f + 0.42f * cohesion,
         0.14f + 0.66f * (1.0f - cohesion), rgb (188, 198, 222)},
        {motion, 0.55f, 0.45f, 1.04f, 0.86f, 0.48f + 0.52f * motion, rgb (170, 150, 208)},
        {0.16f + 0.84f * weight, 0.5f, 0.78f - 0.18f * weight, 0.92f, 0.34f + 0.48f * weight, 0.16f, rgb (104, 70, 94)},
    }};
}

// Chooses a builder by module index, so each page can reuse one layers function for all four
// modules.
template <size_t N>
PremiumSmokeLayers pick (const std::array<PremiumSmokeLayers (*) (const ModuleValues&), N>& builders, int module,
                         const ModuleValues& values)
{
    // Clamps an out-of-range module index instead of indexing past the array. Module -1 uses
    // builder 0 and module 7 uses builder N - 1.
    return builders[static_cast<size_t> (juce::jlimit (0, static_cast<int> (N) - 1, module))](values);
}

float wrappedPhase (float phase, float step)
{
    // fmod keeps any non-negative sum in the range [0, mappingPhaseWrap), and the wrap carries the
    // remainder over. The steps passed in below are always positive.
    return std::fmod (phase + step, mappingPhaseWrap);
}

juce::Rectangle<float> floatRect (int x, int y, int w, int h)
{
    // Widths or heights below zero become 0, so the display formulas below can subtract margins
    // without ever producing a negative rectangle.
    return juce::Rectangle<int> (x, y, juce::jmax (w, 0), juce::jmax (h, 0)).toFloat();
}
} // namespace

// Clamps each raw value to the range from its knob's lowest value up to 1. Only the ensemble
// Octave row sets a lowest value of -1, so its negative values reach the builders.
ModuleValues clampedModuleValues (const MappingPageTable& table, int module, const ModuleValues& raw)
{
    ModuleValues values{};
    for (size_t k = 0; k < values.size(); ++k)
    {
        const auto& knob = table.knobs[static_cast<size_t> (module * mappingKnobsPerModule) + k];
        // Slot k of module m reads table row m * mappingKnobsPerModule + k, the same indexing that
        // MappingPage::getModuleValues uses.
        values[k] = juce::jlimit (knob.lowest, 1.0f, raw[k]);
    }
    return values;
}

PremiumSmokeLayers gestureLayers (int module, const ModuleValues& values)
{
    // The builders are listed in module order. Index 0 is the top-left module of the grid and
    // index 3 the bottom-right one.
    static constexpr std::array<PremiumSmokeLayers (*) (const ModuleValues&), 4> builders{
        gestureBowMechanics, gestureArticulation, gestureTexture, gesturePerformance};
    return pick (builders, module, values);
}

PremiumSmokeLayers shapeLayers (int module, const ModuleValues& values)
{
    static constexpr std::array<PremiumSmokeLayers (*) (const ModuleValues&), 4> builders{shapeHarmonics, shapeBody,
                                                                                          shapeMaterial, shapeSurface};
    return pick (builders, module, values);
}

PremiumSmokeLayers ensembleLayers (int module, const ModuleValues& values)
{
    static constexpr std::array<PremiumSmokeLayers (*) (const ModuleValues&), 4> builders{ensembleSection, ensemblePlayers,
                                                                                          ensembleSeating, ensembleCohesion};
    return pick (builders, module, values);
}

// Every gesture module counts all six of its values equally.
float gestureActivity (int, const ModuleValues& values)
{
    return mean (values);
}

float shapeActivity (int module, const ModuleValues& values)
{
    // Module 0's activity is the mean of the other five values. For example, values of 0.5 with
    // tilt 1 still give 0.5.
    if (module == 0)
    {
        // The spectral tilt is a balance, not an amount: it does not count.
        const auto [fundamental, even, odd, tilt, inharmonic, focus] = values;
        juce::ignoreUnused (tilt);
        return (fundamental + even + odd + inharmonic + focus) / 5.0f;
    }
    // In module 3, damping counts inverted, so damping 1 adds nothing and damping 0 adds as much
    // as a full value.
    if (module == 3)
    {
        auto surface = values;
        surface[4] = 1.0f - surface[4]; // damping quietens the surface
        return mean (surface);
    }
    return mean (values);
}

float ensembleActivity (int module, const ModuleValues& values)
{
    // In module 0, an octave of -1 counts as 1, so the activity moves the same way whichever
    // direction the octave goes.
    if (module == 0)
    {
        auto section = values;
        section[5] = std::abs (section[5]); // octaves down count as much as octaves up
        return mean (section);
    }
    return mean (values);
}

// The per-tick step runs from 0.022 in silence to 0.074 at an output level of 1.
float gesturePhaseAfterTick (float phase, float level)
{
    return wrappedPhase (phase, 0.022f + 0.052f * level);
}

// Unlike the other two pages, this phase drops back to 0 once it passes shapePhaseResetAbove,
// losing any remainder. The step runs from 0.024 up to 0.103 when level, shimmer and frost are all
// 1.
float shapePhaseAfterTick (float phase, float level, float shimmer, float frost)
{
    const auto next = phase + 0.024f + 0.045f * level + 0.02f * shimmer + 0.014f * frost;
    return next > shapePhaseResetAbove ? 0.0f : next;
}

// The per-tick step runs from 0.02 to 0.066, slightly slower than the gesture page at the same
// level.
float ensemblePhaseAfterTick (float phase, float level)
{
    return wrappedPhase (phase, 0.02f + 0.046f * level);
}

// Returns the modules in the order top-left, top-right, bottom-left, bottom-right, inside an
// 18-unit margin with a 12-unit gap between them.
std::array<juce::Rectangle<int>, mappingModuleCount> mappingModuleGrid (juce::Rectangle<int> page)
{
    const auto inner = page.reduced (18);
    const auto gap = 12;
    // Integer division gives any odd unit to the right column and the bottom row. For example, an
    // inner width of 765 gives columns of 376 and 377.
    const auto leftWidth = (inner.getWidth() - gap) / 2;
    const auto topHeight = (inner.getHeight() - gap) / 2;
    const auto rightX = inner.getX() + leftWidth + gap;
    const auto bottomY = inner.getY() + topHeight + gap;
    // For example, an 800 x 600 page gives an inner area of 764 x 564 at (18, 18), modules of 376
    // x 276, and a right column at x = 406 and a bottom row at y = 306.
    const auto rightWidth = inner.getRight() - rightX;
    const auto bottomHeight = inner.getBottom() - bottomY;
    return {{{inner.getX(), inner.getY(), leftWidth, topHeight},
             {rightX, inner.getY(), rightWidth, topHeight},
             {inner.getX(), bottomY, leftWidth, bottomHeight},
             {rightX, bottomY, rightWidth, bottomHeight}}};
}

juce::Rectangle<int> mappingKnobBounds (juce::Rectangle<int> module, int knob, int stripTop)
{
    // The strip sits inside a 10-unit margin, starts stripTop units below that, and takes the rest
    // of the module's height.
    auto strip = module.reduced (10);
    strip.removeFromTop (stripTop);
    // The 29 reserved units are five gaps of 5 between the six knobs plus 4 units of edge inset.
    // For example, a strip 356 wide gives knobs 54 wide.
    const auto knobWidth = juce::jmax ((strip.getWidth() - 29) / 6, 0);
    // Knob k starts 2 units in, plus k times 59 for those 54-unit knobs, so knob 5 ends at 351 and
    // leaves truncation slack at the right edge.
    return {strip.getX() + 2 + knob * (knobWidth + 5), strip.getY(), knobWidth, strip.getHeight()};
}

juce::Rectangle<float> gestureDisplayRectangle (juce::Rectangle<int> module)
{
    // a is the usable height inside 24 units of margin. The display starts up to 28 units below
    // that and is at most 96 units tall.
    const auto a = juce::jmax (module.getHeight() - 24, 0);
    const auto top = juce::jmin (a, 28);
    const auto height = juce::jmin (a - top, 96);
    // For example, a 376 x 276 module gives a display at (x + 14, y + 42), 348 x 92. A module only
    // 40 tall gives a = 16 and a height of 0, which floatRect keeps at 0.
    return floatRect (module.getX() + 14, module.getY() + 14 + top, juce::jmax (module.getWidth() - 24, 0) - 4, height - 4);
}

juce::Rectangle<float> shapeDisplayRectangle (juce::Rectangle<int> module)
{
    const auto a = juce::jmax (module.getHeight() - 24, 0);
    const auto top = juce::jmin (a, 35);
    const auto rest = a - top;
    // jmax(rest, 6) keeps the height from going negative. For example, a 376 x 276 module gives (x
    // + 16, y + 50), 344 x 84, capped at 90 - 6.
    return floatRect (module.getX() + 16, module.getY() + 15 + top, juce::jmax (module.getWidth() - 24, 8) - 8,
                      juce::jmin (juce::jmax (rest, 6), 90) - 6);
}

juce::Rectangle<float> ensembleDisplayRectangle (juce::Rectangle<int> module)
{
    // Only the top offset depends on the module's height, capped at 29 units. The height is always
    // 92 units, so a 276-tall module gives (x + 16, y + 40), 344 x 92.
    return floatRect (module.getX() + 16, module.getY() + 11 + juce::jmin (juce::jmax (module.getHeight() - 18, 0), 29),
                      juce::jmax (module.getWidth() - 24, 8) - 8, 92);
}

const MappingPageTable& gesturePageTable()
{
    // A function-local static built on first use and returned by reference, so MappingPage can
    // keep a const reference to it for as long as the page lives. The knob rows run in module
    // order, six per module, matching the unpacking order of the gesture builders.
    static const MappingPageTable table{
        {{
            {"Bow Pressure", "gestureBowPressure", rgb (224, 228, 240)},
            {"Bow Speed", "gestureBowSpeed", rgb (178, 190, 218)},
            {"Contact Pos", "gestureContactPosition", rgb (188, 198, 222)},
            {"Rosin", "gestureRosin", rgb (216, 222, 236)},
            {"Friction", "gestureFriction", rgb (164, 180, 214)},
            {"Bow Noise", "gestureBowNoise", rgb (144, 68, 92)},
            {"Attack Trans", "gestureAttackTransient", rgb (164, 82, 104)},
            {"Bloom Time", "gestureBloomTime", rgb (188, 198, 222)},
            {"Swell Depth", "gestureSwellDepth", rgb (178, 190, 218)},
            {"Tremolo Rate", "gestureTremoloRate", rgb (216, 222, 236)},
            {"Tremolo Depth", "gestureTremoloDepth", rgb (156, 176, 210)},
            {"Pulse Shape", "gesturePulseShape", rgb (132, 58, 82)},
            {"Scrape", "gestureScrape", rgb (224, 228, 240)},
            {"Harmonic Exc", "gestureHarmonicExcitation", rgb (178, 190, 218)},
            {"Edge", "gestureEdge", rgb (188, 198, 222)},
            {"Grain", "gestureGrain", rgb (164, 180, 214)},
            {"Body Send", "gestureBodySend", rgb (216, 222, 236)},
            {"Damping", "gestureDamping", rgb (144, 68, 92)},
            {"Retrigger", "gestureRetrigger", rgb (224, 228, 240)},
            {"Humanize", "gestureHumanize", rgb (178, 190, 218)},
            {"Weight", "gestureWeight", rgb (188, 198, 222)},
            {"Width", "gestureWidth", rgb (164, 180, 214)},
            {"Motion", "gestureMotion", rgb (216, 222, 236)},
            {"Velocity", "gestureVelocity", rgb (132, 58, 82)},
        }},
        {{
            {"BOW MECHANICS", "pressure, speed, contact and friction", rgb (218, 224, 238), "BOW EXCITATION CLOUD", 0},
            {"ARTICULATION SHAPE", "attack, bloom, swell and pulse behaviour", rgb (164, 82, 104), "ARTICULATION BLOOM", 1},
            {"TEXTURE & RESONANCE", "scrape, harmonics, grain and body transfer", rgb (178, 190, 218), "RESONANT MATERIAL HAZE",
             2},
            {"PERFORMANCE RESPONSE", "retrigger, humanize, weight and movement", rgb (204, 212, 232),
             "PERFORMANCE RESPONSE CLOUD", 3},
        }},
        gestureLayers,
        gestureActivity};
    return table;
}

const MappingPageTable& shapePageTable()
{
    // The Spectral Tilt row takes the bipolar style, which matches its use in the builder and in
    // shapeActivity as a balance centred on 0.5.
    static const MappingPageTable table{
        {{
            {"Fundamental", "shapeFundamental", rgb (224, 228, 240)},
            {"Even Harm", "shapeEvenHarmonics", rgb (188, 198, 222)},
            {"Odd Harm", "shapeOddHarmonics", rgb (178, 190, 218)},
            {"Spectral Tilt", "shapeSpectralTilt", rgb (156, 176, 210), Style::BipolarPercent},
            {"Inharmonic", "shapeInharmonicity", rgb (164, 82, 104)},
            {"Harm Focus", "shapeHarmonicFocus", rgb (132, 58, 82)},
            {"Low Body", "shapeLowBody", rgb (224, 228, 240)},
            {"Mid Body", "shapeMidBody", rgb (188, 198, 222)},
            {"High Body", "shapeHighBody", rgb (178, 190, 218)},
            {"Body Weight", "shapeBodyWeight", rgb (156, 176, 210)},
            {"Cavity", "shapeCavity", rgb (164, 82, 104)},
            {"Density", "shapeBodyDensity", rgb (132, 58, 82)},
            {"Wood", "shapeWood", rgb (198, 154, 126)},
            {"Glass", "shapeGlass", rgb (196, 224, 232)},
            {"Metal", "shapeMetal", rgb (210, 214, 226)},
            {"Crystal", "shapeCrystal", rgb (224, 228, 240)},
            {"Grain", "shapeGrain", rgb (164, 180, 214)},
            {"Edge", "shapeEdge", rgb (144, 68, 92)},
            {"Air Layer", "shapeAirLayer", rgb (224, 228, 240)},
            {"Shimmer", "shapeShimmer", rgb (196, 214, 236)},
            {"Breath", "shapeBreath", rgb (178, 190, 218)},
            {"Frost", "shapeFrost", rgb (156, 176, 210)},
            {"Damping", "shapeDamping", rgb (164, 82, 104)},
            {"Drive", "shapeDrive", rgb (132, 58, 82)},
        }},
        {{
            {"HARMONIC ARCHITECTURE", "fundamental, overtone balance and spectral alignment", rgb (216, 222, 236),
             "HARMONIC ENERGY MIST", 4},
            {"BODY SPECTRUM", "register weight, cavity and ensemble mass", rgb (188, 198, 222), "BODY RESONANCE CLOUD", 5},
            {"MATERIAL CHARACTER", "wood, glass, metal and crystalline surfaces", rgb (164, 82, 104), "MATERIAL FUSION HAZE", 6},
            {"SURFACE & AIR", "shimmer, breath, frost, damping and saturation", rgb (156, 176, 210), "AIR AND SURFACE BLOOM", 7},
        }},
        shapeLayers,
        shapeActivity};
    return table;
}

const MappingPageTable& ensemblePageTable()
{
    // The Octave row is the only row with a lowest value of -1 and a signed display, and
    // clampedModuleValues relies on that to pass negative octaves through.
    static const MappingPageTable table{
        {{
            {"Section Size", "ensembleSectionSize", rgb (224, 228, 240)},
            {"Low Section", "ensembleLowSection", rgb (178, 190, 218)},
            {"Mid Section", "ensembleMidSection", rgb (188, 198, 222)},
            {"High Section", "ensembleHighSection", rgb (216, 222, 236)},
            {"Register", "ensembleRegisterSpread", rgb (164, 180, 214)},
            {"Octave", "ensembleOctaveDistribution", rgb (144, 68, 92), Style::SignedPercent, -1.0f},
            {"Timing", "ensembleTimingDivergence", rgb (164, 82, 104)},
            {"Bow Var", "ensembleBowVariation", rgb (188, 198, 222)},
            {"Tone Var", "ensembleToneVariation", rgb (178, 190, 218)},
            {"Phase", "ensemblePhaseDivergence", rgb (216, 222, 236)},
            {"Res Var", "ensembleResonanceVariation", rgb (156, 176, 210)},
            {"Detune", "ensembleControlledDetune", rgb (132, 58, 82)},
            {"Section Width", "ensembleSectionWidth", rgb (224, 228, 240)},
            {"Player Spread", "ensemblePlayerSpread", rgb (178, 190, 218)},
            {"Center Weight", "ensembleCenterWeight", rgb (188, 198, 222)},
            {"Near / Far", "ensembleNearFarBalance", rgb (164, 180, 214)},
            {"Stereo Depth", "ensembleStereoDepth", rgb (216, 222, 236)},
            {"Seat Random", "ensembleSeatRandomness", rgb (144, 68, 92)},
            {"Cohesion", "ensembleCohesion", rgb (224, 228, 240)},
            {"Foundation", "ensembleLayer1Mix", rgb (164, 180, 214)},
            {"Resonance", "ensembleLayer2Mix", rgb (188, 198, 222)},
            {"Air Layer", "ensembleLayer3Mix", rgb (216, 222, 236)},
            {"Motion", "ensembleSectionMotion", rgb (178, 190, 218)},
            {"Weight", "ensembleSectionWeight", rgb (132, 58, 82)},
        }},
        {{
            {"SECTION STRUCTURE", "Register balance, section scale and octave distribution", rgb (224, 228, 240),
             "SECTION REGISTER CLOUD", 8},
            {"PLAYER VARIATION", "Timing, bow, tone, phase, resonance and controlled detune", rgb (164, 82, 104),
             "PLAYER VARIATION HAZE", 9},
            {"STEREO SEATING", "Width, player placement, depth and near / far balance", rgb (178, 190, 218),
             "ENSEMBLE SEATING ATMOSPHERE", 10},
            {"COHESION & LAYERS", "Foundation, resonance and air layers with collective motion", rgb (188, 198, 222),
             "COHESION LAYER MIST", 11},
        }},
        ensembleLayers,
        ensembleActivity};
    return table;
}
} // namespace solvane
