// Sweeps factory presets through processBlock and reports renders with audible faults: a
// one-sample step, held DC, a level drop at a player threshold or an attack that changes
// when the chord is replayed after a reset or after another preset.
//
// usage: solvane_sound_check [--jobs N] [--presets FIRST-LAST] [--table FILE]
// Presets run in N worker processes (default: SOLVANE_SOUND_CHECK_JOBS, else all cores).
#include "SoundSweep.h"
#include "TemporaryHome.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace soundsweep;

// jobs 0 and last -1 mean "not given". main resolves jobs from SOLVANE_SOUND_CHECK_JOBS or the
// core count, and last becomes the final factory preset.
struct Options
{
    int jobs = 0;
    int first = 0;
    int last = -1;
    std::string table = "sound-check.tsv";
};

// Drops are beyond both the envelope's predicted slope and the same render with all its players
// (the smaller of the slope_drop and thin_drop columns); slope_drop is beyond the slope with the
// players' entry fades, env_drop without them, thin_drop beyond the render with all players.
const char* const header =
    "preset\tname\trender\tpeak\theld_db\ttail_db\tdc\tstep\tstep_s\tstep_ch\tstep_size\tdrop_0.14\tdrop_0.04\t"
    "drop_0.01\tattack_db\tattack_diff_db\tenv_drop_0.14\tenv_drop_0.04\tenv_drop_0.01\tslope_drop_0.14\t"
    "slope_drop_0.04\tslope_drop_0.01\tthin_drop_0.14\tthin_drop_0.04\tthin_drop_0.01";

// One render's tab-separated table line and its fault messages. Each message starts with the
// preset number, which main's sorting and counting read back with atoi.
struct Row
{
    std::string text;
    std::vector<std::string> faults;
};

// The largest absolute sample over all channels, or 0 for an empty render.
double peakOf (const Render& render)
{
    double peak = 0.0;
    for (const auto& channel : render.channels)
        for (auto x : channel)
            peak = std::max (peak, static_cast<double> (std::abs (x)));
    return peak;
}

// allPlayers: the render without release thinning, for a single note.
Row measure (int preset, const juce::String& name, const char* label, const Render& render, double attackReference,
             const Render* allPlayers = nullptr)
{
    std::ostringstream out;
    Row row;
    const auto step = worstStep (render);
    const auto dc = heldDc (render);
    // Without an allPlayers render, as for chord rows, these stay zero. Their columns then read 0
    // and can never raise a drop fault.
    std::array<double, playerThresholds.size()> drops{};
    std::array<double, playerThresholds.size()> thinningDrops{};
    if (allPlayers != nullptr)
    {
        drops = unexplainedDropsDb (render, *allPlayers);
        thinningDrops = thinningDropsDb (render, *allPlayers);
    }
    const auto attack = attackDb (render);
    // A reference at or below -900 (callers pass -1000) means none, and the difference is 0. For
    // example, an attack of -12.0 dB against a reference of -12.5 dB gives 0.5.
    const auto attackDiff = attackReference > -900.0 ? attack - attackReference : 0.0;
    // The column order here must follow header exactly; step_s is the step's sample index turned
    // into seconds.
    out << preset << '\t' << name << '\t' << label << '\t' << peakOf (render) << '\t' << heldRmsDb (render) << '\t'
        << tailRmsDb (render) << '\t' << dc << '\t' << step.ratio << '\t' << step.sample / sampleRate << '\t' << step.channel
        << '\t' << step.size;
    for (auto drop : drops)
        out << '\t' << drop;
    out << '\t' << attack << '\t' << attackDiff;
    // The env_drop columns (without player fades) come first, then slope_drop (with them),
    // matching the header's order.
    for (auto withPlayerFades : {false, true})
        for (auto drop : thresholdDropsDb (render, withPlayerFades))
            out << '\t' << drop;
    for (auto drop : thinningDrops)
        out << '\t' << drop;
    row.text = out.str();

    const auto fault = [&] (const std::string& what)
    {
        std::ostringstream line;
        line << preset << ' ' << name << ' ' << label << ": " << what;
        row.faults.push_back (line.str());
    };
    // Only step, held DC, the combined drops and the attack difference raise faults. The env,
    // slope and thin drop columns are written to the table only.
    if (step.ratio > stepLimit)
        fault ("step " + std::to_string (step.ratio) + " at " + std::to_string (step.sample / sampleRate) + " s");
    if (dc > dcLimit)
        fault ("held DC " + std::to_string (dc));
    for (size_t t = 0; t < drops.size(); ++t)
        if (drops[t] > thresholdDropLimitDb)
            fault ("drop " + std::to_string (drops[t]) + " dB at threshold " + std::to_string (playerThresholds[t]));
    if (std::abs (attackDiff) > attackLimitDb)
        fault ("attack differs by " + std::to_string (attackDiff) + " dB");
    return row;
}

// One preset's renders: the chord, low and high notes and the chord again on a fresh processor,
// the low note on another fresh one, and the chord on a processor that has played other presets.
std::vector<Row> checkPreset (int preset, SolvaneOrvinXAudioProcessor& seasoned)
{
    std::vector<Row> rows;
    // A new processor gives the first chord, and so the attack reference, a start with no earlier
    // sound.
    auto fresh = std::make_unique<SolvaneOrvinXAudioProcessor>();
    const auto name = fresh->getPresetData (preset).name;
    const auto chord = renderPreset (*fresh, preset, Notes::chord);
    // The fresh chord's attack is the reference that chord-again and chord-after-other are
    // compared against.
    const auto reference = attackDb (chord);
    rows.push_back (measure (preset, name, "chord", chord, -1000.0));
    // A single note's render, measured against the same render with all its players.
    const auto single = [&] (SolvaneOrvinXAudioProcessor& processor, Notes notes, const char* label)
    {
        const auto render = renderPreset (processor, preset, notes);
        // The same notes are rendered again on the same processor with thinning off, giving the
        // all-players render the drop columns measure against.
        const auto allPlayers = renderPreset (processor, preset, notes, blockSize, Thinning::off);
        rows.push_back (measure (preset, name, label, render, -1000.0, &allPlayers));
    };
    single (*fresh, Notes::low, "low");
    single (*fresh, Notes::high, "high");
    // The chord is replayed on the processor that just played the low and high notes, so leftover
    // state shows up as an attack difference.
    rows.push_back (measure (preset, name, "chord-again", renderPreset (*fresh, preset, Notes::chord), reference));
    rows.push_back (measure (preset, name, "chord-after-other", renderPreset (seasoned, preset, Notes::chord), reference));
    // A new processor, so low-fresh is a low note that follows nothing.
    fresh = std::make_unique<SolvaneOrvinXAudioProcessor>();
    single (*fresh, Notes::low, "low-fresh");
    return rows;
}

// Presets are dealt out by stride, so worker w takes first+w, first+w+jobs, and so on. With 4 jobs
// from preset 0, worker 1 gets 1, 5, 9 and onward. A worker beyond the range writes an empty part
// file.
void runWorker (int worker, int jobs, const Options& options, const std::string& part)
{
    // Each forked worker sets up its own scratch HOME and JUCE before making any processor.
    const testsupport::ScopedTemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    std::ofstream out (part);
    SolvaneOrvinXAudioProcessor seasoned;
    // The seasoned processor first plays a preset of its own, so even its first check follows another sound.
    renderPreset (seasoned, (options.first + 140) % std::max (1, seasoned.getBuiltInFactoryPresetCount()), Notes::chord);
    for (int preset = options.first + worker; preset <= options.last; preset += jobs)
        for (const auto& row : checkPreset (preset, seasoned))
        {
            out << row.text << '\n';
            for (const auto& fault : row.faults)
                out << "#FAULT " << fault << '\n';
            // Flushing after every row keeps the rows already written in the part file even if the
            // worker later dies.
            out.flush();
        }
}

// Prints the voices' state sample by sample around a time of a render (a debugging aid).
int probe (int preset, Notes notes, double seconds, bool afterChord)
{
    const testsupport::ScopedTemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    SolvaneOrvinXAudioProcessor processor;
    if (afterChord)
        renderPreset (processor, preset, Notes::chord);
    processor.loadFactoryPreset (preset);
    processor.releaseResources();
    // With a block size of 1, each processBlock yields one sample, so the voice state can be
    // printed per sample.
    processor.prepareToPlay (sampleRate, 1);
    const auto& engine = SoundSweepAccess::engine (processor);
    const auto centre = static_cast<int> (seconds * sampleRate);
    juce::AudioBuffer<float> buffer (2, 1);
    const auto played = notesOf (notes);
    const auto* spanText = std::getenv ("SOUND_CHECK_PROBE_SPAN");
    // Samples from centre-span to centre+span-1 are printed. For example, 0.5 s with the default
    // span gives centre 24000 and prints samples 23976 to 24023.
    const auto span = spanText != nullptr ? std::atoi (spanText) : 24;
    for (int n = 0; n < centre + span; ++n)
    {
        juce::MidiBuffer midi;
        for (int note : played)
        {
            // Notes switch on and off at the sample indexes soundsweep uses for its renders,
            // placed at offset 0 of the one-sample block.
            if (n == noteOnSample())
                midi.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (velocity)), 0);
            if (n == noteOffSample())
                midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        }
        buffer.clear();
        processor.processBlock (buffer, midi);
        if (n < centre - span)
            continue;
        std::printf ("%d %.5f L %+.6f R %+.6f", n, n / sampleRate, buffer.getSample (0, 0), buffer.getSample (1, 0));
        for (int v = 0; v < SolvaneEngine::maxVoices; ++v)
        {
            const auto& voice = engine.getVoice (v);
            if (!voice.active)
                continue;
            std::printf (
                " | v%d st%d amp %.5f f1d %.6f f2d %.6f mix %.4f %.4f env g%d:%.3f b%d:%.3f s%d:%.3f f%d:%.3f tr %.5f pc %d", v,
                voice.ampStage, voice.ampLevelLinear, voice.filter1Drive, voice.filter2Drive, voice.filterMix[0],
                voice.filterMix[1], voice.gestureEnvelope.stage, voice.gestureEnvelope.level, voice.bodyEnvelope.stage,
                voice.bodyEnvelope.level, voice.spectralEnvelope.stage, voice.spectralEnvelope.level, voice.filterEnvelope.stage,
                voice.filterEnvelope.level, voice.transientLevel, voice.playerCount);
        }
        std::printf ("\n");
    }
    return 0;
}

// Every option takes a value, so a flag given last makes parsing fail. A non-numeric job count
// reads as 0 and becomes 1. "--presets 5" sets first and last to 5, while "3-10" sets 3 and 10.
bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        if (arg == "--jobs")
            options.jobs = std::max (1, std::atoi (value.c_str()));
        else if (arg == "--table")
            options.table = value;
        else if (arg == "--presets")
        {
            const auto dash = value.find ('-');
            options.first = std::atoi (value.substr (0, dash).c_str());
            options.last = dash == std::string::npos ? options.first : std::atoi (value.substr (dash + 1).c_str());
        }
        else
            return false;
    }
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    // The probe form is exactly "--probe PRESET WHAT SECONDS". WHAT is matched by substring, with
    // "chord" taking precedence over "high" and low used otherwise. "after" anywhere, as in
    // "high-after", renders a chord first.
    if (argc == 5 && std::string (argv[1]) == "--probe")
    {
        const std::string what = argv[3];
        const auto notes = what.find ("chord") != std::string::npos  ? Notes::chord
                           : what.find ("high") != std::string::npos ? Notes::high
                                                                     : Notes::low;
        return probe (std::atoi (argv[2]), notes, std::atof (argv[4]), what.find ("after") != std::string::npos);
    }
    Options options;
    if (!parse (argc, argv, options))
    {
        std::cerr << "usage: solvane_sound_check [--jobs N] [--presets FIRST-LAST] [--table FILE]\n";
        return 2;
    }
    if (options.jobs == 0)
    {
        const auto* fromEnvironment = std::getenv ("SOLVANE_SOUND_CHECK_JOBS");
        options.jobs = fromEnvironment != nullptr ? std::max (1, std::atoi (fromEnvironment))
                                                  : static_cast<int> (std::max (1u, std::thread::hardware_concurrency()));
    }
    // Counting the presets needs a processor, so a scratch HOME and JUCE are set up only for this
    // and torn down before any fork.
    if (options.last < 0)
    {
        const testsupport::ScopedTemporaryHome home;
        const juce::ScopedJuceInitialiser_GUI juce;
        options.last = SolvaneOrvinXAudioProcessor().getBuiltInFactoryPresetCount() - 1;
    }

    // Worker processes, each with its own JUCE and processors; they write partial tables.
    std::vector<std::string> parts;
    std::vector<pid_t> children;
    for (int worker = 0; worker < options.jobs; ++worker)
    {
        parts.push_back (options.table + ".part" + std::to_string (worker));
        // The child runs its share and leaves through std::_Exit, so it never returns into this
        // loop and skips static destructors and atexit handlers.
        const auto pid = ::fork();
        if (pid == 0)
        {
            runWorker (worker, options.jobs, options, parts.back());
            std::_Exit (0);
        }
        children.push_back (pid);
    }
    auto failedWorkers = 0;
    for (auto pid : children)
    {
        int status = 0;
        ::waitpid (pid, &status, 0);
        // A worker counts as failed unless it exited normally with status 0; one killed by a
        // signal counts too.
        failedWorkers += (WIFEXITED (status) && WEXITSTATUS (status) == 0) ? 0 : 1;
    }

    // Part files are merged in worker order, so table rows are grouped by worker, not in preset
    // order. Fault lines are kept out of the table, with their "#FAULT " prefix stripped.
    std::ofstream table (options.table);
    table << header << '\n';
    std::vector<std::string> faults;
    auto renders = 0;
    for (const auto& part : parts)
    {
        std::ifstream in (part);
        for (std::string line; std::getline (in, line);)
        {
            if (line.rfind ("#FAULT ", 0) == 0)
                faults.push_back (line.substr (7));
            else
            {
                table << line << '\n';
                ++renders;
            }
        }
        std::remove (part.c_str());
    }
    // Faults sort by their leading preset number, then by full text. This puts "9 …" before "10
    // …", which a plain string comparison would reverse.
    std::sort (faults.begin(), faults.end(),
               [] (const std::string& a, const std::string& b) {
                   return std::atoi (a.c_str()) < std::atoi (b.c_str()) ||
                          (std::atoi (a.c_str()) == std::atoi (b.c_str()) && a < b);
               });
    for (const auto& fault : faults)
        std::cout << fault << '\n';

    // Faults as renders and as presets with at least one such render.
    const auto count = [&faults] (const char* what)
    {
        std::vector<int> presets;
        auto renderCount = 0;
        for (const auto& fault : faults)
            if (fault.find (what) != std::string::npos)
            {
                ++renderCount;
                presets.push_back (std::atoi (fault.c_str()));
            }
        std::sort (presets.begin(), presets.end());
        const auto presetCount = std::unique (presets.begin(), presets.end()) - presets.begin();
        return std::to_string (renderCount) + " renders (" + std::to_string (presetCount) + " presets)";
    };
    std::cout << "presets " << options.first << "-" << options.last << ", " << renders << " renders, " << faults.size()
              << " faults:\n  step above " << stepLimit << ": " << count (": step") << "\n  held DC above " << dcLimit << ": "
              << count ("held DC") << "\n  level drop above " << thresholdDropLimitDb
              << " dB at a player threshold (beyond the slope and the render with all players): " << count ("drop")
              << "\n  attack off by more than " << attackLimitDb << " dB: " << count ("attack") << "\ntable: " << options.table
              << "\n";
    if (failedWorkers > 0)
        std::cout << failedWorkers << " worker(s) failed\n";
    // The exit code is 0 only when there are no faults and every worker succeeded.
    return faults.empty() && failedWorkers == 0 ? 0 : 1;
}
