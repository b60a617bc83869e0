#include "FileLinks.h"
#include "FileModes.h"
#include "FileSizeLimit.h"
#include "PresetLibraryFixture.h"
#include "UnwritableFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using testsupport::linkTextOf;
using testsupport::makeLink;

class PresetFiles : public PresetLibraryTest
{
};

TEST_F (PresetFiles, SavedPresetIsFoundByTheNextInstance)
{
    {
        SolvaneOrvinXAudioProcessor processor;
        ASSERT_TRUE (processor.saveCurrentPresetToFile (presetFolder().getChildFile ("Night Bow"), " Night Bow ", " Pads "));
        EXPECT_TRUE (presetFolder().getChildFile ("Night Bow.tkpreset").existsAsFile());
        EXPECT_EQ (processor.getCurrentPresetName(), "Night Bow");
        EXPECT_EQ (processor.getCurrentPresetCategory(), "Pads");
        EXPECT_FALSE (processor.isCurrentPresetFactory());
        EXPECT_EQ (processor.getCurrentPresetIndex(), processor.getBuiltInFactoryPresetCount());
    }

    SolvaneOrvinXAudioProcessor next;
    const auto index = next.findFactoryPresetIndex ("User", "Night Bow");
    EXPECT_EQ (index, next.getBuiltInFactoryPresetCount());
    EXPECT_EQ (next.getPresetData (index).category, "Pads");
}

TEST_F (PresetFiles, SavingNormalisesNameCategoryAndExtension)
{
    SolvaneOrvinXAudioProcessor processor;

    struct Case
    {
        const char* fileName;
        const char* name;
        const char* category;
        const char* writtenFile;
        const char* storedName;
        const char* storedCategory;
    };
    const Case cases[] = {
        {"Blank.xml", "   ", "Drones", "Blank.tkpreset", "Solvane User Preset", "Drones"},
        {"NoCategory.tkpreset", "Thin Air", "", "NoCategory.tkpreset", "Thin Air", "User"},
        {"Upper.TKPRESET", "Upper", "Keys", "Upper.TKPRESET", "Upper", "Keys"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        ASSERT_TRUE (processor.saveCurrentPresetToFile (presetFolder().getChildFile (c.fileName), c.name, c.category));
        EXPECT_TRUE (presetFolder().getChildFile (c.writtenFile).existsAsFile());
        EXPECT_EQ (processor.getCurrentPresetName(), c.storedName);
        EXPECT_EQ (processor.getCurrentPresetCategory(), c.storedCategory);
    }
    EXPECT_FALSE (presetFolder().getChildFile ("Blank.xml").exists());
}

TEST_F (PresetFiles, SameNameIgnoringCaseReplacesTheEntry)
{
    SolvaneOrvinXAudioProcessor processor;
    const auto factoryCount = processor.getBuiltInFactoryPresetCount();

    ASSERT_TRUE (processor.saveCurrentPresetToFile (presetFolder().getChildFile ("a"), "Halo Line", "Leads"));
    ASSERT_TRUE (processor.saveCurrentPresetToFile (presetFolder().getChildFile ("b"), "Other", "Leads"));
    ASSERT_TRUE (processor.saveCurrentPresetToFile (presetFolder().getChildFile ("c"), "HALO LINE", "Pads"));

    EXPECT_EQ (processor.getCurrentPresetIndex(), factoryCount);
    const auto users = processor.getPresetIndicesForCategory ("User");
    ASSERT_EQ (users.size(), 2u);
    EXPECT_EQ (processor.getPresetData (factoryCount).name, "HALO LINE");
    EXPECT_EQ (processor.getPresetData (factoryCount).category, "Pads");
    EXPECT_TRUE (presetFolder().getChildFile ("a.tkpreset").existsAsFile());
}

TEST_F (PresetFiles, ScanOrderDecidesWhichOfTwoCaseTwinsStays)
{
    // Sorted ignoring case: a, B, c, then X before x (case-only ties break case-sensitively).
    writePresetFile ("a.tkpreset", record ("Soft Pad", "Pads"));
    writePresetFile ("B.tkpreset", record ("SOFT PAD", "Keys"));
    writePresetFile ("c.tkpreset", record ("Other", "Pads"));
    writePresetFile ("x.tkpreset", record ("tie", "Pads"));
    writePresetFile ("X.tkpreset", record ("TIE", "Keys"));

    SolvaneOrvinXAudioProcessor processor;
    const auto factoryCount = processor.getBuiltInFactoryPresetCount();
    const std::pair<const char*, const char*> expected[] = {{"SOFT PAD", "Keys"}, {"Other", "Pads"}, {"tie", "Pads"}};

    const auto users = processor.getPresetIndicesForCategory ("User");
    ASSERT_EQ (users.size(), std::size (expected));
    for (int j = 0; j < static_cast<int> (std::size (expected)); ++j)
    {
        SCOPED_TRACE (j);
        const auto preset = processor.getPresetData (factoryCount + j);
        EXPECT_EQ (preset.name, expected[j].first);
        EXPECT_EQ (preset.category, expected[j].second);
    }
}

TEST_F (PresetFiles, MissingNameAndCategoryComeFromTheFile)
{
    const auto file = presetFolder().getChildFile ("From File Name.tkpreset");
    file.replaceWithText ("<?xml version=\"1.0\"?>\n<SolvaneOrvinXPreset mainDynamics=\"0.25\"/>");

    SolvaneOrvinXAudioProcessor processor;
    const auto index = processor.findFactoryPresetIndex ("User", "From File Name");
    ASSERT_GE (index, 0);
    EXPECT_EQ (processor.getPresetData (index).category, "User");
    EXPECT_NEAR (processor.getPresetData (index).mainDynamics, 0.25f, 1.0e-6f);
}

TEST_F (PresetFiles, ForeignAndBrokenFilesAreRefused)
{
    const std::pair<const char*, const char*> files[] = {
        {"Foreign.tkpreset", "<?xml version=\"1.0\"?>\n<SomethingElse name=\"Foreign\"/>"},
        {"Broken.tkpreset", "this is not XML at all"},
        {"Empty.tkpreset", ""},
    };
    for (const auto& [name, text] : files)
        presetFolder().getChildFile (name).replaceWithText (text);
    // A byte-order mark and nothing after it: JUCE's decoder read the byte past the file's.
    presetFolder().getChildFile ("Mark.tkpreset").replaceWithData ("\xef\xbb\xbf", 3);
    presetFolder().getChildFile ("Older.tkpreset").replaceWithText ("<SolvaneOrvinPreset name=\"Older\" category=\"Keys\"/>");
    presetFolder().getChildFile ("Shouting.TKPRESET").replaceWithText ("<SolvaneOrvinXPreset name=\"Shouting\"/>");

    SolvaneOrvinXAudioProcessor processor;
    EXPECT_EQ (processor.getPresetIndicesForCategory ("User").size(), 2u);
    EXPECT_GE (processor.findFactoryPresetIndex ("Keys", "Older"), 0);
    EXPECT_GE (processor.findFactoryPresetIndex ("User", "Shouting"), 0);

    const auto before = processor.getCurrentPresetName();
    for (const auto& [name, text] : files)
        EXPECT_FALSE (processor.loadUserPresetFromFile (presetFolder().getChildFile (name))) << name;
    EXPECT_FALSE (processor.loadUserPresetFromFile (presetFolder().getChildFile ("Mark.tkpreset")));
    EXPECT_FALSE (processor.loadUserPresetFromFile (presetFolder().getChildFile ("Missing.tkpreset")));
    EXPECT_FALSE (processor.loadUserPresetFromFile (presetFolder()));
    EXPECT_EQ (processor.getCurrentPresetName(), before);
}

TEST_F (PresetFiles, LoadingAFileMakesItCurrentWithoutCopyingIt)
{
    const auto outside = presetFolder().getParentDirectory().getChildFile ("elsewhere.tkpreset");
    outside.replaceWithText ("<SolvaneOrvinXPreset name=\"Far Away\" category=\"FX\"/>");

    SolvaneOrvinXAudioProcessor processor;
    ASSERT_TRUE (processor.loadUserPresetFromFile (outside));
    EXPECT_EQ (processor.getCurrentPresetName(), "Far Away");
    EXPECT_EQ (processor.getCurrentPresetIndex(), processor.getBuiltInFactoryPresetCount());
    EXPECT_FALSE (processor.isCurrentPresetFactory());
    EXPECT_EQ (presetFolder().findChildFiles (juce::File::findFiles, false, "*.tkpreset").size(), 0);
    outside.deleteFile();
}

// A value beyond its parameter's range loads at the nearest end, as the parameter takes it.
TEST_F (PresetFiles, ValuesBeyondTheirRangeLoadAtTheirEnds)
{
    const auto file = presetFolder().getChildFile ("Beyond.tkpreset");
    ASSERT_TRUE (file.replaceWithText ("<SolvaneOrvinXPreset name=\"Beyond\" mainAir=\"1e30\" filter1Cutoff=\"-1e30\"/>"));
    SolvaneOrvinXAudioProcessor processor;
    ASSERT_TRUE (processor.loadUserPresetFromFile (file));
    auto& parameters = processor.getValueTreeState();
    EXPECT_EQ (parameters.getRawParameterValue ("mainAir")->load(), 1.0f);
    EXPECT_EQ (parameters.getRawParameterValue ("filter1Cutoff")->load(), 20.0f);
}

// A preset file must not be able to read other files, hang the start-up scan or exhaust
// memory: external entities are never resolved, and only small regular files are read.
TEST_F (PresetFiles, HostileFilesNeitherLeakNorHang)
{
    const auto secret = presetFolder().getParentDirectory().getChildFile ("secret.txt");
    secret.replaceWithText ("TOP-SECRET-CONTENT");

    presetFolder()
        .getChildFile ("Entity.tkpreset")
        .replaceWithText ("<?xml version=\"1.0\"?>\n<!DOCTYPE SolvaneOrvinXPreset [ <!ENTITY leak SYSTEM \"" +
                          secret.getFullPathName() + "\"> ]>\n<SolvaneOrvinXPreset name=\"Entity &leak;\" category=\"&leak;\"/>");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (presetFolder().getChildFile ("Zero.tkpreset"), true));

    {
        juce::FileOutputStream huge (presetFolder().getChildFile ("Huge.tkpreset"));
        ASSERT_TRUE (huge.openedOk());
        huge.writeText ("<SolvaneOrvinXPreset name=\"", false, false, nullptr);
        const juce::String filler = juce::String::repeatedString ("x", 1024 * 1024);
        for (int i = 0; i < 50; ++i)
            huge.writeText (filler, false, false, nullptr);
        huge.writeText ("\"/>", false, false, nullptr);
    }

    const auto started = std::chrono::steady_clock::now();
    SolvaneOrvinXAudioProcessor processor;
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LT (elapsed, std::chrono::seconds (20));

    for (const auto& name : processor.getFactoryPresetNames ("User"))
        EXPECT_FALSE (name.contains ("TOP-SECRET")) << name;
    for (const auto& category : processor.getFactoryCategories())
        EXPECT_FALSE (category.contains ("TOP-SECRET")) << category;

    EXPECT_FALSE (processor.loadUserPresetFromFile (presetFolder().getChildFile ("Zero.tkpreset")));
    EXPECT_FALSE (processor.loadUserPresetFromFile (presetFolder().getChildFile ("Huge.tkpreset")));
    secret.deleteFile();
}

namespace
{
// Links from the preset folder, each with the text it holds.
using Links = std::vector<std::pair<juce::String, std::string>>;
} // namespace

// A preset file the save dialog overwrites may be a link into a synced folder: the file at the
// end of the links takes the preset, in the bytes a plain save writes, and the links stay.
TEST_F (PresetFiles, SavingOverALinkWritesWhereItLeads)
{
    const auto synced = presetFolder().getChildFile ("Synced");
    const auto target = synced.getChildFile ("Pad.tkpreset");
    const std::pair<const char*, Links> cases[]{
        {"an absolute link", {{"Linked.tkpreset", target.getFullPathName().toStdString()}}},
        {"a relative link", {{"Linked.tkpreset", "Synced/Pad.tkpreset"}}},
        // Each relative link is read from its own folder.
        {"a chain of relative links",
         {{"Linked.tkpreset", "Synced/Middle.tkpreset"}, {"Synced/Middle.tkpreset", "../Synced/Pad.tkpreset"}}},
    };
    for (const auto& [what, links] : cases)
    {
        SCOPED_TRACE (what);
        presetFolder().deleteRecursively();
        ASSERT_TRUE (synced.createDirectory());
        ASSERT_TRUE (target.replaceWithText ("<SolvaneOrvinXPreset name=\"Before\"/>"));
        for (const auto& [link, text] : links)
            ASSERT_TRUE (makeLink (presetFolder().getChildFile (link), text)) << link;

        SolvaneOrvinXAudioProcessor processor;
        auto preset = processor.captureCurrentPresetData();
        preset.name = "Linked Pad";
        preset.category = "Pads";
        const auto plain = presetFolder().getChildFile ("Plain.xml");
        ASSERT_TRUE (processor.presetToValueTree (preset).createXml()->writeTo (plain, {}));

        ASSERT_TRUE (processor.saveCurrentPresetToFile (presetFolder().getChildFile ("Linked.tkpreset"), "Linked Pad", "Pads"));
        for (const auto& [link, text] : links)
            EXPECT_EQ (linkTextOf (presetFolder().getChildFile (link)), text) << link;
        EXPECT_EQ (target.loadFileAsString(), plain.loadFileAsString());
        EXPECT_GE (SolvaneOrvinXAudioProcessor().findFactoryPresetIndex ("User", "Linked Pad"), 0);
    }
}

// Where the links lead to a folder that can't be written, round in a loop, or to something that is
// no file, the save fails and changes nothing.
TEST_F (PresetFiles, SavingOverALinkThatCannotBeWrittenFails)
{
    const auto synced = presetFolder().getChildFile ("Synced");
    const auto target = synced.getChildFile ("Pad.tkpreset");
    const struct
    {
        const char* what;
        Links links;
        bool lockSynced;
    } cases[]{
        {"a target in an unwritable folder", {{"Linked.tkpreset", "Synced/Pad.tkpreset"}}, true},
        {"a loop of links", {{"Linked.tkpreset", "Other.tkpreset"}, {"Other.tkpreset", "Linked.tkpreset"}}, false},
        {"a link to a pipe", {{"Linked.tkpreset", "Synced/Pipe"}}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        presetFolder().deleteRecursively();
        ASSERT_TRUE (synced.createDirectory());
        ASSERT_TRUE (target.replaceWithText ("<SolvaneOrvinXPreset name=\"Before\"/>"));
        const auto pipe = synced.getChildFile ("Pipe");
        ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
        for (const auto& [link, text] : c.links)
            ASSERT_TRUE (makeLink (presetFolder().getChildFile (link), text)) << link;

        SolvaneOrvinXAudioProcessor processor;
        const auto before = processor.getCurrentPresetName();
        std::optional<testsupport::UnwritableFolder> locked;
        if (c.lockSynced && !locked.emplace (synced).holds())
            GTEST_SKIP() << "the folder cannot be made unwritable here";

        EXPECT_FALSE (processor.saveCurrentPresetToFile (presetFolder().getChildFile ("Linked.tkpreset"), "Linked Pad", "Pads"));
        EXPECT_EQ (processor.getCurrentPresetName(), before);
        EXPECT_EQ (target.loadFileAsString(), "<SolvaneOrvinXPreset name=\"Before\"/>");
        for (const auto& [link, text] : c.links)
            EXPECT_EQ (linkTextOf (presetFolder().getChildFile (link)), text) << link;
        EXPECT_TRUE (std::filesystem::is_fifo (pipe.getFullPathName().toStdString()));
    }
}

// A save the disk takes only a part of (a full disk, here a limit on the size of a file) fails and
// changes nothing: the file it would replace stays as it was, with nothing left beside it. A name
// of characters written as references takes the file past the 16 KB that JUCE's stream holds in
// its buffer, dropping a short write of it.
TEST_F (PresetFiles, ASaveNotWhollyOnTheDiskFails)
{
    const auto longName = juce::String::repeatedString (juce::String::charToString (0x263a), 1000);
    for (const auto& name : {juce::String ("After"), longName})
    {
        SCOPED_TRACE (name.length());
        const auto sized = presetFolder().getChildFile ("Sized.tkpreset");
        ASSERT_TRUE (SolvaneOrvinXAudioProcessor().saveCurrentPresetToFile (sized, name, "Pads"));
        const auto size = sized.getSize();
        ASSERT_TRUE (sized.deleteFile());

        const auto file = writePresetFile ("Pad.tkpreset", record ("Before", "Pads"));
        const auto before = file.loadFileAsString();
        SolvaneOrvinXAudioProcessor processor;
        const auto current = processor.getCurrentPresetName();
        bool saved = true;
        {
            // A byte short of the new file; nothing is checked inside, where output to a file fails.
            const testsupport::FileSizeLimit limit ((rlim_t)size - 1);
            ASSERT_TRUE (limit.holds());
            saved = processor.saveCurrentPresetToFile (file, name, "Pads");
        }
        EXPECT_FALSE (saved);
        EXPECT_EQ (processor.getCurrentPresetName(), current);
        EXPECT_EQ (file.loadFileAsString(), before);
        EXPECT_EQ (namesIn (presetFolder()), "Pad.tkpreset");

        EXPECT_TRUE (processor.saveCurrentPresetToFile (file, name, "Pads"));
        EXPECT_EQ (file.getSize(), size);
    }
}

// Under a umask that would take the group's write away, a save over a file keeps its permission
// bits (those of the file at the end of its links, which stay). A file whose mode doesn't let its
// owner write it is not replaced, even by root, and the save fails.
TEST_F (PresetFiles, SavingOverAFileKeepsItsMode)
{
    const testsupport::ScopedUmask umask (022);
    const auto synced = presetFolder().getChildFile ("Synced");
    const juce::String before ("<SolvaneOrvinXPreset name=\"Before\"/>");
    for (const auto& c : testsupport::replacedFileModes)
    {
        SCOPED_TRACE (c.what);
        presetFolder().deleteRecursively();
        ASSERT_TRUE (synced.createDirectory());
        const auto target = c.behindLink ? synced.getChildFile ("Pad.tkpreset") : presetFolder().getChildFile ("Pad.tkpreset");
        ASSERT_TRUE (target.replaceWithText (before));
        ASSERT_TRUE (testsupport::setPermissions (target, c.mode));
        const auto saved = c.behindLink ? presetFolder().getChildFile ("Linked.tkpreset") : target;
        if (c.behindLink)
        {
            ASSERT_TRUE (makeLink (saved, "Synced/Pad.tkpreset"));
        }

        SolvaneOrvinXAudioProcessor processor;
        EXPECT_EQ (processor.saveCurrentPresetToFile (saved, "After", "Pads"), c.writable());
        if (c.writable())
        {
            EXPECT_GE (SolvaneOrvinXAudioProcessor().findFactoryPresetIndex ("User", "After"), 0);
        }
        else
        {
            EXPECT_EQ (target.loadFileAsString(), before);
        }
        EXPECT_EQ (testsupport::permissionsOf (target), testsupport::octalMode (c.mode));
        EXPECT_EQ (linkTextOf (saved), c.behindLink ? "Synced/Pad.tkpreset" : "");
    }
}

// A file shared through a group stays in it. Root may give a file any group; a user only one of
// their own, so elsewhere the test has no group to give.
TEST_F (PresetFiles, SavingOverAFileKeepsItsGroup)
{
    const testsupport::ScopedUmask umask (022);
    const auto file = writePresetFile ("Pad.tkpreset", record ("Before", "Pads"));
    const auto group = ::getegid() + 4242;
    if (::chown (file.getFullPathName().toRawUTF8(), (uid_t)-1, group) != 0)
        GTEST_SKIP() << "the file can't be given another group here";
    ASSERT_TRUE (testsupport::setPermissions (file, 0660));

    ASSERT_TRUE (SolvaneOrvinXAudioProcessor().saveCurrentPresetToFile (file, "After", "Pads"));
    struct stat status = {};
    ASSERT_EQ (::stat (file.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_EQ (status.st_gid, group);
    EXPECT_EQ (testsupport::permissionsOf (file), "0660");
}
