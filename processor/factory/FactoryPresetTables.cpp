/*
 * Holds the fixed data behind every factory preset and turns a bank number and position into a
 * PresetContext. A bank gives a category name, a FactoryRole and a list of preset names. The
 * identity tables are selected by a row that identityRowFor picks, so presets in different banks
 * can share one row. makePresetContext gathers the role, the row and that row's two identity
 * floats, and splits the position into a variation part and a quotient part. The other steps of
 * preset building read these values.
 */
#include "FactoryPresetBuilder.h"

namespace solvane::factory
{
// Returns one shared table built the first time it is called. Every later call returns a reference
// to the same object, so callers may keep that reference for the whole run. The bank argument that
// other code passes is used to index this array with no range check, so it must be below
// bankCount.
const std::array<FactoryBank, bankCount>& getFactoryBanks() noexcept
{
    // Each entry gives a display category, the role used for role rules and output tuning, and the
    // names in list order. Each bank listed here holds twenty names. buildFactoryPreset takes a
    // preset's name from its index in its bank, and that name also feeds the preset's seed, so
    // renaming or reordering entries changes both.
    static const std::array<FactoryBank, bankCount> banks{{
        {"Pads", Pad, {"Aurelium Canopy",  "Velvet Orvin",       "Amber Divisi",        "Moonlit Rosin",
                       "Haloed Violas",    "Warm Constellation", "Glasswood Choir",     "Nearfield Bloom",
                       "Silver Legato",    "Obsidian Cushion",   "Cathedral Threads",   "Soft Alloy Ensemble",
                       "Vesper Harmonics", "Ivory Bowfield",     "Copper Nocturne",     "Tidal Stringbed",
                       "Radiant Chamber",  "Frozen Canticle",    "Solvane Grand Orvin", "Infinite Afterglow"}},
        {"Atmospheres",
         Atmosphere,
         {"Breath Beyond Strings", "Crystalline Weather", "Rosin Nebula",     "Cathedral Frost",    "Distant Bow Cloud",
          "Ashen Aurora",          "Glass Horizon",       "Submerged Divisi", "Silver Air Mass",    "Hollow Starlight",
          "Veil Of Harmonics",     "Slow Resin Sky",      "Orvin Eventide",   "Moon Dust Ensemble", "Pale Motion Field",
          "Wind Through Violas",   "Frozen Upper Air",    "Resonant Fog",     "Luminous Undertow",  "Last Light Atmosphere"}},
        {"FX", Fx, {"Friction Scar",      "Bow Shock",          "Glass Rift",           "Col Legno Impact",    "Rosin Uplifter",
                    "Metallic Descent",   "Orvin Reversal",     "Crystal Rupture",      "Scrape Horizon",      "Tension Sweep",
                    "Subharmonic Strike", "Frozen Breakpoint",  "Spectral Bowfall",     "Wooden Signal",       "Inharmonic Gate",
                    "Viola Disturbance",  "Cello Gravity Drop", "Stringfield Collapse", "Xenon Filament Mass", "Void Resonator"}},
        {"Bells & Mallets", BellMallet, {"Crystal Orvin Bell",   "Walnut Mallet",  "Silver Harmonic",       "Glass Pizzicato",
                                         "Frozen Chime",         "Cello Kalimba",  "Porcelain String Bell", "Viola Marimba",
                                         "Rosin Music Box",      "Metal Petal",    "Cathedral Droplet",     "Hollow Dulcimer",
                                         "Moonlit Col Legno",    "Orvin Celesta",  "Amber Vibraphone",      "Prism Mallet",
                                         "Obsidian Thumb Piano", "Radiant Zither", "Frosted Woodbell",      "Last Crystal Note"}},
        {"Leads", Lead, {"Aurelium Thread",     "Veyra Canticle",      "Silver Violin Signal", "Obsidian Viola Solo",
                         "Radiant Portamento",  "Glass Bow Lead",      "Cavern Cello Voice",   "Ponticello Beacon",
                         "Velvet Fifth String", "Rosin Anthem",        "Moonlit Solo",         "Copper Cantabile",
                         "Crystal Edge Lead",   "Hollow Bowline",      "Cathedral Voice",      "Frozen Legato",
                         "Wide Viola Signal",   "Amber Harmonic Lead", "Tidal Cello Thread",   "Infinite Orvin Solo"}},
        {"Motion", Motion, {"Radiant Swarm",        "Midnight Array",      "Rotating Divisi",     "Bow Current",
                            "Circular Rosin",       "Tremolo Orbit",       "Glass Phase Strings", "Asymmetric Ensemble",
                            "Tidal Section Motion", "Velvet Conveyor",     "Harmonic Rotation",   "Orvin Breathing Grid",
                            "Silver Pulse Field",   "Moving Cathedral",    "Metric Bow Cloud",    "Liquid Violas",
                            "Orbital Cellos",       "Prism Section Drift", "Clockwork Harmonics", "Infinite String Motion"}},
        {"Plucks", Pluck, {"Radiant Impulse",      "Ashen Impulse",   "Impulse Engine",      "Moonlit Pizzicato",
                           "Glasswood Pluck",      "Cello Droplet",   "Silver String Pick",  "Viola Kalimba",
                           "Crystal Plectrum",     "Obsidian Pizz",   "Walnut String Tick",  "Frozen Harp Wire",
                           "Orvin Thumbpluck",     "Copper Spiccato", "Velvet String Drop",  "Porcelain Pizzicato",
                           "Hollow Chamber Pluck", "Prism Col Legno", "Distant String Pick", "Midnight Plectrum"}},
        {"Keys",
         Keys,
         {"Stone Impulse",        "Titan Impulse",         "Felt Orvin Keys",   "Walnut String Piano",   "Glass Tine Ensemble",
          "Moonlit Chamber Keys", "Muted Viola EP",        "Cello Felt",        "Silver Bow Piano",      "Rosin Clav",
          "Obsidian Tines",       "Cathedral String Keys", "Copper Felt Notes", "Frozen Harmonic Piano", "Velvet Orvin EP",
          "Porcelain Keyboard",   "Hollow String Organ",   "Amber Mallet Keys", "Afterhours Divisi",     "Ivory Resonance"}},
        {"Basses", Bass, {"Abyssal Drift",     "Void Canticle",       "Abyssal Array",    "Obsidian Foundation",
                          "Cello Sub Current", "Rosin Floor",         "Low Orvin Pulse",  "Bass Section Gravity",
                          "Warm Fault String", "Titan Root",          "Dark Bow Bass",    "Col Legno Sub",
                          "Copper Undertone",  "Hollow Low Ensemble", "Subharmonic Wood", "Frozen Bass String",
                          "Cavern Resonance",  "Molten Orvin",        "Night Foundation", "Last Low Horizon"}},
        {"Textures", Texture, {"Glass Ascension",      "Hollow Overtone",      "Rosin Particles",  "Bow Grain Veil",
                               "Frozen String Dust",   "Metal Filament Choir", "Wood Fiber Field", "Crystal Scrape",
                               "Breath On Orvin",      "Silver Harmonic Rain", "Ponticello Snow",  "Cello Surface",
                               "Viola Frost Thread",   "Granular Divisi",      "Resin Static",     "Porcelain Bow Texture",
                               "Aerial String Fibres", "Obsidian Grain",       "Prismatic Rosin",  "Infinite Orvin Dust"}},
        {"Drones", Drone, {"Obsidian Veil",          "Void Gravity Array",  "Black Orvin Hold",      "Abyssal Bow Engine",
                           "Cathedral Low String",   "Frozen Monolith",     "Submerged Viola Drone", "Iron Rosin Field",
                           "Night Section Pressure", "Hollow Gravity",      "Ancient Cello Current", "Dark Harmonic Lattice",
                           "Buried Divisi",          "Terminal Bow Signal", "Deep Crystal Drone",    "Ashen String Machine",
                           "Nocturne Resonator",     "Underworld Orvin",    "Last Black Canticle",   "Infinite Bass Horizon"}},
        {"Rhythmic", Rhythmic, {"Impact Constellation", "Perigee Impact",     "Col Legno Eighths",    "Triplet Rosin",
                                "Glass Step Strings",   "Tidal Spiccato",     "Amber Bow Clock",      "Viola Pulse Grid",
                                "Cello Ostinato",       "Orvin Sixteenths",   "Wooden Phase Lattice", "Crystal Rhythm Field",
                                "Night Divisi Pulse",   "Rotating Pizzicato", "Metric Harmonics",     "Obsidian String Train",
                                "Velvet Polyrhythm",    "Lunar Bow Steps",    "Circular Marcato",     "Infinite Orvin Clock"}},
        {"Organic", Organic, {"Lunar Resonance",      "Cavern Canticle",   "Bowed Walnut",        "Breathing Cello",
                              "Rosin And Reed",       "Hollow Stringwood", "Viola Bark",          "Copper Bow Petal",
                              "Felt Divisi",          "Living Orvin",      "Driftwood Harmonics", "Clay Resonator",
                              "Silk String Body",     "Muted Wire Garden", "Wooden Breath Choir", "Porcelain Bow",
                              "Aerial Gourd Strings", "Warm Stone Cello",  "Organic Satellite",   "Resonant Timber"}},
        {"Formants", Formant, {"Resonant Ghost",    "Divided Constellation",   "Aether Vowel Strings",   "Glass Formant Orvin",
                               "Lunar Viola Vowel", "Cello Formant Chamber",   "Silver Resonance Choir", "Frozen Bow Vowel",
                               "Cathedral Formant", "Prism Vocal Strings",     "Hollow Overtone Mouth",  "Aurora Resonator",
                               "Breathing Divisi",  "Obsidian Vowel Field",    "Radiant Formants",       "Orvin Spectral Choir",
                               "Violet Bow Vowels", "Distant Resonance Voice", "Astral String Formant",  "Last Light Vowel"}},
    }};
    // The static table outlives every caller, so returning a reference to it is valid.
    return banks;
}

// Each row gives seven small indices, one per column named in the comment below. Each index picks
// one profile or variant in the step that reads its column: applyInstrumentProfile,
// applyArticulationProfile, applySpaceProfile, and the later identity-variation steps.
const std::array<ProfessionalIdentity, identityRowCount>& getProfessionalIdentities() noexcept
{
    // instrument, articulation, space, material, filterVariant, effectsVariant, movementSource
    static constexpr std::array<ProfessionalIdentity, identityRowCount> identities{{
        {0, 0, 1, 0, 0, 0, 0},  {2, 1, 0, 5, 1, 3, 5}, {4, 7, 4, 3, 5, 6, 3},  {1, 4, 3, 0, 3, 2, 7}, {3, 10, 0, 4, 6, 3, 2},
        {8, 8, 5, 6, 4, 7, 6},  {5, 3, 2, 2, 2, 4, 1}, {6, 11, 1, 0, 7, 1, 4}, {7, 2, 3, 7, 0, 5, 3}, {0, 5, 0, 2, 5, 3, 0},
        {8, 12, 2, 6, 1, 7, 5}, {1, 6, 1, 4, 7, 0, 2}, {2, 7, 3, 1, 4, 2, 6},  {4, 9, 2, 3, 2, 4, 1}, {3, 13, 5, 7, 3, 5, 7},
        {5, 1, 4, 5, 6, 6, 4},  {6, 4, 1, 0, 0, 1, 0}, {7, 11, 0, 4, 1, 3, 2}, {8, 3, 3, 2, 5, 7, 1}, {4, 8, 5, 1, 4, 6, 6},
    }};
    // This table is constexpr, so it is fixed when the program is built. Later calls return the
    // same object.
    return identities;
}

// Holds one float per identity row, read as the context's a value. computeOutputLevel moves output
// up or down around a centre of 0.5, so rows with a low value start a little quieter and rows with
// a high value a little louder.
const std::array<float, identityRowCount>& getIdentityA() noexcept
{
    // Every value lies between 0.03 and 0.97, so the term 0.045 * (a - 0.5) in computeOutputLevel
    // stays within about plus or minus 0.021.
    static constexpr std::array<float, identityRowCount> values{0.08f, 0.67f, 0.31f, 0.92f, 0.46f, 0.15f, 0.78f,
                                                                0.54f, 0.03f, 0.84f, 0.38f, 0.97f, 0.23f, 0.62f,
                                                                0.49f, 0.11f, 0.73f, 0.35f, 0.88f, 0.57f};
    // Index this with the context's identity row, which must be below identityRowCount.
    return values;
}

// Holds a second float for each identity row, read as the context's b value. It is indexed by the
// same row as getIdentityA, so rows A and B always pair up.
const std::array<float, identityRowCount>& getIdentityB() noexcept
{
    // Values run from 0.05 to 0.99 and are listed in a different order from table A, so a and b
    // differ for each row.
    static constexpr std::array<float, identityRowCount> values{0.71f, 0.12f, 0.89f, 0.36f, 0.58f, 0.96f, 0.24f,
                                                                0.63f, 0.43f, 0.05f, 0.81f, 0.29f, 0.52f, 0.17f,
                                                                0.76f, 0.47f, 0.99f, 0.33f, 0.66f, 0.09f};
    // Has the same lifetime and indexing rules as getIdentityA.
    return values;
}

// Neither argument is checked. Bank must be below bankCount, and identityRowFor must return a row
// below identityRowCount, because that row indexes both float tables directly.
PresetContext makePresetContext (int bank, int indexInBank) noexcept
{
    // Starts from PresetContext's default member values, then sets every field below explicitly.
    PresetContext context;
    // The role comes from the bank rather than from the identity row, so every preset in a bank
    // gets the same role rules.
    context.role = getFactoryBanks()[static_cast<size_t> (bank)].role;
    // The index is kept so that computeOutputLevel can match single presets by role and index in
    // the louder and quieter lists.
    context.indexInBank = indexInBank;
    // The same row chooses the profile indices in getProfessionalIdentities and both float values
    // below.
    context.identityRow = identityRowFor (bank, indexInBank);
    // Both float tables are read at the same row, so a and b always come from the same identity.
    context.a = getIdentityA()[static_cast<size_t> (context.identityRow)];
    context.b = getIdentityB()[static_cast<size_t> (context.identityRow)];
    // The remainder places the preset within its variation cycle. If variationCount were 4, index
    // 13 would give v = 1.
    context.v = indexInBank % variationCount;
    // The integer quotient counts how many full cycles come before this index. With the same
    // variationCount of 4, index 13 gives q = 3, so v and q together recover the index as q *
    // variationCount + v.
    context.q = indexInBank / variationCount;
    // The context is returned by value and is self-contained. Callers may keep it after the tables
    // go out of use.
    return context;
}
} // namespace solvane::factory
