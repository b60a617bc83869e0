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
//     preset. It is accepted in the C locale and in a UTF-8 one, which classify the letters of
//     names beyond ASCII apart; the block itself is restored in either, as its last byte picks.
#include "FuzzSupport.h"
#include "ScopedLocale.h"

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
    return xml != nullptr && xml->getTagName() == processor.getValueTreeState().state.getType().toString();
}
} // namespace

int fuzzsupport::testOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto* const locale = testsupport::characterLocales[size > 0 ? data[size - 1] & 1 : 0];
    const auto* const otherLocale = testsupport::characterLocales[locale == testsupport::characterLocales[0] ? 1 : 0];
    const testsupport::ScopedCharacterLocale inLocale (locale);
    require (inLocale.isSet(), "the locale is there");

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
    const auto* savedBytes = static_cast<const std::uint8_t*> (saved.getData());
    require (isOwnStateBlock (processor, savedBytes, static_cast<int> (saved.getSize())),
             "the state saved after an accepted block passes the reader");
    {
        const testsupport::ScopedCharacterLocale inOtherLocale (otherLocale);
        require (isOwnStateBlock (processor, savedBytes, static_cast<int> (saved.getSize())),
                 "the state saved after an accepted block passes the reader in the other locale");
    }
    const auto before = Snapshot::take (processor, view);
    restoreState (processor, saved);
    baseline.requireUnchanged (before, "restoring the state just saved changes nothing");
    return 0;
}
