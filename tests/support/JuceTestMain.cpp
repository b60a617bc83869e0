#include "TestEnvironment.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
juce::File& homeFolder()
{
    static juce::File folder;
    return folder;
}

// Points HOME at a fresh folder before JUCE or a processor looks at it, so that tests
// never read or write the user's real preset folder.
void useTemporaryHome()
{
    char pattern[] = "/tmp/solvane-test-home-XXXXXX";
    if (auto* created = ::mkdtemp (pattern))
    {
        ::setenv ("HOME", created, 1);
        homeFolder() = juce::File (juce::String (created));
    }
}
} // namespace

namespace testsupport
{
juce::File temporaryHome() { return homeFolder(); }
} // namespace testsupport

int main (int argc, char** argv)
{
    useTemporaryHome();
    ::testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    if (homeFolder().isDirectory())
        homeFolder().deleteRecursively();
    return result;
}
