// Writes the seed corpus of the fuzz targets: host states, preset files and favourites
// files written by the plug-in itself (current and older formats), and MIDI inputs.
// Usage: fuzz_corpus_writer <corpus folder>; each target's seeds go to <folder>/<target>/.
#include "FuzzSupport.h"
#include "MidiFuzzInput.h"

#include <cstring>
#include <iostream>
#include <string_view>
#include <utility>

namespace
{
void writeBlock (const juce::File& folder, const juce::String& name, const juce::MemoryBlock& block)
{
    folder.createDirectory();
    folder.getChildFile (name).replaceWithData (block.getData(), block.getSize());
}

void writeXmlState (const juce::File& folder, const juce::String& name, const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    writeBlock (folder, name, block);
}

std::unique_ptr<juce::XmlElement> stateXml (SolvaneOrvinXAudioProcessor& processor)
{
    const auto block = fuzzsupport::saveState (processor);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

void removeParameter (juce::XmlElement& xml, const juce::String& id)
{
    if (auto* child = xml.getChildByAttribute ("id", id))
        xml.removeChildElement (child, true);
}

void setParameter (juce::XmlElement& xml, const juce::String& id, double value)
{
    if (auto* child = xml.getChildByAttribute ("id", id))
        child->setAttribute ("value", value);
}

void writeHostStates (SolvaneOrvinXAudioProcessor& processor, const juce::File& folder)
{
    // One sound of every factory category (the initial sound is the first of them).
    for (const auto& category : processor.getFactoryCategories())
    {
        const auto indices = processor.getPresetIndicesForCategory (category);
        if (category == "All Sounds" || category == "Favourites" || category == "User" || indices.empty())
            continue;
        processor.loadFactoryPreset (indices.front());
        writeBlock (folder, "factory-" + category.replaceCharacters (" &", "__").toLowerCase() + ".state",
                    fuzzsupport::saveState (processor));
    }

    // A user preset as the current sound.
    processor.applyPresetData (processor.createRandomSolvanePreset());
    processor.saveCurrentPresetToFile (processor.getUserPresetDirectory().getChildFile ("My Sound.tkpreset"), "My Sound", "User");
    writeBlock (folder, "user-preset.state", fuzzsupport::saveState (processor));

    // Older formats: no version attributes (older output mapping and matrix numbering),
    // without the embedded sound, without the newer switches.
    processor.resetToInitialSound();
    if (auto xml = stateXml (processor))
    {
        xml->removeAttribute ("presetStateVersion");
        xml->removeAttribute ("matrixTargetSchemaVersion");
        setParameter (*xml, "output", 24.0 / 33.0);
        setParameter (*xml, "matrix2Target", 127.0);
        setParameter (*xml, "matrix3Target", 250.0);
        if (auto* embedded = xml->getChildByName ("SolvaneOrvinXPreset"))
            xml->removeChildElement (embedded, true);
        for (const auto* id : {"lfo2Enabled", "modEnv4Enabled", "matrix7Enabled", "matrix2Enabled"})
            removeParameter (*xml, id);
        writeXmlState (folder, "older-version-1.state", *xml);
    }

    // The smallest state the plug-in accepts, with a few entries.
    juce::XmlElement minimal ("SolvaneOrvinXParameters");
    minimal.setAttribute ("currentPresetName", "Aurelium Thread");
    minimal.setAttribute ("currentPresetIndex", 9999);
    auto* param = minimal.createNewChildElement ("PARAM");
    param->setAttribute ("id", "output");
    param->setAttribute ("value", "nan");
    param = minimal.createNewChildElement ("PARAM");
    param->setAttribute ("id", "matrix1Target");
    param->setAttribute ("value", 128.0);
    writeXmlState (folder, "minimal.state", minimal);
}

// Regression inputs: blocks that once broke a restore, in their smallest form.
void writeRegressionStates (const juce::File& folder)
{
    const auto write = [&folder] (const juce::String& name, const char* text)
    {
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt (static_cast<int> (std::strlen (text)));
        out.write (text, std::strlen (text));
        out.writeByte (0);
        writeBlock (folder, name, out.getMemoryBlock());
    };

    // Text that is not UTF-8: the XML parser ran past the end of it.
    write ("regression-truncated-utf8.state", "<SolvaneOrvinXParameters><PARAM id=\"mainAir\" value=\"0.9\"/>\xe0");
    // Two embedded sounds: the second stayed in the parameter state and named the next restore.
    write ("regression-two-embedded-sounds.state",
           "<SolvaneOrvinXParameters><SolvaneOrvinXPreset name=\"First\" seed=\"11\"/>"
           "<SolvaneOrvinXPreset name=\"Second\" seed=\"22\"/></SolvaneOrvinXParameters>");
    // A repeated attribute: the restore took the first, the next save wrote the last.
    write ("regression-repeated-attribute.state",
           "<SolvaneOrvinXParameters><PARAM id=\"orvinBodyWarp\" value=\"0.18\" value=\"10.0\"/></SolvaneOrvinXParameters>");
}

const char utf8Mark[] = "\xef\xbb\xbf";

void writePresetFiles (SolvaneOrvinXAudioProcessor& processor, const juce::File& folder)
{
    folder.createDirectory();
    processor.resetToInitialSound();
    processor.saveCurrentPresetToFile (folder.getChildFile ("initial-sound.tkpreset"), "Initial", "Leads");
    processor.applyPresetData (processor.evolveCurrentSolvanePreset());
    processor.saveCurrentPresetToFile (folder.getChildFile ("evolved.tkpreset"), "Evolved", "User");

    // The older root type, and a file whose tree names no preset and no category.
    const auto text = folder.getChildFile ("initial-sound.tkpreset").loadFileAsString();
    folder.getChildFile ("older-root.tkpreset").replaceWithText (text.replace ("SolvaneOrvinXPreset", "SolvaneOrvinPreset"));
    if (auto xml = juce::parseXML (text))
    {
        xml->removeAttribute ("name");
        xml->removeAttribute ("category");
        xml->writeTo (folder.getChildFile ("nameless.tkpreset"));
    }
    // Regression: a file of nothing but a UTF-8 mark made JUCE's decoder read past its bytes.
    folder.getChildFile ("regression-mark-alone.tkpreset").replaceWithData (utf8Mark, 3);
}

void writeFavourites (SolvaneOrvinXAudioProcessor& processor, const juce::File& folder)
{
    folder.createDirectory();
    const auto file = processor.getPresetFavouritesFile();
    processor.resetToInitialSound();
    processor.toggleCurrentPresetFavourite();
    file.copyFileTo (folder.getChildFile ("one-factory.txt"));

    processor.loadUserPresetFromFile (processor.getUserPresetDirectory().getChildFile ("My Sound.tkpreset"));
    processor.toggleCurrentPresetFavourite();
    processor.loadFactoryPreset (processor.getBuiltInFactoryPresetCount() - 1);
    processor.toggleCurrentPresetFavourite();
    file.copyFileTo (folder.getChildFile ("factory-and-user.txt"));

    // Regression: UTF-16 whose first character is a byte-order mark's; written back as UTF-8 it
    // read as a mark and vanished.
    const char utf16Mark[] = "\xff\xfe\xff\xfe";
    folder.getChildFile ("regression-utf16-mark.txt").replaceWithData (utf16Mark, 4);
    const char utf16SpaceMark[] = "\xfe\xff\x00\x20\xfe\xff";
    folder.getChildFile ("regression-utf16-space-mark.txt").replaceWithData (utf16SpaceMark, 6);
    folder.getChildFile ("hand-edited.txt").replaceWithText ("\n  F:Aurelium Thread  \r\n\r\nU:My Sound\nF:aurelium thread\r");
    // Regression: a file of nothing but a UTF-8 mark made JUCE's decoder read past its bytes.
    folder.getChildFile ("regression-mark-alone.txt").replaceWithData (utf8Mark, 3);
    // Regression: an id with an overlong UTF-8 sequence; the writer counted the bytes as JUCE
    // decodes them, fewer than they are, and cut the file short, and the id hashed apart from
    // the id of the characters it decodes to.
    const char overlong[] = "U:So\xc1\xbdnd\r\nF:Alpha";
    folder.getChildFile ("regression-overlong-utf8.txt").replaceWithData (overlong, sizeof (overlong) - 1);
    // Regression: a NUL lost the ids after it; one line that is not UTF-8 (cut inside a character,
    // Latin-1, or UTF-8's form of a surrogate or of a character beyond U+10FFFF) made every line
    // read as Windows-1252; UTF-16 pairs read as two surrogates.
    using namespace std::string_view_literals;
    const std::pair<const char*, std::string_view> damagedLines[] = {
        {"regression-nul-in-line.txt", "U:Caf\xc3\xa9\r\nF:Al\0junk\r\nU:Gl\xc3\xb6"
                                       "ckchen"sv},
        {"regression-cut-character.txt", "U:Caf\xc3\xa9\r\nF:\xe4\xb8\xad\r\nU:Cut\xe4\xb8"sv},
        {"regression-latin1-line.txt", "U:Caf\xc3\xa9\r\nU:Na\xefve\r\nF:\xe4\xb8\xad"sv},
        {"regression-utf8-no-scalar-value.txt", "U:Caf\xc3\xa9\r\nU:Bad\xed\xa0\x80\r\nF:Far\xf5\x80\x80\x80"sv},
        {"regression-utf16-pair.txt", "\xff\xfeU\0:\0C\0a\0f\0\xe9\0\r\0\n\0F\0:\0\x34\xd8\x1e\xdd\r\0\n\0U\0:\0\x00\xd8"sv},
    };
    for (const auto& [name, bytes] : damagedLines)
        folder.getChildFile (name).replaceWithData (bytes.data(), bytes.size());
}

void writeMidi (const juce::File& folder)
{
    folder.createDirectory();
    const auto write = [&folder] (const juce::String& name, const midifuzz::Writer& writer)
    { folder.getChildFile (name).replaceWithData (writer.bytes.data(), writer.bytes.size()); };

    // A chord held with the sustain pedal, bent and released.
    midifuzz::Writer chord (0, 0, false);
    for (const auto note : {48, 55, 60, 64, 67})
        chord.event (note, {0x90, static_cast<std::uint8_t> (note), 100});
    chord.event (10, {0xb0, 64, 127});
    chord.render (512);
    chord.event (0, {0xe0, 0x00, 0x7f});
    chord.event (100, {0xb0, 1, 90});
    chord.event (200, {0xd0, 80});
    chord.render (512);
    for (const auto note : {48, 55, 60, 64, 67})
        chord.event (note * 3, {0x80, static_cast<std::uint8_t> (note), 0});
    chord.event (400, {0xb0, 64, 0});
    chord.render (512);
    chord.render (512);
    write ("held-chord", chord);

    // Notes under automation of the output level, the performance mode and the soft clip.
    midifuzz::Writer automated (1, 2, false);
    automated.event (0, {0x91, 40, 127});
    automated.event (5, {0x92, 80, 127});
    automated.parameter (0, 1.0f);
    automated.render (700);
    automated.parameter (106, 0.7f);
    automated.render (1);
    automated.render (0);
    automated.event (3, {0xb0, 120, 0});
    automated.render (300);
    write ("automated", automated);

    // Mono, a cut-short note, a SysEx message and a running-status stream.
    midifuzz::Writer odd (2, 1, true);
    odd.event (-5, {0x90, 60});
    odd.event (5000, {0x90, 61, 90});
    odd.bytes.insert (odd.bytes.end(), {midifuzz::sysEx, 0, 0, 4, 0, 0x7e, 0x7f, 0x09, 0x01});
    odd.bytes.insert (odd.bytes.end(), {midifuzz::byteStream, 10, 0, 7, 0x90, 62, 100, 64, 100, 67, 100});
    odd.render (1024);
    odd.render (1024);
    write ("odd-events", odd);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: fuzz_corpus_writer <corpus folder>\n";
        return 2;
    }
    const auto corpus = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    fuzzsupport::initialiseProcess();
    SolvaneOrvinXAudioProcessor processor;
    writeHostStates (processor, corpus.getChildFile ("fuzz_host_state"));
    writeRegressionStates (corpus.getChildFile ("fuzz_host_state"));
    writePresetFiles (processor, corpus.getChildFile ("fuzz_preset_file"));
    writeFavourites (processor, corpus.getChildFile ("fuzz_favourites"));
    writeMidi (corpus.getChildFile ("fuzz_midi"));
    return 0;
}
