// MIDI and host parameter changes into the block callback: raw events of any length, SysEx,
// byte streams with running status, offsets inside and outside the block, parameter changes
// between blocks of any size (a host that splits its block at a change).
//
// Invariants, after every block:
//   - every output sample is finite;
//   - while the voices' soft clip has stayed on, no sample exceeds the design bound (the
//     clipped voice sum times the output level's +3 dB at most);
//   - every parameter stays inside its range.
#include "FuzzSupport.h"
#include "MidiFuzzInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

using namespace fuzzsupport;
using namespace midifuzz;

namespace
{
// The clipped voice sum stays within 1.2228615 and the output level adds at most +3 dB.
constexpr float designPeakBound = 1.2228615f * 1.4125376f + 1.0e-4f;
constexpr int sampleBudget = 48000;
constexpr int blockBudget = 256;

class Reader
{
public:
    Reader (const std::uint8_t* bytesIn, std::size_t sizeIn) : data (bytesIn), size (sizeIn) {}

    bool atEnd() const { return position >= size; }
    int byte() { return position < size ? data[position++] : 0; }
    int unsigned16() { return byte() | (byte() << 8); }
    int signed16() { return static_cast<std::int16_t> (static_cast<std::uint16_t> (unsigned16())); }

    // Up to `count` bytes, fewer at the end of the input.
    std::vector<std::uint8_t> bytes (int count)
    {
        const auto available = std::min<std::size_t> (static_cast<std::size_t> (count), size - std::min (position, size));
        std::vector<std::uint8_t> result (data + position, data + position + available);
        position += available;
        return result;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

// Splits bytes into messages the way a MIDI stream reader does, carrying running status.
void addByteStream (juce::MidiBuffer& midi, const std::vector<std::uint8_t>& stream, int offset)
{
    juce::uint8 runningStatus = 0;
    int position = 0;
    const auto total = static_cast<int> (stream.size());
    while (position < total)
    {
        // An end of SysEx outside one is a message of its own; JUCE's reader asserts on it, and
        // makes it that one byte without its check.
        if (stream[static_cast<std::size_t> (position)] == 0xf7)
        {
            midi.addEvent (stream.data() + position, 1, offset);
            ++position;
            continue;
        }

        int used = 0;
        const juce::MidiMessage message (stream.data() + position, total - position, used, runningStatus, 0.0, false);
        if (message.getRawDataSize() > 0 && used > 0)
        {
            midi.addEvent (message, offset);
            if (message.getRawData()[0] >= 0x80 && message.getRawData()[0] < 0xf0)
                runningStatus = message.getRawData()[0];
        }
        position += std::max (used, 1);
    }
}

void requireSound (const juce::AudioBuffer<float>& buffer, bool bounded)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            require (std::isfinite (samples[i]), "every output sample is finite");
            if (bounded && std::abs (samples[i]) > designPeakBound)
            {
                std::fprintf (stderr, "sample %d of channel %d: %g\n", i, channel, (double)samples[i]);
                fail ("with the soft clip on, the output stays within the design bound");
            }
        }
    }
}
} // namespace

int fuzzsupport::testOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& baseline = Baseline::get();
    baseline.reset();
    auto& processor = *baseline.processor;
    const auto& view = *baseline.view;
    static auto* softClip = processor.getValueTreeState().getRawParameterValue ("softClipEnabled");
    static const auto parameters = processor.getParameters();

    Reader input (data, size);
    const auto sampleRate = sampleRates[static_cast<std::size_t> (input.byte()) % std::size (sampleRates)];
    const auto largestBlock = largestBlocks[static_cast<std::size_t> (input.byte()) % std::size (largestBlocks)];
    const auto channels = (input.byte() & 1) != 0 ? 1 : 2;

    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    require (processor.setBusesLayout (layout), "mono and stereo are supported");
    processor.releaseResources();
    processor.prepareToPlay (sampleRate, largestBlock);

    juce::AudioBuffer<float> buffer (channels, largestBlock);
    juce::MidiBuffer midi;
    bool softClipStayedOn = true;
    int samplesPlayed = 0;
    int blocksPlayed = 0;

    const auto play = [&] (int blockSize)
    {
        softClipStayedOn = softClipStayedOn && softClip->load() > 0.5f;
        buffer.setSize (channels, blockSize, false, false, true);
        buffer.clear();
        processor.processBlock (buffer, midi);
        midi.clear();
        requireSound (buffer, softClipStayedOn);
        samplesPlayed += blockSize;
        ++blocksPlayed;
    };

    while (!input.atEnd() && samplesPlayed < sampleBudget && blocksPlayed < blockBudget)
    {
        switch (input.byte() % commandCount)
        {
            case parameterChange:
            {
                auto* parameter = parameters[input.unsigned16() % parameters.size()];
                parameter->setValueNotifyingHost (static_cast<float> (input.unsigned16()) / 65535.0f);
                baseline.changed = true;
                break;
            }
            case rawEvent:
            {
                const auto offset = input.signed16();
                const auto message = input.bytes (input.byte());
                if (!message.empty())
                    midi.addEvent (message.data(), static_cast<int> (message.size()), offset);
                break;
            }
            case sysEx:
            {
                const auto offset = input.signed16();
                auto payload = input.bytes (input.unsigned16() % 4096);
                payload.reserve (1); // a real pointer even for an empty payload
                midi.addEvent (juce::MidiMessage::createSysExMessage (payload.data(), static_cast<int> (payload.size())), offset);
                break;
            }
            case byteStream:
            {
                const auto offset = input.signed16();
                addByteStream (midi, input.bytes (input.byte()), offset);
                break;
            }
            default:
                play (input.unsigned16() % (largestBlock + 1));
                break;
        }
    }
    if (!midi.isEmpty() && samplesPlayed < sampleBudget)
        play (largestBlock);

    view.requireInRange();
    return 0;
}
