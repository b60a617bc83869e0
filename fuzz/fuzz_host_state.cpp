// Host state blocks: arbitrary bytes, and (through the seed corpus) real saved states mutated.
//
// Invariants:
//   - a block that is not an XML state of this plug-in changes nothing: every parameter and
//     the current preset (name, category, factory flag, index and seed) stay as they were;
//     so does one the reader of outside XML refuses (a document type or entities, nesting
//     beyond its bound), and what it lets through nests within that bound;
//   - an accepted block leaves every parameter inside its range and the current preset
//     index at -1 or on a listed preset;
//   - the state saved after an accepted block is one the processor accepts, within the input
//     bound, and restores to itself: restoring it changes no parameter and no part of the current
//     preset.
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

using namespace fuzzsupport;

namespace
{
// What the processor accepts: a block as copyXmlToBinary writes it (a header and valid
// UTF-8 text), no larger than any outside input, whose XML, as the reader of outside XML lets it
// through, has its parameter state as the root element.
bool isOwnStateBlock (SolvaneOrvinXAudioProcessor& processor, const std::uint8_t* data, int size)
{
    if (size <= 8 || size > solvane::maximumExternalInputBytes || juce::ByteOrder::littleEndianInt (data) != 0x21324356)
        return false;
    const auto length = std::min (size - 8, static_cast<int> (juce::ByteOrder::littleEndianInt (data + 4)));
    const auto* text = reinterpret_cast<const char*> (data + 8);
    if (length <= 0 || !juce::CharPointer_UTF8::isValidString (text, length))
        return false;
    const auto string = juce::String::fromUTF8 (text, length);
    requireBoundedNesting (string);
    const auto xml = solvane::parseExternalXml (string);
    return xml != nullptr && xml->hasTagName (processor.getValueTreeState().state.getType().toString());
}
} // namespace

int fuzzsupport::testOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& baseline = Baseline::get();
    auto& processor = *baseline.processor;
    const auto& view = *baseline.view;
    baseline.reset();

    const auto sizeInBytes = static_cast<int> (std::min<std::size_t> (size, 1 << 24));
    baseline.changed = true;
    processor.setStateInformation (data, sizeInBytes);

    if (!isOwnStateBlock (processor, data, sizeInBytes))
    {
        baseline.requireUnchanged (baseline.snapshot, "a refused block changes no parameter and not the preset");
        baseline.changed = false;
        return 0;
    }

    view.requireInRange();
    requireListedIndex (processor);

    const auto saved = saveState (processor);
    require (isOwnStateBlock (processor, static_cast<const std::uint8_t*> (saved.getData()), static_cast<int> (saved.getSize())),
             "the state saved after an accepted block passes the reader");
    const auto before = Snapshot::take (processor, view);
    restoreState (processor, saved);
    baseline.requireUnchanged (before, "restoring the state just saved changes nothing");
    return 0;
}
