#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The byte layout of a MIDI fuzz input, shared by the target that reads it and the corpus
// writer. Three header bytes (sample rate, largest block, channel count), then commands
// until the input ends; every command byte selects one of the commands below by its value
// modulo commandCount.
namespace midifuzz
{
enum Command : std::uint8_t
{
    parameterChange, // index (2 bytes), normalised value (2 bytes, 0..65535)
    rawEvent,        // sample offset (2 bytes, signed), length (1 byte), that many bytes
    sysEx,           // sample offset (2 bytes, signed), length (2 bytes), that many payload bytes
    byteStream,      // sample offset (2 bytes, signed), length (1 byte), bytes parsed with running status
    renderBlock,     // block size (2 bytes), then the pending events play
    commandCount
};

inline constexpr double sampleRates[]{44100.0, 48000.0, 96000.0, 22050.0, 192000.0, 8000.0};
inline constexpr int largestBlocks[]{512, 64, 1024, 2048, 1, 100};

// Appends commands to an input in the layout above.
struct Writer
{
    std::vector<std::uint8_t> bytes;

    Writer (int sampleRateChoice, int largestBlockChoice, bool mono)
        : bytes{static_cast<std::uint8_t> (sampleRateChoice), static_cast<std::uint8_t> (largestBlockChoice),
                static_cast<std::uint8_t> (mono ? 1 : 0)}
    {
    }

    void add16 (int value)
    {
        bytes.push_back (static_cast<std::uint8_t> (value & 0xff));
        bytes.push_back (static_cast<std::uint8_t> ((value >> 8) & 0xff));
    }

    void parameter (int index, float normalised)
    {
        bytes.push_back (parameterChange);
        add16 (index);
        add16 (static_cast<int> (normalised * 65535.0f + 0.5f));
    }

    void event (int offset, std::vector<std::uint8_t> message)
    {
        bytes.push_back (rawEvent);
        add16 (offset);
        bytes.push_back (static_cast<std::uint8_t> (message.size()));
        bytes.insert (bytes.end(), message.begin(), message.end());
    }

    void render (int blockSize)
    {
        bytes.push_back (renderBlock);
        add16 (blockSize);
    }
};
} // namespace midifuzz
